#include "platform/db/Value.h"

#include "platform/db/DbError.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace kovra::db {
namespace {

// Days from 1970-01-01 for a proleptic Gregorian date (H. Hinnant's algorithm).
long long daysFromCivil(int y, int m, int d)
{
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void civilFromDays(long long z, int& y, int& m, int& d)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long yy = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

const long long kSerialEpoch = daysFromCivil(1899, 12, 30);

} // namespace

bool Date::isLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int Date::daysInMonth(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12) return 0;
    return m == 2 && isLeapYear(y) ? 29 : days[m - 1];
}

bool Date::valid() const
{
    return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month) && hour >= 0 &&
           hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

double Date::serial() const
{
    const double days = static_cast<double>(daysFromCivil(year, month, day) - kSerialEpoch);
    const double frac = (hour * 3600 + minute * 60 + second) / 86400.0;
    // The serial numbering keeps the time fraction positive even before the epoch.
    return days >= 0 ? days + frac : days - frac;
}

bool Date::serialInRange(double serial)
{
    static const double first = static_cast<double>(daysFromCivil(100, 1, 1) - kSerialEpoch);
    static const double end = static_cast<double>(daysFromCivil(10000, 1, 1) - kSerialEpoch);
    // Written so that NaN fails too.
    // The last half second would round up into the year 10000.
    return serial >= first && serial < end - 0.5 / 86400.0;
}

Date Date::fromSerial(double serial)
{
    if (!serialInRange(serial)) {
        char text[64];
        std::snprintf(text, sizeof text, "%g", serial);
        throw DbError(ErrorKind::Conversion, errnum::kConversion,
                      std::string("el número ") + text + " no es una fecha entre 01/01/0100 y 31/12/9999");
    }
    double whole = std::trunc(serial);
    double frac = std::fabs(serial - whole);
    long long secs = std::llround(frac * 86400.0);
    if (secs >= 86400) {
        secs -= 86400;
        whole += serial >= 0 ? 1 : -1;
    }
    Date r;
    civilFromDays(static_cast<long long>(whole) + kSerialEpoch, r.year, r.month, r.day);
    r.hour = static_cast<int>(secs / 3600);
    r.minute = static_cast<int>(secs / 60 % 60);
    r.second = static_cast<int>(secs % 60);
    return r;
}

Date Date::addDays(int days) const
{
    Date r = *this;
    civilFromDays(daysFromCivil(year, month, day) + days, r.year, r.month, r.day);
    return r;
}

int Date::dayOfWeek() const
{
    const long long z = daysFromCivil(year, month, day); // 1970-01-01 was a Thursday
    long long w = (z + 3) % 7;
    if (w < 0) w += 7;
    return static_cast<int>(w) + 1;
}

std::string Date::iso() const
{
    char buf[32];
    if (hasTime())
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    else
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
    return buf;
}

std::string Date::dmy() const
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", day, month, year);
    return buf;
}

std::optional<Date> Date::parseIso(std::string_view t)
{
    Date r;
    auto num = [&](size_t pos, size_t len, int& out) {
        if (pos + len > t.size()) return false;
        int v = 0;
        for (size_t i = pos; i < pos + len; ++i) {
            if (t[i] < '0' || t[i] > '9') return false;
            v = v * 10 + (t[i] - '0');
        }
        out = v;
        return true;
    };
    if (t.size() < 10 || t[4] != '-' || t[7] != '-') return std::nullopt;
    if (!num(0, 4, r.year) || !num(5, 2, r.month) || !num(8, 2, r.day)) return std::nullopt;
    if (t.size() > 10) {
        if ((t[10] != ' ' && t[10] != 'T') || t.size() < 16 || t[13] != ':') return std::nullopt;
        if (!num(11, 2, r.hour) || !num(14, 2, r.minute)) return std::nullopt;
        if (t.size() >= 19) {
            if (t[16] != ':' || !num(17, 2, r.second)) return std::nullopt;
        }
    }
    if (!r.valid()) return std::nullopt;
    return r;
}

std::string statePicture(const Date& d)
{
    return d.iso() + (d.hasTime() ? " " + std::to_string(d.hour) + ":" + std::to_string(d.minute) + ":" +
                                        std::to_string(d.second)
                                  : std::string());
}

std::string toText(const Value& v)
{
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const
        {
            std::ostringstream ss;
            ss.precision(15);
            ss << d;
            return ss.str();
        }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const Date& d) const
        {
            if (!d.hasTime()) return d.dmy();
            char buf[16];
            std::snprintf(buf, sizeof buf, " %d:%02d:%02d", d.hour, d.minute, d.second);
            return d.dmy() + buf;
        }
    };
    return std::visit(Visitor{}, v);
}

} // namespace kovra::db
