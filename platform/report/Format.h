#pragma once
// How values print: the Spanish conventions of every listing.
//
// Numbers print with the program's number pictures (platform/os/Number.h:
// "." for thousands, "," for decimals, "#,##0.00", up to three sections
// positive;negative;zero, an empty zero section for blank zeros), rounded
// half away from zero to the decimals the pattern shows, so a printed total
// never differs from the stored cents. Dates print day first ("05/03/2021").
//
// Date patterns: dd d mm m mmm mmmm yyyy yy hh h nn ss (nn = minutes); text
// in double quotes and a character after a backslash print as they are, as
// does any other character; "mmmm" is the Spanish month name ("marzo").
// The empty date (any date up to the year 1900) prints as "".
#include "platform/report/Table.h"

#include <string>
#include <string_view>

namespace kovra::report {

std::string formatNumber(double value, std::string_view pattern);
std::string formatDate(const Date& date, std::string_view pattern);

// A value with a pattern (empty pattern: the default of its kind). Texts print
// as they are; null prints as "". Defaults: whole numbers plain ("1234"),
// other numbers "#,##0.00", dates "dd/mm/yyyy" (with "hh:nn:ss" when they
// carry a time).
std::string formatValue(const Value& value, std::string_view pattern = {});

// The empty date rule of the program: null, and any date up to 1900.
bool isEmptyDate(const Date& date);

} // namespace kovra::report
