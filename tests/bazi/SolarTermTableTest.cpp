#include "bazi/LunarCalendar.h"
#include "bazi/SolarTermTable.h"
#include "text/Gbk.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace quelmo;

namespace {

long long secondsOf(const BirthMoment& m)
{
    return dayNumber(m.year, m.month, m.day) * 86400LL + m.hour * 3600 + m.minute * 60 + m.second;
}

BirthMoment oneSecondBefore(BirthMoment m)
{
    if (--m.second >= 0)
        return m;
    m.second = 59;
    if (--m.minute >= 0)
        return m;
    m.minute = 59;
    if (--m.hour >= 0)
        return m;
    m.hour = 23;
    if (--m.day >= 1)
        return m;
    if (--m.month < 1) {
        m.month = 12;
        --m.year;
    }
    m.day = daysInMonth(m.year, m.month);
    return m;
}

} // namespace

// Published moments (China Standard Time) the carried table must meet to
// within 30 seconds.
TEST(SolarTermTable, MatchesPublishedMoments)
{
    struct Sample { int year, k; BirthMoment published; };
    const Sample samples[] = {
        {2013, 1, {2013, 1, 5, 12, 33, 33}},   {2013, 2, {2013, 1, 20, 5, 51, 38}},
        {2013, 3, {2013, 2, 4, 0, 13, 20}},    {2013, 4, {2013, 2, 18, 20, 1, 30}},
        {2013, 5, {2013, 3, 5, 18, 14, 45}},   {2013, 6, {2013, 3, 20, 19, 1, 50}},
        {2013, 7, {2013, 4, 4, 23, 2, 21}},    {2013, 8, {2013, 4, 20, 6, 3, 11}},
        {2013, 9, {2013, 5, 5, 16, 18, 4}},    {2013, 10, {2013, 5, 21, 5, 9, 24}},
        {2013, 11, {2013, 6, 5, 20, 23, 14}},  {2013, 12, {2013, 6, 21, 13, 3, 51}},
        {2013, 13, {2013, 7, 7, 6, 34, 30}},   {2013, 14, {2013, 7, 22, 23, 55, 53}},
        {2013, 15, {2013, 8, 7, 16, 20, 15}},  {2013, 16, {2013, 8, 23, 7, 1, 36}},
        {2013, 17, {2013, 9, 7, 19, 16, 9}},   {2013, 18, {2013, 9, 23, 4, 44, 2}},
        {2013, 19, {2013, 10, 8, 10, 58, 23}}, {2013, 20, {2013, 10, 23, 14, 9, 43}},
        {2013, 21, {2013, 11, 7, 14, 13, 47}}, {2013, 22, {2013, 11, 22, 11, 48, 1}},
        {2013, 23, {2013, 12, 7, 7, 8, 26}},   {2013, 24, {2013, 12, 22, 1, 10, 54}},
        {1880, 1, {1880, 1, 6, 5, 41, 45}},    {1901, 3, {1901, 2, 4, 19, 39, 59}},
        {1970, 3, {1970, 2, 4, 13, 45, 46}},   {1984, 3, {1984, 2, 4, 23, 18, 46}},
        {2014, 3, {2014, 2, 4, 6, 3, 10}},     {2079, 24, {2079, 12, 22, 1, 43, 12}},
    };
    for (const Sample& s : samples) {
        auto moment = solarTermMoment(s.year, s.k);
        ASSERT_TRUE(moment);
        long long deviation = secondsOf(*moment) - secondsOf(s.published);
        EXPECT_LE(std::llabs(deviation), 30) << s.year << " " << gbkToUtf8(solarTermName(s.k));
    }
}

TEST(SolarTermTable, EveryYearHasTwoTermsPerMonthInOrder)
{
    static_assert(kSolarTermTableSize == 24000);
    long long previous = 0;
    for (int y = kSolarTermFirstYear; y <= kSolarTermLastYear; ++y) {
        for (int k = 1; k <= 24; ++k) {
            SCOPED_TRACE(testing::Message() << y << " term " << k);
            auto m = solarTermMoment(y, k);
            ASSERT_TRUE(m);
            ASSERT_EQ(m->month, (k + 1) / 2);
            ASSERT_TRUE(isValidMoment(*m));
            // Terms come 14 to 16 days apart, also across the turn of the year.
            long long now = secondsOf(*m);
            if (previous != 0) {
                ASSERT_GT(now - previous, 14 * 86400LL);
                ASSERT_LT(now - previous, 16 * 86400LL);
            }
            previous = now;
        }
    }
}

// Year and month pillars change exactly at the term's second: one second
// before it the old ones, at it the new ones. Checked for every 节 term (the
// odd-numbered ones, where the month changes) of a spread of years.
TEST(SolarTermTable, PillarsChangeAtTheTermsSecond)
{
    for (int y : {1902, 1949, 1984, 2000, 2013, 2024, 2048}) {
        for (int k = 1; k <= 23; k += 2) {
            SCOPED_TRACE(testing::Message() << y << " " << gbkToUtf8(solarTermName(k)));
            BirthMoment at = *solarTermMoment(y, k);
            BirthMoment before = oneSecondBefore(at);
            FourPillars p0 = fourPillars(before);
            FourPillars p1 = fourPillars(at);
            // The month branch advances by one: 小寒 opens 丑 (2), 立春 寅 (3), ...
            int branch = (k - 1) / 2 + 2;
            if (branch > 12)
                branch -= 12; // 大雪 opens 子 (1)
            EXPECT_EQ(branchOf(p1.month), branch);
            EXPECT_EQ(branchOf(p0.month), branch == 1 ? 12 : branch - 1);
            if (k == 3) {
                EXPECT_EQ(p1.year, p0.year == 60 ? 1 : p0.year + 1);
            } else {
                EXPECT_EQ(p1.year, p0.year);
            }
            // The in-between 中 term on its day changes nothing.
            BirthMoment mid = *solarTermMoment(y, k + 1);
            EXPECT_EQ(fourPillars(oneSecondBefore(mid)).month, fourPillars(mid).month);
        }
    }
}
