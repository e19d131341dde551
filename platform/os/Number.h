#pragma once
// Numbers as the program rounds, shows and reads them. Every layer that
// rounds an amount, prints a number or reads one typed by the user comes
// here: the amounts routines, the SQL function kround of both database
// backends, the report formulas and formats, the grids and the entry fields.
//
// Rounding: half away from zero at the given decimals (2.345 -> 2.35,
// -2.345 -> -2.35). A decimal such as 1.005 is held in binary as
// 1.00499999999999989..., so rounding the binary value alone would give 1.00;
// the rule rounds the decimal the user wrote instead: a scaled value that
// lies within a small guard below the half (0.0000001 of the last unit, or
// the few units of the last binary place that a large amount carries) counts
// as the half. 0.285 -> 0.29, 1.005 -> 1.01, 84920080662.915 -> ...662.92.
//
// Number pictures, the Spanish way ("." groups thousands, "," is the decimal
// sign):
//   "#,##0.00"   grouped, two decimals      1234.5 -> "1.234,50"
//   "0.00"       two decimals               0.5    -> "0,50"
//   "#,##0.##"   up to two decimals         3      -> "3"
//   "0000"       at least four digits       7      -> "0007"
//   "0.00%"      a percentage (times 100)   0.125  -> "12,50%"
//   "#,##0.00 €" text around the number stays as written; text in double
//                quotes and a character after a backslash print as they are
//   "standard", "fixed", "currency", "percent", "general number": the named
//                pictures "#,##0.00", "0.00", "#,##0.00 €", "0.00%" and the
//                plain number
// Up to three sections separated by ";": positive; negative; zero. The
// number is rounded to the decimals its picture shows before anything else,
// so a value that rounds to zero is zero: it takes the zero section when
// there is one, and never shows a minus sign. A negative number takes the
// negative section with its absolute value when that section is written, or
// else the positive one with a leading "-". An empty zero section prints
// nothing for zero (blank zeros).
//
// Typed numbers, read the Spanish way:
//   - with a comma, the comma is the decimal sign and points group thousands
//     ("1.234,5" -> 1234.5); a second comma makes it no number;
//   - without a comma, one point is the decimal sign, as on the numeric
//     keypad ("12.5" -> 12.5), and several points group thousands
//     ("1.234.567" -> 1234567, "1.2.3" -> 123);
//   - blanks around the text are ignored; an optional leading sign; no
//     exponents, no other characters. An empty text or a lone sign is no
//     number (callers that treat an empty field as 0 say so themselves).
#include <optional>
#include <string>
#include <string_view>

namespace kovra::os {

// Half away from zero at `decimals` (-15..15; a negative count rounds to
// tens, hundreds...). NaN and infinities come back unchanged.
double roundHalfAway(double value, int decimals);

// The value shown with a picture as above. An empty picture is the plain
// number: whole numbers without decimals, others with the decimals they have
// (up to 15 significant digits), decimal comma, no grouping. NaN and
// infinities print "#Num".
std::string formatNumberPicture(double value, std::string_view picture);

// The number a typed text stands for, or nothing.
std::optional<double> readTypedNumber(std::string_view text);

// The leading number of a text as the program's own values write one (a
// column width, a code, a setting): blanks anywhere are skipped, then an
// optional sign, digits, a decimal point and an exponent; whatever follows is
// ignored, and a text that does not start with a number reads as 0
// (" 12.5 cm" -> 12.5, "1 000" -> 1000, "abc" -> 0, "1,5" -> 1).
double leadingNumber(std::string_view text);

} // namespace kovra::os
