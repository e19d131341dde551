#pragma once
// Running statements on a logical database.
//
// A Connection is a cheap handle on one logical database of one installation.
// The physical connections behind it are cached per thread and installation
// (SQLite: one per data folder and logical database, the others attached on
// demand; PostgreSQL: one per server database, the schema search path set to
// the statement's logical database), so opening a connection for each call
// costs nothing. Handles and row sets belong to the thread that made them.
//
// The SQL the code base writes is one portable dialect (see Dialect.h):
//   - parameters are positional '?', bound from Params; every value from a
//     user, a file or another record enters as a parameter;
//   - Name.Table reaches another logical database of the installation
//     (a three-part Name.dbo.Table is refused); unqualified names are the
//     statement's own logical database;
//   - [Alias] or "Alias" keeps an alias's case on both backends
//     (PostgreSQL folds unquoted names to lower case); tables and columns
//     are written unquoted, or as [Table].[Column] (read as table.column);
//   - texts compare by the program's collation (TextCompare.h):
//     case-insensitive (also ñ/Ñ, á/Á, ç/Ç, ü/Ü), accent-sensitive,
//     trailing blanks ignored, in =, <>, ORDER BY, GROUP BY, DISTINCT and
//     LIKE, for text columns declared through the schema registry or
//     Dialect::columnType, and for columns of
//     CREATE TABLE / ALTER TABLE ADD statements, whose ordinary type names
//     (VARCHAR(n), NVARCHAR(n), CHAR(n), TEXT, NTEXT, TINYINT, SMALLINT, INT,
//     BIGINT, BIT, FLOAT, REAL, MONEY, NUMERIC(p,s), DATE, DATETIME,
//     SMALLDATETIME) the layer turns into the portable types (a column with
//     its own COLLATE keeps it). Only a column carries the comparison on
//     both backends: an expression over it (COALESCE(col, '') = ?) or two
//     literals compare case-sensitively on SQLite, so compare the column
//     itself where case or trailing blanks matter;
//   - LIKE takes '%' and '_', with '\' as escape character (Dialect::likeEscape);
//   - functions available on both: year(d), month(d), day(d), left(s,n),
//     right(s,n), len(s) (trailing blanks not counted), substr(s,i,n), upper,
//     lower (Spanish letters too), coalesce, kround(x,d) (the program's
//     rounding), and the scalar functions of Procedures.h.
//
// Statements join the thread's open TransactionScope (Transaction.h);
// outside one each statement commits on its own. Errors arrive as DbError.
#include "platform/db/ConnectionString.h"
#include "platform/db/DbError.h"
#include "platform/db/Dialect.h"
#include "platform/db/RowSet.h"
#include "platform/db/Value.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kovra::db {

struct TableDef;
struct ColumnDef;

namespace detail {
class Session;
}

class Connection {
public:
    // Takes the cached physical connection of the installation (opening it
    // the first time). Throws DbError: BadConnectionString; NoSuchDatabase
    // when the logical database does not exist (createDatabase() makes it);
    // Connection when the server cannot be reached.
    explicit Connection(std::string_view connectionString);
    explicit Connection(const ConnectionString& target);

    // A connection of its own, not cached and not joining the transaction
    // scope, closed with its last copy: for work that needs connection-local
    // state (temporary tables that must vanish with it). On SQLite it must not
    // write to a database that an open scope of this thread has written.
    static Connection dedicated(std::string_view connectionString);

    const ConnectionString& target() const { return target_; }
    Backend backend() const { return target_.backend; }
    const std::string& database() const { return target_.database; }
    const Dialect& dialect() const;

    // Runs a statement; answers the rows it changed (0 for DDL). Rows a
    // statement returns are discarded.
    std::int64_t execute(std::string_view sql, const Params& params = {});
    // Runs a statement whose row count and rows nobody reads. Inside a
    // transaction scope on PostgreSQL it may travel with the next statement
    // that waits for an answer instead of waiting for its own; a failure then
    // surfaces there, at the end of the scope it was sent in, or at commit,
    // and dooms that scope exactly as an immediate failure would (a scope's
    // commit() waits for its statements first). Elsewhere it is execute().
    void executeNoWait(std::string_view sql, const Params& params = {});
    // Runs a query and materialises its rows.
    RowSet query(std::string_view sql, const Params& params = {},
                 CursorKind cursor = CursorKind::Static);
    // The first column of the first row, or null when there is no row.
    Value scalar(std::string_view sql, const Params& params = {});
    // True when the query returns at least one row.
    bool exists(std::string_view sql, const Params& params = {});

    // Runs a statement whose failure the caller expects (a trial read, a
    // drop of what may be missing): answers whether it ran. The failure
    // leaves an open transaction usable (a savepoint guards it) and is
    // stored in *error when given.
    bool tryExecute(std::string_view sql, const Params& params = {}, DbError* error = nullptr);
    std::optional<RowSet> tryQuery(std::string_view sql, const Params& params = {},
                                   DbError* error = nullptr);

    // Catalog checks; never throw for a missing object. table may be
    // qualified "Name.Table" to look in another logical database.
    bool tableExists(std::string_view table);
    bool columnExists(std::string_view table, std::string_view column);
    bool databaseExists(std::string_view name); // a logical database of this installation

    // DDL from portable definitions (see Schema.h), in this logical database.
    void createTable(const TableDef& table, bool temporary = false);
    void addColumn(std::string_view table, const ColumnDef& column);
    // Drops the table when it exists; answers whether it existed.
    bool dropTableIfExists(std::string_view table);

    // Calls a registered procedure (Procedures.h) on this connection.
    RowSet callProcedure(std::string_view name, const Params& params = {});

    // Time-out of the statements run through this handle (SQLite: how long
    // to wait for a lock; PostgreSQL: statement_timeout). Default 30 s.
    void setTimeout(std::chrono::seconds timeout) { timeout_ = timeout; }
    std::chrono::seconds timeout() const { return timeout_; }

    // Internal.
    detail::Session& session() const;

private:
    Connection(ConnectionString target, std::shared_ptr<detail::Session> dedicated);

    ConnectionString target_;
    std::shared_ptr<detail::Session> session_;
    bool dedicated_ = false;
    std::chrono::seconds timeout_{30};
};

// The same on a connection string, for callers that hold only the string.
std::int64_t execute(std::string_view connectionString, std::string_view sql,
                     const Params& params = {});
RowSet query(std::string_view connectionString, std::string_view sql, const Params& params = {},
             CursorKind cursor = CursorKind::Static);
Value scalar(std::string_view connectionString, std::string_view sql, const Params& params = {});

// Logical databases of an installation.
// Creates the logical database named in the string (SQLite: its file;
// PostgreSQL: its schema, and the layer's helper schema when missing).
// Nothing happens when it exists. Tables come from the schema registry
// (Schema.h: upgradeDatabase).
void createDatabase(std::string_view connectionString);
// Removes the logical database with everything in it; false when absent.
// Refused (DbError Usage) inside a transaction scope.
bool dropDatabase(std::string_view connectionString);
// Whether the logical database named in the string exists.
bool databaseExists(std::string_view connectionString);
// The logical databases of the installation (canonical names, sorted).
std::vector<std::string> listDatabases(std::string_view connectionString);

// Closes this thread's cached connections (before removing a data folder,
// at shutdown). Refused (DbError Usage) while a transaction scope is open.
void closeCachedConnections();

} // namespace kovra::db
