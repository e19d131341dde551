#pragma once
// The texts of the number and date fields: how a value is shown and how what
// the user types is read. Kept apart from the widgets so the rules can be
// checked without a window.
//
// Numbers are shown the Spanish way, "1.234,56": a decimal comma, a point
// every three integer digits, exactly the field's decimals, rounded half away
// from zero like the program's amounts. While the user edits, the field holds
// the plain form "1234,56" (no thousands points); an empty text, a lone "-"
// or "," stand for 0.
//
// Dates are shown "dd/mm/yyyy" (or "dd/mm" in fields that only show day and
// month). A date may be typed short: "1/2" or "0102" take the field's
// validation year, "1/2/21" or "010221" a two-digit year (00..29 are 20xx,
// 30..99 are 19xx), "1" is day 1 of the current month. An empty text is the
// empty date; anything that is not a real calendar date (29/02 in a year that
// is not a leap year, month 13) is no date at all.
#include "platform/db/Value.h"

#include <QString>
#include <optional>

namespace kovra::ui::fieldtext {

// --- numbers ---

QString formatNumber(double value, int decimals, bool groupThousands = true);

// "1.234,56", "1234,56", "1234.56", "-0,5", ",5", "" and "-" (both 0).
// Read by os::readTypedNumber (with a comma the points group thousands;
// without one a single point is the decimal sign and several points group
// thousands). Nothing when the text is not a number.
std::optional<double> parseNumber(const QString& text);

struct NumberLimits {
    int enteros = 12;         // integer digits (leading zeros do not count)
    int decimales = 2;        // decimal digits; 0 takes no comma at all
    bool negativos = true;    // a leading "-" is allowed
    int maxLength = 0;        // characters of the edited text; 0 no limit
    std::optional<double> upper; // the value may not exceed it
};

// Whether the edited text (plain form, as typed so far) is acceptable for a
// field with these limits. Partial texts such as "", "-", "12," are.
bool numberTextFits(const QString& text, const NumberLimits& limits);

// What the user typed or pasted, brought to the plain form: the numeric
// keypad's "." becomes the decimal comma; with a comma present (or a field
// without decimals) points are thousands separators and are dropped.
QString normaliseNumberInput(const QString& text, int decimales);

// --- dates ---

enum class DateFormat { DayMonthYear, DayMonth };

// "dd/mm/yyyy" or "dd/mm"; the empty date shows as "".
QString formatDate(const db::Date& date, DateFormat format);

// The date a typed text stands for, completed with validationYear (the
// current year of `today` when it is 0). The empty date for an empty text;
// nothing when the text is not a date. In DayMonth fields a year may not be
// typed.
std::optional<db::Date> completeDate(const QString& text, int validationYear, const db::Date& today,
                                     DateFormat format = DateFormat::DayMonthYear);

// Characters a date field accepts while typing.
bool isDateCharacter(QChar c);

} // namespace kovra::ui::fieldtext
