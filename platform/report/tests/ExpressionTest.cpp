#include "platform/report/Expression.h"

#include <gtest/gtest.h>

namespace kovra::report {
namespace {

// One row of fields, a few formulas and parameters: enough to evaluate.
class Row : public Binder, public EvalContext {
public:
    std::vector<std::pair<std::string, Value>> fields{
        {"importe", 1234.5}, {"unidades", std::int64_t{3}}, {"nombre", std::string("Peña  ")},
        {"fecha", Date::ymd(2021, 3, 5)}, {"vacio", Value{}}, {"texto", std::string("L'Hospitalet")}};
    std::vector<std::pair<std::string, Value>> formulas{{"empresa", std::string("0007 - Ñandú, S.L.")}};
    std::vector<std::pair<std::string, Value>> params{{"desde", std::string("430")}};

    template <class List>
    static int find(const List& l, const std::string& n, const char* what)
    {
        for (std::size_t i = 0; i < l.size(); ++i)
            if (sameName(l[i].first, n)) return static_cast<int>(i);
        throw ExpressionError(std::string(what) + " desconocido " + n);
    }
    void bindField(Node& n) override { n.id = find(fields, n.name, "campo"), n.id2 = 0; }
    int formula(const std::string& n) override { return find(formulas, n, "fórmula"); }
    int parameter(const std::string& n) override { return find(params, n, "parámetro"); }
    int runningTotal(const std::string& n) override { throw ExpressionError("total " + n); }
    void bindAggregate(Node& n) override { n.id = 0; }

    Value field(const Node& n) override { return fields[static_cast<std::size_t>(n.id)].second; }
    Value formula(int id) override { return formulas[static_cast<std::size_t>(id)].second; }
    Value parameter(int id) override { return params[static_cast<std::size_t>(id)].second; }
    Value runningTotal(int) override { return {}; }
    Value special(Special s) override { return std::int64_t{s == Special::PageNumber ? 2 : 5}; }
    Value aggregate(const Node&) override { return {}; }

    Value eval(const std::string& src)
    {
        Expression e = Expression::parse(src);
        e.bind(*this);
        return e.evaluate(*this);
    }
};

struct Case {
    const char* source;
    Value expected;
};

TEST(Expression, EvaluatesTheLanguage)
{
    const Case cases[] = {
        {"1 + 2 * 3", std::int64_t{7}},
        {"(1 + 2) * 3", std::int64_t{9}},
        {"7 / 2", 3.5},
        {"-{unidades} + 1", std::int64_t{-2}},
        {"{importe} * {unidades}", 3703.5},
        {"{vacio} + 1", std::int64_t{1}},          // null reads as 0
        {"'a' & {vacio} & 'b'", std::string("ab")},  // and as ""
        {"'Total: ' & {importe}", std::string("Total: 1.234,50")},
        {"'It''s'", std::string("It's")},
        {"\"dos \"\"comillas\"\"\"", std::string("dos \"comillas\"")},
        {"{texto}", std::string("L'Hospitalet")},
        {"{@EMPRESA}", std::string("0007 - Ñandú, S.L.")},  // names ignore case
        {"{?desde} & '0000'", std::string("4300000")},
        {"if {importe} > 1000 then 'grande' else 'pequeño'", std::string("grande")},
        {"if {importe} < 0 then 'negativo'", Value{}},
        {"{unidades} = 3 and not ({importe} = 0)", std::int64_t{1}},
        {"{unidades} <> 3 or {nombre} = 'Peña  '", std::int64_t{1}},
        {"{fecha} + 30", Date::ymd(2021, 4, 4)},
        {"{fecha} - Date(2021, 1, 1)", std::int64_t{63}},
        {"{fecha} > Date(2020, 12, 31)", std::int64_t{1}},
        {"ToText({importe}, '0.0')", std::string("1234,5")},
        {"ToText({fecha}, 'dd \"de\" mmmm \"de\" yyyy')", std::string("05 de marzo de 2021")},
        {"ToText({fecha})", std::string("05/03/2021")},
        {"Trim({nombre}) & '|'", std::string("Peña|")},
        {"UpperCase('peña')", std::string("PEÑA")},
        {"LowerCase('ÁRBOL')", std::string("árbol")},
        {"Left('Peña', 3)", std::string("Peñ")},
        {"Right('Peña', 2)", std::string("ña")},
        {"Mid('Peñalara', 3, 3)", std::string("ñal")},
        {"Mid('Peñalara', 5)", std::string("lara")},
        {"Length('Peña')", std::int64_t{4}},
        {"InStr('Peñalara', 'la')", std::int64_t{5}},
        {"Replace('a-b-c', '-', '/')", std::string("a/b/c")},
        {"IsNull({vacio})", std::int64_t{1}},
        {"IsNull({importe})", std::int64_t{0}},
        {"ToNumber('12,50') + 1", 13.5},
        {"ToNumber('1.234,50')", 1234.5},
        {"Round(2.675, 2)", 2.68},
        {"Round(-2.5)", -3.0},
        {"Abs(-{unidades})", std::int64_t{3}},
        {"Year({fecha}) * 100 + Month({fecha})", std::int64_t{202103}},
        {"PageNumber & ' de ' & TotalPageCount", std::string("2 de 5")},
        {"pagenumber", std::int64_t{2}},
        {"'a' + 'b'", std::string("ab")},
        {"true and false", std::int64_t{0}},
    };
    for (const auto& c : cases) {
        Row row;
        Value got;
        ASSERT_NO_THROW(got = row.eval(c.source)) << c.source;
        EXPECT_EQ(got, c.expected) << c.source << " gave " << toDisplay(got);
    }
}

TEST(Expression, RefusesWhatItCannotDo)
{
    const char* bad[] = {
        "1 +",            // syntax
        "(1 + 2",         // unclosed
        "'sin cerrar",    // unclosed text
        "{sin cerrar",    // unclosed reference
        "{}",             // empty reference
        "Foo(1)",         // unknown function
        "importe",        // a bare word is no reference
        "Left('a')",      // too few values
        "Sum({importe}, {importe})",  // group must be written as a literal
        "1 2",            // trailing text
        "{nada}",         // unknown field (binder)
        "{@nada}",        // unknown formula
        "{?nada}",        // unknown parameter
        "1 / 0",          // division by zero
        "'a' * 2",        // incompatible types
        "'a' = 1",        // incompatible comparison
        "Date(2021, 2, 30)",
        "ToNumber('12a')",
    };
    for (const char* src : bad) {
        Row row;
        EXPECT_THROW(row.eval(src), ExpressionError) << src;
    }
}

TEST(Expression, ReportsWhereTheSyntaxFails)
{
    try {
        Expression::parse("{a} + * 2");
        FAIL() << "no error";
    } catch (const ExpressionError& e) {
        EXPECT_NE(std::string(e.what()).find("posición 7"), std::string::npos) << e.what();
    }
}

TEST(Expression, KnowsWhetherItNeedsThePageCount)
{
    EXPECT_TRUE(Expression::parse("'Página ' & PageNumber & ' de ' & TotalPageCount").uses(Special::TotalPageCount));
    EXPECT_FALSE(Expression::parse("'Página ' & PageNumber").uses(Special::TotalPageCount));
    EXPECT_TRUE(Expression::parse("   ").empty());
}

} // namespace
} // namespace kovra::report
