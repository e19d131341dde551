#include "platform/db/Value.h"

#include "platform/db/DbError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

using kovra::db::Date;
using kovra::db::DbError;
using kovra::db::ErrorKind;

TEST(Date, SerialNumbersMatchTheProgramsCalendar)
{
    struct Case {
        Date date;
        double serial;
    } cases[] = {
        {Date::ymd(1899, 12, 30), 0},
        {Date::ymd(1899, 12, 31), 1},
        {Date::ymd(1900, 1, 1), 2},
        {Date::ymd(1901, 1, 1), 367},
        {Date::ymd(2021, 1, 1), 44197},
        {Date::ymd(2020, 2, 29), 43890},
        {Date{2021, 1, 1, 12, 0, 0}, 44197.5},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(c.date.serial(), c.serial) << c.date.iso();
        EXPECT_EQ(Date::fromSerial(c.serial), c.date) << c.serial;
    }
}

TEST(Date, SerialsOutsideTheCalendarAreRefused)
{
    EXPECT_EQ(Date::fromSerial(2958465), Date::ymd(9999, 12, 31));
    EXPECT_EQ(Date::fromSerial(-657434), Date::ymd(100, 1, 1));
    const double refused[] = {std::nan(""), std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(), 1e300, -1e300,
                              static_cast<double>(INT64_MAX), static_cast<double>(INT64_MIN),
                              2958466, 2958465.99999999, -657435};
    for (double serial : refused) {
        EXPECT_FALSE(Date::serialInRange(serial)) << serial;
        try {
            Date::fromSerial(serial);
            ADD_FAILURE() << serial << " gave a date";
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::Conversion) << serial;
        }
    }
}

TEST(Date, IsoRoundTripAndRejects)
{
    EXPECT_EQ(Date::parseIso("2021-02-28")->dmy(), "28/02/2021");
    EXPECT_EQ(Date::parseIso("2021-02-28 13:05:09")->iso(), "2021-02-28 13:05:09");
    EXPECT_EQ(Date::parseIso("2021-02-28T13:05:09.123")->second, 9);
    for (const char* bad : {"", "2021-02-29", "2021/02/01", "2021-13-01", "21-01-01", "2021-01-01 25:00"})
        EXPECT_FALSE(Date::parseIso(bad).has_value()) << bad;
}

TEST(Date, CalendarArithmetic)
{
    EXPECT_EQ(Date::ymd(2020, 2, 28).addDays(1), Date::ymd(2020, 2, 29));
    EXPECT_EQ(Date::ymd(2021, 12, 31).addDays(1), Date::ymd(2022, 1, 1));
    EXPECT_EQ(Date::ymd(2021, 3, 1).addDays(-1), Date::ymd(2021, 2, 28));
    EXPECT_EQ(Date::ymd(2021, 12, 13).dayOfWeek(), 1); // a Monday
    EXPECT_EQ(Date::ymd(2021, 12, 19).dayOfWeek(), 7);
    EXPECT_EQ(Date::daysInMonth(1900, 2), 28);
    EXPECT_EQ(Date::daysInMonth(2000, 2), 29);
}
