#include "platform/db/DbError.h"

namespace kovra::db {
namespace {
std::string describe(const std::string& message, const std::string& sql)
{
    if (sql.empty()) return message;
    return message + "\nSQL: " + sql;
}
} // namespace

DbError::DbError(ErrorKind kind, std::int64_t number, std::string message, std::string sql,
                 std::string sqlState)
    : std::runtime_error(describe(message, sql)), kind_(kind), number_(number),
      message_(std::move(message)), sql_(std::move(sql)), sqlState_(std::move(sqlState))
{
}

} // namespace kovra::db
