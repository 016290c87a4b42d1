/*
 * Checks the element, nayin and missing-element helpers and the chart text built from a birth date
 * and hour, all in GBK and compared after conversion to UTF-8. computeChart gives no chart for an
 * invalid or out-of-range date or hour. queryChartText returns the chart text followed by the
 * zodiac advice for the year pillar, or empty text with an error message.
 */
#include "bazi/BaziChart.h"
#include "bazi/PillarElements.h"
#include "bazi/ZodiacAdvice.h"
#include "text/Gbk.h"

#include <gtest/gtest.h>

#include <climits>

using namespace quelmo;

TEST(PillarElements, StemAndBranchElements)
{
    const char* stems[] = {"木", "木", "火", "火", "土", "土", "金", "金", "水", "水"};
    // Stems count from 1, so stem s reads entry s-1, and each element covers two neighbouring
    // stems.
    for (int s = 1; s <= 10; ++s)
        EXPECT_EQ(gbkToUtf8(elementText(stemElement(s))), stems[s - 1]) << s;
    // 子 丑 寅 卯 辰 巳 午 未 申 酉 戌 亥
    const char* branches[] = {"水", "土", "木", "木", "土", "火", "火", "土", "金", "金", "土", "水"};
    for (int b = 1; b <= 12; ++b)
        EXPECT_EQ(gbkToUtf8(elementText(branchElement(b))), branches[b - 1]) << b;
    // The text is the stem element, then the branch element, each followed by a comma; indexes
    // outside 1 to 60 give empty text.
    EXPECT_EQ(gbkToUtf8(pillarElementText(1)), "木,水,");  // 甲子
    EXPECT_EQ(gbkToUtf8(pillarElementText(3)), "火,木,");  // 丙寅
    EXPECT_EQ(gbkToUtf8(pillarElementText(60)), "水,水,"); // 癸亥
    EXPECT_EQ(pillarElementText(0), "");
    EXPECT_EQ(pillarElementText(61), "");
}

TEST(PillarElements, NayinOfAllSixtyPillars)
{
    const char* names[] = {"海中金", "炉中火", "大林木", "路旁土", "剑锋金", "山头火", "涧下水", "城头土",
                           "白蜡金", "杨柳木", "泉中水", "屋上土", "霹雳火", "松柏木", "长流水", "砂石金",
                           "山下火", "平地木", "壁上土", "金箔金", "灯头火", "天河水", "大驿土", "钗钏金",
                           "桑柘木", "大溪水", "沙中土", "天上火", "石榴木", "大海水"};
    // Each nayin name covers two neighbouring pillars, so pillar n reads entry (n-1)/2: pillars 29
    // and 30 both read entry 14, 长流水.
    for (SexagenaryIndex n = 1; n <= 60; ++n)
        EXPECT_EQ(gbkToUtf8(nayinName(n)), names[(n - 1) / 2]) << gbkToUtf8(sexagenaryName(n));
    EXPECT_EQ(gbkToUtf8(nayinName(29)), "长流水"); // 壬辰
    EXPECT_EQ(gbkToUtf8(nayinName(30)), "长流水"); // 癸巳
    EXPECT_EQ(nayinName(0), "");
    EXPECT_EQ(nayinName(61), "");
}

TEST(PillarElements, MissingElementsInFixedOrder)
{
    struct Case { const char* pillarElements; const char* missing; const char* shown; };
    const Case cases[] = {
        {"水,火,水,水,水,火,火,火,", "金木土", "五行缺：金木土"},
        {"火,水,火,水,火,水,火,水,", "金木土", "五行缺：金木土"},  // order does not follow the pillars
        {"土,木,土,土,土,金,土,木,", "水火", "五行缺：水火"},
        {"水,火,木,木,火,木,金,土,", "", "五行不缺"},
        {"", "金木水火土", "五行缺：金木水火土"},
    };
    // Missing elements always come in the order 金木水火土, whatever order the pillars hold. An empty
    // result is shown as 五行不缺.
    for (const Case& c : cases) {
        std::string missing = missingElements(gbk(c.pillarElements));
        EXPECT_EQ(gbkToUtf8(missing), c.missing) << c.pillarElements;
        EXPECT_EQ(gbkToUtf8(missingElementsText(missing)), c.shown) << c.pillarElements;
    }
    // Only whole characters count: 泉 (C8 AA) followed by 金 (BD F0) holds the
    // byte pair AA BD, which is no element; 水 is not hidden in other pairs.
    EXPECT_EQ(gbkToUtf8(missingElements(gbk("泉金"))), "木水火土");
}

TEST(BaziChart, ExampleChartText)
{
    auto chart = computeChart({2013, 11, 23, 10, 0, 0});
    ASSERT_TRUE(chart);
    EXPECT_EQ(gbkToUtf8(chart->chartText),
              "公历日期：2013年11月23日10时\r\n\r\n"
              "农历日期：癸巳年    十月  廿一日  丁巳时\r\n\r\n"
              "八字四柱：癸巳年  癸亥月  癸巳日  丁巳时\r\n\r\n"
              "八字五行：水,火,水,水,水,火,火,火, ( 五行缺：金木土 ) \r\n\r\n"
              "五行纳音：长流水  大海水  长流水  沙中土\r\n\r\n");
    EXPECT_EQ(gbkToUtf8(chart->pillarElements), "水,火,水,水,水,火,火,火,");
    EXPECT_EQ(gbkToUtf8(chart->missingElements), "金木土");
    // The fourth line pairs the pillar elements with the missing list in brackets, and the fifth
    // line gives one nayin name per pillar.
    EXPECT_EQ(chart->lunar, (LunarDate{2013, 10, 21, false}));

    // The page's text: the chart, then the advice for 蛇 directly after it.
    std::string error = "stale";
    // On success, the error left over from an earlier call is cleared.
    std::string text = queryChartText(2013, 11, 23, 10, error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(text, chart->chartText + zodiacAdvice(chart->yearPillar));
    // Each character here takes two GBK bytes, including the full-width colon and full stop, so 14
    // bytes hold the seven characters of the advice's opening.
    EXPECT_EQ(gbkToUtf8(text.substr(chart->chartText.size(), 14)), "生肖属相：蛇。");
}

TEST(BaziChart, LineFourWithNoMissingElement)
{
    auto chart = computeChart({2013, 3, 2, 2, 0, 0}); // 癸巳 甲寅 丁卯 辛丑
    ASSERT_TRUE(chart);
    EXPECT_NE(gbkToUtf8(chart->chartText).find("八字五行：水,火,木,木,火,木,金,土, ( 五行不缺 ) \r\n\r\n"),
              std::string::npos);
    EXPECT_EQ(chart->missingElements, "");
}

TEST(BaziChart, HourTwentyThreeShowsNextDayPillarOnlyInLineThree)
{
    auto chart = computeChart({2013, 11, 23, 23, 0, 0});
    ASSERT_TRUE(chart);
    // At 23 h, line three and the element and nayin lines take the next day's pillar 甲午 and the
    // hour pillar 甲子. Line two keeps the same lunar day, 廿一日.
    EXPECT_EQ(gbkToUtf8(chart->chartText),
              "公历日期：2013年11月23日23时\r\n\r\n"
              "农历日期：癸巳年    十月  廿一日  甲子时\r\n\r\n"
              "八字四柱：癸巳年  癸亥月  甲午日  甲子时\r\n\r\n"
              "八字五行：水,火,水,水,木,火,木,水, ( 五行缺：金土 ) \r\n\r\n"
              "五行纳音：长流水  大海水  砂石金  海中金\r\n\r\n");
}

TEST(BaziChart, BirthMinuteNeverChangesTheChart)
{
    // 立春 2013 begins at 00:13:20; the chart is by the hour, so a birth at
    // 0:30 still gets the chart of 0 h (the 壬辰 year).
    auto atHour = computeChart({2013, 2, 4, 0, 0, 0});
    // The minute and second are left out of the chart, so 0:30:59 gives the same text as 0:00.
    auto withMinute = computeChart({2013, 2, 4, 0, 30, 59});
    ASSERT_TRUE(atHour && withMinute);
    EXPECT_EQ(withMinute->chartText, atHour->chartText);
    EXPECT_EQ(gbkToUtf8(sexagenaryName(withMinute->yearPillar)), "壬辰");
}

TEST(BaziChart, DatesThatDoNotExistGiveNoChart)
{
    struct Case { int y, m, d, h; const char* messageStart; };
    const Case cases[] = {
        {2013, 4, 31, 10, "日期无效：2013年4月31日"},
        {2013, 2, 30, 0, "日期无效：2013年2月30日"},
        {2013, 2, 29, 12, "日期无效：2013年2月29日"},
        {2030, 2, 29, 12, "日期无效：2030年2月29日"},
        {2013, 6, 31, 23, "日期无效：2013年6月31日"},
        {2013, 13, 1, 0, "日期无效：2013年13月1日"},
        {2013, 1, 0, 0, "日期无效：2013年1月0日"},
        {2013, 1, 1, 24, "时辰无效：24时"},
        {2013, 1, 1, -1, "时辰无效：-1时"},
        {1901, 2, 18, 0, "日期超出范围：1901年2月18日"},
        {2049, 1, 1, 0, "日期超出范围：2049年1月1日"},
        {INT_MIN, 3, 1, 0, "日期超出范围：-2147483648年3月1日"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d << " " << c.h);
        // Each case must fail in both calls; rfind from position 0 checks that the error begins
        // with the expected prefix. Even the year INT_MIN yields a range message.
        EXPECT_FALSE(computeChart({c.y, c.m, c.d, c.h, 0, 0}));
        std::string error;
        EXPECT_EQ(queryChartText(c.y, c.m, c.d, c.h, error), "");
        EXPECT_EQ(gbkToUtf8(error).rfind(c.messageStart, 0), 0u) << gbkToUtf8(error);
    }
    // Leap days that do exist.
    std::string error;
    // 2000 is a leap year as a multiple of 400, and 2012 and 1972 as multiples of 4. 2013 and 2030
    // were rejected above.
    for (int y : {2012, 2000, 1972}) {
        EXPECT_NE(queryChartText(y, 2, 29, 0, error), "") << y;
        EXPECT_EQ(error, "");
    }
}

TEST(BaziChart, StartUpChart)
{
    // The chart shown at start-up: 2013-01-01 at 0 h, before 小寒 and 立春.
    std::string error;
    // Before 立春 the year pillar stays 壬辰, so the advice further down names 龙.
    std::string text = gbkToUtf8(queryChartText(2013, 1, 1, 0, error));
    EXPECT_EQ(text.rfind("公历日期：2013年1月1日0时\r\n\r\n"
                         "农历日期：壬辰年    冬月  二十日  庚子时\r\n\r\n"
                         "八字四柱：壬辰年  壬子月  丁卯日  庚子时\r\n\r\n", 0), 0u) << text;
    EXPECT_NE(text.find("生肖属相：龙。"), std::string::npos);
}
