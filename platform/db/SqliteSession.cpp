// SQLite backend: one file per logical database in the data folder.
//
// A session opens one file as "main" and attaches the others under their
// names when a statement names them (Name.Table), or when it runs a statement
// of another logical database inside a transaction scope (see Transaction.h).
// Files are never created by a read or a write: a logical database exists
// only once createDatabase() made its file.
//
// Rollback-journal mode (SQLite's default) is kept on purpose: it is the mode
// in which a commit over several attached files is atomic.
#include "platform/db/Dialect.h"
#include "platform/db/Procedures.h"
#include "platform/db/Session.h"
#include "platform/db/SqlScan.h"
#include "platform/db/TextCompare.h"
#include "platform/os/Number.h"

#include "platform/os/Paths.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <unordered_map>

namespace fs = std::filesystem;

namespace kovra::db::detail {
namespace {

ErrorKind kindOf(int code, const std::string& msg)
{
    const int primary = code & 0xFF;
    if (code == SQLITE_CONSTRAINT_PRIMARYKEY || code == SQLITE_CONSTRAINT_UNIQUE) return ErrorKind::UniqueViolation;
    if (primary == SQLITE_CONSTRAINT) return ErrorKind::ConstraintViolation;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return ErrorKind::Busy;
    if (primary == SQLITE_CANTOPEN) return ErrorKind::Connection;
    if (msg.rfind("no such table", 0) == 0) return ErrorKind::NoSuchTable;
    if (msg.rfind("no such column", 0) == 0) return ErrorKind::NoSuchColumn;
    if (msg.find("syntax error") != std::string::npos || msg.rfind("incomplete input", 0) == 0) return ErrorKind::Syntax;
    if (msg.rfind("unknown database", 0) == 0) return ErrorKind::NoSuchDatabase;
    return ErrorKind::Other;
}

[[noreturn]] void fail(sqlite3* db, int code, std::string_view sql)
{
    std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    const int ext = db ? sqlite3_extended_errcode(db) : code;
    throw DbError(kindOf(ext, msg), ext, msg, std::string(sql));
}

// ---- values to and from SQLite ----

Value fromSqlite(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return static_cast<std::int64_t>(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return sqlite3_value_double(v);
    case SQLITE_TEXT:
    case SQLITE_BLOB:
        return std::string(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                           static_cast<size_t>(sqlite3_value_bytes(v)));
    default: return std::monostate{};
    }
}

void resultValue(sqlite3_context* ctx, const Value& v)
{
    if (auto i = std::get_if<std::int64_t>(&v))
        sqlite3_result_int64(ctx, *i);
    else if (auto d = std::get_if<double>(&v))
        sqlite3_result_double(ctx, *d);
    else if (auto s = std::get_if<std::string>(&v))
        sqlite3_result_text(ctx, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
    else if (auto dt = std::get_if<Date>(&v)) {
        const auto t = dt->iso();
        sqlite3_result_text(ctx, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    } else
        sqlite3_result_null(ctx);
}

std::string_view textArg(sqlite3_value* v)
{
    return {reinterpret_cast<const char*>(sqlite3_value_text(v)), static_cast<size_t>(sqlite3_value_bytes(v))};
}

std::optional<Date> dateArg(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        if (!Date::serialInRange(sqlite3_value_double(v))) return std::nullopt;
        return Date::fromSerial(sqlite3_value_double(v));
    case SQLITE_TEXT: return Date::parseIso(textArg(v));
    default: return std::nullopt;
    }
}

// ---- the layer's SQL functions ----

int collate(void*, int la, const void* a, int lb, const void* b)
{
    return compareText({static_cast<const char*>(a), static_cast<size_t>(la)},
                       {static_cast<const char*>(b), static_cast<size_t>(lb)});
}

void fnLike(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // like(pattern, text[, escape])
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    char32_t esc = U'\\';
    if (argc == 3) {
        if (sqlite3_value_type(argv[2]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
        const auto e = textArg(argv[2]);
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        esc = static_cast<unsigned char>(e[0]);
    }
    sqlite3_result_int(ctx, likeText(textArg(argv[1]), textArg(argv[0]), esc) ? 1 : 0);
}

void fnUpper(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const auto s = upperText(textArg(argv[0]));
    sqlite3_result_text(ctx, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}

void fnLower(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const auto s = lowerText(textArg(argv[0]));
    sqlite3_result_text(ctx, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}

template <int Part>
void fnDatePart(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const auto d = dateArg(argv[0]);
    if (!d) return sqlite3_result_null(ctx);
    sqlite3_result_int(ctx, Part == 0 ? d->year : Part == 1 ? d->month : d->day);
}

// Byte offsets of UTF-8 characters.
std::vector<size_t> charStarts(std::string_view s)
{
    std::vector<size_t> r;
    for (size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) r.push_back(i);
    return r;
}

template <bool Left>
void fnLeftRight(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    std::string s(textArg(argv[0]));
    const auto n = sqlite3_value_int64(argv[1]);
    if (n < 0) return sqlite3_result_error(ctx, "longitud negativa en left/right", -1);
    const auto starts = charStarts(s);
    if (static_cast<size_t>(n) >= starts.size()) {
        sqlite3_result_text(ctx, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        return;
    }
    std::string r = Left ? s.substr(0, starts[static_cast<size_t>(n)]) : s.substr(starts[starts.size() - static_cast<size_t>(n)]);
    if (!Left && n == 0) r.clear();
    sqlite3_result_text(ctx, r.data(), static_cast<int>(r.size()), SQLITE_TRANSIENT);
}

void fnLen(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    auto s = textArg(argv[0]);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(charStarts(s).size()));
}

void fnKround(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    sqlite3_result_double(ctx, os::roundHalfAway(sqlite3_value_double(argv[0]), sqlite3_value_int(argv[1])));
}

void fnUser(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const auto* fn = static_cast<const ScalarFunction*>(sqlite3_user_data(ctx));
    std::vector<Value> args;
    args.reserve(static_cast<size_t>(argc));
    for (int i = 0; i < argc; ++i) args.push_back(fromSqlite(argv[i]));
    try {
        resultValue(ctx, fn->sqlite(args));
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// ---- column types ----

struct ColumnShape {
    int type = FieldType::WChar;
    int size = 0;
    bool date = false;
    bool declared = false;
};

ColumnShape shapeOf(const char* decl)
{
    ColumnShape s;
    if (!decl || !*decl) return s;
    s.declared = true;
    const std::string d = asciiUpper(decl);
    auto sizeIn = [&] {
        const auto open = d.find('(');
        return open == std::string::npos ? 0 : std::atoi(d.c_str() + open + 1);
    };
    if (d.find("DATE") != std::string::npos || d.find("TIME") != std::string::npos) {
        s.type = FieldType::Date;
        s.date = true;
    } else if (d.rfind("VARCHAR", 0) == 0 || d.rfind("NVARCHAR", 0) == 0) {
        s.type = FieldType::WChar;
        s.size = sizeIn();
    } else if (d.rfind("CHAR", 0) == 0 || d.rfind("NCHAR", 0) == 0) {
        s.type = FieldType::Char;
        s.size = sizeIn();
    } else if (d.find("TEXT") != std::string::npos || d.find("CLOB") != std::string::npos) {
        s.type = FieldType::WChar;
    } else if (d == "BIGINT") {
        s.type = FieldType::BigInt;
    } else if (d == "SMALLINT") {
        s.type = FieldType::SmallInt;
    } else if (d == "TINYINT") {
        s.type = FieldType::TinyInt;
    } else if (d == "BIT") {
        s.type = FieldType::Boolean;
    } else if (d.find("INT") != std::string::npos) {
        s.type = FieldType::Integer;
    } else if (d.find("DOUBLE") != std::string::npos || d.find("FLOAT") != std::string::npos || d.find("REAL") != std::string::npos) {
        s.type = FieldType::Double;
    } else if (d.find("NUMERIC") != std::string::npos || d.find("DECIMAL") != std::string::npos) {
        s.type = FieldType::Numeric;
    } else {
        s.declared = false; // unknown: decide from the values
    }
    return s;
}

bool looksLikeIsoDate(std::string_view t)
{
    if (t.size() != 10 && t.size() != 19) return false;
    return t[4] == '-' && t[7] == '-' && (t.size() == 10 || t[10] == ' ' || t[10] == 'T');
}

// ---- the session ----

class SqliteSession final : public Session {
public:
    explicit SqliteSession(const ConnectionString& target) : folder_(target.folder), main_(target.database)
    {
        const std::string file = sqliteFile(target);
        if (!fs::exists(file))
            throw DbError(ErrorKind::NoSuchDatabase, errnum::kNoSuchDatabase,
                          "No existe la base de datos " + target.database);
        const int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            std::string msg = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
            sqlite3_close_v2(db_);
            db_ = nullptr;
            throw DbError(ErrorKind::Connection, rc, "No se puede abrir " + target.database + ": " + msg);
        }
        sqlite3_extended_result_codes(db_, 1);
        // Double-quoted texts are names, never string literals (as on PostgreSQL).
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
        setBusy(std::chrono::seconds(30));
        // A year of a busy company is a few hundred MB of journal: a 64 MB page
        // cache keeps a whole-year update from spilling pages mid-transaction.
        sqlite3_exec(db_, "PRAGMA cache_size = -65536", nullptr, nullptr, nullptr);
        // The statement journals of savepoints (one per nested scope that
        // writes) stay in memory instead of spilling to temporary files.
        sqlite3_exec(db_, "PRAGMA temp_store = MEMORY", nullptr, nullptr, nullptr);
        registerFunctions();
    }

    ~SqliteSession() override
    {
        clearStatements();
        for (auto& [k, st] : kept_) sqlite3_finalize(st);
        if (db_) {
            if (inTx_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close_v2(db_);
        }
    }

    Backend backend() const override { return Backend::Sqlite; }

    void run(const std::string& db, std::string_view sql, const Params& params, bool wantRows, Result& out,
             std::chrono::seconds timeout) override
    {
        setBusy(timeout);
        const bool foreign = !iequals(db, main_);
        sqlite3_stmt* stmt = nullptr;
        // The same statement again (a loop of inserts): no key to build.
        if (lastStmt_ && lastDb_ == db && lastSql_ == sql) {
            execute(lastStmt_, sql, params, wantRows, out);
            return;
        }
        std::string key;
        key.reserve(db.size() + 1 + sql.size());
        key.append(db).append(1, '\x1f').append(sql);
        if (auto it = stmts_.find(key); it != stmts_.end()) {
            stmt = it->second;
        } else {
            std::string text = prepareText(db, foreign, sql);
            const char* tail = nullptr;
            const int rc = sqlite3_prepare_v3(db_, text.c_str(), static_cast<int>(text.size()),
                                              SQLITE_PREPARE_PERSISTENT, &stmt, &tail);
            if (rc != SQLITE_OK) fail(db_, rc, sql);
            if (!stmt) { // only blanks or comments
                out = {};
                return;
            }
            if (tail && !onlyBlanks(tail)) {
                // A script of several statements: run them in order, uncached.
                sqlite3_finalize(stmt);
                if (!params.empty()) throwUsage("varias sentencias en una llamada con parámetros");
                runScript(text, sql, out);
                afterStatement(sql);
                return;
            }
            if (stmts_.size() >= 200) clearStatements();
            lastStmt_ = nullptr;
            stmts_.emplace(std::move(key), stmt);
            if (foreign) foreignStmts_ = true;
        }
        execute(stmt, sql, params, wantRows, out);
        if (isDdl(sql)) {
            afterStatement(sql);
        } else {
            lastStmt_ = stmt;
            lastDb_ = db;
            lastSql_.assign(sql);
        }
    }

    // Always IMMEDIATE: a scope is an operation that writes, and taking the
    // write lock first lets a second workstation wait at its BEGIN instead of
    // failing halfway when both try to upgrade a read lock at once.
    void begin(bool) override
    {
        exec("BEGIN IMMEDIATE");
        inTx_ = true;
    }
    void commit() override
    {
        exec("COMMIT");
        inTx_ = false;
    }
    void rollback() noexcept override
    {
        if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        inTx_ = false;
    }
    // A posting run opens and releases a savepoint per line: kept prepared.
    void savepoint(const std::string& name) override { execKept("SAVEPOINT " + name); }
    void releaseSavepoint(const std::string& name) override { execKept("RELEASE " + name); }
    void rollbackToSavepoint(const std::string& name) noexcept override
    {
        sqlite3_exec(db_, ("ROLLBACK TO " + name).c_str(), nullptr, nullptr, nullptr);
        sqlite3_exec(db_, ("RELEASE " + name).c_str(), nullptr, nullptr, nullptr);
    }
    void lockDatabase(const std::string&) override {} // the transaction began IMMEDIATE

    bool tableExists(const std::string& db, std::string_view table) override
    {
        auto [schema, name] = resolveObject(db, table);
        return !schema.empty() && hasTable(schema, name);
    }

    bool columnExists(const std::string& db, std::string_view table, std::string_view column) override
    {
        auto [schema, name] = resolveObject(db, table);
        if (schema.empty() || !hasTable(schema, name)) return false;
        sqlite3_stmt* st = nullptr;
        const char* q = "SELECT 1 FROM pragma_table_info(?1, ?2) WHERE name = ?3 COLLATE NOCASE";
        if (sqlite3_prepare_v2(db_, q, -1, &st, nullptr) != SQLITE_OK) fail(db_, sqlite3_errcode(db_), q);
        sqlite3_bind_text(st, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, schema.data(), static_cast<int>(schema.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, column.data(), static_cast<int>(column.size()), SQLITE_TRANSIENT);
        const bool found = sqlite3_step(st) == SQLITE_ROW;
        sqlite3_finalize(st);
        return found;
    }

    bool databaseExists(const std::string& db) override
    {
        return fs::exists(fs::path(folder_) / (canonicalDatabaseName(db) + ".db"));
    }

private:
    static bool onlyBlanks(const char* s)
    {
        for (const auto& t : tokenize(s))
            if (t.kind != Token::Kind::Space && !t.isSymbol(';')) return false;
        return true;
    }

    void setBusy(std::chrono::seconds t)
    {
        const int ms = static_cast<int>(std::min<long long>(t.count(), 3600) * 1000);
        if (ms != busyMs_) {
            sqlite3_busy_timeout(db_, ms);
            busyMs_ = ms;
        }
    }

    void execKept(const std::string& sql)
    {
        sqlite3_stmt*& st = kept_[sql];
        if (!st) {
            const int rc = sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
            if (rc != SQLITE_OK) {
                kept_.erase(sql);
                fail(db_, rc, sql);
            }
        }
        const int rc = sqlite3_step(st);
        sqlite3_reset(st);
        if (rc != SQLITE_DONE) fail(db_, rc, sql);
    }

    void exec(const char* sql)
    {
        char* err = nullptr;
        const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &err);
        if (err) sqlite3_free(err);
        if (rc != SQLITE_OK) fail(db_, rc, sql);
    }

    void registerFunctions()
    {
        const int det = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
        sqlite3_create_collation_v2(db_, "KOVRA", SQLITE_UTF8, nullptr, collate, nullptr);
        sqlite3_create_function_v2(db_, "like", 2, det, nullptr, fnLike, nullptr, nullptr, nullptr);
        sqlite3_create_function_v2(db_, "like", 3, det, nullptr, fnLike, nullptr, nullptr, nullptr);
        sqlite3_create_function_v2(db_, "upper", 1, det, nullptr, fnUpper, nullptr, nullptr, nullptr);
        sqlite3_create_function_v2(db_, "lower", 1, det, nullptr, fnLower, nullptr, nullptr, nullptr);
        sqlite3_create_function_v2(db_, "year", 1, det, nullptr, fnDatePart<0>, nullptr, nullptr, nullptr);
        sqlite3_create_function_v2(db_, "month", 1, det, nullptr, fnDatePart<1>, nullptr, nullptr, nullptr);
        sqlite3_create_function_v2(db_, "day", 1, det, nullptr, fnDatePart<2>, nullptr, nullptr, nullptr);
        sqlite3_create_function_v2(db_, "kovra_left", 2, det, nullptr, fnLeftRight<true>, nullptr, nullptr, nullptr);
        sqlite3_create_function_v2(db_, "kovra_right", 2, det, nullptr, fnLeftRight<false>, nullptr, nullptr, nullptr);
        sqlite3_create_function_v2(db_, "len", 1, det, nullptr, fnLen, nullptr, nullptr, nullptr);
        sqlite3_create_function_v2(db_, "kround", 2, det, nullptr, fnKround, nullptr, nullptr, nullptr);
        userFunctions_ = scalarFunctions();
        for (const auto& f : userFunctions_) {
            if (!f.sqlite) continue;
            sqlite3_create_function_v2(db_, f.name.c_str(), f.argCount,
                                       SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0),
                                       const_cast<ScalarFunction*>(&f), fnUser, nullptr, nullptr, nullptr);
        }
    }

    void clearStatements()
    {
        lastStmt_ = nullptr;
        for (auto& [k, s] : stmts_) sqlite3_finalize(s);
        stmts_.clear();
        foreignStmts_ = false;
    }

    // --- attached databases ---

    bool isAttached(std::string_view name) const
    {
        return std::any_of(attached_.begin(), attached_.end(), [&](const std::string& a) { return iequals(a, name); });
    }

    // Attaches the logical database when its file exists; answers whether it
    // is now reachable under its name.
    bool attach(const std::string& name)
    {
        if (iequals(name, main_) || isAttached(name)) return true;
        const fs::path file = fs::path(folder_) / (name + ".db");
        if (!fs::exists(file)) return false;
        const int limit = sqlite3_limit(db_, SQLITE_LIMIT_ATTACHED, -1);
        if (static_cast<int>(attached_.size()) >= limit) {
            if (sqlite3_get_autocommit(db_) == 0)
                throwUsage("demasiadas bases de datos distintas en una misma transacción");
            clearStatements();
            for (const auto& a : attached_) exec(("DETACH DATABASE \"" + a + "\"").c_str());
            attached_.clear();
        }
        sqlite3_stmt* st = nullptr;
        const std::string q = "ATTACH DATABASE ?1 AS \"" + name + "\"";
        if (sqlite3_prepare_v2(db_, q.c_str(), -1, &st, nullptr) != SQLITE_OK) fail(db_, sqlite3_errcode(db_), q);
        const std::string path = file.string();
        sqlite3_bind_text(st, 1, path.c_str(), -1, SQLITE_TRANSIENT);
        const int rc = sqlite3_step(st);
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) fail(db_, rc, q);
        attached_.push_back(name);
        tablesValid_ = false;
        return true;
    }

    // Schema and table of a possibly qualified "Name.Table" in db's context.
    std::pair<std::string, std::string> resolveObject(const std::string& db, std::string_view table)
    {
        std::string name(table);
        std::string schema;
        if (const auto dot = name.find('.'); dot != std::string::npos) {
            std::string q = name.substr(0, dot);
            name = name.substr(dot + 1);
            if (!isValidDatabaseName(q)) return {};
            q = canonicalDatabaseName(q);
            if (iequals(q, main_)) return {"main", name};
            if (!attach(q)) return {};
            return {q, name};
        }
        if (hasTable("temp", name)) return {"temp", name};
        if (iequals(db, main_)) return {"main", name};
        if (!attach(canonicalDatabaseName(db))) return {};
        return {canonicalDatabaseName(db), name};
    }

    bool hasTable(const std::string& schema, const std::string& name)
    {
        const std::string q = "SELECT 1 FROM \"" + schema + "\".sqlite_master WHERE type IN ('table','view') AND name = ?1 COLLATE NOCASE";
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, q.c_str(), -1, &st, nullptr) != SQLITE_OK) return false;
        sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        const bool found = sqlite3_step(st) == SQLITE_ROW;
        sqlite3_finalize(st);
        return found;
    }

    // Lower-case table and view names of a schema.
    const std::set<std::string>& tablesOf(const std::string& schema)
    {
        if (!tablesValid_) {
            tables_.clear();
            tablesValid_ = true;
        }
        auto it = tables_.find(schema);
        if (it != tables_.end()) return it->second;
        std::set<std::string> names;
        const std::string q = "SELECT name FROM \"" + schema + "\".sqlite_master WHERE type IN ('table','view')";
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, q.c_str(), -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW)
                names.insert(asciiLower(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
        }
        sqlite3_finalize(st);
        return tables_.emplace(schema, std::move(names)).first->second;
    }

    // The statement as this connection runs it: the main database's own name
    // turned into "main", other databases attached, and
    // for a statement of another logical database its names qualified where
    // this connection would otherwise find them elsewhere first.
    std::string prepareText(const std::string& db, bool foreign, std::string_view sql)
    {
        const std::string base = Dialect::of(Backend::Sqlite).translate(sql);
        auto tokens = tokenize(base);
        std::vector<std::string> replaced(tokens.size());
        std::vector<bool> touched(tokens.size(), false);
        const int n = static_cast<int>(tokens.size());
        auto isName = [&](int i) {
            return i >= 0 && (tokens[i].kind == Token::Kind::Word || tokens[i].kind == Token::Kind::QuotedName);
        };
        // Qualifiers: Name . x
        for (int i = 0; i < n; ++i) {
            if (!isName(i)) continue;
            const int dot = nextSolid(tokens, i + 1);
            if (dot < 0 || !tokens[dot].isSymbol('.')) continue;
            const int prev = prevSolid(tokens, i - 1);
            if (prev >= 0 && tokens[prev].isSymbol('.')) continue; // x.Name.y: Name is not a qualifier
            const int after = nextSolid(tokens, dot + 1);
            if (!isName(after)) continue;
            const std::string q = tokens[i].name();
            if (!isValidDatabaseName(q) || iequals(q, "main") || iequals(q, "temp")) continue;
            const std::string canon = canonicalDatabaseName(q);
            if (iequals(canon, main_)) {
                replaced[i] = "main";
                touched[i] = true;
            } else {
                attach(canon);
            }
        }
        if (foreign) {
            const std::string schema = canonicalDatabaseName(db);
            if (!attach(schema))
                throw DbError(ErrorKind::NoSuchDatabase, errnum::kNoSuchDatabase, "No existe la base de datos " + db,
                              std::string(sql));
            qualifyForeign(tokens, replaced, touched, schema);
        }
        std::string out;
        out.reserve(base.size() + 32);
        for (int i = 0; i < n; ++i) out += touched[i] ? replaced[i] : std::string(tokens[i].text);
        return out;
    }

    void qualifyForeign(const std::vector<Token>& tokens, std::vector<std::string>& replaced, std::vector<bool>& touched,
                        const std::string& schema)
    {
        const int n = static_cast<int>(tokens.size());
        auto isName = [&](int i) {
            return i >= 0 && i < n && (tokens[i].kind == Token::Kind::Word || tokens[i].kind == Token::Kind::QuotedName);
        };
        auto qualify = [&](int i) {
            replaced[i] = "\"" + schema + "\"." + std::string(tokens[i].text);
            touched[i] = true;
        };
        const int first = nextSolid(tokens, 0);
        if (first < 0) return;
        // CREATE [UNIQUE] [TEMP|TEMPORARY] TABLE|INDEX|VIEW|TRIGGER [IF NOT EXISTS] name
        if (tokens[first].isWord("CREATE") || tokens[first].isWord("DROP")) {
            const bool create = tokens[first].isWord("CREATE");
            int i = nextSolid(tokens, first + 1);
            bool temp = false;
            while (i >= 0 && (tokens[i].isWord("UNIQUE") || tokens[i].isWord("TEMP") || tokens[i].isWord("TEMPORARY"))) {
                temp = temp || !tokens[i].isWord("UNIQUE");
                i = nextSolid(tokens, i + 1);
            }
            if (i < 0) return;
            const bool isIndex = tokens[i].isWord("INDEX");
            if (!(tokens[i].isWord("TABLE") || isIndex || tokens[i].isWord("VIEW") || tokens[i].isWord("TRIGGER"))) return;
            i = nextSolid(tokens, i + 1);
            while (i >= 0 && (tokens[i].isWord("IF") || tokens[i].isWord("NOT") || tokens[i].isWord("EXISTS")))
                i = nextSolid(tokens, i + 1);
            if (!isName(i)) return;
            const int dot = nextSolid(tokens, i + 1);
            const bool qualified = dot >= 0 && tokens[dot].isSymbol('.');
            // A DROP of a temporary table keeps its plain name.
            const bool tempTable = !create && hasTable("temp", tokens[i].name());
            if (!qualified && !temp && !tempTable) qualify(i);
            // Index, view and trigger bodies stay as written: SQLite resolves
            // them inside the object's own database.
            return;
        }
        // Any other statement: names of this database's tables that the
        // connection would find first in temp, main or an earlier attachment.
        std::set<std::string> earlier;
        for (const auto& t : tablesOf("temp")) earlier.insert(t);
        for (const auto& t : tablesOf("main")) earlier.insert(t);
        for (const auto& a : attached_) {
            if (iequals(a, schema)) break;
            for (const auto& t : tablesOf(a)) earlier.insert(t);
        }
        const auto& own = tablesOf(schema);
        for (int i = 0; i < n; ++i) {
            if (!isName(i)) continue;
            const std::string lname = asciiLower(tokens[i].name());
            if (!own.count(lname) || !earlier.count(lname)) continue;
            const int prev = prevSolid(tokens, i - 1);
            const int next = nextSolid(tokens, i + 1);
            if (prev >= 0 && (tokens[prev].isSymbol('.') || tokens[prev].isWord("AS"))) continue;
            if (next >= 0 && tokens[next].isSymbol('.')) continue;
            qualify(i);
        }
    }

    static bool isDdl(std::string_view sql)
    {
        size_t i = 0;
        while (i < sql.size() && (sql[i] == ' ' || sql[i] == '\t' || sql[i] == '\r' || sql[i] == '\n')) ++i;
        if (i < sql.size() && (sql[i] == '-' || sql[i] == '/')) { // a comment first: look properly
            const auto tokens = tokenize(sql.substr(0, 256));
            const int first = nextSolid(tokens, 0);
            return first >= 0 && (tokens[first].isWord("CREATE") || tokens[first].isWord("DROP") || tokens[first].isWord("ALTER"));
        }
        auto word = [&](std::string_view w) { return sql.size() - i >= w.size() && iequals(sql.substr(i, w.size()), w); };
        return word("CREATE") || word("DROP") || word("ALTER");
    }

    void afterStatement(std::string_view sql)
    {
        if (isDdl(sql)) {
            tablesValid_ = false;
            if (foreignStmts_) {
                // Statements of other databases were qualified against the old
                // set of tables: prepare them again.
                lastStmt_ = nullptr;
                for (auto it = stmts_.begin(); it != stmts_.end();) {
                    if (!iequals(it->first.substr(0, it->first.find('\x1f')), main_)) {
                        sqlite3_finalize(it->second);
                        it = stmts_.erase(it);
                    } else {
                        ++it;
                    }
                }
            }
        }
    }

    void runScript(const std::string& text, std::string_view original, Result& out)
    {
        const char* p = text.c_str();
        const char* end = p + text.size();
        out = {};
        while (p < end) {
            sqlite3_stmt* st = nullptr;
            const char* tail = nullptr;
            const int rc = sqlite3_prepare_v2(db_, p, static_cast<int>(end - p), &st, &tail);
            if (rc != SQLITE_OK) fail(db_, rc, original);
            p = tail;
            if (!st) continue;
            int s;
            while ((s = sqlite3_step(st)) == SQLITE_ROW) {
            }
            if (s != SQLITE_DONE) {
                sqlite3_finalize(st);
                fail(db_, s, original);
            }
            if (!sqlite3_stmt_readonly(st)) out.changes += sqlite3_changes64(db_);
            sqlite3_finalize(st);
        }
    }

    void bind(sqlite3_stmt* stmt, std::string_view sql, const Params& params)
    {
        const int expected = sqlite3_bind_parameter_count(stmt);
        if (expected != static_cast<int>(params.size()))
            throw DbError(ErrorKind::Usage, errnum::kUsage,
                          "La sentencia espera " + std::to_string(expected) + " parámetros y recibe " +
                              std::to_string(params.size()),
                          std::string(sql));
        for (int i = 0; i < expected; ++i) {
            const Value& v = params[static_cast<size_t>(i)];
            int rc = SQLITE_OK;
            if (auto iv = std::get_if<std::int64_t>(&v))
                rc = sqlite3_bind_int64(stmt, i + 1, *iv);
            else if (auto d = std::get_if<double>(&v))
                rc = sqlite3_bind_double(stmt, i + 1, *d);
            else if (auto s = std::get_if<std::string>(&v))
                rc = sqlite3_bind_text(stmt, i + 1, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
            else if (auto dt = std::get_if<Date>(&v)) {
                const auto iso = dt->iso();
                rc = sqlite3_bind_text(stmt, i + 1, iso.data(), static_cast<int>(iso.size()), SQLITE_TRANSIENT);
            } else
                rc = sqlite3_bind_null(stmt, i + 1);
            if (rc != SQLITE_OK) fail(db_, rc, sql);
        }
    }

    void execute(sqlite3_stmt* stmt, std::string_view sql, const Params& params, bool wantRows, Result& out)
    {
        struct Reset {
            sqlite3_stmt* s;
            ~Reset()
            {
                sqlite3_reset(s);
                sqlite3_clear_bindings(s);
            }
        } reset{stmt};
        bind(stmt, sql, params);
        out.fields.clear();
        out.values.clear();
        out.changes = 0;
        const int cols = sqlite3_column_count(stmt);
        std::vector<ColumnShape> shapes;
        if (wantRows) {
            shapes.reserve(static_cast<size_t>(cols));
            out.fields.reserve(static_cast<size_t>(cols));
            for (int c = 0; c < cols; ++c) {
                shapes.push_back(shapeOf(sqlite3_column_decltype(stmt, c)));
                FieldInfo f;
                f.name = sqlite3_column_name(stmt, c);
                f.type = shapes.back().type;
                f.size = shapes.back().size;
                if (const char* t = sqlite3_column_table_name(stmt, c)) f.baseTable = t;
                if (const char* o = sqlite3_column_origin_name(stmt, c)) f.baseColumn = o;
                out.fields.push_back(std::move(f));
            }
        }
        std::vector<bool> typed(static_cast<size_t>(cols), false);
        if (wantRows) out.values.reserve(static_cast<size_t>(cols) * 64);
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            if (!wantRows) continue;
            for (int c = 0; c < cols; ++c) {
                auto& shape = shapes[static_cast<size_t>(c)];
                const int t = sqlite3_column_type(stmt, c);
                if (t == SQLITE_NULL) {
                    out.values.emplace_back();
                    continue;
                }
                if (shape.date) {
                    if (t == SQLITE_TEXT) {
                        std::string_view s(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                           static_cast<size_t>(sqlite3_column_bytes(stmt, c)));
                        if (auto d = Date::parseIso(s))
                            out.values.emplace_back(*d);
                        else
                            out.values.emplace_back(std::string(s));
                    } else {
                        // A number that is no date stays the number it is.
                        const double serial = sqlite3_column_double(stmt, c);
                        if (Date::serialInRange(serial))
                            out.values.emplace_back(Date::fromSerial(serial));
                        else
                            out.values.emplace_back(serial);
                    }
                    continue;
                }
                switch (t) {
                case SQLITE_INTEGER: out.values.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(stmt, c))); break;
                case SQLITE_FLOAT: out.values.emplace_back(sqlite3_column_double(stmt, c)); break;
                default: {
                    std::string_view s(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                       static_cast<size_t>(sqlite3_column_bytes(stmt, c)));
                    if (!shape.declared && looksLikeIsoDate(s)) {
                        if (auto d = Date::parseIso(s)) {
                            out.values.emplace_back(*d);
                            break;
                        }
                    }
                    out.values.emplace_back(std::string(s));
                }
                }
                // An expression column takes its type from its first value.
                if (!shape.declared && !typed[static_cast<size_t>(c)]) {
                    typed[static_cast<size_t>(c)] = true;
                    const Value& v = out.values.back();
                    out.fields[static_cast<size_t>(c)].type = std::holds_alternative<std::int64_t>(v) ? FieldType::Integer
                                                              : std::holds_alternative<double>(v)     ? FieldType::Double
                                                              : std::holds_alternative<Date>(v)       ? FieldType::Date
                                                                                                      : FieldType::WChar;
                }
            }
        }
        if (rc != SQLITE_DONE) fail(db_, rc, sql);
        if (!sqlite3_stmt_readonly(stmt)) out.changes = sqlite3_changes64(db_);
    }

    sqlite3* db_ = nullptr;
    std::string folder_;
    std::string main_;
    std::vector<std::string> attached_;
    std::map<std::string, sqlite3_stmt*> kept_; // savepoint commands
    std::unordered_map<std::string, sqlite3_stmt*> stmts_;
    sqlite3_stmt* lastStmt_ = nullptr; // the last statement run, for a loop of the same one
    std::string lastDb_, lastSql_;
    bool foreignStmts_ = false;
    int busyMs_ = -1;
    std::map<std::string, std::set<std::string>> tables_;
    bool tablesValid_ = false;
    std::vector<ScalarFunction> userFunctions_;
};

} // namespace

std::string sqliteFile(const ConnectionString& target)
{
    return (fs::path(target.folder) / (target.database + ".db")).string();
}

bool sqliteDatabaseExists(const ConnectionString& target) { return fs::exists(sqliteFile(target)); }

void sqliteCreateDatabase(const ConnectionString& target)
{
    std::error_code ec;
    os::createGroupFolders(target.folder, ec);
    sqlite3* db = nullptr;
    const std::string file = sqliteFile(target);
    // The books of a company and the password hashes are for the
    // installation's owner and group only; the journals take the file's mode.
    os::createGroupFile(file, ec);
    const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        // An empty file is not yet a database; writing the header makes it one.
        sqlite3_exec(db, "PRAGMA user_version = 0; CREATE TABLE IF NOT EXISTS KovraCreada (x INTEGER); DROP TABLE KovraCreada;",
                     nullptr, nullptr, nullptr);
    }
    std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close_v2(db);
    if (rc != SQLITE_OK)
        throw DbError(ErrorKind::Connection, rc, "No se puede crear la base de datos " + target.database + ": " + msg);
}

std::shared_ptr<Session> openSqliteSession(const ConnectionString& target)
{
    return std::make_shared<SqliteSession>(target);
}

} // namespace kovra::db::detail
