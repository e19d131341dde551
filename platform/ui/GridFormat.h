#pragma once
// Display formats of grid cells and footers, the way a Spanish desktop shows
// them: "." groups thousands, "," is the decimal sign, dates are day first.
//
// A number format is one of the program's number pictures (platform/os/
// Number.h: "#,##0.00", "###,##0", "0.00%", up to three sections positive;
// negative;zero), rounded half away from zero; a date format is a date
// picture ("dd/mm/yyyy", "hh:nn"). An empty format shows numbers with the
// decimals they have (decimal comma, no grouping) and dates as "dd/mm/yyyy"
// (with the time when they carry one).
#include "platform/db/Value.h"

#include <QString>
#include <optional>

namespace kovra::ui {

QString formatValue(const db::Value& value, const QString& format);
QString formatNumber(double value, const QString& format);
QString formatDate(const db::Date& date, const QString& format);

// True when the picture is a date/time picture rather than a number one.
bool isDateFormat(const QString& format);

// The number a typed text stands for (os::readTypedNumber: "1.234,5" is
// 1234.5, "12.5" is 12.5, "1.2.3" is 123). Nothing when the text is not a
// number (an empty text, a lone "-").
std::optional<double> parseSpanishNumber(const QString& text);

// A date typed the short way: "5/3/21", "05-03-2021", "5/3" (this year),
// "050321". Two-digit years 00..29 are 20xx, 30..99 are 19xx. Nothing when
// it is not a real date.
std::optional<db::Date> parseShortDate(const QString& text, int currentYear = 0);

} // namespace kovra::ui
