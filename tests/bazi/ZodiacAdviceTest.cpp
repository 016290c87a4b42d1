#include "bazi/BaziChart.h"
#include "bazi/ZodiacAdvice.h"
#include "text/Gbk.h"

#include <gtest/gtest.h>

using namespace quelmo;

TEST(ZodiacAdvice, EveryTextHasTheSameShape)
{
    const char* animals = "鼠牛虎兔龙蛇马羊猴鸡狗猪";
    for (int b = 1; b <= 12; ++b) {
        std::string animal = gbkToUtf8(zodiacAnimal(b));
        EXPECT_EQ(animal, std::string(animals + (b - 1) * 3, 3));
        std::string text = gbkToUtf8(zodiacAdvice(b)); // index b has branch b for b <= 12
        SCOPED_TRACE(text);
        std::string head = "生肖属相：" + animal + "。\r\n\r\n" + animal + "年出生的人取名偏旁部首：\r\n\r\n宜：";
        EXPECT_EQ(text.rfind(head, 0), 0u);
        size_t avoid = text.find("等部首为吉。\r\n\r\n忌：");
        EXPECT_NE(avoid, std::string::npos);
        // Only 巳 (蛇) and 午 (马) end with a blank after the last full stop.
        std::string end = (b == 6 || b == 7) ? "等部首。 " : "等部首。";
        EXPECT_EQ(text.substr(text.size() - end.size()), end);
        EXPECT_EQ(text.find('?'), std::string::npos); // every radical has a GBK form
    }
    EXPECT_EQ(zodiacAnimal(0), "");
    EXPECT_EQ(zodiacAnimal(13), "");
}

TEST(ZodiacAdvice, ChosenByTheBranchOfTheYearPillar)
{
    // All 60 pillars: 甲子, 丙子, 戊子, 庚子, 壬子 all give the 鼠 text.
    for (SexagenaryIndex n = 1; n <= 60; ++n)
        EXPECT_EQ(zodiacAdvice(n), zodiacAdvice(branchOf(n))) << n;
    EXPECT_EQ(zodiacAdvice(0), "");
    EXPECT_EQ(zodiacAdvice(61), "");
    std::string text = "x";
    appendZodiacAdvice(text, 0);
    EXPECT_EQ(text, "x");
    appendZodiacAdvice(text, 13); // 丙子
    EXPECT_EQ(text, "x" + zodiacAdvice(1));
}

TEST(ZodiacAdvice, AnimalFollowsTheSecondOfLichun)
{
    struct Case { int y, m, d, h; const char* animal; };
    const Case cases[] = {
        {2013, 1, 15, 12, "龙"}, // January: previous year's animal
        {2013, 2, 3, 23, "龙"},  // the evening before 立春
        {2013, 2, 4, 0, "龙"},   // 0 h, before 00:13:20
        {2013, 2, 4, 1, "蛇"},   // first full hour after 立春
        {1984, 2, 4, 22, "猪"},  // 立春 1984 at 23:18:46
        {1984, 2, 4, 23, "猪"},  // the 23 h chart is of 23:00:00, still before it
        {1984, 2, 5, 0, "鼠"},
        {2014, 1, 31, 12, "蛇"}, // lunar new year 2014 is before 立春
    };
    for (const Case& c : cases) {
        std::string error;
        std::string text = gbkToUtf8(queryChartText(c.y, c.m, c.d, c.h, error));
        EXPECT_NE(text.find(std::string("生肖属相：") + c.animal + "。"), std::string::npos)
            << c.y << "-" << c.m << "-" << c.d << " " << c.h;
    }
}
