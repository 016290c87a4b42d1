#pragma once

#include "bazi/BirthMoment.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quelmo {

// Position 1..60 in the stem-branch cycle (1 甲子, 2 乙丑, ... 60 癸亥); 0 is
// "none". Stem number (n-1) % 10 + 1, branch number (n-1) % 12 + 1.
using SexagenaryIndex = std::int32_t;

struct LunarDate {
    std::uint16_t year = 0; // the Gregorian year in which its first month begins
    int month = 0;          // 1..12
    int day = 0;            // 1..30
    bool isLeap = false;    // in the leap month that repeats `month`

    bool operator==(const LunarDate&) const = default;
};

struct FourPillars {
    SexagenaryIndex year = 0;
    SexagenaryIndex month = 0;
    SexagenaryIndex day = 0;
    SexagenaryIndex hour = 0;

    bool operator==(const FourPillars&) const = default;
};

// The calendar works entirely from its two built-in tables; these are the
// dates it can convert (lunar dates and pillars): 1901-02-19 .. 2048-12-31.
constexpr int kCalendarLastYear = 2048;

// Days from 1901-01-01 (day 0) to the date, proleptic Gregorian calendar;
// negative before 1901.
int dayNumber(int year, int month, int day);

// The lunar date, or none when the date is invalid or outside 1901-02-19 ..
// 2048-12-31.
std::optional<LunarDate> toLunar(int year, int month, int day);

// The number 1..24 (1 小寒 ... 24 冬至) of the solar term that begins on the
// date, 0 when none does or the year is outside 1880..2079.
int solarTermOn(int year, int month, int day);

// The moment term k (1..24) of the year begins, China Standard Time; none for
// a year outside 1880..2079 or k outside 1..24.
std::optional<BirthMoment> solarTermMoment(int year, int k);

// The name of term k (GBK), empty outside 1..24.
std::string solarTermName(int k);

// The year, month, day and hour pillars by the solar-term rules: the year
// changes at the second of 立春, the month at each 节 term, the day at 23:00.
// All four are 0 for an invalid moment or one outside 1901-02-19 .. 2048.
FourPillars fourPillars(int year, int month, int day, int hour, int minute, int second);
inline FourPillars fourPillars(const BirthMoment& m)
{
    return fourPillars(m.year, m.month, m.day, m.hour, m.minute, m.second);
}

// Stem and branch numbers of an index, 0 for an index outside 1..60.
int stemOf(SexagenaryIndex n);
int branchOf(SexagenaryIndex n);
// The index with stem s (1..10) and branch b (1..12), 0 when the pair has
// different parity and no such index exists.
SexagenaryIndex sexagenaryIndex(int stem, int branch);

// The two characters (GBK), such as 甲子; empty outside 1..60.
std::string sexagenaryName(SexagenaryIndex n);

// Lunar month name (GBK): 正月 ... 十月, 冬月, 腊月, with 闰 for a leap month.
std::string lunarMonthName(int month, bool isLeap);
// Lunar day name (GBK): 初一 ... 初十, 十一 ... 十九, 二十, 廿一 ... 廿九, 三十.
std::string lunarDayName(int day);

// The format (GBK) with "%Y" replaced by the year pillar's name (at the hour
// of the moment, so by the 立春 rule), "%M" by the lunar month name and "%D"
// by the lunar day name. Empty when the moment has no lunar date.
std::string formatLunarDate(const BirthMoment& moment, std::string_view format);

// The format the chart uses, GBK: "%Y年    %M  %D日  ".
const std::string& chartLunarFormat();

} // namespace quelmo
