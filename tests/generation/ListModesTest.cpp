// The combination, poetry and pet-name modes: every candidate listed, best
// first.

#include "GenerationTestSupport.h"

#include "generation/CharList.h"
#include "numerology/CharLookup.h"
#include "numerology/NameAnalysis.h"

namespace quelmo::test {
namespace {

std::vector<std::string> givenNames(const RecordingOutput& out, const std::string& family)
{
    std::vector<std::string> g;
    for (const NameCandidate& r : out.finished())
        g.push_back(gbkToUtf8(givenOf(r, family)));
    return g;
}

TEST(CombinationModeTest, DefaultTextWithFamilyLi)
{
    GenerationRequest req = request(GenerationMode::Combination, "李");
    req.combinationText = defaultCombinationText();
    RecordingOutput out;
    runToEnd(fixtureDb(), req, out);
    // The fixture knows 泽 航 轩 辉 宇 杰 天 of the 20 characters, and 李: the
    // candidates are the 7 × 21 pairs led by those seven, and the 21 led by
    // 李; every pair with 李 is dropped.
    std::vector<std::string> given = givenNames(out, gbk("李"));
    EXPECT_EQ(given.size(), 7u * 20u);
    std::set<std::string> distinct(given.begin(), given.end());
    EXPECT_EQ(distinct.size(), given.size());
    const std::string usable = "泽航轩辉宇杰天";
    for (const std::string& g : given) {
        EXPECT_EQ(g.find("李"), std::string::npos);
        EXPECT_NE(usable.find(g.substr(0, 3)), std::string::npos) << g;
    }
    expectSortedAndNumbered(out.finished());
    for (const NameCandidate& r : out.finished()) {
        std::optional<NameAnalysis> a = analyzeName(fixtureDb(), gbk("李"), givenOf(r, gbk("李")));
        ASSERT_EQ(r.score, a->score);
    }
    EXPECT_EQ(out.events(), (std::vector<std::string>{"RunStarted", "CandidatesReady", "list", "RunEnded",
                                                      "finished"}));
}

TEST(CombinationModeTest, OnlyGb2312HanziEnterAndOneCharacterNames)
{
    GenerationRequest req = request(GenerationMode::Combination, "王", Sex::Male, 1);
    req.combinationText = gbk("泽 a1,燊 航！");
    RecordingOutput out;
    runToEnd(fixtureDb(), req, out);
    EXPECT_EQ(givenNames(out, gbk("王")), (std::vector<std::string>{"泽", "航"}));
    EXPECT_EQ(out.events(), (std::vector<std::string>{"RunStarted", "message:一字名数理得分较低,所以软件自动降低评分标准!",
                                                      "CandidatesReady", "list", "RunEnded", "finished"}));
    // Sorted: 王泽 scores at least 王航 or comes first on a tie.
    expectSortedAndNumbered(out.finished());
}

TEST(CombinationModeTest, FamilyNameOutsideGb2312StillCountsItsStrokes)
{
    // 燊 leaves the combination text with the other GBK-only characters; the
    // names must still be scored with its strokes and element.
    GenerationRequest req = request(GenerationMode::Combination, "燊");
    req.combinationText = gbk("泽航");
    RecordingOutput out;
    runToEnd(fixtureDb(), req, out);
    std::vector<std::string> given = givenNames(out, gbk("燊"));
    EXPECT_EQ(given.size(), 4u);
    EXPECT_EQ(std::set<std::string>(given.begin(), given.end()),
              (std::set<std::string>{"航航", "航泽", "泽航", "泽泽"}));
    for (const NameCandidate& r : out.finished()) {
        std::optional<NameAnalysis> a = analyzeName(fixtureDb(), gbk("燊"), givenOf(r, gbk("燊")));
        ASSERT_TRUE(a);
        EXPECT_EQ(r.cells[NameCandidate::Grids], a->gridsText);
        EXPECT_EQ(r.cells[NameCandidate::SimplifiedStrokes], std::to_string(a->simplifiedTotal));
        EXPECT_EQ(r.cells[NameCandidate::Elements], a->elementString);
        EXPECT_EQ(r.score, a->score);
    }
}

TEST(CombinationModeTest, ACharacterTypedTwiceGivesItsNamesOnce)
{
    GenerationRequest req = request(GenerationMode::Combination, "王");
    req.combinationText = gbk("泽航泽泽");
    RecordingOutput out;
    runToEnd(fixtureDb(), req, out);
    std::vector<std::string> given = givenNames(out, gbk("王"));
    std::sort(given.begin(), given.end());
    EXPECT_EQ(given, (std::vector<std::string>{"泽泽", "泽航", "航泽", "航航"}));
}

TEST(CombinationModeTest, FixedThirdCharacter)
{
    GenerationRequest req = request(GenerationMode::Combination, "王");
    req.combinationText = gbk("泽航轩");
    req.charRule.position = GenerationCharRule::Position::Third;
    req.charRule.thirdText = gbk("明");
    RecordingOutput out;
    runToEnd(fixtureDb(), req, out);
    std::vector<std::string> given = givenNames(out, gbk("王"));
    std::sort(given.begin(), given.end());
    EXPECT_EQ(given.size(), 3u);
    EXPECT_EQ(std::set<std::string>(given.begin(), given.end()), (std::set<std::string>{"航明", "泽明", "轩明"}));
}

TEST(PoetryModeTest, TickedCharactersEnterOnceInPoemOrder)
{
    GenerationRequest req = request(GenerationMode::Poetry, "王", Sex::Male, 1);
    for (const char* c : {"明", "月", "华", "明", "涛", "光"}) {
        std::string t = c;
        req.poemChars.push_back({gbk(c), t != "光"});
    }
    RecordingOutput out;
    runToEnd(fixtureDb(), req, out);
    // 月 has no row in the fixture: it gives no candidate of its own.
    std::vector<std::string> given = givenNames(out, gbk("王"));
    std::sort(given.begin(), given.end());
    EXPECT_EQ(given, (std::vector<std::string>{"华", "明", "涛"}));
    EXPECT_EQ(out.events(), (std::vector<std::string>{"RunStarted", "PoetryPrepared",
                                                      "message:一字名数理得分较低,所以软件自动降低评分标准!",
                                                      "CandidatesReady", "list", "RunEnded", "finished"}));
    ASSERT_EQ(out.messages().size(), 1u);
    EXPECT_EQ(out.messages()[0].text, gbk("一字名数理得分较低,所以软件自动降低评分标准!"));
    EXPECT_EQ(out.messages()[0].title, gbk("提示"));
    EXPECT_EQ(out.messages()[0].icon, MessageIcon::Information);

    GenerationRequest pairs = req;
    pairs.givenLength = 2;
    RecordingOutput two;
    runToEnd(fixtureDb(), pairs, two);
    // Elements 明 月 华 涛 王; usable first characters 明 华 涛, each with the
    // four that are not 王.
    EXPECT_EQ(two.finished().size(), 3u * 4u);
    expectSortedAndNumbered(two.finished());
}

TEST(PoetryModeTest, NothingTickedLeavesOnlyTheFamilyName)
{
    GenerationRequest req = request(GenerationMode::Poetry, "王");
    req.poemChars = {{gbk("明"), false}, {gbk("华"), false}};
    RecordingOutput out;
    runToEnd(fixtureDb(), req, out);
    EXPECT_TRUE(out.finished().empty());
    EXPECT_EQ(out.events().back(), "finished");
}

TEST(PetNameModeTest, PatternsOverTheWholePool)
{
    struct Case {
        PetPattern pattern;
        const char* prefix;
        const char* suffix;
    } cases[] = {{PetPattern::XiaoA, "小", ""}, {PetPattern::AEr, "", "儿"}, {PetPattern::AhA, "阿", ""},
                 {PetPattern::AA, "", ""}};
    const std::string family = gbk("谭"); // in neither pool
    std::vector<std::string> pool = splitChars(petNamePoolText() + family);
    // With 只用常用好字 unticked the list is the plain pools': the kinship
    // doublings (公公, 太太, 弟弟 ...) too, each name once.
    for (const Case& c : cases) {
        GenerationRequest req = request(GenerationMode::PetName, "谭");
        req.goodCharsOnly = false;
        req.petPattern = c.pattern;
        req.givenLength = 1; // ignored by this mode, as is a generation character
        req.charRule.position = GenerationCharRule::Position::Second;
        req.charRule.secondText = gbk("德");
        RecordingOutput out;
        runToEnd(bigPoolDb(), req, out);
        std::vector<NameCandidate> rows = out.finished();
        // Every pool character is usable in this database; the 703 of both
        // pools give one row each; the family name gives none.
        const size_t expected = 2827u - 703u;
        EXPECT_EQ(rows.size(), expected) << c.prefix << c.suffix;
        expectSortedAndNumbered(rows);
        std::map<std::string, int> counts;
        for (const NameCandidate& r : rows) {
            std::vector<std::string> g = splitChars(givenOf(r, family));
            ASSERT_EQ(g.size(), 2u);
            std::string a;
            if (*c.prefix) {
                ASSERT_EQ(gbkToUtf8(g[0]), c.prefix);
                a = g[1];
            } else if (*c.suffix) {
                ASSERT_EQ(gbkToUtf8(g[1]), c.suffix);
                a = g[0];
            } else {
                ASSERT_EQ(g[0], g[1]);
                a = g[0];
            }
            ++counts[a];
        }
        EXPECT_EQ(counts.size(), expected);
        EXPECT_EQ(counts[gbk("王")], 1); // in both pools
        for (const char* kin : {"公", "太", "弟", "妹", "娘"})
            EXPECT_EQ(counts.count(gbk(kin)), 1u) << kin;
        EXPECT_TRUE(out.messages().empty());
    }
}

TEST(PetNameModeTest, NoPatternGivesNoName)
{
    GenerationRequest req = request(GenerationMode::PetName, "王");
    req.petPattern = PetPattern::None;
    RecordingOutput out;
    runToEnd(fixtureDb(), req, out);
    EXPECT_TRUE(out.finished().empty());
    EXPECT_EQ(out.events().back(), "finished");
}

} // namespace
} // namespace quelmo::test
