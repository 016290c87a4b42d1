#include "GenerationTestSupport.h"

#include "generation/CharList.h"
#include "numerology/CharLookup.h"
#include "numerology/NameAnalysis.h"

namespace quelmo::test {
namespace {

std::string elementOf(const std::string& c)
{
    return gbkToUtf8(lookupChar(bigPoolDb(), c).element);
}

GenerationRequest superRequest(const char* family, ElementFilters filters, Sex sex = Sex::Male)
{
    GenerationRequest r = request(GenerationMode::SuperAuspicious, family, sex, 2, 21);
    r.filters = filters;
    return r;
}

ElementFilters none()
{
    ElementFilters f;
    f.required = ElementRule{};
    return f;
}

TEST(SuperAuspiciousModeTest, SecondCharacterLimitedToWood)
{
    ElementFilters f = none();
    f.second = ElementRule::of(gbk("木"));
    RecordingOutput out;
    runToEnd(bigPoolDb(), superRequest("王", f), out);
    std::vector<NameCandidate> rows = out.finished();
    ASSERT_FALSE(rows.empty());
    expectSortedAndNumbered(rows);
    std::set<std::string> thirdElements;
    for (const NameCandidate& r : rows) {
        std::vector<std::string> given = splitChars(givenOf(r, gbk("王")));
        ASSERT_EQ(given.size(), 2u);
        ASSERT_EQ(elementOf(given[0]), "木");
        thirdElements.insert(elementOf(given[1]));
        ASSERT_EQ(r.score, 100); // 王 has a 大吉 heaven grid here
    }
    EXPECT_GT(thirdElements.size(), 1u); // the third character is not limited
    EXPECT_EQ(out.events(), (std::vector<std::string>{"RunStarted", "SuperAuspiciousPrepared", "FirstRowWritten",
                                                      "list", "SuperAuspiciousPassEnded", "RunEnded",
                                                      "finished"}));
}

TEST(SuperAuspiciousModeTest, ExcludedFireKeepsFireOutOfTheGivenName)
{
    ElementFilters f = none();
    f.excluded = ElementRule::of(gbk("火"));
    // 谭 is 火 itself: only the given name is tested.
    RecordingOutput out;
    runToEnd(bigPoolDb(), superRequest("谭", f), out);
    std::vector<NameCandidate> rows = out.finished();
    ASSERT_FALSE(rows.empty());
    for (const NameCandidate& r : rows)
        for (const std::string& c : splitChars(givenOf(r, gbk("谭"))))
            ASSERT_NE(elementOf(c), "火");
}

TEST(SuperAuspiciousModeTest, ThresholdFollowsTheHeavenGrid)
{
    struct Case {
        const char* family;
        int minScore;
    } cases[] = {{"谭", 96}, {"姚", 98}, {"郦", 99}, {"王", 100}};
    ElementFilters f = none();
    f.second = ElementRule::of(gbk("水"));
    f.third = ElementRule::of(gbk("金"));
    for (const Case& c : cases) {
        RecordingOutput out;
        runToEnd(bigPoolDb(), superRequest(c.family, f, Sex::Female), out);
        std::vector<NameCandidate> rows = out.finished();
        EXPECT_FALSE(rows.empty()) << c.family;
        for (const NameCandidate& r : rows)
            ASSERT_GE(r.score, c.minScore) << c.family;
        // The threshold is the best score the family allows: it is reached.
        if (!rows.empty()) {
            EXPECT_EQ(rows.front().score, c.minScore) << c.family;
        }
    }
}

TEST(SuperAuspiciousModeTest, OneCharacterSettingStillGivesTwoCharacterNames)
{
    GenerationRequest req = superRequest("王", ElementFilters{}, Sex::Female);
    req.givenLength = 1;
    RecordingOutput out;
    runToEnd(bigPoolDb(), req, out);
    ASSERT_FALSE(out.finished().empty());
    for (const NameCandidate& r : out.finished())
        ASSERT_EQ(splitChars(givenOf(r, req.familyName)).size(), 2u);
    EXPECT_TRUE(out.messages().empty());
}

TEST(SuperAuspiciousModeTest, StopsAtTheCapSortedAndNumbered)
{
    ElementFilters f = none();
    f.second = ElementRule::all();
    f.third = ElementRule::all();
    // 谭's 大凶 heaven grid keeps the threshold at 96, which most names of
    // the made-up pool reach: the cap ends the pass.
    RecordingOutput out;
    runToEnd(bigPoolDb(), superRequest("谭", f), out);
    std::vector<NameCandidate> rows = out.finished();
    ASSERT_EQ(rows.size(), 100000u);
    expectSortedAndNumbered(rows);
    EXPECT_EQ(rows.back().cells[NameCandidate::Number], "100000");
    for (size_t i = 0; i < rows.size(); i += 4999) {
        std::optional<NameAnalysis> a = analyzeName(bigPoolDb(), gbk("谭"), givenOf(rows[i], gbk("谭")));
        ASSERT_EQ(rows[i].score, a->score);
        ASSERT_EQ(rows[i].cells[NameCandidate::Grids], a->gridsText);
    }
}

TEST(SuperAuspiciousModeTest, NoRuleOrAnEmptyPositionListGivesNoName)
{
    ElementFilters noRule = none();
    ElementFilters excludedAll = none();
    excludedAll.excluded = ElementRule::all();
    for (const ElementFilters& f : {noRule, excludedAll}) {
        RecordingOutput out;
        runToEnd(bigPoolDb(), superRequest("王", f), out);
        EXPECT_TRUE(out.finished().empty());
        EXPECT_EQ(out.events().back(), "finished");
    }
}

TEST(SuperAuspiciousModeTest, FamilyNameNeverInTheGivenName)
{
    // 王 is in the female pool: it enters the position lists and is skipped.
    RecordingOutput out;
    runToEnd(bigPoolDb(), superRequest("王", ElementFilters{}, Sex::Female), out);
    ASSERT_FALSE(out.finished().empty());
    for (const NameCandidate& r : out.finished())
        ASSERT_FALSE(containsAtCharBoundary(givenOf(r, gbk("王")), gbk("王")));
}

} // namespace
} // namespace quelmo::test
