#include "platform/ui/GridFormat.h"

#include <gtest/gtest.h>

using kovra::db::Date;
using kovra::db::Value;
using kovra::ui::formatValue;
using kovra::ui::parseShortDate;
using kovra::ui::parseSpanishNumber;

namespace {

struct FormatCase {
    const char* name;
    Value value;
    const char* format;
    const char* expected;
};

const FormatCase kFormatCases[] = {
    {"grouped amount", 1234.5, "#,##0.00", "1.234,50"},
    {"footer sum of 1.5 and 2.25", 3.75, "#,##0.00", "3,75"},
    {"negative millions", -1234567.891, "#,##0.00", "-1.234.567,89"},
    {"zero keeps the required digits", 0.0, "#,##0.00", "0,00"},
    {"integer picture of zero", Value{std::int64_t{0}}, "###,##0", "0"},
    {"integer picture groups", Value{std::int64_t{1234}}, "###,##0", "1.234"},
    {"half of a binary fraction rounds up", 2.675, "0.00", "2,68"},
    {"negative half rounds away from zero", -2.345, "0.00", "-2,35"},
    {"tiny negative shows no sign", -0.001, "0.00", "0,00"},
    {"percent", 0.5, "0%", "50%"},
    {"literal suffix", 1500.0, "#,##0.00 €", "1.500,00 €"},
    {"negative section", -5.0, "#,##0.00;(#,##0.00)", "(5,00)"},
    {"zero section", 0.0, "#,##0.00;-#,##0.00;\"\"", ""},
    {"optional decimals", 12.5, "#,##0.##", "12,5"},
    {"number held as text", Value{std::string("1234.5")}, "#,##0.00", "1.234,50"},
    {"plain text without format", Value{std::string("L'Hospitalet")}, "", "L'Hospitalet"},
    {"double without format", 1234.5, "", "1234,5"},
    {"integer without format", Value{std::int64_t{7}}, "", "7"},
    {"null", Value{}, "#,##0.00", ""},
    {"date", Date::ymd(2021, 3, 5), "dd/mm/yyyy", "05/03/2021"},
    {"short date", Date::ymd(2021, 3, 5), "d/m/yy", "5/3/21"},
    {"date without format", Date::ymd(2021, 3, 5), "", "05/03/2021"},
    {"date and time", Date{2021, 3, 5, 14, 7, 0}, "dd/mm/yyyy hh:nn", "05/03/2021 14:07"},
    {"minutes after hours", Date{2021, 3, 5, 9, 30, 0}, "hh:mm", "09:30"},
    {"month name", Date::ymd(2021, 3, 5), "d \"de\" mmmm", "5 de marzo"},
};

TEST(GridFormat, FormatsValuesTheSpanishWay)
{
    for (const auto& c : kFormatCases)
        EXPECT_EQ(formatValue(c.value, QString::fromUtf8(c.format)).toStdString(), c.expected) << c.name;
}

// The reading itself is os::readTypedNumber's (one table there); the grid
// filter takes an empty text as no number at all.
TEST(GridFormat, ReadsTypedNumbersLikeTheFields)
{
    EXPECT_EQ(parseSpanishNumber(QStringLiteral("1.234,5")), 1234.5);
    EXPECT_EQ(parseSpanishNumber(QStringLiteral("1.2.3")), 123.0);
    EXPECT_EQ(parseSpanishNumber(QString()), std::nullopt);
    EXPECT_EQ(parseSpanishNumber(QStringLiteral("-")), std::nullopt);
}

struct DateCase {
    const char* text;
    std::optional<Date> expected;
};

TEST(GridFormat, ReadsShortDates)
{
    const DateCase cases[] = {
        {"5/3/21", Date::ymd(2021, 3, 5)},
        {"05-03-2021", Date::ymd(2021, 3, 5)},
        {"5/3", Date::ymd(2021, 3, 5)}, // the current year given below
        {"5/3/45", Date::ymd(1945, 3, 5)},
        {"31/12/1899", Date::ymd(1899, 12, 31)},
        {"29/2/2021", std::nullopt},
        {"29/2/2020", Date::ymd(2020, 2, 29)},
        {"1/13/2021", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"120", std::nullopt},
    };
    for (const auto& c : cases) {
        auto got = parseShortDate(QString::fromUtf8(c.text), 2021);
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << "'" << c.text << "'";
        if (got) {
            EXPECT_EQ(got->iso(), c.expected->iso()) << "'" << c.text << "'";
        }
    }
}

} // namespace
