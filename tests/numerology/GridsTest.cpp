#include "numerology/Element.h"
#include "numerology/FiveGrids.h"
#include "text/Gbk.h"

#include <climits>
#include <gtest/gtest.h>

using namespace quelmo;

TEST(Grids, FollowTheLayoutOfTheName)
{
    struct Case { int fc, gc, s1, s2, g1, g2; FiveGrids expected; };
    const Case cases[] = {
        {1, 1, 10, 0, 5, 0, {11, 15, 6, 15, 2}},
        {1, 2, 10, 0, 5, 7, {11, 15, 12, 22, 8}},   // outer g2 + 1
        {2, 2, 8, 6, 5, 7, {14, 11, 12, 26, 15}},   // outer s1 + g2
        {2, 1, 8, 6, 5, 0, {14, 11, 6, 19, 9}},     // outer s1 + 1
        {1, 1, 0, 0, 0, 0, {1, 0, 1, 0, 2}},        // nothing usable
        {2, 2, 48, 48, 48, 48, {96, 96, 96, 192, 96}}, // never reduced
    };
    for (const Case& c : cases) {
        NameStrokes s;
        s.familyCount = c.fc;
        s.givenCount = c.gc;
        s.s1 = c.s1; s.s2 = c.s2; s.g1 = c.g1; s.g2 = c.g2;
        FiveGrids g = computeGrids(s);
        EXPECT_EQ(g, c.expected) << c.fc << c.gc << ' ' << c.s1 << ' ' << c.s2 << ' ' << c.g1 << ' ' << c.g2;
    }
}

TEST(Grids, SimplifiedTotalSumsTheFourPositions)
{
    NameStrokes s;
    s.simplifiedS1 = 3; s.simplifiedS2 = 0; s.simplifiedG1 = 8; s.simplifiedG2 = 6;
    s.s1 = 100;
    EXPECT_EQ(simplifiedTotalOf(s), 17);
}

TEST(Grids, CorruptStrokeCountsDoNotOverflow)
{
    NameStrokes s;
    s.familyCount = 2;
    s.givenCount = 2;
    s.s1 = s.s2 = s.g1 = s.g2 = INT_MAX;
    FiveGrids g = computeGrids(s);
    EXPECT_EQ(g.total, INT_MAX);
    EXPECT_EQ(g.heaven, INT_MAX);
}

TEST(Elements, ByLastDigit)
{
    struct Case { int number; const char* element; };
    const Case cases[] = {
        {1, "木"}, {2, "木"}, {3, "火"}, {4, "火"}, {5, "土"}, {6, "土"}, {7, "金"}, {8, "金"},
        {9, "水"}, {0, "水"}, {10, "水"}, {20, "水"}, {30, "水"}, {81, "木"}, {96, "土"}, {-3, "火"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(elementText(elementOfNumber(c.number)), gbk(c.element)) << c.number;
}

TEST(Elements, ThreeTalentsAreHeavenPersonEarth)
{
    struct Case { FiveGrids grids; const char* talents; };
    const Case cases[] = {
        {{11, 15, 12, 22, 8}, "木土木"},
        {{10, 20, 30, 0, 0}, "水水水"},
        {{5, 7, 11, 15, 9}, "土金木"},
    };
    for (const Case& c : cases) {
        ThreeTalents t = threeTalentsOf(c.grids);
        EXPECT_EQ(t.text(), gbk(c.talents)) << c.talents;
    }
    // The index used by in-memory tables is a bijection onto 0..124.
    std::vector<bool> seen(125, false);
    for (int h = 0; h < 5; ++h)
        for (int p = 0; p < 5; ++p)
            for (int e = 0; e < 5; ++e) {
                int i = ThreeTalents{Element(h), Element(p), Element(e)}.index();
                ASSERT_TRUE(i >= 0 && i < 125);
                EXPECT_FALSE(seen[i]);
                seen[i] = true;
            }
}
