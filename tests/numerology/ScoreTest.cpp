#include "numerology/NameScore.h"
#include "text/Gbk.h"

#include <gtest/gtest.h>

using namespace quelmo;

namespace {

std::array<std::string, 6> grades(std::array<const char*, 6> utf8)
{
    std::array<std::string, 6> g;
    for (size_t i = 0; i < 6; ++i)
        g[i] = gbk(utf8[i]);
    return g;
}

const char* kComment90 = "你的名字取得非常棒，如果与命理搭配得当，成功与惊喜将会伴随你的一生。但千万注意不要失去上进心。";
const char* kComment80 = "你的名字取得不错，如果与命理搭配得当，相信它会助你一生顺利的，祝你好运！";
const char* kComment70 = "你的名字可能不太理想，要想赢得成功，必须比别人付出更多的艰辛和汗水。如果有条件，改个名字也未尝不可。";
const char* kComment60 = "你的名字不太好，如果可能的话，不妨尝试改变一下，也许会有事半功倍之效。";
const char* kCommentLow = "你的名字很不好！强烈建议你换个名字试试，也许人生会因此而改变的。";

} // namespace

TEST(Score, WeightedGradesInExactHundredths)
{
    // Grades in the order heaven, person, earth, total, outer, talents.
    struct Case { std::array<const char*, 6> grades; int hundredths; int score; const char* comment; };
    const Case cases[] = {
        {{"大吉", "吉", "大吉", "吉", "吉", "大吉"}, 10000, 100, kComment90},
        {{"大凶", "吉", "吉", "吉", "吉", "吉"}, 9650, 96, kComment90},
        {{"凶", "吉", "吉", "吉", "吉", "吉"}, 9800, 98, kComment90},
        {{"中", "吉", "吉", "吉", "吉", "吉"}, 9925, 99, kComment90},
        {{"中", "中", "中", "中", "中", "中"}, 8500, 85, kComment80},
        {{"凶", "凶", "凶", "凶", "凶", "凶"}, 6000, 60, kComment60},
        {{"大凶", "大凶", "大凶", "大凶", "大凶", "大凶"}, 3000, 30, kCommentLow},
        {{"中", "中", "吉", "吉", "凶", "中"}, 8850, 88, kComment80},
        {{"吉", "吉", "吉", "吉", "凶", "凶"}, 9000, 90, kComment90},
        {{"吉", "吉", "吉", "凶", "吉", "中"}, 8975, 89, kComment80},
        // Words that are not one of the five count 0.
        {{"吉", "半吉", "吉", "吉", "吉", "吉"}, 7000, 70, kComment70},
        {{"吉", "吉", "吉", "", "吉", "吉"}, 8000, 80, kComment80},
        {{"吉 ", "吉", "吉", "吉", "吉", "大吉吉"}, 8000, 80, kComment80},
        {{"", "", "", "", "", ""}, 0, 0, kCommentLow},
    };
    for (const Case& c : cases) {
        ScoreSum s = scoreOfGrades(grades(c.grades));
        EXPECT_EQ(s.hundredths, c.hundredths) << c.grades[0] << c.grades[1] << c.grades[5];
        EXPECT_EQ(s.score(), c.score);
        EXPECT_EQ(scoreComment(s.score()), gbk(c.comment));
    }
}

TEST(Score, CommentBandsAreInclusiveAtTheBottom)
{
    struct Case { int score; const char* comment; };
    const Case cases[] = {
        {100, kComment90}, {90, kComment90}, {89, kComment80}, {80, kComment80}, {79, kComment70},
        {70, kComment70}, {69, kComment60}, {60, kComment60}, {59, kCommentLow}, {0, kCommentLow},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scoreComment(c.score), gbk(c.comment)) << c.score;
}
