#include "platform/db/RowSet.h"

#include "platform/db/Connection.h"
#include "platform/db/Session.h"
#include "platform/db/SqlScan.h"
#include "platform/db/TextCompare.h"

#include <cmath>
#include <cstdlib>
#include <optional>

namespace kovra::db {
namespace {

[[noreturn]] void usage(const std::string& what)
{
    throw DbError(ErrorKind::Usage, errnum::kUsage, what);
}

bool nameMatches(std::string_view a, std::string_view b)
{
    if (detail::iequals(a, b)) return true;
    for (char c : a)
        if (static_cast<unsigned char>(c) >= 0x80) return compareText(a, b) == 0;
    return false;
}

std::optional<double> parseNumber(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ')) s.remove_suffix(1);
    if (s.empty()) return 0.0;
    std::string t(s);
    const auto comma = t.find(',');
    if (comma != std::string::npos) {
        if (t.find('.') != std::string::npos || t.find(',', comma + 1) != std::string::npos) return std::nullopt;
        t[comma] = '.';
    }
    char* end = nullptr;
    const double d = std::strtod(t.c_str(), &end);
    if (end != t.c_str() + t.size()) return std::nullopt;
    return d;
}

std::optional<Date> parseDate(std::string_view s)
{
    if (auto d = Date::parseIso(s)) return d;
    // dd/mm/yyyy [hh:mm[:ss]]
    if (s.size() >= 10 && s[2] == '/' && s[5] == '/') {
        std::string iso = std::string(s.substr(6, 4)) + "-" + std::string(s.substr(3, 2)) + "-" +
                          std::string(s.substr(0, 2));
        if (s.size() > 10) iso += std::string(s.substr(10));
        return Date::parseIso(iso);
    }
    return std::nullopt;
}

// Orders two values for find and filter. Texts compare as the database does.
// Answers nullopt when either is null.
std::optional<int> compareValues(const Value& a, const Value& b)
{
    if (isNull(a) || isNull(b)) return std::nullopt;
    auto asNumber = [](const Value& v) -> std::optional<double> {
        if (auto i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
        if (auto d = std::get_if<double>(&v)) return *d;
        if (auto dt = std::get_if<Date>(&v)) return dt->serial();
        if (auto s = std::get_if<std::string>(&v)) return parseNumber(*s);
        return std::nullopt;
    };
    const bool aText = std::holds_alternative<std::string>(a);
    const bool bText = std::holds_alternative<std::string>(b);
    if (aText && bText) return compareText(std::get<std::string>(a), std::get<std::string>(b));
    // A date against a text: read the text as a date.
    if (auto da = std::get_if<Date>(&a); da && bText) {
        if (auto db = parseDate(std::get<std::string>(b))) return da->serial() < db->serial() ? -1 : da->serial() > db->serial() ? 1 : 0;
        return compareText(toText(a), std::get<std::string>(b));
    }
    if (auto db = std::get_if<Date>(&b); db && aText) {
        if (auto da = parseDate(std::get<std::string>(a))) return da->serial() < db->serial() ? -1 : da->serial() > db->serial() ? 1 : 0;
        return compareText(std::get<std::string>(a), toText(b));
    }
    const auto na = asNumber(a), nb = asNumber(b);
    if (na && nb) {
        // Amounts are equal when their cents are: compare numbers with a
        // tolerance far below a cent but above binary noise.
        if (std::fabs(*na - *nb) <= 1e-9 * std::max(1.0, std::max(std::fabs(*na), std::fabs(*nb)))) return 0;
        return *na < *nb ? -1 : 1;
    }
    return compareText(toText(a), toText(b));
}

} // namespace

RowSet::RowSet(std::vector<FieldInfo> fields, std::vector<std::vector<Value>> rows, CursorKind cursor)
    : open_(true), cursor_(cursor), fields_(std::move(fields))
{
    values_.reserve(rows.size() * fields_.size());
    for (auto& r : rows) {
        if (r.size() != fields_.size()) usage("fila con un número de campos distinto del de la consulta");
        for (auto& v : r) values_.push_back(std::move(v));
    }
    rows_ = static_cast<std::int64_t>(rows.size());
}

RowSet RowSet::fromValues(std::vector<FieldInfo> fields, std::vector<Value> values, CursorKind cursor)
{
    RowSet r;
    if (!fields.empty() && values.size() % fields.size() != 0)
        usage("valores que no completan la última fila");
    r.adopt(std::move(fields), std::move(values), cursor);
    return r;
}

void RowSet::adopt(std::vector<FieldInfo> fields, std::vector<Value> values, CursorKind cursor)
{
    open_ = true;
    cursor_ = cursor;
    lookups_.clear();
    fields_ = std::move(fields);
    values_ = std::move(values);
    rows_ = fields_.empty() ? 0 : static_cast<std::int64_t>(values_.size() / fields_.size());
    pos_ = 0;
    rebuildView();
}

void RowSet::close()
{
    open_ = false;
    lookups_.clear();
    fields_.clear();
    values_.clear();
    values_.shrink_to_fit();
    view_.clear();
    filter_.clear();
    rows_ = 0;
    pos_ = 0;
}

std::int64_t RowSet::visibleCount() const { return filter_.empty() ? rows_ : static_cast<std::int64_t>(view_.size()); }
std::int64_t RowSet::rowAt(std::int64_t p) const { return filter_.empty() ? p : view_[static_cast<size_t>(p)]; }

bool RowSet::eof() const { return !open_ || pos_ >= visibleCount(); }
bool RowSet::bof() const { return !open_ || pos_ < 0 || visibleCount() == 0; }

void RowSet::moveFirst()
{
    if (!open_) usage("el conjunto de filas está cerrado");
    pos_ = 0;
}

void RowSet::moveLast()
{
    if (!open_) usage("el conjunto de filas está cerrado");
    if (cursor_ == CursorKind::ForwardOnly) usage("un cursor de solo avance no puede ir a la última fila");
    pos_ = visibleCount() == 0 ? 0 : visibleCount() - 1;
}

void RowSet::moveNext()
{
    if (!open_) usage("el conjunto de filas está cerrado");
    if (pos_ < visibleCount()) ++pos_;
}

void RowSet::movePrevious()
{
    if (!open_) usage("el conjunto de filas está cerrado");
    if (cursor_ == CursorKind::ForwardOnly) usage("un cursor de solo avance no puede retroceder");
    if (pos_ >= 0) --pos_;
}

std::int64_t RowSet::recordCount() const
{
    if (!open_) return 0;
    return cursor_ == CursorKind::ForwardOnly ? -1 : visibleCount();
}

std::int64_t RowSet::size() const { return open_ ? rows_ : 0; }

std::int64_t RowSet::absolutePosition() const
{
    if (eof() || bof()) return 0;
    return pos_ + 1;
}

void RowSet::setAbsolutePosition(std::int64_t p)
{
    if (!open_) usage("el conjunto de filas está cerrado");
    if (p < 1 || p > visibleCount()) usage("posición fuera de las filas: " + std::to_string(p));
    if (cursor_ == CursorKind::ForwardOnly && p - 1 < pos_) usage("un cursor de solo avance no puede retroceder");
    pos_ = p - 1;
}

const FieldInfo& RowSet::field(int index) const
{
    if (index < 0 || index >= fieldCount())
        throw DbError(ErrorKind::Usage, errnum::kNoSuchField, "no existe el campo número " + std::to_string(index));
    return fields_[static_cast<size_t>(index)];
}

int RowSet::fieldIndex(std::string_view name) const
{
    // Readers ask for the same few names on every row: exact spellings first.
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].name.size() == name.size() && fields_[i].name == name) return static_cast<int>(i);
    for (const auto& [asked, index] : lookups_)
        if (asked == name) return index;
    for (size_t i = 0; i < fields_.size(); ++i)
        if (nameMatches(fields_[i].name, name)) {
            if (lookups_.size() < 64) lookups_.emplace_back(std::string(name), static_cast<int>(i));
            return static_cast<int>(i);
        }
    return -1;
}

int RowSet::fieldType(std::string_view name) const
{
    const int i = fieldIndex(name);
    if (i < 0) throw DbError(ErrorKind::Usage, errnum::kNoSuchField, "no existe el campo " + std::string(name));
    return fields_[static_cast<size_t>(i)].type;
}

void RowSet::requireRow() const
{
    if (!open_) usage("el conjunto de filas está cerrado");
    if (eof() || bof()) usage("no hay fila actual (principio o fin de las filas)");
}

const Value& RowSet::value(int index) const
{
    requireRow();
    if (index < 0 || index >= fieldCount())
        throw DbError(ErrorKind::Usage, errnum::kNoSuchField, "no existe el campo número " + std::to_string(index));
    return values_[static_cast<size_t>(rowAt(pos_) * fieldCount() + index)];
}

const Value& RowSet::value(std::string_view name) const
{
    const int i = fieldIndex(name);
    if (i < 0) throw DbError(ErrorKind::Usage, errnum::kNoSuchField, "no existe el campo " + std::string(name));
    return value(i);
}

namespace {
double numberOf(const Value& v, std::string_view field)
{
    if (auto i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
    if (auto d = std::get_if<double>(&v)) return *d;
    if (auto dt = std::get_if<Date>(&v)) return dt->serial();
    if (auto s = std::get_if<std::string>(&v)) {
        if (auto n = parseNumber(*s)) return *n;
        throw DbError(ErrorKind::Conversion, errnum::kConversion,
                      "el campo " + std::string(field) + " no es un número: '" + *s + "'");
    }
    return 0.0;
}

Date dateOf(const Value& v, std::string_view field)
{
    if (auto dt = std::get_if<Date>(&v)) return *dt;
    if (auto s = std::get_if<std::string>(&v)) {
        if (s->empty()) return Date::emptyDate();
        if (auto d = parseDate(*s)) return *d;
        throw DbError(ErrorKind::Conversion, errnum::kConversion,
                      "el campo " + std::string(field) + " no es una fecha: '" + *s + "'");
    }
    if (auto i = std::get_if<std::int64_t>(&v)) return Date::fromSerial(static_cast<double>(*i));
    if (auto d = std::get_if<double>(&v)) return Date::fromSerial(*d);
    return Date::emptyDate();
}
} // namespace

std::string RowSet::text(std::string_view name) const { return toText(value(name)); }
std::string RowSet::text(int index) const { return toText(value(index)); }
double RowSet::number(std::string_view name) const { return numberOf(value(name), name); }
double RowSet::number(int index) const { return numberOf(value(index), field(index).name); }
std::int64_t RowSet::integer(std::string_view name) const { return static_cast<std::int64_t>(std::trunc(number(name))); }
std::int64_t RowSet::integer(int index) const { return static_cast<std::int64_t>(std::trunc(number(index))); }
Date RowSet::date(std::string_view name) const { return dateOf(value(name), name); }
Date RowSet::date(int index) const { return dateOf(value(index), field(index).name); }

bool RowSet::matches(std::int64_t row, const Criterion& c) const
{
    const int fi = fieldIndex(c.field);
    if (fi < 0) throw DbError(ErrorKind::Usage, errnum::kNoSuchField, "no existe el campo " + c.field);
    const Value& v = values_[static_cast<size_t>(row * fieldCount() + fi)];
    if (c.op == Criterion::Op::Like) {
        if (db::isNull(v) || db::isNull(c.value)) return false;
        std::string pattern = toText(c.value);
        // '*' is the recordset's own '%'; an escaped one is a literal star.
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            if (pattern[i] == '\\')
                ++i;
            else if (pattern[i] == '*')
                pattern[i] = '%';
        }
        std::string text = std::holds_alternative<Date>(v) ? std::get<Date>(v).dmy() : toText(v);
        return likeText(text, pattern);
    }
    if (db::isNull(c.value)) {
        if (c.op == Criterion::Op::Eq) return db::isNull(v);
        if (c.op == Criterion::Op::Ne) return !db::isNull(v);
        return false;
    }
    const auto cmp = compareValues(v, c.value);
    if (!cmp) return c.op == Criterion::Op::Ne; // null field: only "distinct from a value"
    switch (c.op) {
    case Criterion::Op::Eq: return *cmp == 0;
    case Criterion::Op::Ne: return *cmp != 0;
    case Criterion::Op::Lt: return *cmp < 0;
    case Criterion::Op::Le: return *cmp <= 0;
    case Criterion::Op::Gt: return *cmp > 0;
    case Criterion::Op::Ge: return *cmp >= 0;
    case Criterion::Op::Like: break;
    }
    return false;
}

bool RowSet::matches(std::int64_t row, const RowFilter& filter) const
{
    for (const auto& group : filter) {
        bool all = true;
        for (const auto& c : group)
            if (!matches(row, c)) {
                all = false;
                break;
            }
        if (all) return true;
    }
    return filter.empty();
}

bool RowSet::find(const Criterion& criterion, std::int64_t skip)
{
    if (!open_) usage("el conjunto de filas está cerrado");
    if (fieldIndex(criterion.field) < 0)
        throw DbError(ErrorKind::Usage, errnum::kNoSuchField, "no existe el campo " + criterion.field);
    if (pos_ < 0) pos_ = 0;
    if (skip < 0 && cursor_ == CursorKind::ForwardOnly) usage("un cursor de solo avance no puede retroceder");
    pos_ += skip;
    if (pos_ < 0) pos_ = 0;
    for (; pos_ < visibleCount(); ++pos_)
        if (matches(rowAt(pos_), criterion)) return true;
    pos_ = visibleCount();
    return false;
}

void RowSet::rebuildView()
{
    view_.clear();
    if (filter_.empty()) return;
    for (std::int64_t r = 0; r < rows_; ++r)
        if (matches(r, filter_)) view_.push_back(r);
}

void RowSet::setFilter(RowFilter filter)
{
    if (!open_) usage("el conjunto de filas está cerrado");
    // An empty group would match everything; drop it so "no filter" stays empty.
    RowFilter clean;
    for (auto& g : filter)
        if (!g.empty()) clean.push_back(std::move(g));
    for (const auto& g : clean)
        for (const auto& c : g)
            if (fieldIndex(c.field) < 0)
                throw DbError(ErrorKind::Usage, errnum::kNoSuchField, "no existe el campo " + c.field);
    filter_ = std::move(clean);
    rebuildView();
    pos_ = 0;
}

void RowSet::clearFilter()
{
    filter_.clear();
    view_.clear();
    pos_ = 0;
}

void RowSet::requery()
{
    if (!source_) usage("el conjunto de filas no procede de una consulta");
    auto src = source_;
    auto filter = filter_;
    RowSet fresh = query(src->connectionString, src->sql, src->params, src->cursor);
    *this = std::move(fresh);
    source_ = src;
    if (!filter.empty()) setFilter(std::move(filter));
}

} // namespace kovra::db
