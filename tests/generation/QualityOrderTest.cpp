// The name-quality order: the facts that lift or lower a given name, the
// variety rule, and the ranked runs of the modes with 只用常用好字.

#include "GenerationTestSupport.h"

#include "db/Schema.h"
#include "generation/CharList.h"
#include "generation/GoodChars.h"
#include "generation/NameLikeness.h"
#include "generation/NameQuality.h"
#include "generation/VarietyOrder.h"
#include "numerology/CharCache.h"
#include "numerology/CharFacts.h"
#include "numerology/GradeTable.h"
#include "numerology/NameAnalysis.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <thread>

namespace quelmo::test {
namespace {

TEST(NameQuality, SyllablesOfTheReadings)
{
    struct Case {
        const char* pinyin;
        const char* initial;
        const char* final;
        int tone;
    };
    const Case cases[] = {
        {"zhāng", "zh", "ang", 1}, {"zhuāng", "zh", "uang", 1}, {"yáng", "y", "ang", 2},
        {"yǐng", "y", "ing", 3},   {"lǚ", "l", "v", 3},         {"yú", "y", "v", 2},
        {"jū", "j", "v", 1},       {"nǚ", "n", "v", 3},         {"ān", "", "an", 1},
        {"ér", "", "er", 2},       {"", "", "", 0},
    };
    for (const Case& c : cases) {
        const SpokenSyllable s = parseSyllable(gbk(c.pinyin));
        EXPECT_EQ(s.initial, c.initial) << c.pinyin;
        EXPECT_EQ(s.final, c.final) << c.pinyin;
        EXPECT_EQ(s.tone, c.tone) << c.pinyin;
    }
}

// Likeness 2 in every place and no lean for every character, unless a case
// says otherwise; the readings are the characters' own.
NameLikeness smallData()
{
    NameLikeness d;
    const std::pair<const char*, const char*> chars[] = {
        {"张", "zhāng"}, {"欧", "ōu"},  {"阳", "yáng"}, {"卓", "zhuó"}, {"国", "guó"},  {"明", "míng"},
        {"亮", "liàng"}, {"晓", "xiǎo"}, {"雨", "yǔ"},  {"玉", "yù"},   {"硕", "shuò"}, {"栋", "dòng"},
        {"安", "ān"},    {"宁", "níng"}, {"景", "jǐng"}, {"影", "yǐng"}, {"博", "bó"},   {"涛", "tāo"},
        {"涵", "hán"},   {"昙", "tán"},   {"代", "dài"},  {"数", "shù"},
    };
    for (const auto& [c, pinyin] : chars) {
        d.addChar(gbk(c), CharLikeness{2, 2, 2, 0});
        d.addReading(gbk(c), gbk(pinyin));
    }
    d.addChar(gbk("涵"), CharLikeness{2, 2, 2, -2}); // a girl's character
    d.addChar(gbk("昙"), CharLikeness{0, 0, 0, 0});  // no name uses it
    d.addPlainWord(gbk("代数"));
    return d;
}

// Each case: two given names after one family name that differ in one fact;
// the worse one has it and ranks lower.
TEST(NameQuality, EachFactLowersTheName)
{
    const NameLikeness data = smallData();
    using Fact = bool (*)(const QualityFacts&);
    struct Case {
        const char* family;
        const char* better;
        const char* worse;
        Fact lowered;
        const char* what;
    };
    const Case cases[] = {
        {"张", "国宁", "卓宁", [](const QualityFacts& f) { return f.alliterates; }, "张卓: the same initial"},
        {"欧阳", "景亮", "影亮", [](const QualityFacts& f) { return f.alliterates; }, "阳影: the same initial"},
        {"张", "国亮", "国明", [](const QualityFacts& f) { return f.oneToneClass; }, "平平平"},
        {"张", "晓玉", "晓雨", [](const QualityFacts& f) { return f.thirdTones; }, "晓雨: two third tones"},
        {"张", "国亮", "国硕", [](const QualityFacts& f) { return f.sameFinal; }, "国硕: uo twice"},
        {"欧阳", "晓明", "晓阳", [](const QualityFacts& f) { return f.repeatsFamily; }, "阳 again"},
        {"张", "国宁", "宁宁", [](const QualityFacts& f) { return f.doubled; }, "one character twice"},
        {"张", "代栋", "代数", [](const QualityFacts& f) { return f.plainWord; }, "an everyday word"},
        {"张", "国宁", "国涵", [](const QualityFacts& f) { return f.sexFit < 0; }, "a girl's character for a boy"},
        {"张", "国宁", "昙宁", [](const QualityFacts& f) { return f.likeness < 18; }, "昙 is no first character"},
        {"张", "博涛", "涛博", [](const QualityFacts& f) { return !f.classic; }, "博涛 is a classic name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string family = gbk(c.family);
        std::vector<std::string> readings;
        for (const std::string& ch : splitChars(family))
            readings.push_back(data.reading(ch));
        const NameQuality q(data, Sex::Male, family, readings);
        const QualityFacts better = q.facts(gbk(c.better));
        const QualityFacts worse = q.facts(gbk(c.worse));
        EXPECT_FALSE(c.lowered(better));
        EXPECT_TRUE(c.lowered(worse));
        EXPECT_GT(qualityPoints(better), qualityPoints(worse));
    }
}

// The check of the companion warnings lowers the names it warns about, and
// only those.
TEST(NameQuality, ASoundWarningLowersTheName)
{
    const NameLikeness data = smallData();
    const std::string family = gbk("张");
    const NameQuality plain(data, Sex::Male, family, {data.reading(family)});
    const NameQuality checked(data, Sex::Male, family, {data.reading(family)},
                              [](const std::string&, const std::string& given) { return given == gbk("国宁"); });
    EXPECT_LT(checked.points(gbk("国宁")), plain.points(gbk("国宁")));
    EXPECT_EQ(checked.points(gbk("国亮")), plain.points(gbk("国亮")));
}

TEST(VarietyOrder, InterleavesWithinAScoreAndDropsNothing)
{
    using Rows = std::vector<VarietyRow>;
    auto row = [](int score, std::int32_t a, std::int32_t b) { return VarietyRow{score, {a, b}}; };
    struct Case {
        const char* what;
        Rows rows;
        std::vector<size_t> expected; // the first positions of the new order
    };
    Rows shared;   // four names with character 1, then four without
    for (int i = 0; i < 4; ++i)
        shared.push_back(row(100, 1, 10 + i));
    for (int i = 0; i < 4; ++i)
        shared.push_back(row(100, 20 + i, 30 + i));
    Rows higher;   // three names of a higher score share 1: the score wins
    for (int i = 0; i < 3; ++i)
        higher.push_back(row(100, 1, 10 + i));
    higher.push_back(row(98, 20, 21));
    const Case cases[] = {
        {"the third name with 1 waits", shared, {0, 1, 4, 5, 6, 7, 2, 3}},
        {"a doubled character counts twice", {row(90, 1, 1), row(90, 1, 2), row(90, 3, 4)}, {0, 2, 1}},
        {"no move across scores", higher, {0, 1, 2, 3}},
        {"a fixed character is not counted", {row(90, -1, 1), row(90, -1, 2), row(90, -1, 3)}, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<size_t> order = varietyOrder(c.rows);
        std::vector<size_t> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        std::vector<size_t> all(c.rows.size());
        std::iota(all.begin(), all.end(), size_t{0});
        EXPECT_EQ(sorted, all); // every row once
        EXPECT_EQ(std::vector<size_t>(order.begin(), order.begin() + c.expected.size()), c.expected);
    }
}

// Beyond the 30th row a character may come five times.
TEST(VarietyOrder, FiveTimesInTheFirstHundred)
{
    std::vector<VarietyRow> rows;
    for (int i = 0; i < 20; ++i)
        rows.push_back({100, {7, 3000 + i}});
    for (int i = 0; i < 120; ++i)
        rows.push_back({100, {4000 + i, 5000 + i}});
    const std::vector<size_t> order = varietyOrder(rows);
    std::map<std::int32_t, int> seen;
    for (size_t pos = 0; pos < 100; ++pos) {
        for (std::int32_t c : rows[order[pos]].chars)
            ++seen[c];
        if (pos == 29) {
            EXPECT_EQ(seen[7], 2);
        }
    }
    EXPECT_EQ(seen[7], 5);
}

// ---- ranked runs on the big pools --------------------------------------

// Facts for every pool character (all fit, neutral) so that the good
// characters are the whole pools, and made-up likeness from the code point:
// every level and lean occurs. Pet names: the doublings of the first pool
// characters, with their commonness; the fourth one's doubling is avoided.
std::string likenessSql()
{
    std::ostringstream sql;
    for (const TableDef& t : nameLikenessTables())
        sql << gbkToUtf8(createTableSql(t)) << ";\n";
    int id = 7000;
    forEachPoolChar([&](const std::string& c, int code) {
        const std::string u = gbkToUtf8(c);
        sql << "INSERT INTO ND_取名用字 SELECT " << id << ", '" << u << "', 1, 0, '宜', '', '中', 1 WHERE NOT EXISTS "
            << "(SELECT 1 FROM ND_取名用字 WHERE 汉字='" << u << "');\n";
        sql << "INSERT INTO ND_名字常见度 VALUES (" << id++ << ", '" << u << "', " << code % 4 << ", " << (code >> 2) % 4
            << ", " << (code >> 4) % 4 << ", " << code % 5 - 2 << ");\n";
    });
    const std::vector<std::string>& pool = highScorePool(Sex::Male);
    for (int i = 0; i < 3; ++i)
        sql << "INSERT INTO ND_常用小名 VALUES (" << i + 1 << ", '" << gbkToUtf8(pool[size_t(i)] + pool[size_t(i)])
            << "', " << 3 - i << ", 0);\n";
    sql << "INSERT INTO ND_叠字忌用 VALUES (1, '" << gbkToUtf8(pool[3]) << "', '" << gbkToUtf8(pool[3] + pool[3])
        << "', '');\n";
    return sql.str();
}

NameDatabase& rankedDb()
{
    static FixtureDatabase fixture(bigPoolSql() + likenessSql());
    EXPECT_TRUE(fixture.loaded());
    return fixture.db();
}

std::vector<NameCandidate> finished(NameDatabase& db, const GenerationRequest& req)
{
    RecordingOutput out;
    runToEnd(db, req, out);
    EXPECT_TRUE(out.listFinished());
    return out.finished();
}

std::vector<std::string> names(const std::vector<NameCandidate>& rows)
{
    std::vector<std::string> out;
    for (const NameCandidate& r : rows)
        out.push_back(r.cells[NameCandidate::FullName]);
    return out;
}

// The high-score list is the best 10,000 of every pair of the pool: no pair
// left out scores higher than a listed one.
TEST(RankedRuns, HighScoreTakesTheBestOfTheWholePool)
{
    GenerationRequest req = request(GenerationMode::HighScore, "李", Sex::Female, 2, 3);
    req.goodCharsOnly = true;
    const std::vector<NameCandidate> rows = finished(rankedDb(), req);
    expectSortedAndNumbered(rows);
    ASSERT_FALSE(rows.empty());

    // Every pair scored on its own.
    const std::optional<CharFacts> facts = CharFacts::read(rankedDb());
    ASSERT_TRUE(facts);
    std::vector<std::string> pool;
    for (const std::string& c : highScorePool(Sex::Female))
        if (judgeChar(*facts, c, Sex::Female) == CharVerdict::Fit)
            pool.push_back(c);
    CharCache cache;
    for (const std::string& c : pool)
        fillCacheEntry(rankedDb(), cache, c);
    fillCacheEntry(rankedDb(), cache, req.familyName);
    const GradeTable grades = GradeTable::read(rankedDb());
    std::map<int, size_t> perScore;
    for (const std::string& a : pool)
        for (const std::string& b : pool)
            if (a != req.familyName && b != req.familyName)
                if (const int h = scoreHundredthsFromCache(req.familyName, a + b, cache, grades); h >= 9000)
                    ++perScore[h / 100];
    size_t qualifying = 0;
    for (const auto& [score, n] : perScore)
        qualifying += n;
    ASSERT_GT(qualifying, 10000u);
    EXPECT_EQ(rows.size(), 10000u);
    const int lowest = rows.back().score;
    size_t above = 0;
    for (const auto& [score, n] : perScore)
        if (score > lowest)
            above += n;
    EXPECT_EQ(size_t(std::count_if(rows.begin(), rows.end(), [&](const NameCandidate& r) { return r.score > lowest; })),
              above);
}

// The seed orders names of equal standing: the same seed the same list,
// another seed other names first.
TEST(RankedRuns, TheSeedVariesEqualStanding)
{
    GenerationRequest req = request(GenerationMode::SuperAuspicious, "王", Sex::Male, 2, 1);
    req.goodCharsOnly = true;
    const std::vector<std::string> first = names(finished(rankedDb(), req));
    EXPECT_EQ(names(finished(rankedDb(), req)), first);
    req.seed = 2;
    const std::vector<std::string> other = names(finished(rankedDb(), req));
    ASSERT_GE(first.size(), 30u);
    ASSERT_EQ(other.size(), first.size());
    EXPECT_NE(std::vector<std::string>(other.begin(), other.begin() + 30),
              std::vector<std::string>(first.begin(), first.begin() + 30));
}

// Pet names: within each score the listed pet names first, by how common
// they are; the avoided doubling is not offered. Unticked, the plain list.
TEST(RankedRuns, PetNamesByUseWithinTheirScore)
{
    const std::vector<std::string>& pool = highScorePool(Sex::Male);
    GenerationRequest req = request(GenerationMode::PetName, "欧阳", Sex::Male);
    req.petPattern = PetPattern::AA;
    req.goodCharsOnly = true;
    const std::vector<NameCandidate> rows = finished(rankedDb(), req);
    expectSortedAndNumbered(rows);
    std::map<std::string, int> use = {{pool[0] + pool[0], 3}, {pool[1] + pool[1], 2}, {pool[2] + pool[2], 1}};
    for (size_t i = 1; i < rows.size(); ++i) {
        if (rows[i].score != rows[i - 1].score)
            continue;
        EXPECT_LE(use[givenOf(rows[i], req.familyName)], use[givenOf(rows[i - 1], req.familyName)]) << i;
    }
    const std::string avoided = pool[3] + pool[3];
    auto has = [&](const std::vector<NameCandidate>& list, const std::string& given) {
        return std::any_of(list.begin(), list.end(), [&](const NameCandidate& r) { return givenOf(r, req.familyName) == given; });
    };
    EXPECT_FALSE(has(rows, avoided));
    for (const auto& [pet, n] : use)
        EXPECT_TRUE(has(rows, pet));
    req.goodCharsOnly = false;
    EXPECT_TRUE(has(finished(rankedDb(), req), avoided));
}

// The combination mode keeps its rows and scores: only names of equal score
// change places.
TEST(RankedRuns, CombinationOnlyReordersEqualScores)
{
    GenerationRequest req = request(GenerationMode::Combination, "李");
    req.combinationText = defaultCombinationText();
    const std::vector<NameCandidate> plain = finished(rankedDb(), req);
    req.goodCharsOnly = true;
    const std::vector<NameCandidate> ranked = finished(rankedDb(), req);
    ASSERT_EQ(ranked.size(), plain.size());
    std::multiset<std::string> a, b;
    for (size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(ranked[i].score, plain[i].score) << i;
        a.insert(plain[i].cells[NameCandidate::FullName]);
        b.insert(ranked[i].cells[NameCandidate::FullName]);
    }
    EXPECT_EQ(a, b);
    EXPECT_NE(names(ranked), names(plain));
}

// A ranked run halts while paused, in its ranking as in its rows, and a
// stop ends it with nothing more written.
TEST(RankedRuns, PauseAndStopHold)
{
    using namespace std::chrono_literals;
    GenerationRequest req = request(GenerationMode::SuperAuspicious, "谭", Sex::Male, 2, 5);
    req.filters = ElementFilters{};
    req.filters.second = ElementRule::all();
    req.filters.third = ElementRule::all();
    req.goodCharsOnly = true;
    RecordingOutput out;
    GenerationRun run(rankedDb(), out);
    ASSERT_TRUE(run.start(req));
    run.pause();
    size_t calls = out.calls();
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(out.calls(), calls);
    run.resume();
    ASSERT_TRUE(out.waitForRows(50));
    run.pause();
    calls = out.calls();
    EXPECT_EQ(run.writtenRows().size(), out.rows().size());
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(out.calls(), calls);
    run.stopNow();
    EXPECT_FALSE(run.running());
    EXPECT_EQ(out.calls(), calls);
    EXPECT_FALSE(out.listFinished());
    EXPECT_FALSE(out.ended());
}

} // namespace
} // namespace quelmo::test
