#include "bazi/ChartStrength.h"
#include "text/Gbk.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using namespace quelmo;

namespace {

SexagenaryIndex pillarNamed(const std::string& utf8)
{
    for (SexagenaryIndex n = 1; n <= 60; ++n)
        if (gbkToUtf8(sexagenaryName(n)) == utf8)
            return n;
    return 0;
}

BaziChart chartOf(const std::array<const char*, 4>& pillars)
{
    BaziChart c;
    c.yearPillar = pillarNamed(pillars[0]);
    c.monthPillar = pillarNamed(pillars[1]);
    c.dayPillar = pillarNamed(pillars[2]);
    c.hourPillar = pillarNamed(pillars[3]);
    return c;
}

std::string utf8(Element e) { return gbkToUtf8(elementText(e)); }
std::string utf8(const std::optional<Element>& e) { return e ? utf8(*e) : std::string(); }

struct Case {
    std::array<const char*, 4> pillars;
    std::array<int, 5> points; // 木 火 土 金 水
    const char* share;         // two decimals of the percentage
    const char* level;
    const char* useful;
    const char* favourable;    // "" for none
    const char* climate;       // "" for none
};

// The two worked examples of the method, then charts picked so that every
// level, every branch of the 用神 rule and both 调候 notes occur; the
// expected values were computed from the two tables by hand and checked
// with a separate script.
const Case kCases[] = {
    {{"癸未", "乙卯", "甲子", "己巳"}, {3840, 1200, 1500, 300, 2000}, "66.06%", "偏强", "金", "土", ""},
    {{"癸卯", "己未", "庚寅", "辛巳"}, {1976, 1458, 1740, 2530, 1000}, "49.06%", "中和", "水", "", ""},
    // 偏强 with more 印 than 比劫: 财 is used.
    {{"壬申", "壬申", "甲子", "己未"}, {1272, 300, 1500, 1596, 4320}, "62.22%", "偏强", "土", "火", ""},
    {{"壬子", "癸丑", "甲子", "戊申"}, {1060, 0, 1650, 1026, 5060}, "69.58%", "偏强", "土", "火", "火"},
    {{"辛丑", "戊午", "丙寅", "甲午"}, {1700, 3960, 1800, 1200, 300}, "63.17%", "偏强", "水", "金", "水"},
    {{"乙未", "癸丑", "戊戌", "己卯"}, {2332, 500, 3850, 570, 1430}, "50.10%", "中和", "火", "", "火"},
    {{"甲戌", "丁未", "己卯", "甲戌"}, {3328, 1870, 2900, 660, 0}, "54.46%", "中和", "水", "", "水"},
    // 偏弱: 官杀 strongest gives 印; 财 strongest gives 比劫.
    {{"庚午", "乙未", "乙丑", "辛酉"}, {2288, 1430, 1160, 3520, 300}, "29.75%", "偏弱", "水", "木", "水"},
    {{"丁巳", "癸巳", "癸丑", "己卯"}, {1000, 2820, 1710, 812, 2438}, "37.02%", "偏弱", "水", "金", ""},
    // 从强: the larger own group is used, 比劫 or 印.
    {{"乙酉", "辛酉", "庚戌", "己酉"}, {1000, 200, 1500, 6360, 0}, "86.75%", "从强", "金", "土", ""},
    {{"乙卯", "己卯", "丙辰", "丙午"}, {3960, 3600, 1500, 0, 200}, "81.64%", "从强", "木", "火", ""},
    // 从弱: 喜神 only where its generator is not 比劫 or 印.
    {{"癸未", "壬申", "丁丑", "庚申"}, {212, 1300, 1000, 2964, 3480}, "16.88%", "从弱", "水", "金", ""},
    {{"辛酉", "辛酉", "己卯", "辛卯"}, {2000, 0, 1000, 6000, 0}, "11.11%", "从弱", "金", "", ""},
    {{"癸丑", "乙卯", "辛卯", "壬寅"}, {4440, 360, 500, 1200, 2300}, "19.32%", "从弱", "木", "水", ""},
};

} // namespace

TEST(ChartStrength, PointsLevelAndUsefulElements)
{
    for (const Case& c : kCases) {
        const std::string label = std::string(c.pillars[0]) + c.pillars[1] + c.pillars[2] + c.pillars[3];
        std::optional<ChartStrength> s = chartStrength(chartOf(c.pillars));
        ASSERT_TRUE(s) << label;
        const Element order[5] = {Element::Wood, Element::Fire, Element::Earth, Element::Metal, Element::Water};
        for (size_t i = 0; i < 5; ++i)
            EXPECT_EQ(s->pointsOf(order[i]), c.points[i]) << label << " " << utf8(order[i]);
        EXPECT_EQ(sharePercentText(s->share), c.share) << label;
        EXPECT_EQ(gbkToUtf8(strengthLevelText(s->level)), c.level) << label;
        EXPECT_EQ(utf8(s->useful), c.useful) << label;
        EXPECT_EQ(utf8(s->favourable), c.favourable) << label;
        EXPECT_EQ(utf8(s->climate), c.climate) << label;
    }
}

TEST(ChartStrength, GroupsSeenFromTheDayMaster)
{
    // 甲 day master: 比劫 木, 印 水, 食伤 火, 财 土, 官杀 金.
    std::optional<ChartStrength> s = chartStrength(chartOf({"癸未", "乙卯", "甲子", "己巳"}));
    ASSERT_TRUE(s);
    const std::pair<ElementGroup, const char*> groups[] = {{ElementGroup::Companion, "木"},
                                                           {ElementGroup::Resource, "水"},
                                                           {ElementGroup::Output, "火"},
                                                           {ElementGroup::Wealth, "土"},
                                                           {ElementGroup::Power, "金"}};
    for (const auto& [group, element] : groups)
        EXPECT_EQ(utf8(s->elementOf(group)), element) << gbkToUtf8(elementGroupText(group));
}

TEST(ChartStrength, TextNamesEveryStep)
{
    const BaziChart chart = chartOf({"癸未", "乙卯", "甲子", "己巳"});
    std::optional<ChartStrength> s = chartStrength(chart);
    ASSERT_TRUE(s);
    const std::string text = gbkToUtf8(strengthText(chart, *s));
    for (const char* part : {"五行旺衰：木3840  火1200  土1500  金300  水2000\r\n",
                             "日主：甲木，偏强（比劫木3840，印水2000，共占66.06%）\r\n",
                             "喜用神：用神金，喜神土；调候：无\r\n", "取名参考：日主偏强"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    // Chinese text throughout: no half-width comma or full stop.
    const std::string advice = gbkToUtf8(strengthAdvice(*s));
    EXPECT_EQ(advice.find_first_of(",."), std::string::npos) << advice;
}

TEST(ChartStrength, NoStrengthWithoutValidPillars)
{
    BaziChart none;
    EXPECT_FALSE(chartStrength(none));
    BaziChart broken = chartOf({"癸未", "乙卯", "甲子", "己巳"});
    broken.hourPillar = 61;
    EXPECT_FALSE(chartStrength(broken));
}
