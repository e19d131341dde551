#pragma once
// Internal: the physical connections behind Connection handles, their
// per-thread cache and the thread's transaction scope.
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/RowSet.h"
#include "platform/db/Value.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kovra::db {

struct RowSet::Source {
    std::string connectionString;
    std::string sql;
    Params params;
    CursorKind cursor = CursorKind::Static;
};

} // namespace kovra::db

namespace kovra::db::detail {

struct Result {
    std::vector<FieldInfo> fields;
    std::vector<Value> values; // row-major
    std::int64_t changes = 0;
};

// One physical connection. SQLite: one file opened as "main", the other
// logical databases of the folder attached. PostgreSQL: one server database,
// every logical database a schema.
class Session {
public:
    virtual ~Session() = default;
    virtual Backend backend() const = 0;

    // Runs one statement (several without parameters, for scripts) in the
    // logical database db. Rows are collected only when wantRows.
    virtual void run(const std::string& db, std::string_view sql, const Params& params, bool wantRows,
                     Result& out, std::chrono::seconds timeout) = 0;
    // Runs a statement whose answer nobody reads. A backend may send it
    // without waiting for its reply (PostgreSQL, inside a transaction); its
    // failure then surfaces at a later round trip, and takeFailedDepth()
    // tells at which savepoint depth it had been sent.
    virtual void runNoWait(const std::string& db, std::string_view sql, const Params& params,
                           std::chrono::seconds timeout)
    {
        Result r;
        run(db, sql, params, false, r, timeout);
    }
    // Whether statements sent without waiting have not answered yet.
    virtual bool hasUnconfirmed() const { return false; }
    // Waits for their answers; throws the first failure.
    virtual void sync() {}
    // After a DbError: the savepoint depth (0: the transaction itself) at
    // which the failed statement had been sent without waiting, or -1 when
    // the failure is the statement's own. Reading it clears it.
    virtual int takeFailedDepth() { return -1; }

    virtual void begin(bool immediate) = 0;
    virtual void commit() = 0;
    virtual void rollback() noexcept = 0;
    bool inTransaction() const { return inTx_; }
    // Savepoints inside the open transaction, by name (a plain identifier);
    // rolling back to one also releases it.
    virtual void savepoint(const std::string& name) = 0;
    virtual void releaseSavepoint(const std::string& name) = 0;
    virtual void rollbackToSavepoint(const std::string& name) noexcept = 0;
    // Serialises schema changes of one logical database between workstations
    // (inside a transaction; released with it).
    virtual void lockDatabase(const std::string& db) = 0;

    virtual bool tableExists(const std::string& db, std::string_view table) = 0;
    virtual bool columnExists(const std::string& db, std::string_view table, std::string_view column) = 0;
    virtual bool databaseExists(const std::string& db) = 0;
    // Usable for more statements (false after a lost server connection).
    virtual bool healthy() const { return true; }

protected:
    bool inTx_ = false;
};

std::shared_ptr<Session> openSqliteSession(const ConnectionString& target);
std::shared_ptr<Session> openPostgresSession(const ConnectionString& target);

// SQLite logical databases are files.
std::string sqliteFile(const ConnectionString& target);
bool sqliteDatabaseExists(const ConnectionString& target);
void sqliteCreateDatabase(const ConnectionString& target);

// PostgreSQL logical databases are schemas.
std::string postgresSchema(std::string_view database); // lower case
void postgresCreateSchema(Session& session, const std::string& db);
bool postgresDropSchema(Session& session, const std::string& db);
std::vector<std::string> postgresListSchemas(Session& session);

// The session a statement on target runs on: the thread's scope session of
// the installation (starting its transaction the first time), or the cached
// one.
std::shared_ptr<Session> sessionFor(const ConnectionString& target);
// The cached session without joining any scope.
std::shared_ptr<Session> cachedSession(const ConnectionString& target);
// Closes the cached sessions of an installation (before its files go).
void dropCachedSessions(const std::string& installationKey);

bool scopeActive();
bool scopeDoomed();
void doomScope();
void doomScopeAfter(Session& session);
// The scope's transactions start with the write lock taken (migrations).
void setScopeImmediate();

// Error helpers.
[[noreturn]] void throwUsage(const std::string& message);

} // namespace kovra::db::detail
