#include "platform/db/Schema.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Dialect.h"
#include "platform/db/Session.h"
#include "platform/db/SqlScan.h"
#include "platform/db/Transaction.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace kovra::db {
namespace {

using detail::iequals;

ColumnDef make(std::string name, ColumnKind kind, int length = 0)
{
    ColumnDef c;
    c.name = std::move(name);
    c.kind = kind;
    c.length = length;
    return c;
}

Date now()
{
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return Date{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

TableDef versionTable()
{
    TableDef t;
    t.name = kMigrationTable;
    t.columns = {col::text("id", 100).notNull(), col::text("descripcion", 200), col::dateTime("aplicada")};
    t.primaryKey = {"id"};
    return t;
}

void apply(Connection& c, const Operation& op)
{
    std::visit(
        [&](const auto& o) {
            using T = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<T, op::CreateTable>) {
                c.createTable(o.table);
            } else if constexpr (std::is_same_v<T, op::AddColumn>) {
                c.addColumn(o.table, o.column);
            } else if constexpr (std::is_same_v<T, op::CreateIndex>) {
                c.execute(c.dialect().createIndexSql(o.table, o.index));
            } else if constexpr (std::is_same_v<T, op::DropIndex>) {
                if (!isValidDatabaseName(o.index)) detail::throwUsage("Nombre de índice no válido: " + o.index);
                c.execute("DROP INDEX " + o.index);
            } else if constexpr (std::is_same_v<T, op::DropTable>) {
                if (!isValidDatabaseName(o.table)) detail::throwUsage("Nombre de tabla no válido: " + o.table);
                c.execute("DROP TABLE " + o.table);
            } else if constexpr (std::is_same_v<T, op::Sql>) {
                c.execute(o.text, o.params);
            } else {
                o.fn(c);
            }
        },
        op);
}

} // namespace

namespace col {
ColumnDef text(std::string name, int length) { return make(std::move(name), ColumnKind::Text, length); }
ColumnDef longText(std::string name) { return make(std::move(name), ColumnKind::LongText); }
ColumnDef fixedText(std::string name, int length) { return make(std::move(name), ColumnKind::FixedText, length); }
ColumnDef flag(std::string name) { return make(std::move(name), ColumnKind::FixedText, 1); }
ColumnDef tinyInt(std::string name) { return make(std::move(name), ColumnKind::TinyInt); }
ColumnDef smallInt(std::string name) { return make(std::move(name), ColumnKind::SmallInt); }
ColumnDef integer(std::string name) { return make(std::move(name), ColumnKind::Integer); }
ColumnDef bigInt(std::string name) { return make(std::move(name), ColumnKind::BigInt); }
ColumnDef bit(std::string name) { return make(std::move(name), ColumnKind::Bit); }
ColumnDef real(std::string name) { return make(std::move(name), ColumnKind::Double); }
ColumnDef numeric(std::string name, int precision, int scale)
{
    ColumnDef c = make(std::move(name), ColumnKind::Numeric);
    c.precision = precision;
    c.scale = scale;
    return c;
}
ColumnDef date(std::string name) { return make(std::move(name), ColumnKind::Date); }
ColumnDef dateTime(std::string name) { return make(std::move(name), ColumnKind::DateTime); }
} // namespace col

const ColumnDef* TableDef::column(std::string_view n) const
{
    for (const auto& c : columns)
        if (iequals(c.name, n)) return &c;
    return nullptr;
}

// ---- registry ----

void SchemaRegistry::addMigration(std::string_view kind, Migration m)
{
    if (!isValidDatabaseName(kind)) detail::throwUsage("Tipo de base de datos no válido: '" + std::string(kind) + "'");
    if (m.id.empty()) detail::throwUsage("Migración sin identificador");
    auto& list = byKind_[databaseKind(kind)];
    // Ids compare byte-wise but must not differ only in case: the version
    // table compares them as the database compares texts.
    for (const auto& [id, other] : list)
        if (iequals(id, m.id))
            detail::throwUsage("Migración repetida en " + std::string(kind) + ": " + m.id);
    std::string id = m.id;
    list.emplace(std::move(id), std::move(m));
}

std::vector<const Migration*> SchemaRegistry::migrations(std::string_view kind) const
{
    std::vector<const Migration*> r;
    auto it = byKind_.find(databaseKind(kind));
    if (it == byKind_.end()) return r;
    for (const auto& [id, m] : it->second) r.push_back(&m);
    return r;
}

std::vector<std::string> SchemaRegistry::kinds() const
{
    std::vector<std::string> r;
    for (const auto& [k, v] : byKind_) r.push_back(k);
    return r;
}

std::vector<TableDef> SchemaRegistry::tables(std::string_view kind) const
{
    std::vector<TableDef> out;
    auto find = [&](std::string_view name) {
        return std::find_if(out.begin(), out.end(), [&](const TableDef& t) { return iequals(t.name, name); });
    };
    for (const Migration* m : migrations(kind)) {
        for (const auto& op : m->operations) {
            if (auto c = std::get_if<op::CreateTable>(&op)) {
                if (auto it = find(c->table.name); it != out.end()) out.erase(it);
                out.push_back(c->table);
            } else if (auto a = std::get_if<op::AddColumn>(&op)) {
                if (auto it = find(a->table); it != out.end()) it->columns.push_back(a->column);
            } else if (auto ci = std::get_if<op::CreateIndex>(&op)) {
                if (auto it = find(ci->table); it != out.end()) it->indexes.push_back(ci->index);
            } else if (auto di = std::get_if<op::DropIndex>(&op)) {
                if (auto it = find(di->table); it != out.end())
                    std::erase_if(it->indexes, [&](const IndexDef& x) { return iequals(x.name, di->index); });
            } else if (auto dt = std::get_if<op::DropTable>(&op)) {
                if (auto it = find(dt->table); it != out.end()) out.erase(it);
            }
        }
    }
    return out;
}

std::optional<TableDef> SchemaRegistry::table(std::string_view kind, std::string_view name) const
{
    for (auto& t : tables(kind))
        if (iequals(t.name, name)) return t;
    return std::nullopt;
}

void SchemaRegistry::clear() { byKind_.clear(); }

SchemaRegistry& schemaRegistry()
{
    static SchemaRegistry registry;
    return registry;
}

// ---- upgrade ----

std::vector<std::string> appliedMigrations(std::string_view connectionString)
{
    Connection c(connectionString);
    std::vector<std::string> ids;
    if (!c.tableExists(kMigrationTable)) return ids;
    auto rs = c.query(std::string("SELECT id FROM ") + kMigrationTable);
    for (; !rs.eof(); rs.moveNext()) ids.push_back(rs.text(0));
    std::sort(ids.begin(), ids.end());
    return ids;
}

UpgradeResult upgradeDatabase(std::string_view connectionString, const SchemaRegistry& registry)
{
    if (TransactionScope::active())
        detail::throwUsage("Las migraciones no pueden correr dentro de otra transacción");
    createDatabase(connectionString);
    Connection c(connectionString);
    const std::string db = c.database();

    // Each step: take the database's write lock, look again whether someone
    // else applied it meanwhile, apply it and record it, all in one transaction.
    auto locked = [&](auto&& body) {
        TransactionScope tx;
        detail::setScopeImmediate();
        c.session().lockDatabase(db);
        if (body()) tx.commit();
    };

    locked([&] {
        if (c.tableExists(kMigrationTable)) return false;
        c.createTable(versionTable());
        return true;
    });

    const auto done = appliedMigrations(connectionString);
    auto isDone = [&](const std::string& id) {
        return std::any_of(done.begin(), done.end(), [&](const std::string& d) { return iequals(d, id); });
    };

    UpgradeResult result;
    for (const Migration* m : registry.migrations(databaseKind(db))) {
        if (isDone(m->id)) continue;
        try {
            locked([&] {
                if (c.exists(std::string("SELECT 1 FROM ") + kMigrationTable + " WHERE id = ?", {m->id})) return false;
                for (const auto& op : m->operations) apply(c, op);
                c.execute(std::string("INSERT INTO ") + kMigrationTable + " (id, descripcion, aplicada) VALUES (?, ?, ?)",
                          {m->id, m->description, now()});
                result.applied.push_back(m->id);
                return true;
            });
        } catch (const DbError& e) {
            if (!result.applied.empty() && result.applied.back() == m->id) result.applied.pop_back();
            throw DbError(e.kind(), e.number(), "Migración " + m->id + " de " + db + ": " + e.message(), e.sql(),
                          e.sqlState());
        } catch (const std::exception& e) {
            throw DbError(ErrorKind::Other, errnum::kMigration, "Migración " + m->id + " de " + db + ": " + e.what());
        }
    }
    return result;
}

} // namespace kovra::db
