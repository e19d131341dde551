#pragma once
// The one exception type of the data layer.
//
// Every failure of a statement, a connection, a migration or a connection
// string arrives as DbError. It carries what the unexpected-error window shows:
// a number (the backend's own), the backend's message and the SQL text that
// failed. The SQL text is the statement as the caller wrote it: values travel
// as bound parameters and are never part of it, and connection strings never
// hold a password, so nothing secret can end up in a message or a log.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace kovra::db {

// A portable classification, so callers can tell the usual cases apart
// without knowing the backend's numbers.
enum class ErrorKind {
    Other,
    NoSuchTable,        // a table or view that does not exist
    NoSuchColumn,       // a column that does not exist
    NoSuchDatabase,     // a logical database that does not exist
    Syntax,             // the statement does not parse
    UniqueViolation,    // a primary key or unique index would repeat
    ConstraintViolation,// NOT NULL, CHECK (text too long) and the like
    Busy,               // locked by another workstation beyond the time-out
    Connection,         // cannot reach or open the database
    BadConnectionString,// our own connection string is malformed or unsafe
    TransactionAborted, // an earlier statement of the same transaction failed
    Conversion,         // a value that cannot be read as the type asked for
    Usage,              // the API used in a way it does not allow
};

class DbError : public std::runtime_error {
public:
    DbError(ErrorKind kind, std::int64_t number, std::string message, std::string sql = {},
            std::string sqlState = {});

    ErrorKind kind() const { return kind_; }
    // SQLite: the extended result code. PostgreSQL: the SQLSTATE read as a
    // base-36 number (stable, unique per SQLSTATE). Our own errors: negative.
    std::int64_t number() const { return number_; }
    // The backend's message (what() is the same text followed by the SQL).
    const std::string& message() const { return message_; }
    // The statement that failed (empty for connection errors).
    const std::string& sql() const { return sql_; }
    // PostgreSQL's five-character SQLSTATE; empty on SQLite.
    const std::string& sqlState() const { return sqlState_; }

private:
    ErrorKind kind_;
    std::int64_t number_;
    std::string message_;
    std::string sql_;
    std::string sqlState_;
};

// Numbers of the errors the layer raises itself (not a backend's).
namespace errnum {
inline constexpr std::int64_t kBadConnectionString = -1001;
inline constexpr std::int64_t kNoSuchDatabase = -1002;
inline constexpr std::int64_t kTransactionAborted = -1003;
inline constexpr std::int64_t kUsage = -1004;
inline constexpr std::int64_t kConversion = -1005;
inline constexpr std::int64_t kNoSuchField = -1006;
inline constexpr std::int64_t kNoSuchProcedure = -1007;
inline constexpr std::int64_t kMigration = -1008;
} // namespace errnum

} // namespace kovra::db
