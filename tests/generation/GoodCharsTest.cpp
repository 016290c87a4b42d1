// 只用常用好字: which characters the filter keeps, and the runs of the modes
// that use it, with the filter on, off, and on a file without facts.

#include "GenerationTestSupport.h"

#include "generation/GoodChars.h"
#include "generation/BuiltinLists.h"
#include "numerology/CharFacts.h"

#include <set>
#include <tuple>

namespace quelmo::test {
namespace {

// Facts for every pool character of bigPoolSql, made up from the code point
// so that each rule removes a share: every 7th outside the table, every
// 11th 不宜取名, every 13th never reviewed, one in five leaning female and
// one in five male.
std::string factsForPoolsSql()
{
    std::ostringstream sql;
    int id = 5000;
    forEachPoolChar([&](const std::string& c, int code) {
        const char* lean = code % 5 == 0 ? "女" : code % 5 == 1 ? "男" : "中";
        const bool reviewed = code % 13 != 0;
        const char* fit = !reviewed ? "" : code % 11 == 0 ? "不宜" : "宜";
        const std::string u = gbkToUtf8(c);
        sql << "INSERT INTO ND_取名用字 SELECT " << id++ << ", '" << u << "', " << (code % 7 == 0 ? 0 : 2)
            << ", 0, '" << fit << "', '', '" << lean << "', " << (reviewed ? 1 : 0)
            << " WHERE NOT EXISTS (SELECT 1 FROM ND_取名用字 WHERE 汉字='" << u << "');\n";
    });
    return sql.str();
}

NameDatabase& factsPoolDb()
{
    static FixtureDatabase fixture(bigPoolSql() + factsForPoolsSql());
    EXPECT_TRUE(fixture.loaded());
    return fixture.db();
}

// The big pools on a file built before the facts table existed.
NameDatabase& noFactsPoolDb()
{
    static TempDir dir("goodchars");
    static NameDatabase db;
    static const bool loaded = [] {
        FixtureOptions options;
        options.extraSql = bigPoolSql();
        options.omitTable = "ND_取名用字";
        return db.load(makeFixtureDb(dir.path(), options), {});
    }();
    EXPECT_TRUE(loaded);
    return db;
}

struct VerdictCase {
    const char* c;
    Sex sex;
    CharVerdict verdict;
};

const VerdictCase verdictCases[] = {
        {"奴", Sex::Male, CharVerdict::Unfit},        {"役", Sex::Female, CharVerdict::Unfit},
        {"鬼", Sex::Male, CharVerdict::Unfit},        {"龘", Sex::Male, CharVerdict::OutsideTable},
        {"丨", Sex::Female, CharVerdict::OutsideTable}, // no facts row at all
        {"明", Sex::Male, CharVerdict::Fit},          {"明", Sex::Female, CharVerdict::Fit},
        {"涵", Sex::Female, CharVerdict::Fit},        {"涵", Sex::Male, CharVerdict::OtherSex},
        {"轩", Sex::Male, CharVerdict::Fit},          {"轩", Sex::Female, CharVerdict::OtherSex},
        {"晖", Sex::Male, CharVerdict::Fit},          {"晖", Sex::Female, CharVerdict::Fit},
        {"燊", Sex::Male, CharVerdict::Fit},          // level 3, the table's name characters
        {"堃", Sex::Male, CharVerdict::Unreviewed},   // level 3, never judged for names
        {"涵", Sex::Unset, CharVerdict::Fit},         // no sex: no lean is the other one
};

TEST(GoodChars, EachRuleOnTheFixtureFacts)
{
    std::optional<CharFacts> facts = CharFacts::read(fixtureDb());
    ASSERT_TRUE(facts);
    for (const VerdictCase& c : verdictCases)
        EXPECT_EQ(judgeChar(*facts, gbk(c.c), c.sex), c.verdict) << c.c << " sex " << int(c.sex);
}

// A run reads the facts of its pool only; they must judge each of those
// characters as the whole table does, a character without a row included.
TEST(GoodChars, FactsOfSomeCharactersJudgeAlike)
{
    std::vector<std::string> chars;
    for (const VerdictCase& c : verdictCases)
        chars.push_back(gbk(c.c)); // some twice: read once
    std::optional<CharFacts> facts = CharFacts::read(fixtureDb(), chars);
    ASSERT_TRUE(facts);
    for (const VerdictCase& c : verdictCases) {
        EXPECT_TRUE(facts->knows(gbk(c.c))) << c.c;
        EXPECT_EQ(judgeChar(*facts, gbk(c.c), c.sex), c.verdict) << c.c << " sex " << int(c.sex);
    }
    EXPECT_EQ(facts->find(gbk("丨")), nullptr);
    EXPECT_FALSE(facts->knows(gbk("王"))) << "not asked for";
    ASSERT_TRUE(facts->find(gbk("奴")));
    EXPECT_FALSE(facts->find(gbk("奴"))->meaning.empty());

    EXPECT_FALSE(CharFacts::read(noFactsPoolDb(), chars));
    std::optional<CharFacts> none = CharFacts::read(fixtureDb(), {});
    ASSERT_TRUE(none);
    EXPECT_EQ(none->size(), 0u);
    EXPECT_FALSE(none->knows(gbk("明")));
}

// Characters are read in groups: text that is not GBK (which no row can
// hold) must not take the facts of the rest of its group with it.
TEST(GoodChars, FactsOfSomeCharactersPastTextThatIsNotGbk)
{
    std::vector<std::string> chars;
    forEachPoolChar([&](const std::string& c, int) { chars.push_back(c); });
    ASSERT_GT(chars.size(), 200u);
    chars.insert(chars.begin() + 70, std::string("\xff\xff"));
    const std::optional<CharFacts> whole = CharFacts::read(factsPoolDb());
    const std::optional<CharFacts> some = CharFacts::read(factsPoolDb(), chars);
    ASSERT_TRUE(whole);
    ASSERT_TRUE(some);
    size_t held = 0;
    for (const std::string& c : chars) {
        ASSERT_TRUE(some->knows(c));
        const CharFact* a = whole->find(c);
        const CharFact* b = some->find(c);
        ASSERT_EQ(a == nullptr, b == nullptr) << gbkToUtf8(c);
        if (!a)
            continue;
        ++held;
        EXPECT_EQ(std::tie(a->level, a->fit, a->meaning, a->sex, a->reviewed),
                  std::tie(b->level, b->fit, b->meaning, b->sex, b->reviewed))
            << gbkToUtf8(c);
    }
    EXPECT_EQ(held, chars.size() - 1);
}

// A file may hold a character twice; the last row is its facts, in a read
// of the whole table and of some characters alike.
TEST(GoodChars, TheLastRowOfACharacterCounts)
{
    static FixtureDatabase fixture("INSERT INTO ND_取名用字 VALUES (9001, '明', 1, 0, '不宜', '重复的行', '中', 1);\n");
    ASSERT_TRUE(fixture.loaded());
    for (const std::optional<CharFacts>& facts :
         {CharFacts::read(fixture.db()), CharFacts::read(fixture.db(), {gbk("明"), gbk("涵")})}) {
        ASSERT_TRUE(facts);
        EXPECT_EQ(judgeChar(*facts, gbk("明"), Sex::Male), CharVerdict::Unfit);
        EXPECT_EQ(judgeChar(*facts, gbk("涵"), Sex::Male), CharVerdict::OtherSex);
    }
}

TEST(GoodChars, MergedFactsKnowBoth)
{
    std::optional<CharFacts> a = CharFacts::read(fixtureDb(), {gbk("明"), gbk("丨")});
    const std::optional<CharFacts> b = CharFacts::read(fixtureDb(), {gbk("涵")});
    ASSERT_TRUE(a && b);
    a->merge(*b);
    for (const char* c : {"明", "丨", "涵"})
        EXPECT_TRUE(a->knows(gbk(c))) << c;
    EXPECT_FALSE(a->knows(gbk("轩")));
    EXPECT_EQ(judgeChar(*a, gbk("涵"), Sex::Male), CharVerdict::OtherSex);
    EXPECT_EQ(judgeChar(*a, gbk("丨"), Sex::Male), CharVerdict::OutsideTable);
    a->merge(*CharFacts::read(fixtureDb()));
    EXPECT_TRUE(a->knows(gbk("轩")));
    EXPECT_EQ(judgeChar(*a, gbk("轩"), Sex::Female), CharVerdict::OtherSex);
}

TEST(GoodChars, NoFactsWithoutTheTable)
{
    EXPECT_FALSE(CharFacts::read(noFactsPoolDb()));
    EXPECT_FALSE(lookupCharFact(noFactsPoolDb(), gbk("明")));
    ASSERT_TRUE(lookupCharFact(fixtureDb(), gbk("奴")));
    EXPECT_FALSE(lookupCharFact(fixtureDb(), gbk("奴"))->fit);
}

std::vector<std::string> names(const std::vector<NameCandidate>& rows)
{
    std::vector<std::string> out;
    for (const NameCandidate& r : rows)
        out.push_back(r.cells[NameCandidate::FullName]);
    return out;
}

std::vector<NameCandidate> finishedRows(NameDatabase& db, const GenerationRequest& req)
{
    RecordingOutput out;
    runToEnd(db, req, out);
    EXPECT_TRUE(out.listFinished());
    return out.finished();
}

struct ModeCase {
    GenerationMode mode;
    const char* family;
    Sex sex;
};

const ModeCase modeCases[] = {
    {GenerationMode::HighScore, "王", Sex::Male},
    {GenerationMode::HighScore, "张", Sex::Female},
    {GenerationMode::SuperAuspicious, "王", Sex::Female},
    {GenerationMode::SuperAuspicious, "张", Sex::Male},
    {GenerationMode::PetName, "王", Sex::Male},
};

TEST(GoodChars, OnEveryGivenCharacterFitsTheSex)
{
    std::optional<CharFacts> facts = CharFacts::read(factsPoolDb());
    ASSERT_TRUE(facts);
    for (const ModeCase& m : modeCases) {
        SCOPED_TRACE(std::string(m.family) + " mode " + std::to_string(int(m.mode)));
        GenerationRequest req = request(m.mode, m.family, m.sex, 2, 11);
        req.goodCharsOnly = true;
        const std::vector<NameCandidate> rows = finishedRows(factsPoolDb(), req);
        ASSERT_FALSE(rows.empty());
        expectSortedAndNumbered(rows);
        for (const NameCandidate& r : rows)
            for (const std::string& c : splitChars(givenOf(r, req.familyName)))
                ASSERT_EQ(judgeChar(*facts, c, m.sex), CharVerdict::Fit) << gbkToUtf8(r.cells[1]);
    }
}

// The finished list or the classic text of the last run.
class ListOutput : public NullGenerationOutput {
public:
    void nameListFinished(const std::vector<NameCandidate>& rows) override { listed = {names(rows), {}}; }
    void classicTextWritten(const std::string& text) override { listed = {{}, text}; }
    std::pair<std::vector<std::string>, std::string> listed;
};

// One GenerationRun serves many runs: those after the window has read the
// whole table, and those that read their pools' facts and keep them for
// the next run, list exactly what a run of a new GenerationRun lists.
TEST(GoodChars, RepeatedRunsListWhatAFirstRunLists)
{
    std::vector<GenerationRequest> requests;
    for (const ModeCase& m : modeCases)
        requests.push_back(request(m.mode, m.family, m.sex, 2, 3));
    requests.push_back(request(GenerationMode::Classic, "欧阳", Sex::Female, 1, 3));
    for (GenerationRequest& req : requests)
        req.goodCharsOnly = true;
    std::vector<std::pair<std::vector<std::string>, std::string>> first;
    for (const GenerationRequest& req : requests) {
        ListOutput out;
        GenerationRun run(factsPoolDb(), out);
        ASSERT_TRUE(run.runHere(req));
        first.push_back(out.listed);
        ASSERT_FALSE(first.back().first.empty() && first.back().second.empty());
    }
    for (bool wholeTableFirst : {false, true}) {
        SCOPED_TRACE(wholeTableFirst ? "after the whole table" : "pool facts kept");
        ListOutput out;
        GenerationRun run(factsPoolDb(), out);
        if (wholeTableFirst) {
            ASSERT_TRUE(run.charFacts());
        }
        for (int round = 0; round < 2; ++round) {
            for (size_t i = 0; i < requests.size(); ++i) {
                SCOPED_TRACE(i);
                out.listed = {};
                ASSERT_TRUE(run.runHere(requests[i]));
                EXPECT_EQ(out.listed, first[i]);
            }
        }
    }
}

// Off, or on with a file that has no facts: the lists of the plain pools,
// row for row.
TEST(GoodChars, OffOrWithoutFactsTheListsOfThePlainPools)
{
    for (const ModeCase& m : modeCases) {
        SCOPED_TRACE(std::string(m.family) + " mode " + std::to_string(int(m.mode)));
        GenerationRequest off = request(m.mode, m.family, m.sex, 2, 5);
        GenerationRequest on = off;
        on.goodCharsOnly = true;
        const std::vector<std::string> plain = names(finishedRows(noFactsPoolDb(), off));
        ASSERT_FALSE(plain.empty());
        EXPECT_EQ(names(finishedRows(factsPoolDb(), off)), plain);
        EXPECT_EQ(names(finishedRows(noFactsPoolDb(), on)), plain);
        EXPECT_NE(names(finishedRows(factsPoolDb(), on)), plain);
    }
}

// The modes that do not draw on the pools ignore the flag.
TEST(GoodChars, CombinationIgnoresTheFlag)
{
    GenerationRequest req = request(GenerationMode::Combination, "李");
    req.combinationText = gbk("奴役鬼明");
    const std::vector<std::string> off = names(finishedRows(fixtureDb(), req));
    req.goodCharsOnly = true;
    EXPECT_EQ(names(finishedRows(fixtureDb(), req)), off);
}

// Facts for the one-character classic names of both lists, by their place:
// every 6th 不宜取名, every 5th leaning female, every 7th leaning male.
std::string factsForClassicSql()
{
    std::ostringstream sql;
    int id = 9000;
    int place = 0;
    for (Sex sex : {Sex::Male, Sex::Female}) {
        for (const std::string& c : classicNames(sex, 1)) {
            ++place;
            const char* lean = place % 5 == 0 ? "女" : place % 7 == 0 ? "男" : "中";
            const std::string u = gbkToUtf8(c);
            sql << "INSERT INTO ND_取名用字 SELECT " << id++ << ", '" << u << "', 1, 0, '"
                << (place % 6 == 0 ? "不宜" : "宜") << "', '', '" << lean
                << "', 1 WHERE NOT EXISTS (SELECT 1 FROM ND_取名用字 WHERE 汉字='" << u << "');\n";
        }
    }
    return sql.str();
}

// The classic text as a set of names (each after the family name 欧阳, which
// no name of the lists holds).
std::set<std::string> classicSet(NameDatabase& db, Sex sex, int length, bool goodCharsOnly)
{
    GenerationRequest req = request(GenerationMode::Classic, "欧阳", sex, length, 7);
    req.goodCharsOnly = goodCharsOnly;
    RecordingOutput out;
    runToEnd(db, req, out);
    // Names are parted by blanks and line breaks, bytes no GBK character
    // contains.
    std::set<std::string> names;
    std::istringstream words(out.classic());
    const std::string family = gbk("欧阳");
    for (std::string word; words >> word;) {
        EXPECT_EQ(word.compare(0, family.size(), family), 0) << word;
        names.insert(word.substr(family.size()));
    }
    return names;
}

// The classic mode keeps its one-character names to the fit characters; its
// two-character names are words and stay whole.
TEST(GoodChars, ClassicOneCharacterNamesOnly)
{
    static FixtureDatabase fixture(factsForClassicSql());
    ASSERT_TRUE(fixture.loaded());
    std::optional<CharFacts> facts = CharFacts::read(fixture.db());
    ASSERT_TRUE(facts);
    for (Sex sex : {Sex::Male, Sex::Female}) {
        SCOPED_TRACE(int(sex));
        const std::vector<std::string> list = classicNames(sex, 1);
        std::set<std::string> fit;
        for (const std::string& c : list)
            if (judgeChar(*facts, c, sex) == CharVerdict::Fit)
                fit.insert(c);
        ASSERT_FALSE(fit.empty());
        ASSERT_LT(fit.size(), list.size());
        EXPECT_EQ(classicSet(fixture.db(), sex, 1, true), fit);
        EXPECT_EQ(classicSet(fixture.db(), sex, 1, false), std::set<std::string>(list.begin(), list.end()));
        const std::vector<std::string> doubles = classicNames(sex, 2);
        EXPECT_EQ(classicSet(fixture.db(), sex, 2, true), std::set<std::string>(doubles.begin(), doubles.end()));
    }
    // A file without the facts table: the whole list.
    EXPECT_EQ(classicSet(noFactsPoolDb(), Sex::Male, 1, true).size(), classicNames(Sex::Male, 1).size());
}

} // namespace
} // namespace quelmo::test
