#include "support/SharedFixture.h"

#include "numerology/CharCache.h"
#include "numerology/CharLookup.h"

using namespace quelmo;
using quelmo::test::fixtureDb;

TEST(CharLookup, ReadsTheRowOfTheCharacter)
{
    struct Case {
        const char* ch; const char* traditional; int simplified; int traditionalStrokes;
        const char* pinyin; const char* element; bool usable;
    };
    const Case cases[] = {
        {"王", "王", 4, 4, "wàng", "土", true},
        {"于", "於", 3, 8, "", "土", true},
        {"华", "華", 6, 14, "huà", "水", true},
        // Rows that fail the usable rule keep their values for the pages.
        {"丨", "丨", 1, 1, "", "", false},   // no element
        {"〇", "〇", 0, 2, "líng", "土", false}, // no simplified stroke count
        // No row at all.
        {"乙", "", 0, 0, "", "", false},
        {"\"", "", 0, 0, "", "", false},
        {"王\" or 1=1 or \"", "", 0, 0, "", "", false},
    };
    for (const Case& c : cases) {
        CharRecord r = lookupChar(fixtureDb(), gbk(c.ch));
        SCOPED_TRACE(c.ch);
        EXPECT_EQ(r.character, gbk(c.ch));
        EXPECT_EQ(r.traditionalForm, gbk(c.traditional));
        EXPECT_EQ(r.simplifiedStrokes, c.simplified);
        EXPECT_EQ(r.traditionalStrokes, c.traditionalStrokes);
        EXPECT_EQ(r.pinyin, gbk(c.pinyin));
        EXPECT_EQ(r.element, gbk(c.element));
        EXPECT_EQ(r.usable, c.usable);
    }
    CharRecord wang = lookupChar(fixtureDb(), gbk("王"));
    EXPECT_EQ(wang.radical, gbk("王"));
    EXPECT_FALSE(wang.basicMeaning.empty());
    EXPECT_FALSE(wang.detailedMeaning.empty());
}

TEST(CharLookup, UnusableCharactersLookMissingToTheNumerology)
{
    for (const char* ch : {"丨", "〇", "乙"}) {
        CharRecord v = numerologyView(lookupChar(fixtureDb(), gbk(ch)));
        EXPECT_EQ(v.character, gbk(ch));
        EXPECT_EQ(v.simplifiedStrokes, 0);
        EXPECT_EQ(v.traditionalStrokes, 0);
        EXPECT_TRUE(v.element.empty());
        EXPECT_TRUE(v.pinyin.empty());
        EXPECT_TRUE(v.traditionalForm.empty());
    }
    CharRecord usable = lookupChar(fixtureDb(), gbk("华"));
    EXPECT_EQ(numerologyView(usable).traditionalStrokes, 14);
}

TEST(CharLookup, FamilyNameRuleForYu)
{
    CharRecord yu = lookupChar(fixtureDb(), gbk("于"));
    CharRecord wang = lookupChar(fixtureDb(), gbk("王"));
    CharRecord hua = lookupChar(fixtureDb(), gbk("华"));
    struct Case { const CharRecord& r; bool singleFamilyFromDb; int strokes; };
    const Case cases[] = {
        {yu, true, 3},    // one-character family name 于: simplified count
        {yu, false, 8},   // 于 anywhere else: traditional count
        {wang, true, 4},
        {hua, true, 14},
    };
    for (const Case& c : cases)
        EXPECT_EQ(numerologyStrokes(c.r, c.singleFamilyFromDb), c.strokes) << gbkToUtf8(c.r.character);
}

TEST(CharCache, FirstExactMatchWins)
{
    CharCache cache;
    cache.add(CachedChar{gbk("王"), 4, 4, gbk("土")});
    cache.add(CachedChar{gbk("欧阳"), 14, 32, gbk("土")});
    cache.add(CachedChar{gbk("王"), 9, 9, gbk("水")});   // shadowed by the first
    cache.add(CachedChar{gbk("〇"), 0, 2, gbk("土")});

    struct Case { std::string text; bool found; int traditional; const char* element; bool usable; };
    const Case cases[] = {
        {gbk("王"), true, 4, "土", true},
        {gbk("欧阳"), true, 32, "土", true},
        {gbk("欧"), false, 0, "", false},
        {gbk("王 "), false, 0, "", false},
        {"", false, 0, "", false},
        {gbk("〇"), true, 2, "土", false},
    };
    for (const Case& c : cases) {
        CharRecord r = findInCache(cache, c.text);
        SCOPED_TRACE(gbkToUtf8(c.text));
        EXPECT_EQ(r.character, c.found ? c.text : std::string());
        EXPECT_EQ(r.traditionalStrokes, c.traditional);
        EXPECT_EQ(r.element, gbk(c.element));
        EXPECT_EQ(r.usable, c.usable);
    }
    EXPECT_EQ(cache.size(), 4u);
    EXPECT_EQ(cache.entries()[2].traditionalStrokes, 9);
    cache.clear();
    EXPECT_EQ(cache.find(gbk("王")), nullptr);
}
