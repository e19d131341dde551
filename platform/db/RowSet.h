#pragma once
// Row sets: the rows a query returned, with a cursor over them.
//
// A row set is materialised: the query runs to its end when the row set
// opens, so no lock or open statement is left behind while the caller reads,
// and a row set outlives the transaction and the connection it came from.
//
// Cursor positions: after opening, the cursor is on the first row (or at EOF
// when there is none); BOF is before the first
// row, EOF after the last; both are true when there is no row. Moving past
// either end stops there. Reading a field at BOF or EOF throws DbError (Usage).
//
// Cursor kinds are numbered 0..3, the numbers the callers pass. A
// forward-only row set (ForwardOnly) refuses movePrevious, moveLast and
// absolute positions behind the current row, and reports recordCount() -1,
// so code written for it never counts on going back; moveFirst is allowed
// (it reads the same snapshot again). Keyset, dynamic and static row sets
// behave as static: a snapshot taken when the query ran.
//
// Field names are matched case-insensitively (ASCII and Spanish letters).
// Field types are reported with fixed type numbers (FieldType) that the code
// choosing formats and literals by type relies on.
#include "platform/db/DbError.h"
#include "platform/db/Value.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kovra::db {

enum class CursorKind : int { ForwardOnly = 0, Keyset = 1, Dynamic = 2, Static = 3 };

// Recordset field type numbers.
namespace FieldType {
inline constexpr int Empty = 0;
inline constexpr int SmallInt = 2;
inline constexpr int Integer = 3;
inline constexpr int Single = 4;
inline constexpr int Double = 5;
inline constexpr int Date = 7;       // date and date-time columns
inline constexpr int Boolean = 11;
inline constexpr int TinyInt = 17;   // unsigned tiny integer
inline constexpr int BigInt = 20;
inline constexpr int Numeric = 131;
inline constexpr int Char = 129;     // fixed-length text (flags char(1))
inline constexpr int WChar = 202;    // variable-length Unicode text
inline constexpr int LongWChar = 203;// unbounded text
} // namespace FieldType

struct FieldInfo {
    FieldInfo() = default;
    FieldInfo(std::string n, int t = FieldType::WChar, int sz = 0) : name(std::move(n)), type(t), size(sz) {}

    std::string name; // as the backend reports it (PostgreSQL folds unquoted aliases to lower case)
    int type = FieldType::WChar;
    int size = 0;      // declared length of text columns when known, 0 otherwise
    // The table and column the field comes from, when the backend can tell
    // (a plain column of a table); empty for expressions.
    std::string baseTable;
    std::string baseColumn;
};

// A typed condition on one field, for find and filter. Texts compare the way
// the database compares them (case-insensitive, accent-sensitive, trailing
// blanks ignored); Like takes '%' and '_' (and '*' as '%', as filters typed
// by users write it), with '\' escaping the next character. Numbers compare
// numerically, dates by their serial number. A null field matches only
// Eq with a null value (and Ne with a non-null one).
struct Criterion {
    enum class Op { Eq, Ne, Lt, Le, Gt, Ge, Like };
    std::string field;
    Op op = Op::Eq;
    Value value;
};

// OR of AND-groups: {{a, b}, {c}} means (a AND b) OR c. An empty filter
// shows every row.
using RowFilter = std::vector<std::vector<Criterion>>;

class RowSet {
public:
    // A closed row set (state 0).
    RowSet() = default;
    // A row set built in memory (rows of fields.size() values each); used by
    // procedures and by readers of persisted row sets.
    RowSet(std::vector<FieldInfo> fields, std::vector<std::vector<Value>> rows,
           CursorKind cursor = CursorKind::Static);
    // The same with the rows given row-major in one vector.
    static RowSet fromValues(std::vector<FieldInfo> fields, std::vector<Value> values,
                             CursorKind cursor = CursorKind::Static);

    // --- state ---
    bool isOpen() const { return open_; }
    int state() const { return open_ ? 1 : 0; } // recordset state numbers
    void close();                                // releases the rows; harmless when closed
    CursorKind cursorKind() const { return cursor_; }

    // --- position ---
    bool eof() const;
    bool bof() const;
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    // Recordset record count: rows visible through the filter, -1 for a
    // forward-only row set. size() is always the real number.
    std::int64_t recordCount() const;
    std::int64_t size() const;
    // 1-based position among the visible rows; 0 at BOF/EOF or when empty.
    std::int64_t absolutePosition() const;
    void setAbsolutePosition(std::int64_t position); // 1..size(); else DbError (Usage)

    // --- fields ---
    int fieldCount() const { return static_cast<int>(fields_.size()); }
    const FieldInfo& field(int index) const;
    const std::vector<FieldInfo>& fields() const { return fields_; }
    int fieldIndex(std::string_view name) const; // -1 when absent
    bool hasField(std::string_view name) const { return fieldIndex(name) >= 0; }
    int fieldType(std::string_view name) const;  // DbError when absent

    // Raw values of the current row; DbError for an unknown field or at BOF/EOF.
    const Value& value(std::string_view name) const;
    const Value& value(int index) const;
    bool isNull(std::string_view name) const { return db::isNull(value(name)); }

    // Null-safe getters: a null reads as "", 0 or the empty date.
    // text(): toText() of the value (dates "dd/mm/yyyy").
    std::string text(std::string_view name) const;
    std::string text(int index) const;
    // number(): integers and doubles as double; a text that is a number
    // (with '.' or ',' as decimal point) converts; any other text throws
    // DbError (Conversion).
    double number(std::string_view name) const;
    double number(int index) const;
    std::int64_t integer(std::string_view name) const; // number() truncated towards zero
    std::int64_t integer(int index) const;
    // date(): a date value; an ISO text or a serial number also convert.
    Date date(std::string_view name) const;
    Date date(int index) const;

    // --- find and filter ---
    // Searches from the current row (after skipping `skip` rows) towards the
    // end; stops on the first match and answers true, or leaves the cursor at
    // EOF and answers false. At EOF it searches nothing.
    bool find(const Criterion& criterion, std::int64_t skip = 0);
    // Shows only the rows that match, and moves to the first of them.
    void setFilter(RowFilter filter);
    void clearFilter();
    bool filtered() const { return !filter_.empty(); }

    // Every row as values (ignores the filter), for grids and exports.
    const std::vector<Value>& rawValues() const { return values_; }

    // Runs the statement that produced the row set again (when it came from
    // a query); the filter is kept, the cursor goes to the first row.
    void requery();

    // Internal: the query that produced the row set, for requery().
    struct Source;
    void setSource(std::shared_ptr<const Source> source) { source_ = std::move(source); }

private:
    void adopt(std::vector<FieldInfo> fields, std::vector<Value> values, CursorKind cursor);
    bool matches(std::int64_t row, const RowFilter& filter) const;
    bool matches(std::int64_t row, const Criterion& c) const;
    std::int64_t rowAt(std::int64_t visiblePos) const; // physical row of a visible position
    std::int64_t visibleCount() const;
    void requireRow() const;
    void rebuildView();

    bool open_ = false;
    CursorKind cursor_ = CursorKind::Static;
    std::vector<FieldInfo> fields_;
    std::vector<Value> values_; // row-major, fields_.size() per row
    std::int64_t rows_ = 0;
    std::int64_t pos_ = 0; // visible position: -1 BOF, visibleCount() EOF
    RowFilter filter_;
    std::vector<std::int64_t> view_; // physical rows through the filter (when filtered)
    std::shared_ptr<const Source> source_;
    mutable std::vector<std::pair<std::string, int>> lookups_; // names asked for in another case
};

} // namespace kovra::db
