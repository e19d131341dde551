#include "platform/report/Format.h"

#include <gtest/gtest.h>

namespace kovra::report {
namespace {

struct NumberCase {
    double value;
    const char* pattern;
    const char* expected;
};

TEST(FormatNumber, SpanishSeparatorsRoundingAndSections)
{
    const NumberCase cases[] = {
        {1234.56, "#,##0.00", "1.234,56"},
        {1234567.891, "#,##0.00", "1.234.567,89"},
        {-1234.5, "#,##0.00", "-1.234,50"},
        {0.5, "0.00", "0,50"},
        {0.5, "#,##0.00", "0,50"},
        {999.995, "#,##0.00", "1.000,00"},
        {1.005, "0.00", "1,01"},     // the rounding guard: 1.005 is stored as 1.00499999...
        {-1.005, "0.00", "-1,01"},   // half away from zero
        {2.675, "#,##0.00", "2,68"},
        {3, "#,##0.##", "3"},
        {3.1, "#,##0.##", "3,1"},
        {7, "0000", "0007"},
        {12345, "0000", "12345"},
        {999, "#,##0", "999"},
        {1000, "#,##0", "1.000"},
        {-0.004, "#,##0.00", "0,00"},  // no "-0,00"
        {1234.5, "#,##0.00 €", "1.234,50 €"},
        {-12, "#,##0.00;(#,##0.00)", "(12,00)"},
        {0, "#,##0.00;-#,##0.00;", ""},
        {0.001, "#,##0.00;-#,##0.00;", ""},
        {5, "#,##0.00;-#,##0.00;", "5,00"},
        {1e15, "#,##0", "1.000.000.000.000.000"},
        {0.25, "#.##", ",25"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatNumber(c.value, c.pattern), c.expected) << c.value << " with " << c.pattern;
}

TEST(FormatDate, PatternsAndTheEmptyDate)
{
    const Date d{2021, 3, 5, 9, 7, 3};
    const struct {
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"dd/mm/yyyy", "05/03/2021"}, {"d/m/yy", "5/3/21"},        {"mm/yyyy", "03/2021"},
        {"dd \"de\" mmmm", "05 de marzo"}, {"d \\d\\e m", "5 de 3"}, {"d mmm yyyy", "5 mar 2021"}, {"hh:nn:ss", "09:07:03"},
        {"DD/MM/YYYY", "05/03/2021"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatDate(d, c.pattern), c.expected) << c.pattern;
    EXPECT_EQ(formatDate(Date::emptyDate(), "dd/mm/yyyy"), "");
    EXPECT_EQ(formatDate(Date::ymd(1900, 1, 1), "dd/mm/yyyy"), "");
    EXPECT_EQ(formatDate(Date::ymd(1901, 1, 1), "dd/mm/yyyy"), "01/01/1901");
}

TEST(FormatValue, DefaultsByKind)
{
    EXPECT_EQ(formatValue(Value{}), "");
    EXPECT_EQ(formatValue(Value{std::int64_t{1234}}), "1234");
    EXPECT_EQ(formatValue(Value{1234.5}), "1.234,50");
    EXPECT_EQ(formatValue(Value{std::string("L'Hospitalet")}), "L'Hospitalet");
    EXPECT_EQ(formatValue(Value{Date::ymd(2021, 12, 31)}), "31/12/2021");
    EXPECT_EQ(formatValue(Value{Date{2021, 12, 31, 10, 5, 0}}), "31/12/2021 10:05:00");
    EXPECT_EQ(formatValue(Value{std::int64_t{1234}}, "#,##0.00"), "1.234,00");
    EXPECT_EQ(formatValue(Value{std::string("1234")}, "#,##0.00"), "1234");  // a text stays a text
}

} // namespace
} // namespace kovra::report
