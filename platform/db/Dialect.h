#pragma once
// What differs between the backends, in one place.
//
// The code base writes one portable SQL (see Connection.h for the rules).
// Most of it runs unchanged on both backends; where the two disagree, the
// statement is composed with these helpers, which answer SQL text fragments
// for the connection's backend. Obtain the dialect from the connection
// (Connection::dialect()) or by backend.
//
// Rounding: round() is the program's rounding (os::roundHalfAway, through the
// SQL function kround of both backends), so SQL totals agree with the
// program's Redondea; a null counts as 0.
#include "platform/db/ConnectionString.h"
#include "platform/db/Value.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace kovra::db {

struct ColumnDef;
struct IndexDef;
struct TableDef;

class Dialect {
public:
    static const Dialect& of(Backend backend);
    Backend backend() const { return backend_; }

    // --- row limit: "SELECT ... ORDER BY ..." + limit(n)  (TOP n) ---
    std::string limit(std::int64_t n) const;
    // --- texts ---
    std::string concat(std::initializer_list<std::string_view> parts) const; // (a || b || ...)
    std::string left(std::string_view expr, std::string_view n) const;
    std::string right(std::string_view expr, std::string_view n) const;
    std::string substring(std::string_view expr, std::string_view start, std::string_view length) const;
    std::string length(std::string_view expr) const; // trailing blanks not counted
    std::string ifNull(std::string_view expr, std::string_view fallback) const; // ISNULL
    std::string castToBigInt(std::string_view expr) const;
    std::string castToDouble(std::string_view expr) const;
    std::string castToText(std::string_view expr) const;
    // --- dates ---
    std::string year(std::string_view expr) const;
    std::string month(std::string_view expr) const;
    std::string day(std::string_view expr) const;
    std::string currentDate() const;     // today, local time, as a date
    std::string currentDateTime() const; // now, local time
    // --- numbers ---
    std::string round(std::string_view expr, int decimals) const;
    // --- names ---
    // Table of another logical database: "Name.Table".
    std::string qualified(std::string_view database, std::string_view table) const;

    // --- literals (for DDL defaults and the few places that cannot bind) ---
    static std::string quoteText(std::string_view text); // 'O''Neill'
    std::string dateLiteral(const Date& date) const;
    static std::string numberLiteral(double value);      // shortest text that reads back exactly, '.' decimal
    // Escapes '%', '_' and '\' of user text for a LIKE pattern (escape '\').
    static std::string likeEscape(std::string_view userText);

    // --- DDL from portable definitions ---
    std::string columnType(const ColumnDef& column) const; // type, collation, length check
    std::string columnSql(const ColumnDef& column) const;  // name + type + null/default
    std::string createTableSql(const TableDef& table, bool temporary = false) const;
    std::string createIndexSql(std::string_view table, const IndexDef& index) const;
    std::string addColumnSql(std::string_view table, const ColumnDef& column) const;

    // The statement as the backend runs it. PostgreSQL: '?' becomes $1, $2...,
    // [name] becomes "name". SQLite: left(...) and right(...) call the
    // layer's functions (LEFT and RIGHT are join words there). Both: the
    // column types of CREATE TABLE and ALTER TABLE ... ADD become the portable
    // types of columnType(); a three-part name Name.dbo.Table throws DbError
    // (another logical database is written Name.Table).
    // Quoted texts, quoted names and comments are left alone. Also reports
    // the number of parameters found.
    std::string translate(std::string_view portableSql, int* parameterCount = nullptr) const;

private:
    explicit Dialect(Backend b) : backend_(b) {}
    Backend backend_;
};

} // namespace kovra::db
