// The pieces the modes are made of: lists, shuffling, containment, filters,
// rule texts, thresholds, sorting and the English key.

#include "GenerationTestSupport.h"

#include "generation/CharList.h"
#include "generation/CombinationFilter.h"
#include "generation/EnglishNameMode.h"
#include "generation/ScoringPass.h"
#include "generation/SuperAuspiciousRules.h"
#include "text/Resources.h"

#include <algorithm>

namespace quelmo::test {
namespace {

TEST(BuiltinListsTest, PoolsHaveTheirSizesAndFirstCharacters)
{
    const auto& male = highScorePool(Sex::Male);
    const auto& female = highScorePool(Sex::Female);
    EXPECT_EQ(male.size(), 1854u);
    EXPECT_EQ(female.size(), 973u);
    EXPECT_EQ(gbkToUtf8(male.front() + male[1] + male[2]), "湛子会");
    EXPECT_EQ(gbkToUtf8(female.front() + female[1] + female[2]), "筠柔竹");
    EXPECT_TRUE(highScorePool(Sex::Unset).empty());
    EXPECT_EQ(splitChars(petNamePoolText()).size(), 2827u);
    // GBK-only characters survive the conversion.
    EXPECT_NE(std::find(male.begin(), male.end(), gbk("燊")), male.end());
}

TEST(BuiltinListsTest, ClassicListsBySexAndLength)
{
    EXPECT_EQ(classicNames(Sex::Male, 1).size(), 841u);
    EXPECT_EQ(classicNames(Sex::Female, 1).size(), 294u);
    EXPECT_TRUE(classicNames(Sex::Unset, 1).empty());
    EXPECT_TRUE(classicNames(Sex::Unset, 2).empty());
    // Both lists ship with the program: a missing one fails here.
    ASSERT_FALSE(builtinResource("lists/classic_double_male.txt").empty());
    ASSERT_FALSE(builtinResource("lists/classic_double_female.txt").empty());
    std::vector<std::string> male = classicNames(Sex::Male, 2);
    EXPECT_EQ(male.size(), 2910u);
    EXPECT_EQ(gbkToUtf8(male.front()), "博涛");
    for (const std::string& n : male)
        EXPECT_EQ(splitChars(n).size(), 2u) << gbkToUtf8(n);
    EXPECT_EQ(classicNames(Sex::Female, 2).size(), 2134u);
    EXPECT_EQ(gbkToUtf8(classicNames(Sex::Female, 2).front()), "梦璐");
}

TEST(ShuffleTest, FixedSeedRepeatsAndKeepsTheElements)
{
    CharList base;
    for (int i = 0; i < 200; ++i)
        base.push_back(std::to_string(i));
    CharList a = base, b = base, c = base;
    shuffle(a, 42);
    shuffle(b, 42);
    shuffle(c, 43);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_NE(a, base);
    std::sort(a.begin(), a.end());
    CharList sorted = base;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(a, sorted);

    CharList one{"x"}, none;
    shuffle(one, std::nullopt);
    shuffle(none, std::nullopt);
    EXPECT_EQ(one, CharList{"x"});
    EXPECT_TRUE(none.empty());
}

TEST(ShuffleTest, TimeSeededRunsDiffer)
{
    CharList a(highScorePool(Sex::Male)), b = a;
    shuffle(a, std::nullopt);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    shuffle(b, std::nullopt);
    EXPECT_NE(a, b);
}

TEST(ContainmentTest, MatchesStartAtCharacterBoundaries)
{
    struct Case {
        std::string text, needle;
        bool expected;
    } cases[] = {
        {gbk("明华"), gbk("明"), true},
        {gbk("明华"), gbk("华"), true},
        {gbk("明华"), gbk("明华"), true},
        {gbk("明华"), gbk("王"), false},
        {gbk("明华"), "", true},
        {"", "", true},
        {"", gbk("王"), false},
        // The trail byte of one character and the lead byte of the next
        // spell no character of the text.
        {std::string("\xB3\xC2\xC2\xD3"), std::string("\xC2\xC2"), false},
        {std::string("\xB3\xC2\xC2\xD3"), std::string("\xC2\xD3"), true},
        {"a" + gbk("王"), gbk("王"), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(containsAtCharBoundary(c.text, c.needle), c.expected)
            << gbkToUtf8(c.text) << " / " << gbkToUtf8(c.needle);
}

TEST(CombinationFilterTest, KeepsOnlyGb2312Hanzi)
{
    EXPECT_EQ(keepGb2312Hanzi(gbk("泽 航a1,.轩！燊辉 ") + "\xA1\xA1" + gbk("宇")), gbk("泽航轩辉宇"));
    EXPECT_EQ(keepGb2312Hanzi(defaultCombinationText()), defaultCombinationText());
    EXPECT_EQ(keepGb2312Hanzi("abc 123"), "");
    EXPECT_EQ(keepGb2312Hanzi(gbk("泽") + "\xB0"), gbk("泽")); // a lead byte at the end
}

TEST(CombinationFilterTest, Gb2312HanziRowsAtTheirEdges)
{
    struct Case {
        std::string character;
        bool kept;
    } cases[] = {
        {"\xB0\xA1", true},  // 啊, first hanzi
        {"\xF7\xFE", true},  // 齄, last hanzi
        {"\xD7\xFE", true},  // an empty cell of the rows: the rule goes by the bytes
        {"\xAF\xFE", false}, // below the hanzi rows
        {"\xF8\xA1", false}, // above them
        {"\xB0\xA0", false}, // a GBK extension trail byte
        {"\xB0\xFF", false},
        {"\xB0\x40", false}, // trail byte in the ASCII range
        {"\x81\x40", false}, // first GBK extension character
    };
    for (const Case& c : cases) {
        // The rule takes a byte of 128 or more and the next one as a pair,
        // whatever the pair is; the hanzi after it is not disturbed.
        const std::string text = c.character + gbk("泽");
        EXPECT_EQ(keepGb2312Hanzi(text), (c.kept ? c.character : std::string()) + gbk("泽"))
            << std::hex << int(static_cast<unsigned char>(c.character[0])) << " "
            << int(static_cast<unsigned char>(c.character[1]));
    }
}

TEST(SuperAuspiciousRulesTest, RuleTexts)
{
    auto utf8 = [](const std::string& s) { return gbkToUtf8(s); };
    ElementRule unticked;
    ElementRule tickedEmpty;
    tickedEmpty.ticked = true;
    ElementRule some = ElementRule::of(gbk("土木"));
    for (RuleKind k : {RuleKind::Position, RuleKind::Required}) {
        EXPECT_EQ(utf8(ruleText(unticked, k)), "金木水火土");
        EXPECT_EQ(utf8(ruleText(tickedEmpty, k)), "金木水火土");
        EXPECT_EQ(utf8(ruleText(some, k)), "木土");
    }
    EXPECT_EQ(ruleText(unticked, RuleKind::Excluded), "");
    EXPECT_EQ(ruleText(tickedEmpty, RuleKind::Excluded), "");
    EXPECT_EQ(utf8(ruleText(some, RuleKind::Excluded)), "木土");
    // The filters as the window opens.
    ElementFilters f;
    EXPECT_FALSE(f.positionRules());
    EXPECT_TRUE(f.wholeNameRules());
}

TEST(SuperAuspiciousRulesTest, MinimumScoreByHeavenGrade)
{
    struct Case {
        const char* grade;
        int minScore;
    } cases[] = {{"大凶", 96}, {"凶", 98}, {"中", 99}, {"吉", 100}, {"大吉", 100}, {"半吉", 0}, {"", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(minScoreForHeavenGrade(gbk(c.grade)), c.minScore) << c.grade;
}

TEST(FinishListTest, StableSortByScoreAndRenumber)
{
    std::vector<NameCandidate> rows;
    const int scores[] = {80, 95, 80, 100, 95, 79};
    for (int i = 0; i < 6; ++i) {
        NameCandidate r;
        r.cells[NameCandidate::Number] = std::to_string(i + 1);
        r.cells[NameCandidate::FullName] = "n" + std::to_string(i);
        r.cells[NameCandidate::Score] = std::to_string(scores[i]);
        r.score = scores[i];
        rows.push_back(r);
    }
    finishList(rows);
    std::vector<std::string> order;
    for (const NameCandidate& r : rows)
        order.push_back(r.cells[NameCandidate::FullName]);
    EXPECT_EQ(order, (std::vector<std::string>{"n3", "n1", "n4", "n0", "n2", "n5"}));
    expectSortedAndNumbered(rows);
    std::vector<NameCandidate> empty;
    finishList(empty);
    EXPECT_TRUE(empty.empty());
}

TEST(EnglishKeyTest, InitialsMapOnce)
{
    struct Case {
        const char* initial;
        const char* key;
    } cases[] = {{"a", "i"},  {"c", "s"},   {"j", "g"},   {"k", "ch"}, {"o", "a"},  {"q", "ch"},
                 {"x", "sh"}, {"y", "e"},   {"z", "th"},  {"zh", "zh"}, {"ch", "ch"}, {"sh", "sh"},
                 {"m", "m"},  {"b", "b"},   {"i", "i"},   {"", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(englishKeyOfInitial(c.initial), c.key) << c.initial;
}

TEST(EnglishKeyTest, InitialFromTheReading)
{
    EXPECT_EQ(pinyinInitial("ZH", "zhang"), "zh");
    EXPECT_EQ(pinyinInitial("", "an"), "a");
    EXPECT_EQ(pinyinInitial("", "An"), "a");
    EXPECT_EQ(pinyinInitial("", gbk("ōu")), "o"); // a tone-marked first letter
    EXPECT_EQ(pinyinInitial("", gbk("ér")), "e");
    EXPECT_EQ(pinyinInitial("", ""), "");
}

} // namespace
} // namespace quelmo::test
