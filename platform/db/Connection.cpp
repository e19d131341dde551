#include "platform/db/Connection.h"

#include "platform/db/Dialect.h"
#include "platform/db/Procedures.h"
#include "platform/db/Schema.h"
#include "platform/db/Session.h"
#include "platform/db/SqlScan.h"
#include "platform/db/Transaction.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

namespace kovra::db {
namespace detail {

void throwUsage(const std::string& message) { throw DbError(ErrorKind::Usage, errnum::kUsage, message); }

// ---- per-thread state: cached sessions and the open scope ----

struct ScopeState {
    bool doomed = false;
    bool finished = false; // the outermost scope committed or rolled back
    bool immediate = false;
    std::vector<std::pair<std::string, std::shared_ptr<Session>>> sessions; // by installation, in order of use
};

struct ThreadState {
    std::map<std::string, std::shared_ptr<Session>> cache;
    // One frame per outermost scope; a frame whose scope finished stays
    // until the scope object ends, and statements then run on their own.
    std::vector<std::unique_ptr<ScopeState>> frames;
};

ThreadState& thread()
{
    thread_local ThreadState state;
    return state;
}

namespace {

std::string cacheKey(const ConnectionString& t)
{
    // SQLite: a session per file; PostgreSQL: a session per server database.
    return t.backend == Backend::Sqlite ? t.installationKey() + "|" + t.database : t.installationKey();
}

ScopeState* openScope()
{
    auto& f = thread().frames;
    return !f.empty() && !f.back()->finished ? f.back().get() : nullptr;
}

} // namespace

std::shared_ptr<Session> cachedSession(const ConnectionString& target)
{
    auto& cache = thread().cache;
    const std::string key = cacheKey(target);
    auto it = cache.find(key);
    if (it != cache.end()) {
        if (it->second->healthy()) return it->second;
        cache.erase(it); // the server went away: connect again
    }
    std::shared_ptr<Session> s = target.backend == Backend::Sqlite ? openSqliteSession(target) : openPostgresSession(target);
    cache[key] = s;
    return s;
}

std::shared_ptr<Session> sessionFor(const ConnectionString& target)
{
    ScopeState* scope = openScope();
    if (!scope) return cachedSession(target);
    const std::string inst = target.installationKey();
    for (auto& [k, s] : scope->sessions)
        if (k == inst) return s;
    auto s = cachedSession(target);
    s->begin(scope->immediate);
    scope->sessions.emplace_back(inst, s);
    return s;
}

void dropCachedSessions(const std::string& installationKey)
{
    auto& cache = thread().cache;
    for (auto it = cache.begin(); it != cache.end();) {
        if (it->first == installationKey || it->first.rfind(installationKey + "|", 0) == 0)
            it = cache.erase(it);
        else
            ++it;
    }
}

bool scopeActive() { return openScope() != nullptr; }
bool scopeDoomed() { return openScope() && openScope()->doomed; }
void doomScope()
{
    if (auto* s = openScope()) s->doomed = true;
}
void setScopeImmediate()
{
    if (auto* s = openScope()) s->immediate = true;
}

} // namespace detail

using detail::Session;

// ---- Connection ----

namespace {

void requireExists(const ConnectionString& t)
{
    bool exists;
    if (t.backend == Backend::Sqlite)
        exists = detail::sqliteDatabaseExists(t);
    else
        exists = detail::sessionFor(t)->databaseExists(t.database);
    if (!exists)
        throw DbError(ErrorKind::NoSuchDatabase, errnum::kNoSuchDatabase, "No existe la base de datos " + t.database);
}

[[noreturn]] void aborted(std::string_view sql)
{
    throw DbError(ErrorKind::TransactionAborted, errnum::kTransactionAborted,
                  "La operación se anuló por un error anterior en la misma transacción", std::string(sql));
}

} // namespace

Connection::Connection(std::string_view connectionString) : Connection(ConnectionString::parse(connectionString)) {}

Connection::Connection(const ConnectionString& target) : target_(target)
{
    requireExists(target_);
}

Connection::Connection(ConnectionString target, std::shared_ptr<Session> dedicated)
    : target_(std::move(target)), session_(std::move(dedicated)), dedicated_(true)
{
}

Connection Connection::dedicated(std::string_view connectionString)
{
    auto t = ConnectionString::parse(connectionString);
    if (t.backend == Backend::Sqlite && !detail::sqliteDatabaseExists(t))
        throw DbError(ErrorKind::NoSuchDatabase, errnum::kNoSuchDatabase, "No existe la base de datos " + t.database);
    auto s = t.backend == Backend::Sqlite ? detail::openSqliteSession(t) : detail::openPostgresSession(t);
    if (t.backend == Backend::Postgres && !s->databaseExists(t.database))
        throw DbError(ErrorKind::NoSuchDatabase, errnum::kNoSuchDatabase, "No existe la base de datos " + t.database);
    return Connection(std::move(t), std::move(s));
}

const Dialect& Connection::dialect() const { return Dialect::of(target_.backend); }

detail::Session& Connection::session() const
{
    if (dedicated_) return *session_;
    // Kept alive by the thread's cache (or the scope) for as long as the
    // caller can use the reference: until the next statement at the earliest.
    return *detail::sessionFor(target_);
}

namespace {

// Runs f on the session the statement belongs to, with the scope's rules:
// a doomed scope refuses, a failure dooms it.
template <typename F>
auto guarded(const Connection& c, bool dedicated, std::string_view sql, F&& f)
{
    const bool inScope = !dedicated && detail::scopeActive();
    if (inScope && detail::scopeDoomed()) aborted(sql);
    try {
        return f(c.session());
    } catch (...) {
        if (inScope) detail::doomScope();
        throw;
    }
}

} // namespace

std::int64_t Connection::execute(std::string_view sql, const Params& params)
{
    return guarded(*this, dedicated_, sql, [&](Session& s) {
        detail::Result r;
        s.run(target_.database, sql, params, false, r, timeout_);
        return r.changes;
    });
}

RowSet Connection::query(std::string_view sql, const Params& params, CursorKind cursor)
{
    RowSet rs = guarded(*this, dedicated_, sql, [&](Session& s) {
        detail::Result r;
        s.run(target_.database, sql, params, true, r, timeout_);
        return RowSet::fromValues(std::move(r.fields), std::move(r.values), cursor);
    });
    auto src = std::make_shared<RowSet::Source>();
    src->connectionString = target_.str();
    src->sql = std::string(sql);
    src->params = params;
    src->cursor = cursor;
    rs.setSource(std::move(src));
    return rs;
}

Value Connection::scalar(std::string_view sql, const Params& params)
{
    RowSet rs = query(sql, params, CursorKind::ForwardOnly);
    if (rs.eof() || rs.fieldCount() == 0) return {};
    return rs.value(0);
}

bool Connection::exists(std::string_view sql, const Params& params)
{
    return !query(sql, params, CursorKind::ForwardOnly).eof();
}

namespace {

// Runs f so that its failure neither escapes nor spoils an open transaction.
template <typename F>
bool tried(Connection& c, bool dedicated, std::string_view sql, DbError* error, F&& f)
{
    const bool inScope = !dedicated && detail::scopeActive();
    try {
        if (inScope && detail::scopeDoomed()) aborted(sql);
        Session& s = c.session();
        if (!s.inTransaction()) {
            f(s);
            return true;
        }
        s.savepoint();
        try {
            f(s);
        } catch (...) {
            s.rollbackToSavepoint();
            throw;
        }
        s.releaseSavepoint();
        return true;
    } catch (const DbError& e) {
        if (error) *error = e;
        return false;
    }
}

} // namespace

bool Connection::tryExecute(std::string_view sql, const Params& params, DbError* error)
{
    return tried(*this, dedicated_, sql, error, [&](Session& s) {
        detail::Result r;
        s.run(target_.database, sql, params, false, r, timeout_);
    });
}

std::optional<RowSet> Connection::tryQuery(std::string_view sql, const Params& params, DbError* error)
{
    std::optional<RowSet> out;
    tried(*this, dedicated_, sql, error, [&](Session& s) {
        detail::Result r;
        s.run(target_.database, sql, params, true, r, timeout_);
        out = RowSet::fromValues(std::move(r.fields), std::move(r.values), CursorKind::Static);
    });
    return out;
}

bool Connection::tableExists(std::string_view table)
{
    bool found = false;
    tried(*this, dedicated_, "tableExists", nullptr,
          [&](Session& s) { found = s.tableExists(target_.database, table); });
    return found;
}

bool Connection::columnExists(std::string_view table, std::string_view column)
{
    bool found = false;
    tried(*this, dedicated_, "columnExists", nullptr,
          [&](Session& s) { found = s.columnExists(target_.database, table, column); });
    return found;
}

bool Connection::databaseExists(std::string_view name)
{
    if (!isValidDatabaseName(name)) return false;
    const auto t = target_.withDatabase(name);
    if (t.backend == Backend::Sqlite) return detail::sqliteDatabaseExists(t);
    bool found = false;
    tried(*this, dedicated_, "databaseExists", nullptr, [&](Session& s) { found = s.databaseExists(t.database); });
    return found;
}

void Connection::createTable(const TableDef& table, bool temporary)
{
    execute(dialect().createTableSql(table, temporary));
    for (const auto& ix : table.indexes) execute(dialect().createIndexSql(table.name, ix));
}

void Connection::addColumn(std::string_view table, const ColumnDef& column)
{
    execute(dialect().addColumnSql(table, column));
}

bool Connection::dropTableIfExists(std::string_view table)
{
    const std::string name(table);
    // Only plain or database-qualified identifiers reach the statement text.
    size_t start = 0;
    for (;;) {
        const size_t dot = name.find('.', start);
        if (!isValidDatabaseName(name.substr(start, dot == std::string::npos ? std::string::npos : dot - start)))
            detail::throwUsage("Nombre de tabla no válido: '" + name + "'");
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    if (!tableExists(table)) return false;
    execute("DROP TABLE " + name);
    return true;
}

RowSet Connection::callProcedure(std::string_view name, const Params& params)
{
    return procedureRegistry().call(name, *this, params);
}

// ---- free functions ----

std::int64_t execute(std::string_view cs, std::string_view sql, const Params& params)
{
    return Connection(cs).execute(sql, params);
}

RowSet query(std::string_view cs, std::string_view sql, const Params& params, CursorKind cursor)
{
    return Connection(cs).query(sql, params, cursor);
}

Value scalar(std::string_view cs, std::string_view sql, const Params& params)
{
    return Connection(cs).scalar(sql, params);
}

void createDatabase(std::string_view connectionString)
{
    const auto t = ConnectionString::parse(connectionString);
    if (t.backend == Backend::Sqlite) {
        if (!detail::sqliteDatabaseExists(t)) detail::sqliteCreateDatabase(t);
        return;
    }
    // Inside a scope the new schema comes and goes with the transaction.
    auto s = detail::sessionFor(t);
    if (!s->databaseExists(t.database)) detail::postgresCreateSchema(*s, t.database);
}

bool dropDatabase(std::string_view connectionString)
{
    if (detail::scopeActive()) detail::throwUsage("No se puede borrar una base de datos dentro de una transacción");
    const auto t = ConnectionString::parse(connectionString);
    if (t.backend == Backend::Sqlite) {
        if (!detail::sqliteDatabaseExists(t)) return false;
        // Every session of the folder may have the file open or attached.
        detail::dropCachedSessions(t.installationKey());
        const std::string file = detail::sqliteFile(t);
        std::error_code ec;
        std::filesystem::remove(file + "-journal", ec);
        return std::filesystem::remove(file, ec);
    }
    return detail::postgresDropSchema(*detail::cachedSession(t), t.database);
}

bool databaseExists(std::string_view connectionString)
{
    const auto t = ConnectionString::parse(connectionString);
    if (t.backend == Backend::Sqlite) return detail::sqliteDatabaseExists(t);
    return detail::sessionFor(t)->databaseExists(t.database);
}

std::vector<std::string> listDatabases(std::string_view connectionString)
{
    const auto t = ConnectionString::parse(connectionString);
    std::vector<std::string> names;
    if (t.backend == Backend::Postgres) return detail::postgresListSchemas(*detail::sessionFor(t));
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(t.folder, ec)) {
        if (e.path().extension() != ".db") continue;
        const auto stem = e.path().stem().string();
        if (isValidDatabaseName(stem)) names.push_back(canonicalDatabaseName(stem));
    }
    std::sort(names.begin(), names.end());
    return names;
}

void closeCachedConnections()
{
    if (!detail::thread().frames.empty())
        detail::throwUsage("No se pueden cerrar las conexiones con una transacción abierta");
    detail::thread().cache.clear();
}

// ---- transaction scope ----

namespace {

void rollbackAll(detail::ScopeState& st) noexcept
{
    for (auto& [k, s] : st.sessions) s->rollback();
    st.sessions.clear();
    st.finished = true;
}

} // namespace

TransactionScope::TransactionScope()
{
    outermost_ = detail::openScope() == nullptr;
    if (outermost_) detail::thread().frames.push_back(std::make_unique<detail::ScopeState>());
}

TransactionScope::~TransactionScope()
{
    auto& frames = detail::thread().frames;
    if (outermost_) {
        if (!frames.empty()) {
            if (!done_) rollbackAll(*frames.back());
            frames.pop_back();
        }
    } else if (!done_) {
        detail::doomScope();
    }
}

void TransactionScope::commit()
{
    if (done_) detail::throwUsage("La transacción ya se confirmó o se deshizo");
    done_ = true;
    if (!outermost_) return;
    auto& st = *detail::thread().frames.back();
    if (st.doomed) {
        rollbackAll(st);
        throw DbError(ErrorKind::TransactionAborted, errnum::kTransactionAborted,
                      "La operación no se grabó: falló una de sus sentencias");
    }
    size_t i = 0;
    try {
        for (; i < st.sessions.size(); ++i) st.sessions[i].second->commit();
    } catch (...) {
        for (; i < st.sessions.size(); ++i) st.sessions[i].second->rollback();
        st.sessions.clear();
        st.finished = true;
        throw;
    }
    st.sessions.clear();
    st.finished = true;
}

void TransactionScope::rollback()
{
    if (done_) return;
    done_ = true;
    if (outermost_)
        rollbackAll(*detail::thread().frames.back());
    else
        detail::doomScope();
}

bool TransactionScope::active() { return detail::scopeActive(); }
bool TransactionScope::doomed() { return detail::scopeDoomed(); }

void lockTableForWrite(Connection& c, std::string_view table)
{
    const bool plainName = !table.empty() && std::all_of(table.begin(), table.end(), [](char ch) {
        const auto u = static_cast<unsigned char>(ch);
        return u >= 0x80 || std::isalnum(u) || ch == '_' || ch == '.';
    });
    if (!plainName) detail::throwUsage("No es un nombre de tabla: " + std::string(table));
    if (!TransactionScope::active())
        detail::throwUsage("El bloqueo de la tabla " + std::string(table) + " necesita una transacción abierta");
    if (c.backend() == Backend::Postgres)
        c.execute("LOCK TABLE " + std::string(table) + " IN SHARE ROW EXCLUSIVE MODE");
    else
        c.execute("DELETE FROM " + std::string(table) + " WHERE 1 = 0");
}

} // namespace kovra::db
