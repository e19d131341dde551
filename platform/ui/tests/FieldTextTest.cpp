#include "platform/ui/FieldText.h"

#include <gtest/gtest.h>

using namespace kovra::ui;
using kovra::db::Date;

namespace {

std::string show(const std::optional<double>& v) { return v ? std::to_string(*v) : "not a number"; }

std::string show(const std::optional<Date>& d)
{
    if (!d) return "no date";
    if (*d == Date::emptyDate()) return "empty";
    return d->iso();
}

} // namespace

TEST(NumberText, FormatsTheSpanishWay)
{
    struct Case {
        double value;
        int decimals;
        const char* expected;
    };
    const Case cases[] = {
        {1234.56, 2, "1.234,56"},
        {0, 2, "0,00"},
        {-1234.5, 2, "-1.234,50"},
        {1234567.891, 2, "1.234.567,89"},
        {999.995, 2, "1.000,00"},
        {2.675, 2, "2,68"},   // the binary 2.67499... still rounds up, as amounts do
        {-2.675, 2, "-2,68"}, // half away from zero
        {-0.001, 2, "0,00"},  // no "-0,00"
        {1234, 0, "1.234"},
        {123, 0, "123"},
        {12, 3, "12,000"},
        {100, 2, "100,00"},
        {1000, 2, "1.000,00"},
        {99999999999.99, 2, "99.999.999.999,99"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fieldtext::formatNumber(c.value, c.decimals).toStdString(), c.expected)
            << c.value << " with " << c.decimals << " decimals";
    EXPECT_EQ(fieldtext::formatNumber(1234.5, 2, false).toStdString(), "1234,50");
}

// The reading itself is os::readTypedNumber's (one table there); a field
// takes what stands for nothing typed yet as 0.
TEST(NumberText, ReadsTypedNumbersAndNothingAsZero)
{
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"", 0.0}, {"-", 0.0}, {",", 0.0}, {"-,", 0.0}, {"1.234,56", 1234.56}, {"1.2.3", 123.0}, {"abc", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(show(fieldtext::parseNumber(QString::fromUtf8(c.text))), show(c.expected)) << "'" << c.text << "'";
}

TEST(NumberText, EditedTextMustFitTheField)
{
    struct Case {
        const char* text;
        int enteros;
        int decimales;
        bool negativos;
        int maxLength;
        std::optional<double> upper;
        bool fits;
    };
    const Case cases[] = {
        {"1234", 4, 2, true, 0, {}, true},
        {"12345", 4, 2, true, 0, {}, false},  // one integer digit too many
        {"0001234", 4, 2, true, 0, {}, true}, // leading zeros are no digits
        {"12,34", 4, 2, true, 0, {}, true},
        {"12,345", 4, 2, true, 0, {}, false}, // one decimal too many
        {"12,", 4, 2, true, 0, {}, true},     // partial while typing
        {",", 4, 2, true, 0, {}, true},
        {"12,5", 4, 0, true, 0, {}, false},   // no decimals: no comma
        {"12,", 4, 0, true, 0, {}, false},
        {"-5", 4, 2, false, 0, {}, false},    // negatives off
        {"-5", 4, 2, true, 0, {}, true},
        {"-", 4, 2, true, 0, {}, true},
        {"5-", 4, 2, true, 0, {}, false},
        {"1.234", 4, 2, true, 0, {}, false},  // the edited form has no thousands points
        {"150", 3, 2, true, 0, 100.0, false}, // above the upper limit
        {"100", 3, 2, true, 0, 100.0, true},
        {"1234567", 9, 2, true, 6, {}, false}, // longer than maxlength
        {"", 4, 2, false, 0, {}, true},
    };
    for (const auto& c : cases) {
        fieldtext::NumberLimits limits;
        limits.enteros = c.enteros;
        limits.decimales = c.decimales;
        limits.negativos = c.negativos;
        limits.maxLength = c.maxLength;
        limits.upper = c.upper;
        EXPECT_EQ(fieldtext::numberTextFits(QString::fromUtf8(c.text), limits), c.fits)
            << "'" << c.text << "' enteros " << c.enteros << " decimales " << c.decimales;
    }
}

TEST(NumberText, TypedPointBecomesTheDecimalComma)
{
    struct Case {
        const char* input;
        int decimales;
        const char* expected;
    };
    const Case cases[] = {
        {"1.5", 2, "1,5"},        // the keypad's point
        {"1.234,5", 2, "1234,5"}, // pasted Spanish text
        {"1.234", 0, "1234"},     // no decimals: the point groups thousands
        {"1.2.3", 2, "123"},
        {"12,5", 2, "12,5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fieldtext::normaliseNumberInput(QString::fromUtf8(c.input), c.decimales).toStdString(), c.expected)
            << c.input;
}

TEST(DateText, ShortFormsCompleteWithTheValidationYear)
{
    const Date today = Date::ymd(2021, 5, 17);
    using F = fieldtext::DateFormat;
    struct Case {
        const char* text;
        int year; // AñoValidacion
        F format;
        const char* expected; // ISO, "empty" or "no date"
    };
    const Case cases[] = {
        {"1/2", 2021, F::DayMonthYear, "2021-02-01"},
        {"1/2", 2020, F::DayMonthYear, "2020-02-01"},
        {"1/2", 0, F::DayMonthYear, "2021-02-01"}, // no validation year: this year
        {"0102", 2022, F::DayMonthYear, "2022-02-01"},
        {"010221", 2019, F::DayMonthYear, "2021-02-01"},
        {"01022019", 2021, F::DayMonthYear, "2019-02-01"},
        {"1/2/21", 2019, F::DayMonthYear, "2021-02-01"},
        {"1/2/29", 0, F::DayMonthYear, "2029-02-01"},
        {"1/2/30", 0, F::DayMonthYear, "1930-02-01"},
        {"1/2/65", 0, F::DayMonthYear, "1965-02-01"},
        {"15-3-2021", 0, F::DayMonthYear, "2021-03-15"},
        {"15.3", 2022, F::DayMonthYear, "2022-03-15"},
        {"1/2/", 2020, F::DayMonthYear, "2020-02-01"},
        {"7", 2021, F::DayMonthYear, "2021-05-07"}, // a lone day: this month
        {"29/02", 2020, F::DayMonthYear, "2020-02-29"},
        {"29/02", 2021, F::DayMonthYear, "no date"}, // not a leap year
        {"29/02/2021", 0, F::DayMonthYear, "no date"},
        {"290221", 0, F::DayMonthYear, "no date"},
        {"31/04/2021", 0, F::DayMonthYear, "no date"},
        {"1/13", 2021, F::DayMonthYear, "no date"},
        {"0/1", 2021, F::DayMonthYear, "no date"},
        {"1/2/021", 0, F::DayMonthYear, "no date"},
        {"123", 0, F::DayMonthYear, "no date"},
        {"1/2/3/4", 0, F::DayMonthYear, "no date"},
        {"1a/2", 0, F::DayMonthYear, "no date"},
        {"", 2021, F::DayMonthYear, "empty"},
        {"   ", 2021, F::DayMonthYear, "empty"},
        {"15/03", 2022, F::DayMonth, "2022-03-15"},
        {"1503", 2022, F::DayMonth, "2022-03-15"},
        {"15/03/2021", 2022, F::DayMonth, "no date"}, // a day-and-month field takes no year
        {"150321", 2022, F::DayMonth, "no date"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(show(fieldtext::completeDate(QString::fromUtf8(c.text), c.year, today, c.format)), c.expected)
            << "'" << c.text << "' with year " << c.year;
}

TEST(DateText, ShownInTheFieldFormat)
{
    using F = fieldtext::DateFormat;
    EXPECT_EQ(fieldtext::formatDate(Date::ymd(2021, 2, 1), F::DayMonthYear).toStdString(), "01/02/2021");
    EXPECT_EQ(fieldtext::formatDate(Date::ymd(2021, 12, 31), F::DayMonth).toStdString(), "31/12");
    EXPECT_EQ(fieldtext::formatDate(Date::emptyDate(), F::DayMonthYear).toStdString(), "");
}
