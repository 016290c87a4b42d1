// The character rules of the database builder on hand-made inputs: the
// element of a character (stems and branches, reviewed exceptions, radical,
// Middle Chinese initial), our meanings files, the stop list and the choice
// of a word's sense.

#include "CharacterMeanings.h"
#include "FiveElements.h"
#include "WordSources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace namedata;

TEST(FiveElements, OldInitialsByTheFiveTones)
{
    struct Case {
        const char* initial;
        const char* element;
    };
    const Case cases[] = {
        {"見", "木"}, {"溪", "木"}, {"羣", "木"}, {"疑", "木"},                // 牙音
        {"端", "火"}, {"來", "火"}, {"知", "火"}, {"澄", "火"}, {"孃", "火"},  // 舌音
        {"章", "火"},  // a 齒音 the references count with the tongue (振 志)
        {"幫", "水"}, {"並", "水"}, {"明", "水"},                             // 唇音
        {"精", "金"}, {"邪", "金"}, {"莊", "金"}, {"昌", "金"}, {"船", "金"}, {"日", "金"}, // 齒音
        {"曉", "水"}, {"匣", "水"}, {"影", "土"}, {"云", "土"}, {"以", "土"}, // 喉音
        {"m", ""},    {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(elementOfOldInitial(c.initial), c.element) << c.initial;
}

TEST(FiveElements, TheReadingsOldInitialFollowsTheModernInitial)
{
    struct Case {
        std::vector<std::string> old;
        const char* modern;
        const char* expected;
    };
    const Case cases[] = {
        {{"匣", "曉"}, "h", "匣"},        // 華
        {{"澄", "定"}, "zh", "澄"},       // 翟 zhái
        {{"澄", "定"}, "d", "定"},        // 翟 dí
        {{"匣", "見"}, "h", "匣"},        // 浩
        {{"心", "曉"}, "x", "心"},        // the first one that fits
        {{"見", "精"}, "z", "精"},        // the first listed does not fit z
        {{"來"}, "m", "來"},              // none fits: the first
        {{"影", "以"}, "", "影"},         // no initial
        {{}, "b", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(oldInitialOfReading(c.old, c.modern), c.expected) << c.modern;
}

class ElementRulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        rules.addMiddleChinese("明\t明\n敏\t明\n佳\t見\n子\t精\n欣\t曉\n王\t云 云\n華\t匣 曉\n文\t明\n江\t見\n悠\tbad 以\n");
        EXPECT_TRUE(rules.addExceptions("# reviewed\n文\t水\t唇音\n").empty());
    }
    ElementResult of(char32_t cp, int radical, const char* initial, char32_t simp = 0, char32_t trad = 0) const
    {
        return rules.elementOf(cp, simp ? simp : cp, trad ? trad : cp, radical, initial);
    }
    ElementRules rules;
};

TEST_F(ElementRulesTest, EachBasisInItsOrder)
{
    struct Case {
        char32_t cp;
        int radical;
        const char* initial;
        const char* element;
        ElementBasis basis;
    };
    const Case cases[] = {
        {U'子', 39, "z", "水", ElementBasis::StemOrBranch}, // 精 would be 金
        {U'甲', 102, "j", "木", ElementBasis::StemOrBranch}, // before the 田 radical
        {U'文', 67, "w", "水", ElementBasis::Reviewed},
        {U'江', 85, "j", "水", ElementBasis::Radical},      // 氵 before 見
        {U'明', 72, "m", "火", ElementBasis::Radical},      // the sun is fire (the review makes 明 水)
        {U'敏', 66, "m", "水", ElementBasis::OldInitial},   // 明 initial
        {U'佳', 9, "j", "木", ElementBasis::OldInitial},    // j from 見: 木, not 金
        {U'欣', 76, "x", "水", ElementBasis::OldInitial},   // x from 曉
        {U'王', 96, "w", "土", ElementBasis::OldInitial},   // 玉 is no element radical
        {U'悠', 61, "y", "土", ElementBasis::OldInitial},   // the bad initial is skipped
        {U'啊', 30, "", "土", ElementBasis::ModernInitial},
        {U'㐀', 1, "q", "木", ElementBasis::ModernInitial},
        {U'㐁', 1, "h", "水", ElementBasis::ModernInitial},
        {U'㐂', 1, "l", "火", ElementBasis::ModernInitial},
    };
    for (const Case& c : cases) {
        ElementResult r = of(c.cp, c.radical, c.initial);
        EXPECT_EQ(r.element, c.element) << std::hex << static_cast<unsigned>(c.cp);
        EXPECT_EQ(r.basis, c.basis) << std::hex << static_cast<unsigned>(c.cp);
    }
}

TEST_F(ElementRulesTest, FormsLookedUpInTheRhymeBookAndTheReview)
{
    // The rhyme book is traditional: 华 is found as 華.
    EXPECT_EQ(of(U'华', 24, "h", U'华', U'華').element, "水");
    // A traditional row takes the review of its simplified form.
    EXPECT_EQ(of(U'紋', 120, "w", U'文', U'紋').basis, ElementBasis::Reviewed);
    // The branch rule holds for the character itself only (醜 simplifies to 丑).
    EXPECT_NE(of(U'醜', 164, "ch", U'丑', U'醜').basis, ElementBasis::StemOrBranch);
}

TEST_F(ElementRulesTest, BadExceptionLinesAreReturned)
{
    std::vector<std::string> bad = rules.addExceptions("明\t水\t重复\n星\t日\t不是五行\n月\t水\n晴火\t火\t两个字\n\n# ok\n");
    // 明 is new to the table; the others are no element, no reason, two characters.
    ASSERT_EQ(bad.size(), 3u);
    EXPECT_EQ(bad[0], "星\t日\t不是五行");
    EXPECT_EQ(bad[1], "月\t水");
    EXPECT_EQ(bad[2], "晴火\t火\t两个字");
    EXPECT_EQ(rules.exceptionCount(), 2u); // 文 and 明
    std::vector<std::string> again = rules.addExceptions("明\t火\t再一次\n");
    EXPECT_EQ(again.size(), 1u);
}

const char* const header = "字\t释义\t取名寓意\t宜名\t性别\t五行\t组词\n";

TEST(CharacterMeanings, LinesOfTheFile)
{
    CharacterMeanings m;
    std::string text = std::string("# comment\n") + header
        + "明\t①亮。②懂得。\t寓意光明。\t宜\t男\t水\t光明、明亮、 聪明 、明\n"
        + "愚\t①笨。\t字义消极。\t不宜\t中\t木\t愚人、愚公\n"
        + "坏\t①不好。\t坏\t也许\t中\t土\t坏事\n"   // 宜名 neither
        + "好\t①美。\t\t宜\t中\t土\t好人\n"          // no name sense
        + "多了\t①多。\t寓意\t宜\t中\t土\t多\n"       // two characters
        + "明\t①再。\t再。\t宜\t中\t水\t再\n"         // twice
        + "少\t①少。\t少。\t宜\t中\n";                // five columns
    std::vector<std::string> problems = m.addFile(text);
    EXPECT_EQ(problems.size(), 5u);
    ASSERT_EQ(m.all().size(), 2u);
    const CharacterMeaning* ming = m.find(U'明');
    ASSERT_NE(ming, nullptr);
    EXPECT_TRUE(ming->suitsName);
    EXPECT_EQ(ming->element, "水");
    EXPECT_EQ(ming->words, (std::vector<std::string>{"光明", "明亮", "聪明"}));
    EXPECT_EQ(meaningHead(*ming), "①亮。②懂得。<br>取名寓意：寓意光明。");
    const CharacterMeaning* yu = m.find(U'愚');
    ASSERT_NE(yu, nullptr);
    EXPECT_EQ(meaningHead(*yu), "①笨。<br>不宜取名：字义消极。");
}

TEST(CharacterMeanings, AFileWithoutItsHeaderIsReported)
{
    CharacterMeanings m;
    std::vector<std::string> problems = m.addFile("字\t释义\n明\t①亮。\t寓意光明。\t宜\t男\t水\t光明\n");
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems[0].find("header"), std::string::npos);
}

TEST(StopWords, WordOrShownSense)
{
    StopWords stop;
    stop.add("# comment\n阳痿\n王八   # insult\n妓\n\n");
    EXPECT_EQ(stop.size(), 3u);
    EXPECT_TRUE(stop.blocks("阳痿", "病名。"));
    EXPECT_TRUE(stop.blocks("王八蛋", ""));    // inside a longer word
    EXPECT_TRUE(stop.blocks("姬仆", "家妓;婢妾。")); // by the sense shown
    EXPECT_FALSE(stop.blocks("阳光", "太阳的光。"));
    EXPECT_FALSE(stop.blocks("王者", "帝王。"));
}

TEST(WordSenses, TheChosenSenseOfAnExplanation)
{
    const std::string numbered = "1.指月光满天。 \n2.今天的下一天。 \n3.不远的将来;未来。";
    EXPECT_EQ(nthSense(numbered, 1), "指月光满天。");
    EXPECT_EQ(nthSense(numbered, 2), "今天的下一天。");
    EXPECT_EQ(nthSense(numbered, 3), "不远的将来;未来。");
    EXPECT_EQ(nthSense(numbered, 4), "");
    const std::string oneLine = "1.清楚;明确。 \n5.公然;显然。 6.了解;知道。 7.聪明。";
    EXPECT_EQ(nthSense(oneLine, 6), "了解;知道。");
    const std::string circled = "①明亮天青云淡。②明白；明显。";
    EXPECT_EQ(nthSense(circled, 2), "明白；明显。");
    EXPECT_EQ(nthSense(circled, 3), "");
}

} // namespace
