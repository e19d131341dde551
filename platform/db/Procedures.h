#pragma once
// Stored procedures and SQL functions as C++ code.
//
// The callers name procedures and SQL functions and run them with "EXEC name
// args". Each is a C++ function registered under that name (case-insensitive).
// It receives the connection it was called on (so its statements join the
// caller's transaction scope and name the same logical database) and the
// parameters; it may fill work tables and answer a row set (a closed RowSet
// when it returns none).
//
// "Installing" or "recreating" a procedure is a no-op that answers whether the
// name is registered, so callers keep their order of calls (install, then
// execute) and their success checks; existence checks answer true for
// registered names.
//
// Like the schema, procedures are registered through an explicit function of
// the library that owns them (e.g. kovra::reports::registerProcedures(
// kovra::db::procedureRegistry())), called by the application and tests.
//
// Scalar functions that statements use (kround and the like) are registered
// with both forms they need: a C++ callable that SQLite calls, and the SQL
// body of the PostgreSQL function, created in the layer's helper schema when
// a connection finds it missing or out of date.
#include "platform/db/RowSet.h"
#include "platform/db/Value.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kovra::db {

class Connection;

using ProcedureFn = std::function<RowSet(Connection& connection, const Params& params)>;

class ProcedureRegistry {
public:
    // Replaces an earlier registration of the same name.
    void add(std::string_view name, ProcedureFn fn);
    bool exists(std::string_view name) const;
    // Throws DbError (number errnum::kNoSuchProcedure) for an unknown name.
    RowSet call(std::string_view name, Connection& connection, const Params& params) const;
    std::vector<std::string> names() const;
    void clear();

private:
    std::map<std::string, std::pair<std::string, ProcedureFn>> procs_; // key: upper-cased name
};

ProcedureRegistry& procedureRegistry();

// "Install"/"recreate" a procedure: answers whether it is registered.
bool installProcedure(std::string_view name);
bool procedureExists(std::string_view name);

// A scalar SQL function usable in statements on both backends.
struct ScalarFunction {
    std::string name;   // lower case identifier
    int argCount = 0;   // fixed number of arguments
    // SQLite form: receives the arguments as values (texts, numbers, ISO
    // dates as texts) and answers the result.
    std::function<Value(const std::vector<Value>&)> sqlite;
    // PostgreSQL form: the full parameter list and body, e.g.
    //   "(x double precision, d integer) RETURNS double precision LANGUAGE sql IMMUTABLE AS $$ ... $$"
    // created as kovra_sys.<name>.
    std::string postgresDefinition;
    bool deterministic = true;
};

// Registers a scalar function for every connection opened from now on
// (register them at start-up, before the first connection). The layer's own
// functions (kround, year, month, day, left, right, len) are always there.
void registerScalarFunction(ScalarFunction fn);
std::vector<ScalarFunction> scalarFunctions();

} // namespace kovra::db
