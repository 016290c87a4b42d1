#include "support/SharedFixture.h"

#include "numerology/CharCache.h"
#include "numerology/CharLookup.h"
#include "numerology/GradeTable.h"
#include "numerology/NameAnalysis.h"

#include <random>

using namespace quelmo;
using quelmo::test::fixtureDb;

namespace {

// Every usable character of the fixture, as the generation driver fills its
// cache (one record per character, the usable rule applied).
const char* const kFixtureChars[] = {"王", "李", "张", "于", "小", "明", "华", "涛", "琳", "浩",
                                     "欧", "阳", "堃", "丨", "淳", "龘", "〇"};

CharCache usableCache()
{
    CharCache cache;
    for (const char* ch : kFixtureChars) {
        CharRecord r = lookupChar(fixtureDb(), gbk(ch));
        if (r.usable)
            cache.add(r);
    }
    return cache;
}

const GradeTable& fixtureGrades()
{
    static const GradeTable table = GradeTable::read(fixtureDb());
    return table;
}

std::string gridsOf(const NameAnalysis& a)
{
    return a.gridsText;
}

// Fields both paths must agree on.
void expectSameScore(const NameAnalysis& a, const NameAnalysis& b)
{
    EXPECT_EQ(a.grids, b.grids);
    EXPECT_EQ(a.simplifiedTotal, b.simplifiedTotal);
    EXPECT_EQ(a.gridElements, b.gridElements);
    EXPECT_EQ(a.elementString, b.elementString);
    EXPECT_EQ(a.talents, b.talents);
    EXPECT_EQ(a.grades, b.grades);
    EXPECT_EQ(a.exactScoreHundredths, b.exactScoreHundredths);
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.gridsText, b.gridsText);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(a.chars[i].traditionalStrokes, b.chars[i].traditionalStrokes) << i;
        EXPECT_EQ(a.chars[i].simplifiedStrokes, b.chars[i].simplifiedStrokes) << i;
        EXPECT_EQ(a.chars[i].element, b.chars[i].element) << i;
    }
}

} // namespace

TEST(AnalyzeName, NamesOfTheFixture)
{
    struct Case {
        const char* family; const char* given; const char* grids; const char* talents;
        int hundredths; const char* elements; int simplifiedTotal;
    };
    const Case cases[] = {
        // 吉 吉 吉 吉 凶 凶: exactly 90.
        {"王", "小明", "5,7,11,15,9", "土金木", 9000, "土金火", 15},
        // 吉 吉 吉 凶 吉 中: 89.75.
        {"王", "明华", "5,12,22,26,15", "土木木", 8975, "土火水", 18},
        // 19 is 半吉, which counts 0.
        {"王", "浩明", "5,15,19,23,9", "土土水", 7600, "土水火", 22},
        // One and one: the outer grid is 2 and graded (凶 here).
        {"王", "华", "5,18,15,18,2", "土金土", 9600, "土水", 10},
        // The family name 于 counts its 3 simplified strokes.
        {"于", "小明", "4,6,11,14,9", "火土木", 8375, "土金火", 14},
        // 于 inside a compound family name keeps its 8 traditional strokes.
        {"淳于", "小明", "20,11,11,31,20", "水木木", 8950, "水土金火", 25},
        // 于 in a given name too.
        {"王", "于", "5,12,9,12,2", "土木水", 7300, "土土", 7},
        // Grids above the table have no row and count 0; nothing is reduced.
        {"龘", "龘龘", "49,96,96,144,49", "水土土", 1275, "火火火", 144},
        {"张龘", "涛琳", "59,66,31,90,24", "水土木", 7100, "火火水木", 77},
        // Unusable and missing characters count nothing.
        {"王", "丨", "5,4,1,4,2", "土火木", 6100, "土", 4},
        {"王", "〇", "5,4,1,4,2", "土火木", 6100, "土", 4},
        {"王", "乙", "5,4,1,4,2", "土火木", 6100, "土", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + c.given);
        auto a = analyzeName(fixtureDb(), gbk(c.family), gbk(c.given));
        ASSERT_TRUE(a);
        EXPECT_EQ(a->familyName, gbk(c.family));
        EXPECT_EQ(a->givenName, gbk(c.given));
        EXPECT_EQ(gridsOf(*a), c.grids);
        EXPECT_EQ(a->talents.text(), gbk(c.talents));
        EXPECT_EQ(a->exactScoreHundredths, c.hundredths);
        EXPECT_EQ(a->score, c.hundredths / 100);
        EXPECT_EQ(a->elementString, gbk(c.elements));
        EXPECT_EQ(a->simplifiedTotal, c.simplifiedTotal);
    }
}

TEST(AnalyzeName, RecordsOfThePositions)
{
    auto yu = analyzeName(fixtureDb(), gbk("于"), gbk("小明"));
    ASSERT_TRUE(yu);
    EXPECT_EQ(yu->chars[FamilyFirst].traditionalStrokes, 3);  // shown as its traditional count
    EXPECT_EQ(yu->chars[FamilyFirst].simplifiedStrokes, 3);
    EXPECT_EQ(yu->chars[FamilyFirst].traditionalForm, gbk("於"));
    EXPECT_FALSE(yu->hasChar(FamilySecond));
    EXPECT_EQ(yu->strokes.familyCount, 1);
    EXPECT_EQ(yu->strokes.givenCount, 2);

    auto chunyu = analyzeName(fixtureDb(), gbk("淳于"), gbk("小明"));
    ASSERT_TRUE(chunyu);
    EXPECT_EQ(chunyu->chars[FamilySecond].traditionalStrokes, 8);

    auto unusable = analyzeName(fixtureDb(), gbk("王"), gbk("小丨"));
    ASSERT_TRUE(unusable);
    const CharRecord& g2 = unusable->chars[GivenSecond];
    EXPECT_EQ(g2.character, gbk("丨"));
    EXPECT_TRUE(unusable->hasChar(GivenSecond));
    EXPECT_EQ(g2.traditionalStrokes, 0);
    EXPECT_EQ(g2.simplifiedStrokes, 0);
    EXPECT_EQ(g2.traditionalForm, "");
    EXPECT_EQ(g2.pinyin, "");
    // Only the first two characters of a part take part.
    auto longName = analyzeName(fixtureDb(), gbk("王"), gbk("小明华"));
    auto shortName = analyzeName(fixtureDb(), gbk("王"), gbk("小明"));
    ASSERT_TRUE(longName && shortName);
    EXPECT_EQ(longName->grids, shortName->grids);
}

TEST(AnalyzeName, EmptyPartsAreRejected)
{
    CharCache cache = usableCache();
    struct Case { std::string family, given; };
    const Case cases[] = {
        {"", gbk("小明")}, {gbk("王"), ""}, {" ", gbk("明")}, {gbk("王"), gbk("　")}, {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(analyzeName(fixtureDb(), c.family, c.given));
        EXPECT_FALSE(scoreFromCache(c.family, c.given, cache, fixtureGrades()));
        EXPECT_FALSE(scoreFromCache(c.family, c.given, cache, fixtureDb()));
        EXPECT_EQ(scoreHundredthsFromCache(c.family, c.given, cache, fixtureGrades()), -1);
    }
}

TEST(AnalyzeName, ADatabaseNotLoadedScoresZero)
{
    NameDatabase closed;
    auto a = analyzeName(closed, gbk("王"), gbk("小明"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->score, 0);
    EXPECT_EQ(a->exactScoreHundredths, 0);
    for (const std::string& g : a->grades)
        EXPECT_EQ(g, "");
    EXPECT_EQ(a->gridsText, "1,0,0,0,1");
}

TEST(ScoreFromCache, AgreesWithAnalyzeNameOnGeneratedNames)
{
    CharCache cache = usableCache();
    std::mt19937 rng(20130101);
    std::uniform_int_distribution<size_t> pick(0, std::size(kFixtureChars) - 1);
    std::uniform_int_distribution<int> coin(0, 1);
    NameAnalysis reused;
    int compared = 0;
    while (compared < 1000) {
        std::string family = gbk(kFixtureChars[pick(rng)]);
        // The family name 于 is scored differently on purpose (see below).
        if (family == gbk("于"))
            continue;
        std::string given = gbk(kFixtureChars[pick(rng)]);
        if (coin(rng))
            given += gbk(kFixtureChars[pick(rng)]);
        SCOPED_TRACE(gbkToUtf8(family + given));
        auto db = analyzeName(fixtureDb(), family, given);
        auto fast = scoreFromCache(family, given, cache, fixtureGrades());
        ASSERT_TRUE(db && fast);
        expectSameScore(*db, *fast);
        if (compared % 10 == 0) {
            auto slow = scoreFromCache(family, given, cache, fixtureDb());
            ASSERT_TRUE(slow);
            expectSameScore(*db, *slow);
        }
        ASSERT_TRUE(scoreFromCache(family, given, cache, fixtureGrades(), reused));
        expectSameScore(*db, reused);
        EXPECT_EQ(scoreHundredthsFromCache(family, given, cache, fixtureGrades()), db->exactScoreHundredths);
        ++compared;
    }
}

TEST(ScoreFromCache, DiffersWhereThePathsDiffer)
{
    // The family name 于: the cache keeps its traditional 8 strokes.
    {
        CharCache cache = usableCache();
        auto db = analyzeName(fixtureDb(), gbk("于"), gbk("小明"));
        auto fast = scoreFromCache(gbk("于"), gbk("小明"), cache, fixtureGrades());
        ASSERT_TRUE(db && fast);
        EXPECT_EQ(db->gridsText, "4,6,11,14,9");
        EXPECT_EQ(fast->gridsText, "9,11,11,19,9");
        EXPECT_EQ(fast->exactScoreHundredths, 7400);  // 凶 大吉 大吉 半吉 凶 吉
        EXPECT_NE(db->score, fast->score);
    }
    // A cache record that fails the usable rule still counts its strokes.
    {
        CharCache cache = usableCache();
        cache.add(CachedChar{gbk("〇"), 0, 2, gbk("土")});
        auto db = analyzeName(fixtureDb(), gbk("王"), gbk("〇"));
        auto fast = scoreFromCache(gbk("王"), gbk("〇"), cache, fixtureGrades());
        ASSERT_TRUE(db && fast);
        EXPECT_EQ(db->gridsText, "5,4,1,4,2");
        EXPECT_EQ(fast->gridsText, "5,6,3,6,2");
        EXPECT_EQ(fast->elementString, gbk("土土"));
    }
    // A compound family name held as one cache element: its characters are
    // not in the cache and count 0.
    {
        CharCache cache;
        cache.add(CachedChar{gbk("欧阳"), 14, 32, gbk("土")});
        cache.add(lookupChar(fixtureDb(), gbk("明")));
        auto db = analyzeName(fixtureDb(), gbk("欧阳"), gbk("明"));
        auto fast = scoreFromCache(gbk("欧阳"), gbk("明"), cache, fixtureGrades());
        ASSERT_TRUE(db && fast);
        EXPECT_EQ(db->gridsText, "32,25,9,40,16");
        EXPECT_EQ(fast->gridsText, "0,8,9,8,1");
        EXPECT_FALSE(fast->hasChar(FamilyFirst));
    }
}

// Generation scores every candidate into one record, which keeps the texts
// of the name before; whatever shape that name had, the record must come out
// as a new one would.
TEST(ScoreFromCache, AReusedRecordEqualsANewOne)
{
    CharCache cache; // simplified, then traditional strokes
    cache.add(CachedChar{gbk("王"), 4, 4, gbk("土")});
    cache.add(CachedChar{gbk("小"), 3, 3, gbk("金")});
    cache.add(CachedChar{gbk("明"), 8, 8, gbk("火")});
    cache.add(CachedChar{"a", 1, 1, ""});
    cache.add(CachedChar{gbk("九"), 2, 9, gbk("木")});
    cache.add(CachedChar{gbk("久"), 3, 98, gbk("木")});
    cache.add(CachedChar{gbk("巨"), 5, 60, gbk("火")});
    cache.add(CachedChar{gbk("负"), 1, -15, gbk("水")});      // corrupt strokes
    cache.add(CachedChar{gbk("长"), 5, 5, gbk("金木")});      // corrupt element text
    cache.add(CachedChar{gbk("欧阳"), 14, 32, gbk("土")});
    struct Case { const char* family; const char* given; const char* grids; };
    const Case cases[] = {
        {"王", "小明", "5,7,11,15,9"},
        {"欧阳", "明", "0,8,9,8,1"},              // its characters are not in the cache
        {"王", "a", "5,5,2,5,2"},
        {"王", "a王", "5,5,5,9,5"},
        {"九", "a", "10,10,2,10,2"},
        {"久", "a", "99,99,2,99,2"},
        {"久", "小", "99,101,4,101,2"},
        {"巨", "巨巨", "61,120,120,180,61"},
        {"负", "明", "-14,-7,9,-7,2"},
        {"王", "长明", "5,9,13,17,9"},
        {"王", "明　", "5,12,8,12,1"},             // a full-width space is a character
        {"王", "小明小明小明小明小", "5,7,11,15,9"}, // only the first two count
        {"　王", "小", "4,7,4,7,1"},
        {"王", "明", "5,12,9,12,2"},
    };
    auto check = [&](const Case& c, NameAnalysis& reused) {
        SCOPED_TRACE(gbkToUtf8(gbk(c.family) + "|" + gbk(c.given)));
        auto fresh = scoreFromCache(gbk(c.family), gbk(c.given), cache, fixtureGrades());
        ASSERT_TRUE(fresh);
        ASSERT_TRUE(scoreFromCache(gbk(c.family), gbk(c.given), cache, fixtureGrades(), reused));
        EXPECT_EQ(fresh->gridsText, c.grids);
        expectSameScore(*fresh, reused);
        EXPECT_EQ(reused.familyName, gbk(c.family));
        EXPECT_EQ(reused.givenName, gbk(c.given));
        EXPECT_EQ(reused.strokes.familyCount, fresh->strokes.familyCount);
        EXPECT_EQ(reused.strokes.givenCount, fresh->strokes.givenCount);
        for (int i = 0; i < 4; ++i) {
            const CharRecord& r = reused.chars[i];
            EXPECT_EQ(r.character, fresh->chars[i].character) << i;
            EXPECT_EQ(r.usable, fresh->chars[i].usable) << i;
            EXPECT_EQ(r.traditionalForm + r.pinyin + r.radical + r.basicMeaning + r.detailedMeaning, "") << i;
        }
    };
    // Forwards and backwards, so that each shape follows the others, starting
    // from a record that the database path filled with every text.
    auto full = analyzeName(fixtureDb(), gbk("淳于"), gbk("小明"));
    ASSERT_TRUE(full);
    NameAnalysis reused = *full;
    for (const Case& c : cases)
        check(c, reused);
    for (size_t i = std::size(cases); i-- > 0;)
        check(cases[i], reused);
}

TEST(HeavenGridGrade, FromTheCache)
{
    CharCache cache = usableCache();
    struct Case { const char* family; const char* grade; };
    const Case cases[] = {
        {"王", "大吉"},   // 4 + 1 = 5
        {"李", "吉"},     // 8
        {"欧阳", "吉"},   // 15 + 17 = 32
        {"于", "凶"},     // 8 + 1 = 9: no simplified-stroke rule on the cache path
        {"乙", "大吉"},   // not in the cache: 0 + 1 = 1
        {"欧阳明", "吉"}, // only the first two characters
    };
    for (const Case& c : cases) {
        auto viaTable = heavenGridGrade(gbk(c.family), cache, fixtureGrades());
        auto viaDb = heavenGridGrade(gbk(c.family), cache, fixtureDb());
        ASSERT_TRUE(viaTable && viaDb) << c.family;
        EXPECT_EQ(*viaTable, gbk(c.grade)) << c.family;
        EXPECT_EQ(*viaDb, gbk(c.grade)) << c.family;
    }
    EXPECT_FALSE(heavenGridGrade("", cache, fixtureGrades()));
    EXPECT_FALSE(heavenGridGrade(" ", cache, fixtureDb()));
}
