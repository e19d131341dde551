#include "platform/os/Number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace kovra::os;

namespace {

std::string show(const std::optional<double>& v) { return v ? std::to_string(*v) : "no number"; }

} // namespace

// The one reading of typed numbers (grid filters and entry fields alike).
TEST(TypedNumber, ReadsTheSpanishWay)
{
    struct Case {
        const char* text;
        std::optional<double> expected;
    } const cases[] = {
        // a comma is the decimal sign, points group thousands
        {"1.234,56", 1234.56},
        {"1234,56", 1234.56},
        {"-0,5", -0.5},
        {",5", 0.5},
        {"1.234.567,8", 1234567.8},
        // without a comma one point is the decimal sign (the numeric keypad)
        {"1234.56", 1234.56},
        {"12.5", 12.5},
        {"1.234", 1.234},
        // several points group thousands
        {"1.234.567", 1234567.0},
        {"1.2.3", 123.0},
        // signs and blanks
        {"-3", -3.0},
        {"+7", 7.0},
        {"  100 ", 100.0},
        // no number
        {"", std::nullopt},
        {"-", std::nullopt},
        {",", std::nullopt},
        {"1,2,3", std::nullopt},
        {"12-", std::nullopt},
        {"abc", std::nullopt},
        {"1e5", std::nullopt},
        {"- 5", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(show(readTypedNumber(c.text)), show(c.expected)) << "'" << c.text << "'";
}

// What the grids and the listings share besides the rounding (their own
// tests cover the everyday pictures).
TEST(NumberPicture, SectionsLiteralsAndNamedPictures)
{
    struct Case {
        double value;
        const char* picture;
        const char* expected;
    } const cases[] = {
        {-5, "#,##0.00;(#,##0.00)", "(5,00)"},
        {-5, "#,##0.00;;", "-5,00"},              // an empty negative section takes the positive one
        {0, "#,##0.00;-#,##0.00;", ""},           // an empty zero section: blank zero
        {-0.001, "#,##0.00;(#,##0.00);", ""},     // rounds to zero: zero, not negative
        {-0.001, "#,##0.00;(#,##0.00)", "0,00"},
        {0.125, "0.00%", "12,50%"},
        {1500, "#,##0.00 \"€\"", "1.500,00 €"},
        {7, "\\#0", "#7"},
        {3, "0\";\"", "3;"},                       // a quoted ";" is text
        {1234.5, "standard", "1.234,50"},
        {0.5, "Percent", "50,00%"},
        {1234.5, "", "1234,5"},
        {7, "0000", "0007"},
        {0.5, "#.##", ",5"},
        {std::numeric_limits<double>::quiet_NaN(), "0.00", "#Num"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatNumberPicture(c.value, c.picture), c.expected) << c.value << " with " << c.picture;
}

// The leading number of the program's own texts (widths, codes, settings).
TEST(LeadingNumber, ReadsAsFarAsTheTextIsANumber)
{
    struct Case {
        const char* text;
        double expected;
    } const cases[] = {
        {"12.5 cm", 12.5}, {"  -3", -3.0},  {"1 000", 1000.0}, {"1,5", 1.0},   {"2e3x", 2000.0},
        {"7e", 7.0},       {".5", 0.5},     {"abc", 0.0},      {"", 0.0},      {"-", 0.0},
        {".", 0.0},        {"0x10", 0.0},   {"inf", 0.0},      {"1e999", 0.0}, {"+4.", 4.0},
    };
    for (const auto& c : cases) EXPECT_EQ(leadingNumber(c.text), c.expected) << "'" << c.text << "'";
}
