#include "bazi/LunarCalendar.h"
#include "bazi/LunarMonthTable.h"
#include "text/Gbk.h"

#include <gtest/gtest.h>

#include <climits>

using namespace quelmo;

namespace {

std::string names(const FourPillars& p)
{
    return gbkToUtf8(sexagenaryName(p.year) + " " + sexagenaryName(p.month) + " "
                     + sexagenaryName(p.day) + " " + sexagenaryName(p.hour));
}

} // namespace

TEST(LunarCalendar, DayNumberCountsFrom1901)
{
    struct Case { int y, m, d, expected; };
    const Case cases[] = {
        {1901, 1, 1, 0},   {1901, 1, 2, 1},     {1900, 12, 31, -1}, {1901, 2, 19, 49},
        {1902, 1, 1, 365}, {1905, 1, 1, 1461},  // 1904 is a leap year
        {2001, 1, 1, 36525},                    // 2000 is a leap year (divisible by 400)
        {2013, 1, 1, 40908},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dayNumber(c.y, c.m, c.d), c.expected) << c.y << "-" << c.m << "-" << c.d;
    // Century years: 1900 and 2100 have no 29 February, 2000 has.
    EXPECT_EQ(dayNumber(1900, 3, 1) - dayNumber(1900, 2, 28), 1);
    EXPECT_EQ(dayNumber(2000, 3, 1) - dayNumber(2000, 2, 28), 2);
    EXPECT_EQ(dayNumber(2100, 3, 1) - dayNumber(2100, 2, 28), 1);
}

TEST(LunarCalendar, SexagenaryNamesAndIndices)
{
    struct Case { SexagenaryIndex n; const char* name; };
    const Case cases[] = {{1, "甲子"}, {2, "乙丑"}, {11, "甲戌"}, {38, "辛丑"}, {60, "癸亥"},
                          {0, ""},     {61, ""},    {-1, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(gbkToUtf8(sexagenaryName(c.n)), c.name) << c.n;
    for (SexagenaryIndex n = 1; n <= 60; ++n) {
        EXPECT_EQ(sexagenaryIndex(stemOf(n), branchOf(n)), n);
        EXPECT_EQ(sexagenaryName(n).size(), 4u);
    }
    EXPECT_EQ(sexagenaryIndex(1, 2), 0); // 甲丑 does not exist
    EXPECT_EQ(sexagenaryIndex(0, 1), 0);
    EXPECT_EQ(sexagenaryIndex(1, 13), 0);
}

TEST(LunarCalendar, MonthTableGivesPlausibleYearLengths)
{
    for (int y = kLunarFirstYear; y <= kLunarLastYear; ++y) {
        int days = lunarYearDays(y);
        if (lunarLeapMonth(y) != 0)
            EXPECT_TRUE(days >= 383 && days <= 385) << y << ": " << days;
        else
            EXPECT_TRUE(days >= 353 && days <= 355) << y << ": " << days;
    }
    EXPECT_EQ(lunarLeapMonth(2033), 11);
    EXPECT_EQ(lunarLeapMonth(2012), 4);
    EXPECT_EQ(lunarLeapMonth(2013), 0);
    EXPECT_EQ(lunarMonthDays(2013, 4, true), 0); // no leap month that year
    EXPECT_EQ(lunarMonthDays(1900, 1, false), 0);
}

TEST(LunarCalendar, LunarNewYearDates)
{
    // Gregorian dates of lunar 1/1 across the table: each one checks the sum
    // of every month length before it.
    struct Case { int y, m, d; };
    const Case cases[] = {{1901, 2, 19}, {1949, 1, 29}, {1984, 2, 2},  {2000, 2, 5},
                          {2013, 2, 10}, {2020, 1, 25}, {2033, 1, 31}, {2048, 2, 14}};
    for (const Case& c : cases) {
        auto lunar = toLunar(c.y, c.m, c.d);
        ASSERT_TRUE(lunar) << c.y;
        EXPECT_EQ(*lunar, (LunarDate{static_cast<std::uint16_t>(c.y), 1, 1, false})) << c.y;
        int py = c.m == 1 && c.d == 1 ? c.y - 1 : c.y;
        int pm = c.d == 1 ? c.m - 1 : c.m;
        int pd = c.d == 1 ? 31 : c.d - 1;
        auto eve = toLunar(py, pm, pd);
        if (c.y > 1901) {
            ASSERT_TRUE(eve) << c.y;
            EXPECT_EQ(eve->year, c.y - 1);
            EXPECT_EQ(eve->month, 12);
            EXPECT_FALSE(eve->isLeap);
            EXPECT_GE(eve->day, 29);
        }
    }
}

TEST(LunarCalendar, ToLunarRange)
{
    struct Case { int y, m, d; bool valid; };
    const Case cases[] = {
        {1901, 2, 19, true},  {1901, 2, 18, false}, {1880, 6, 1, false}, {2048, 12, 31, true},
        {2049, 1, 1, false},  {2013, 13, 1, false}, {2013, 0, 1, false}, {2013, 2, 30, false},
        {2013, 2, 29, false}, {2012, 2, 29, true},  {2013, 4, 31, false}, {2013, 4, 0, false},
        {0, 1, 1, false},     {INT_MIN, 3, 1, false}, {INT_MAX, 3, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toLunar(c.y, c.m, c.d).has_value(), c.valid) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(*toLunar(1901, 2, 19), (LunarDate{1901, 1, 1, false}));
}

TEST(LunarCalendar, WorkedExamples)
{
    struct Case {
        int y, m, d, h;
        const char* pillars;
        const char* lunarText; // the chart's lunar format filled in
        LunarDate lunar;
    };
    const Case cases[] = {
        {1949, 10, 1, 15, "己丑 癸酉 甲子 壬申", "己丑年    八月  初十日  ", {1949, 8, 10, false}},
        {2000, 1, 1, 0, "己卯 丙子 戊午 壬子", "己卯年    冬月  廿五日  ", {1999, 11, 25, false}},
        {2013, 2, 4, 0, "壬辰 癸丑 辛丑 戊子", "壬辰年    腊月  廿四日  ", {2012, 12, 24, false}},
        {2013, 2, 4, 1, "癸巳 甲寅 辛丑 己丑", "癸巳年    腊月  廿四日  ", {2012, 12, 24, false}},
        {2013, 2, 10, 12, "癸巳 甲寅 丁未 丙午", "癸巳年    正月  初一日  ", {2013, 1, 1, false}},
        {2013, 11, 23, 23, "癸巳 癸亥 甲午 甲子", "癸巳年    十月  廿一日  ", {2013, 10, 21, false}},
        {1984, 2, 4, 12, "癸亥 乙丑 戊辰 戊午", "癸亥年    正月  初三日  ", {1984, 1, 3, false}},
        {2012, 5, 21, 10, "壬辰 乙巳 壬午 乙巳", "壬辰年    闰四月  初一日  ", {2012, 4, 1, true}},
        {2033, 12, 22, 8, "癸丑 甲子 丁未 甲辰", "癸丑年    闰冬月  初一日  ", {2033, 11, 1, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d << " " << c.h << "h");
        EXPECT_EQ(names(fourPillars(c.y, c.m, c.d, c.h, 0, 0)), c.pillars);
        EXPECT_EQ(gbkToUtf8(formatLunarDate({c.y, c.m, c.d, c.h, 0, 0}, chartLunarFormat())), c.lunarText);
        auto lunar = toLunar(c.y, c.m, c.d);
        ASSERT_TRUE(lunar);
        EXPECT_EQ(*lunar, c.lunar);
    }
}

TEST(LunarCalendar, PillarEdgeCases)
{
    struct Case { int y, m, d, h, mi, s; const char* pillars; const char* why; };
    const Case cases[] = {
        // The day of 立春 2013 (00:13 China Standard Time): before it the
        // old year and 丑 month, from the next hour on the new year and 寅.
        {2013, 2, 4, 0, 0, 0, "壬辰 癸丑 辛丑 戊子", "立春 day before the term"},
        {2013, 2, 4, 1, 0, 0, "癸巳 甲寅 辛丑 己丑", "立春 day after the term"},
        {2013, 2, 3, 23, 0, 0, "壬辰 癸丑 辛丑 戊子", "23 h on the eve of 立春"},
        // 1-5 January, before 小寒 (2013-01-05 12:33:33): previous year, 子 month.
        {2013, 1, 1, 0, 0, 0, "壬辰 壬子 丁卯 庚子", "1 January"},
        {2013, 1, 5, 12, 0, 0, "壬辰 壬子 辛未 甲午", "小寒 day before the term"},
        {2013, 1, 5, 13, 0, 0, "壬辰 癸丑 辛未 乙未", "小寒 day after the term"},
        // Hour 23 belongs to the next day's pillar, and the hour stem follows it.
        {2013, 11, 23, 22, 0, 0, "癸巳 癸亥 癸巳 癸亥", "22 h keeps the day"},
        {2013, 11, 23, 23, 0, 0, "癸巳 癸亥 甲午 甲子", "23 h advances the day"},
        {2013, 11, 24, 0, 0, 0, "癸巳 癸亥 甲午 甲子", "0 h does not advance"},
        // The day index wraps from 癸亥 (60) to 甲子 (1) at 23 h.
        {2013, 12, 23, 22, 0, 0, "癸巳 甲子 癸亥 癸亥", "癸亥 day at 22 h"},
        {2013, 12, 23, 23, 0, 0, "癸巳 甲子 甲子 甲子", "23 h after 癸亥"},
        // First supported day; a 甲子 year (1924).
        {1901, 2, 19, 0, 0, 0, "辛丑 庚寅 戊辰 壬子", "first day of the calendar"},
        {1924, 6, 1, 12, 0, 0, "甲子 己巳 辛亥 甲午", "甲子 year"},
        // Last supported day, after 冬至.
        {2048, 12, 31, 23, 0, 0, "戊辰 甲子 丙子 戊子", "last day, hour 23"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(names(fourPillars(c.y, c.m, c.d, c.h, c.mi, c.s)), c.pillars) << c.why;
}

TEST(LunarCalendar, OutOfRangeOrInvalidGivesFourZeros)
{
    struct Case { int y, m, d, h, mi, s; };
    const Case cases[] = {
        {1901, 2, 18, 23, 0, 0}, {1880, 1, 10, 0, 0, 0}, {2049, 1, 1, 0, 0, 0}, {2013, 13, 1, 0, 0, 0},
        {2013, 2, 30, 0, 0, 0},  {2013, 4, 31, 0, 0, 0}, {2013, 1, 1, 24, 0, 0}, {2013, 1, 1, -1, 0, 0},
        {2013, 1, 1, 0, 60, 0},  {INT_MIN, 3, 1, 0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fourPillars(c.y, c.m, c.d, c.h, c.mi, c.s), FourPillars{})
            << c.y << "-" << c.m << "-" << c.d << " " << c.h;
}

TEST(LunarCalendar, MonthAndDayNames)
{
    const char* months[] = {"正月", "二月", "三月", "四月", "五月", "六月",
                            "七月", "八月", "九月", "十月", "冬月", "腊月"};
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(gbkToUtf8(lunarMonthName(m, false)), months[m - 1]);
        EXPECT_EQ(gbkToUtf8(lunarMonthName(m, true)), std::string("闰") + months[m - 1]);
    }
    const char* days[] = {"初一", "初二", "初三", "初四", "初五", "初六", "初七", "初八", "初九", "初十",
                          "十一", "十二", "十三", "十四", "十五", "十六", "十七", "十八", "十九", "二十",
                          "廿一", "廿二", "廿三", "廿四", "廿五", "廿六", "廿七", "廿八", "廿九", "三十"};
    for (int d = 1; d <= 30; ++d)
        EXPECT_EQ(gbkToUtf8(lunarDayName(d)), days[d - 1]) << d;
    EXPECT_EQ(lunarDayName(0), "");
    EXPECT_EQ(lunarDayName(31), "");
    EXPECT_EQ(lunarMonthName(13, false), "");
}

TEST(LunarCalendar, FormatLunarDatePlaceholders)
{
    BirthMoment m{2013, 11, 23, 10, 0, 0};
    EXPECT_EQ(gbkToUtf8(formatLunarDate(m, gbk("%D %M %Y %Y"))), "廿一 十月 癸巳 癸巳");
    EXPECT_EQ(gbkToUtf8(formatLunarDate(m, gbk("无占位"))), "无占位");
    // Lunar day 20 and 30: lunar 2013-10-20 is 2013-11-22, 2013-08-30 is 2013-10-04.
    EXPECT_EQ(gbkToUtf8(formatLunarDate({2013, 11, 22, 10, 0, 0}, "%M%D")), "十月二十");
    EXPECT_EQ(gbkToUtf8(formatLunarDate({2013, 10, 4, 10, 0, 0}, "%M%D")), "八月三十");
    // 九月 of 2013 has 29 days: its last day is 廿九, the next 十月初一.
    EXPECT_EQ(gbkToUtf8(formatLunarDate({2013, 11, 2, 10, 0, 0}, "%M%D")), "九月廿九");
    EXPECT_EQ(gbkToUtf8(formatLunarDate({2013, 11, 3, 10, 0, 0}, "%M%D")), "十月初一");
    EXPECT_EQ(formatLunarDate({1901, 2, 18, 0, 0, 0}, chartLunarFormat()), "");
}

TEST(LunarCalendar, SolarTermOnAndMoment)
{
    struct Case { int y, m, d, k; };
    const Case cases[] = {
        {2013, 1, 5, 1},   {2013, 2, 4, 3},  {2013, 2, 5, 0},    {2013, 12, 22, 24},
        {2013, 12, 31, 0}, {1880, 1, 6, 1},  {2079, 12, 22, 24}, {1879, 12, 22, 0},
        {2080, 1, 6, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(solarTermOn(c.y, c.m, c.d), c.k) << c.y << "-" << c.m << "-" << c.d;
    auto lichun = solarTermMoment(2013, 3);
    ASSERT_TRUE(lichun);
    EXPECT_EQ(lichun->month, 2);
    EXPECT_EQ(lichun->day, 4);
    EXPECT_EQ(lichun->hour, 0);
    EXPECT_EQ(lichun->minute, 13);
    EXPECT_FALSE(solarTermMoment(1879, 1));
    EXPECT_FALSE(solarTermMoment(2080, 1));
    EXPECT_FALSE(solarTermMoment(2013, 0));
    EXPECT_FALSE(solarTermMoment(2013, 25));
    EXPECT_EQ(gbkToUtf8(solarTermName(1)), "小寒");
    EXPECT_EQ(gbkToUtf8(solarTermName(3)), "立春");
    EXPECT_EQ(gbkToUtf8(solarTermName(24)), "冬至");
    EXPECT_EQ(solarTermName(25), "");
}

// The two tables check each other: a leap month is one that holds no 中 term
// (the even-numbered terms), and 冬至 always falls in the eleventh month.
TEST(LunarCalendar, MonthTableAgreesWithSolarTerms)
{
    for (int y = 1901; y <= 2048; ++y) {
        for (int k = 2; k <= 24; k += 2) {
            BirthMoment t = *solarTermMoment(y, k);
            auto lunar = toLunar(t.year, t.month, t.day);
            if (!lunar)
                continue; // before 1901-02-19
            EXPECT_FALSE(lunar->isLeap) << y << " " << gbkToUtf8(solarTermName(k)) << " in a leap month";
            if (k == 24) {
                EXPECT_EQ(lunar->month, 11) << y << " 冬至";
            }
        }
    }
}

// Stems of the month and hour pillars follow from the year and day stems; the
// branches follow the 节 terms and the two-hour periods. Every branch and
// every stem group is met once.
TEST(LunarCalendar, MonthAndHourPillarsOfEveryBranch)
{
    auto monthName = [](int y, int m, int d) {
        return gbkToUtf8(sexagenaryName(fourPillars(y, m, d, 12, 0, 0).month));
    };
    auto hourName = [](int y, int m, int d, int h) {
        return gbkToUtf8(sexagenaryName(fourPillars(y, m, d, h, 0, 0).hour));
    };

    // The 15th lies after each month's 节 term and before its 中 term.
    const char* months2013[] = {"癸丑", "甲寅", "乙卯", "丙辰", "丁巳", "戊午",
                                "己未", "庚申", "辛酉", "壬戌", "癸亥", "甲子"};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(monthName(2013, m, 15), months2013[m - 1]) << "2013-" << m << "-15";
    // The 寅 month of each year stem: 癸 and 戊 甲寅, 甲 丙寅, 乙 戊寅, 丙 庚寅, 丁 壬寅.
    struct YinMonth { int year; const char* month; };
    const YinMonth yinMonths[] = {{2014, "丙寅"}, {2015, "戊寅"}, {2016, "庚寅"}, {2017, "壬寅"}, {2018, "甲寅"}};
    for (const YinMonth& c : yinMonths)
        EXPECT_EQ(monthName(c.year, 2, 15), c.month) << c.year;

    // 2013-12-24 is a 甲子 day: its twelve hours from 甲子 to 乙亥, and at
    // 23 h the 子 hour of the 乙丑 day that follows.
    const char* hours[24] = {"甲子", "乙丑", "乙丑", "丙寅", "丙寅", "丁卯", "丁卯", "戊辰",
                             "戊辰", "己巳", "己巳", "庚午", "庚午", "辛未", "辛未", "壬申",
                             "壬申", "癸酉", "癸酉", "甲戌", "甲戌", "乙亥", "乙亥", "丙子"};
    for (int h = 0; h < 24; ++h)
        EXPECT_EQ(hourName(2013, 12, 24, h), hours[h]) << h << " h";
    // The 子 hour of the day stems 乙 ... 己 (2013-12-25 ... 12-29).
    const char* ziHours[] = {"丙子", "戊子", "庚子", "壬子", "甲子"};
    for (int d = 25; d <= 29; ++d)
        EXPECT_EQ(hourName(2013, 12, d, 0), ziHours[d - 25]) << "2013-12-" << d;
}
