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

// One level per open scope of the frame: the outermost scope is level 0 (the
// sessions' transactions), each inner scope a level above it (a savepoint
// on each session it reached, set on the session's first statement at that
// level, so an inner scope that runs nothing costs nothing).
struct ScopeLevel {
    bool doomed = false;
    std::vector<Session*> savepoints; // sessions holding this level's savepoint
};

struct ScopeState {
    bool finished = false; // the outermost scope committed or rolled back
    bool immediate = false;
    std::vector<std::pair<std::string, std::shared_ptr<Session>>> sessions; // by installation, in order of use
    std::vector<ScopeLevel> levels{1};
};

std::string savepointName(size_t level) { return "kovra_sp" + std::to_string(level); }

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
    std::shared_ptr<Session> found;
    for (auto& [k, s] : scope->sessions)
        if (k == inst) {
            found = s;
            break;
        }
    if (!found) {
        found = cachedSession(target);
        found->begin(scope->immediate);
        scope->sessions.emplace_back(inst, found);
    }
    // The session enters every open inner level it has not reached yet, in
    // order, so its savepoints nest as the scopes do. Statements it sent
    // without waiting keep the depth they were sent at, so entering deeper
    // levels needs no answer first.
    for (size_t i = 1; i < scope->levels.size(); ++i) {
        auto& held = scope->levels[i].savepoints;
        if (std::find(held.begin(), held.end(), found.get()) != held.end()) continue;
        found->savepoint(savepointName(i));
        held.push_back(found.get());
    }
    return found;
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
// A doomed level dooms every level above it.
bool scopeDoomed()
{
    auto* s = openScope();
    return s && std::any_of(s->levels.begin(), s->levels.end(), [](const ScopeLevel& l) { return l.doomed; });
}
// A failure dooms the innermost open scope only: rolling back to its
// savepoint puts the enclosing ones back where they were.
void doomScope()
{
    if (auto* s = openScope()) s->levels.back().doomed = true;
}
// A statement sent without waiting belongs to the scope it was sent in,
// which may enclose the one open when its failure arrives.
void doomScopeAfter(Session& session)
{
    auto* s = openScope();
    if (!s) return;
    const int depth = session.takeFailedDepth();
    if (depth >= 0 && static_cast<size_t>(depth) < s->levels.size())
        s->levels[static_cast<size_t>(depth)].doomed = true;
    else
        s->levels.back().doomed = true;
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
    Session* session = nullptr;
    try {
        session = &c.session();
        return f(*session);
    } catch (...) {
        if (inScope) {
            if (session)
                detail::doomScopeAfter(*session);
            else
                detail::doomScope();
        }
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

void Connection::executeNoWait(std::string_view sql, const Params& params)
{
    guarded(*this, dedicated_, sql, [&](Session& s) { s.runNoWait(target_.database, sql, params, timeout_); });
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
        // A statement sent earlier without waiting must not fail inside the
        // trial's savepoint, where its failure would pass for the trial's.
        if (s.inTransaction() && s.hasUnconfirmed()) {
            try {
                s.sync();
            } catch (const DbError&) {
                if (inScope) detail::doomScopeAfter(s);
                throw;
            }
        }
        if (!s.inTransaction()) {
            f(s);
            return true;
        }
        s.savepoint("kovra_try");
        try {
            f(s);
        } catch (...) {
            s.rollbackToSavepoint("kovra_try");
            throw;
        }
        s.releaseSavepoint("kovra_try");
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
    st.levels.assign(1, {});
    st.finished = true;
}

// The frame of an inner scope at level while it is still the innermost open
// one (nullptr once its outermost scope ended).
detail::ScopeState* innerFrame(size_t level)
{
    auto& frames = detail::thread().frames;
    if (frames.empty() || frames.back()->finished || frames.back()->levels.size() != level + 1) return nullptr;
    return frames.back().get();
}

// Undoes what the inner level wrote and closes it; the enclosing level goes on.
void rollbackLevel(detail::ScopeState& st, size_t level) noexcept
{
    const std::string name = detail::savepointName(level);
    for (auto* s : st.levels[level].savepoints) s->rollbackToSavepoint(name);
    st.levels.pop_back();
}

} // namespace

TransactionScope::TransactionScope()
{
    if (auto* open = detail::openScope()) {
        level_ = open->levels.size();
        open->levels.emplace_back();
    } else {
        detail::thread().frames.push_back(std::make_unique<detail::ScopeState>());
    }
}

TransactionScope::~TransactionScope()
{
    auto& frames = detail::thread().frames;
    if (level_ == 0) {
        if (!frames.empty()) {
            if (!done_) rollbackAll(*frames.back());
            frames.pop_back();
        }
    } else if (!done_) {
        if (auto* st = innerFrame(level_)) rollbackLevel(*st, level_);
    }
}

void TransactionScope::commit()
{
    if (done_) detail::throwUsage("La transacción ya se confirmó o se deshizo");
    done_ = true;
    if (level_ > 0) {
        auto* st = innerFrame(level_);
        if (!st) return;
        if (st->levels[level_].doomed) {
            rollbackLevel(*st, level_);
            throw DbError(ErrorKind::TransactionAborted, errnum::kTransactionAborted,
                          "La operación no se grabó: falló una de sus sentencias");
        }
        // What this scope sent without waiting answers before it counts as
        // done: a failure there undoes this scope and no other.
        for (auto* s : st->levels[level_].savepoints) {
            try {
                s->sync();
            } catch (...) {
                const int depth = s->takeFailedDepth();
                if (depth >= 0 && static_cast<size_t>(depth) < level_) st->levels[static_cast<size_t>(depth)].doomed = true;
                rollbackLevel(*st, level_);
                throw;
            }
        }
        const std::string name = detail::savepointName(level_);
        try {
            for (auto* s : st->levels[level_].savepoints) s->releaseSavepoint(name);
        } catch (...) {
            // The enclosing level cannot tell what of this one stayed.
            st->levels.pop_back();
            st->levels.back().doomed = true;
            throw;
        }
        st->levels.pop_back();
        return;
    }
    auto& st = *detail::thread().frames.back();
    if (detail::scopeDoomed()) {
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
    if (level_ == 0)
        rollbackAll(*detail::thread().frames.back());
    else if (auto* st = innerFrame(level_))
        rollbackLevel(*st, level_);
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
