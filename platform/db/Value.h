#pragma once
// Values that travel between the program and its databases.
//
// A Value is what a statement binds and what a row set returns: null, an
// integer, a floating-point number, a text (UTF-8) or a date. Dates carry an
// optional time of day; the date with serial number 0 (30/12/1899 00:00:00) is
// the program's "empty date". Money travels as double and is rounded to the
// cent by the callers before it is stored.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kovra::db {

struct Date {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // Days since 30/12/1899 plus the time as a fraction of a day (the serial
    // numbering of the program's dates; negative before that day).
    double serial() const;
    // Refused (DbError Conversion) outside 01/01/0100 .. 31/12/9999, NaN and
    // infinities included.
    static Date fromSerial(double serial);
    static bool serialInRange(double serial);
    static Date ymd(int y, int m, int d) { return Date{y, m, d, 0, 0, 0}; }
    static Date emptyDate() { return Date{}; }

    bool hasTime() const { return hour || minute || second; }
    bool valid() const; // a real calendar date and time
    Date addDays(int days) const;
    int dayOfWeek() const; // 1 Monday .. 7 Sunday
    static bool isLeapYear(int year);
    static int daysInMonth(int year, int month);

    // "YYYY-MM-DD", or "YYYY-MM-DD HH:MM:SS" when it has a time.
    std::string iso() const;
    // Accepts "YYYY-MM-DD", "YYYY-MM-DD HH:MM[:SS[.fff]]" and "YYYY-MM-DDTHH:MM:SS".
    static std::optional<Date> parseIso(std::string_view text);
    // "dd/mm/yyyy"
    std::string dmy() const;

    auto operator<=>(const Date&) const = default;
    bool operator==(const Date&) const = default;
};

using Value = std::variant<std::monostate, std::int64_t, double, std::string, Date>;
using Params = std::vector<Value>;

inline bool isNull(const Value& v) { return std::holds_alternative<std::monostate>(v); }

// The value as text the way the program shows it: numbers without thousands
// separators and with '.' as decimal point, dates "dd/mm/yyyy" (with the time
// when it has one), null as "".
std::string toText(const Value& v);
// A date with its time, for the pictures of the process state (ProcessState.h).
std::string statePicture(const Date& d);

} // namespace kovra::db
