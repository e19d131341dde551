#pragma once
// Display formats of grid cells and footers, the way a Spanish desktop shows
// them: "." groups thousands, "," is the decimal sign, dates are day first.
//
// A format is the classic picture text of the grids: "#,##0.00", "###,##0",
// "##0", "0.00%", "dd/mm/yyyy", "hh:nn"... Number pictures may have up to
// three sections separated by ";" (positive; negative; zero). Numbers round
// half away from zero. An empty format shows numbers with the decimals they
// have (decimal comma, no grouping) and dates as "dd/mm/yyyy" (with the time
// when they carry one).
#include "platform/db/Value.h"

#include <QString>
#include <optional>

namespace kovra::ui {

QString formatValue(const db::Value& value, const QString& format);
QString formatNumber(double value, const QString& format);
QString formatDate(const db::Date& date, const QString& format);

// True when the picture is a date/time picture rather than a number one.
bool isDateFormat(const QString& format);

// The number a typed text stands for. With a comma it is Spanish notation
// ("1.234,5" is 1234.5); without one the first point is the decimal sign
// ("12.5", the numeric keypad's way) and later points are dropped. Nothing
// when the text is not a number (a lone "-" is not).
std::optional<double> parseSpanishNumber(const QString& text);

// A date typed the short way: "5/3/21", "05-03-2021", "5/3" (this year),
// "050321". Two-digit years 00..29 are 20xx, 30..99 are 19xx. Nothing when
// it is not a real date.
std::optional<db::Date> parseShortDate(const QString& text, int currentYear = 0);

} // namespace kovra::ui
