#pragma once
// The small formula language of report layouts.
//
// A field of a layout prints an expression; bands and items are suppressed by
// one; groups break on one. The language is deliberately small:
//
//   literals      12   12.5   'text'   "text"   (a quote inside is doubled)
//   references    {campo}  {tabla.campo}   a field of the current row
//                 {@nombre}   a formula of the layout (or the runner's value)
//                 {?nombre}   a parameter of the layout
//                 {#nombre}   a running total of the layout
//   specials      PageNumber  TotalPageCount  RecordNumber  CurrentDate
//   operators     not  -  * /  + -  &  = <> < > <= >=  and  or
//                 (+ also joins texts and adds days to a date; & always joins
//                 the texts of both sides)
//   conditional   if c then a else b   (no else: null)
//   functions     ToText(x[, formato])  Trim LTrim RTrim UpperCase LowerCase
//                 Left(s, n)  Right(s, n)  Mid(s, desde[, n])  Length(s)
//                 InStr(s, buscado)  Replace(s, a, b)  IsNull(x)  ToNumber(s)
//                 Round(x[, d])  Abs(x)  Year(f)  Month(f)  Day(f)  Date(a, m, d)
//   aggregates    Sum Count Min Max Average (expr[, grupo]): over the whole
//                 current group (its name in quotes, or its number), or over
//                 the whole report without a group. They see the whole group
//                 wherever they print, so a group header can show its total.
//
// Nulls read as 0 in arithmetic and as "" in texts, as every null-safe read
// of the program does. Truth: a non-zero number, a non-empty text. Names of
// functions, specials and keywords ignore case. Errors (syntax, an unknown
// name, a division by zero, incompatible types) throw ExpressionError.
#include "platform/report/Table.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kovra::report {

class ExpressionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Special { PageNumber, TotalPageCount, RecordNumber, CurrentDate };
enum class AggregateOp { Sum, Count, Min, Max, Average };

struct Node {
    enum class Kind { Literal, Field, Formula, Parameter, Running, Special, Unary, Binary, If, Call, Aggregate };
    Kind kind = Kind::Literal;
    Value literal;
    std::string name;   // reference or function name
    std::string table;  // {tabla.campo}
    std::string group;  // aggregate group as written ("" = whole report)
    int op = 0;         // operator, function or special code
    int id = -1;        // resolved by the binder
    int id2 = -1;       // field: table index; aggregate: group level (0 = report)
    std::vector<std::unique_ptr<Node>> args;
};

// Resolves names when a report is prepared; throws ExpressionError for an
// unknown one.
class Binder {
public:
    virtual ~Binder() = default;
    virtual void bindField(Node& node) = 0;  // sets id (column) and id2 (table)
    virtual int formula(const std::string& name) = 0;
    virtual int parameter(const std::string& name) = 0;
    virtual int runningTotal(const std::string& name) = 0;
    virtual void bindAggregate(Node& node) = 0;  // sets id (cache slot) and id2 (level)
};

class EvalContext {
public:
    virtual ~EvalContext() = default;
    virtual Value field(const Node& node) = 0;
    virtual Value formula(int id) = 0;
    virtual Value parameter(int id) = 0;
    virtual Value runningTotal(int id) = 0;
    virtual Value special(Special which) = 0;
    virtual Value aggregate(const Node& node) = 0;
};

class Expression {
public:
    Expression() = default;
    // Throws ExpressionError naming the position of a syntax error.
    static Expression parse(std::string_view source);

    bool empty() const { return !root_; }
    const std::string& source() const { return source_; }
    void bind(Binder& binder);
    Value evaluate(EvalContext& ctx) const;
    bool test(EvalContext& ctx) const;  // evaluate as a condition; empty is false
    // True when the expression (not its formulas) uses the special.
    bool uses(Special which) const;
    const Node* root() const { return root_.get(); }

private:
    std::string source_;
    std::shared_ptr<Node> root_;
};

Value evaluate(const Node& node, EvalContext& ctx);
bool truthy(const Value& v);
// The text a value shows by default (the formats of Format.h).
std::string toDisplay(const Value& v);
// Numeric value for arithmetic (null 0, texts read as numbers, dates as serials).
double toNumber(const Value& v);

} // namespace kovra::report
