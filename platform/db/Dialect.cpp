#include "platform/db/Dialect.h"

#include "platform/db/DbError.h"
#include "platform/db/Schema.h"
#include "platform/db/SqlScan.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace kovra::db {
namespace {

using detail::Token;

std::string s(std::string_view v) { return std::string(v); }

void requireIdentifier(std::string_view name, const char* what)
{
    if (!isValidDatabaseName(name))
        throw DbError(ErrorKind::Usage, errnum::kUsage, std::string("Nombre de ") + what + " no válido: '" + s(name) + "'");
}

} // namespace

const Dialect& Dialect::of(Backend backend)
{
    static const Dialect sqlite(Backend::Sqlite);
    static const Dialect postgres(Backend::Postgres);
    return backend == Backend::Sqlite ? sqlite : postgres;
}

std::string Dialect::limit(std::int64_t n) const { return " LIMIT " + std::to_string(n < 0 ? 0 : n); }

std::string Dialect::concat(std::initializer_list<std::string_view> parts) const
{
    std::string r = "(";
    bool first = true;
    for (auto p : parts) {
        if (!first) r += " || ";
        r += p;
        first = false;
    }
    return r + ")";
}

std::string Dialect::left(std::string_view e, std::string_view n) const { return "left(" + s(e) + ", " + s(n) + ")"; }
std::string Dialect::right(std::string_view e, std::string_view n) const { return "right(" + s(e) + ", " + s(n) + ")"; }
std::string Dialect::substring(std::string_view e, std::string_view start, std::string_view len) const
{
    return "substr(" + s(e) + ", " + s(start) + ", " + s(len) + ")";
}
std::string Dialect::length(std::string_view e) const { return "len(" + s(e) + ")"; }
std::string Dialect::ifNull(std::string_view e, std::string_view f) const { return "COALESCE(" + s(e) + ", " + s(f) + ")"; }
std::string Dialect::castToBigInt(std::string_view e) const { return "CAST(" + s(e) + " AS BIGINT)"; }
std::string Dialect::castToDouble(std::string_view e) const
{
    return "CAST(" + s(e) + (backend_ == Backend::Sqlite ? " AS REAL)" : " AS DOUBLE PRECISION)");
}
std::string Dialect::castToText(std::string_view e) const { return "CAST(" + s(e) + " AS TEXT)"; }

std::string Dialect::year(std::string_view e) const { return "year(" + s(e) + ")"; }
std::string Dialect::month(std::string_view e) const { return "month(" + s(e) + ")"; }
std::string Dialect::day(std::string_view e) const { return "day(" + s(e) + ")"; }

std::string Dialect::currentDate() const
{
    return backend_ == Backend::Sqlite ? "date('now', 'localtime')" : "CURRENT_DATE";
}
std::string Dialect::currentDateTime() const
{
    return backend_ == Backend::Sqlite ? "datetime('now', 'localtime')" : "LOCALTIMESTAMP(0)";
}

std::string Dialect::round(std::string_view e, int decimals) const
{
    return "kround(COALESCE(" + s(e) + ", 0), " + std::to_string(decimals) + ")";
}

std::string Dialect::qualified(std::string_view database, std::string_view table) const
{
    return canonicalDatabaseName(database) + "." + s(table);
}

std::string Dialect::quoteText(std::string_view text)
{
    std::string r = "'";
    for (char c : text) {
        if (c == '\'') r += '\'';
        r += c;
    }
    return r + "'";
}

std::string Dialect::dateLiteral(const Date& date) const { return quoteText(date.iso()); }

std::string Dialect::numberLiteral(double value)
{
    if (!std::isfinite(value))
        throw DbError(ErrorKind::Conversion, errnum::kConversion, "número no representable en SQL");
    char buf[40];
    for (int prec = 15; prec <= 17; ++prec) {
        std::snprintf(buf, sizeof buf, "%.*g", prec, value);
        if (std::strtod(buf, nullptr) == value) break;
    }
    return buf;
}

std::string Dialect::likeEscape(std::string_view userText)
{
    std::string r;
    for (char c : userText) {
        if (c == '%' || c == '_' || c == '\\') r += '\\';
        r += c;
    }
    return r;
}

std::string Dialect::columnType(const ColumnDef& c) const
{
    const bool lite = backend_ == Backend::Sqlite;
    const std::string check = lite ? "length(" + c.name + ")" : "char_length(" + c.name + ")";
    switch (c.kind) {
    case ColumnKind::Text:
        if (c.length <= 0) throw DbError(ErrorKind::Usage, errnum::kUsage, "texto sin longitud: " + c.name);
        return (lite ? "VARCHAR(" + std::to_string(c.length) + ") COLLATE KOVRA" : std::string("bpchar COLLATE kovra_sys.ci")) +
               " CHECK (" + check + " <= " + std::to_string(c.length) + ")";
    case ColumnKind::LongText: return lite ? "TEXT COLLATE KOVRA" : "bpchar COLLATE kovra_sys.ci";
    case ColumnKind::FixedText:
        if (c.length <= 0) throw DbError(ErrorKind::Usage, errnum::kUsage, "texto sin longitud: " + c.name);
        return lite ? "CHAR(" + std::to_string(c.length) + ") COLLATE KOVRA CHECK (" + check + " <= " + std::to_string(c.length) + ")"
                    : "char(" + std::to_string(c.length) + ") COLLATE kovra_sys.ci";
    case ColumnKind::TinyInt: return lite ? "TINYINT" : "smallint";
    case ColumnKind::SmallInt: return lite ? "SMALLINT" : "smallint";
    case ColumnKind::Integer: return lite ? "INTEGER" : "integer";
    case ColumnKind::BigInt: return lite ? "BIGINT" : "bigint";
    case ColumnKind::Bit: return lite ? "BIT" : "smallint";
    case ColumnKind::Double: return lite ? "DOUBLE" : "double precision";
    case ColumnKind::Numeric:
        return (lite ? "NUMERIC(" : "numeric(") + std::to_string(c.precision) + "," + std::to_string(c.scale) + ")";
    case ColumnKind::Date: return lite ? "DATE" : "date";
    case ColumnKind::DateTime: return lite ? "DATETIME" : "timestamp(0)";
    }
    return {};
}

std::string Dialect::columnSql(const ColumnDef& c) const
{
    requireIdentifier(c.name, "columna");
    std::string r = c.name + " " + columnType(c);
    if (!isNull(c.defaultValue)) {
        r += " DEFAULT ";
        const Value& v = c.defaultValue;
        if (auto i = std::get_if<std::int64_t>(&v))
            r += std::to_string(*i);
        else if (auto d = std::get_if<double>(&v))
            r += numberLiteral(*d);
        else if (auto t = std::get_if<std::string>(&v))
            r += quoteText(*t);
        else if (auto dt = std::get_if<Date>(&v))
            r += dateLiteral(*dt);
    }
    if (!c.nullable) r += " NOT NULL";
    return r;
}

std::string Dialect::createTableSql(const TableDef& t, bool temporary) const
{
    requireIdentifier(t.name, "tabla");
    if (t.columns.empty()) throw DbError(ErrorKind::Usage, errnum::kUsage, "tabla sin columnas: " + t.name);
    std::string r = temporary ? "CREATE TEMPORARY TABLE " : "CREATE TABLE ";
    r += t.name + " (";
    bool first = true;
    for (const auto& c : t.columns) {
        if (!first) r += ", ";
        r += columnSql(c);
        first = false;
    }
    if (!t.primaryKey.empty()) {
        r += ", PRIMARY KEY (";
        for (size_t i = 0; i < t.primaryKey.size(); ++i) {
            requireIdentifier(t.primaryKey[i], "columna");
            if (i) r += ", ";
            r += t.primaryKey[i];
        }
        r += ")";
    }
    return r + ")";
}

std::string Dialect::createIndexSql(std::string_view table, const IndexDef& index) const
{
    requireIdentifier(table, "tabla");
    requireIdentifier(index.name, "índice");
    if (index.columns.empty()) throw DbError(ErrorKind::Usage, errnum::kUsage, "índice sin columnas: " + index.name);
    std::string r = index.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ";
    r += index.name + " ON " + s(table) + " (";
    for (size_t i = 0; i < index.columns.size(); ++i) {
        requireIdentifier(index.columns[i], "columna");
        if (i) r += ", ";
        r += index.columns[i];
    }
    return r + ")";
}

std::string Dialect::addColumnSql(std::string_view table, const ColumnDef& column) const
{
    requireIdentifier(table, "tabla");
    return "ALTER TABLE " + s(table) + " ADD COLUMN " + columnSql(column);
}

namespace {

// The portable column kind of a type written in a CREATE TABLE or ALTER
// TABLE ... ADD statement (the usual names of other databases included, such as
// NVARCHAR, MONEY or SMALLDATETIME), with its arguments.
std::optional<ColumnDef> columnKindOf(std::string_view type, const std::vector<int>& args)
{
    const std::string t = detail::asciiUpper(type);
    ColumnDef c;
    const int a0 = args.empty() ? 0 : args[0];
    if (t == "VARCHAR" || t == "NVARCHAR" || t == "VARCHAR2") {
        if (a0 <= 0) return std::nullopt; // VARCHAR(MAX) and the like: unbounded
        c.kind = ColumnKind::Text;
        c.length = a0;
    } else if (t == "CHAR" || t == "NCHAR" || t == "CHARACTER") {
        c.kind = ColumnKind::FixedText;
        c.length = a0 > 0 ? a0 : 1;
    } else if (t == "TEXT" || t == "NTEXT") {
        c.kind = ColumnKind::LongText;
    } else if (t == "TINYINT") {
        c.kind = ColumnKind::TinyInt;
    } else if (t == "SMALLINT") {
        c.kind = ColumnKind::SmallInt;
    } else if (t == "INT" || t == "INTEGER") {
        c.kind = ColumnKind::Integer;
    } else if (t == "BIGINT") {
        c.kind = ColumnKind::BigInt;
    } else if (t == "BIT") {
        c.kind = ColumnKind::Bit;
    } else if (t == "FLOAT" || t == "REAL" || t == "DOUBLE" || t == "MONEY") {
        c.kind = ColumnKind::Double;
    } else if (t == "NUMERIC" || t == "DECIMAL") {
        c.kind = ColumnKind::Numeric;
        c.precision = a0 > 0 ? a0 : 18;
        c.scale = args.size() > 1 ? args[1] : 0;
    } else if (t == "DATE") {
        c.kind = ColumnKind::Date;
    } else if (t == "DATETIME" || t == "SMALLDATETIME" || t == "TIMESTAMP" || t == "DATETIME2") {
        c.kind = ColumnKind::DateTime;
    } else {
        return std::nullopt;
    }
    return c;
}

// Rewrites the column types of a CREATE TABLE (column list) or ALTER TABLE
// ADD [COLUMN] statement into the backend's portable types, so that work
// tables written with ordinary type names get the program's text comparison
// and run on both backends. Columns that name their own COLLATE, and types
// the table does not know, stay as written. Answers false when the statement
// is not such DDL.
bool rewriteDdl(const Dialect& d, const std::vector<Token>& t, std::string& out)
{
    const int n = static_cast<int>(t.size());
    int i = detail::nextSolid(t, 0);
    if (i < 0) return false;
    bool create = t[i].isWord("CREATE"), alter = t[i].isWord("ALTER");
    if (!create && !alter) return false;
    i = detail::nextSolid(t, i + 1);
    while (create && i >= 0 && (t[i].isWord("TEMP") || t[i].isWord("TEMPORARY"))) i = detail::nextSolid(t, i + 1);
    if (i < 0 || !t[i].isWord("TABLE")) return false;

    // Column definitions: [start, end) token ranges beginning at the column name.
    std::vector<std::pair<int, int>> defs;
    if (create) {
        int open = i;
        while (open >= 0 && !t[open].isSymbol('(')) {
            if (t[open].isWord("AS")) return false; // CREATE TABLE ... AS SELECT
            open = detail::nextSolid(t, open + 1);
        }
        if (open < 0) return false;
        int depth = 0, start = -1;
        for (int k = open; k < n; ++k) {
            if (t[k].isSymbol('(')) {
                if (depth++ == 0) {
                    start = k + 1;
                    continue;
                }
            } else if (t[k].isSymbol(')')) {
                if (--depth == 0) {
                    defs.emplace_back(start, k);
                    break;
                }
            } else if (depth == 1 && t[k].isSymbol(',')) {
                defs.emplace_back(start, k);
                start = k + 1;
            }
        }
    } else {
        // ALTER TABLE name ADD [COLUMN] def
        int k = i;
        while (k >= 0 && !t[k].isWord("ADD")) k = detail::nextSolid(t, k + 1);
        if (k < 0) return false;
        k = detail::nextSolid(t, k + 1);
        if (k >= 0 && t[k].isWord("COLUMN")) k = detail::nextSolid(t, k + 1);
        if (k < 0) return false;
        defs.emplace_back(k, n);
    }

    std::vector<std::string> replaced(static_cast<size_t>(n));
    std::vector<int> skipTo(static_cast<size_t>(n), -1);
    bool changed = false;
    for (auto [start, end] : defs) {
        const int name = detail::nextSolid(t, start);
        if (name < 0 || name >= end) continue;
        if (t[name].kind != Token::Kind::Word && t[name].kind != Token::Kind::QuotedName) continue;
        if (t[name].isWord("PRIMARY") || t[name].isWord("UNIQUE") || t[name].isWord("CONSTRAINT") ||
            t[name].isWord("CHECK") || t[name].isWord("FOREIGN"))
            continue;
        bool hasCollate = false;
        for (int k = name; k < end; ++k) hasCollate = hasCollate || t[k].isWord("COLLATE");
        const int type = detail::nextSolid(t, name + 1);
        if (type < 0 || type >= end || t[type].kind != Token::Kind::Word) continue;
        int last = type;
        std::string typeName(t[type].text);
        // DOUBLE PRECISION, CHARACTER VARYING
        if (const int nx = detail::nextSolid(t, type + 1); nx >= 0 && nx < end) {
            if (t[type].isWord("DOUBLE") && t[nx].isWord("PRECISION")) last = nx;
            if (t[type].isWord("CHARACTER") && t[nx].isWord("VARYING")) {
                last = nx;
                typeName = "VARCHAR";
            }
        }
        std::vector<int> args;
        if (const int p = detail::nextSolid(t, last + 1); p >= 0 && p < end && t[p].isSymbol('(')) {
            int k = detail::nextSolid(t, p + 1);
            bool ok = true;
            while (k >= 0 && k < end && !t[k].isSymbol(')')) {
                if (t[k].kind == Token::Kind::Number)
                    args.push_back(std::atoi(std::string(t[k].text).c_str()));
                else if (!t[k].isSymbol(','))
                    ok = false; // VARCHAR(MAX)
                k = detail::nextSolid(t, k + 1);
            }
            if (!ok || k < 0 || k >= end) continue;
            last = k;
        }
        auto c = columnKindOf(typeName, args);
        if (!c) continue;
        c->name = t[name].name();
        if (!isValidDatabaseName(c->name)) continue;
        std::string sql;
        if (hasCollate) {
            // Keep the caller's collation: only the type name becomes portable.
            const auto full = d.columnType(*c);
            sql = full.substr(0, full.find(" COLLATE"));
        } else {
            sql = d.columnType(*c);
        }
        replaced[static_cast<size_t>(type)] = sql;
        skipTo[static_cast<size_t>(type)] = last;
        changed = true;
    }
    if (!changed) return false;
    out.clear();
    for (int k = 0; k < n; ++k) {
        if (skipTo[static_cast<size_t>(k)] >= 0) {
            out += replaced[static_cast<size_t>(k)];
            k = skipTo[static_cast<size_t>(k)];
            continue;
        }
        out += t[k].text;
    }
    return true;
}

} // namespace

std::string Dialect::translate(std::string_view sql, int* parameterCount) const
{
    std::string ddl;
    if (rewriteDdl(*this, detail::tokenize(sql), ddl)) sql = ddl;
    const auto tokens = detail::tokenize(sql);
    const int n = static_cast<int>(tokens.size());
    std::string out;
    out.reserve(sql.size() + 16);
    int params = 0;
    auto isName = [&](int i) {
        return i >= 0 && i < n && (tokens[i].kind == Token::Kind::Word || tokens[i].kind == Token::Kind::QuotedName);
    };
    for (int i = 0; i < n; ++i) {
        const Token& t = tokens[i];
        // Another logical database is reached as Name.Table; a three-part
        // Name.dbo.Table is refused so that no statement comes to rely on it.
        if (t.isWord("DBO") || (t.kind == Token::Kind::QuotedName && detail::asciiUpper(t.name()) == "DBO")) {
            const int prev = detail::prevSolid(tokens, i - 1);
            const int next = detail::nextSolid(tokens, i + 1);
            if (prev >= 0 && tokens[prev].isSymbol('.') && next >= 0 && tokens[next].isSymbol('.') &&
                isName(detail::prevSolid(tokens, prev - 1)) && isName(detail::nextSolid(tokens, next + 1)))
                throw DbError(ErrorKind::Usage, errnum::kUsage,
                              "Nombre de tabla de otra base de datos no válido (se escribe Base.Tabla): " +
                                  std::string(sql.substr(0, 200)));
        }
        if (t.kind == Token::Kind::Param) {
            ++params;
            if (backend_ == Backend::Postgres) {
                out += '$';
                out += std::to_string(params);
                continue;
            }
        }
        // SQLite reserves LEFT and RIGHT for joins: the functions go by other names.
        if (backend_ == Backend::Sqlite && (t.isWord("LEFT") || t.isWord("RIGHT"))) {
            const int next = detail::nextSolid(tokens, i + 1);
            if (next >= 0 && tokens[next].isSymbol('(')) {
                out += t.isWord("LEFT") ? "kovra_left" : "kovra_right";
                continue;
            }
        }
        if (backend_ == Backend::Postgres && t.kind == Token::Kind::QuotedName && t.text.front() == '[') {
            // [Table].[Column] names a table and a column, which live in lower
            // case on PostgreSQL; a bracketed name on its own is an alias and
            // keeps its case.
            const int prev = detail::prevSolid(tokens, i - 1);
            const int next = detail::nextSolid(tokens, i + 1);
            const bool qualifiedPart = (prev >= 0 && tokens[prev].isSymbol('.')) || (next >= 0 && tokens[next].isSymbol('.'));
            if (qualifiedPart && isValidDatabaseName(t.name())) {
                out += detail::asciiLower(t.name());
                continue;
            }
            out += '"';
            for (char c : t.name()) {
                if (c == '"') out += '"';
                out += c;
            }
            out += '"';
            continue;
        }
        out += t.text;
    }
    if (parameterCount) *parameterCount = params;
    return out;
}

} // namespace kovra::db
