// Which names each mode refuses before a run: a rule applies only to a text
// the mode reads. The English mode reads the first character of its given
// name and nothing of the family name; every other mode reads the family
// name and not the English given name.

#include "GenerationTestSupport.h"

#include "generation/InputLimits.h"

namespace quelmo::test {
namespace {

// Each case below is checked once per mode, so every mode is run against every name.
const GenerationMode allModes[] = {
    GenerationMode::Classic,     GenerationMode::HighScore, GenerationMode::SuperAuspicious,
    GenerationMode::Combination, GenerationMode::Poetry,    GenerationMode::PetName,
    GenerationMode::English,
};

TEST(InputLimits, EachModeRefusesOnlyWhatItReads)
{
    // 欧阳 and 王 are the only surnames of this table.
    const SurnameLookup isSurname = [](const std::string& s) { return s == gbk("欧阳") || s == gbk("王"); };
    // A long family name of letters must be refused by the length rule and not by its first
    // non-Chinese character.
    const std::string longFamily(4000, 'a');
    struct Case {
        const char* what;
        std::string family; // UTF-8
        std::string given;  // UTF-8, the English page's given name
        // Only a substring of the refusal is given, so a case may list just its start, as the last
        // case does.
        const char* byFamilyModes; // part of the refusal; null: accepted
        // The English mode's expectation, with the same null convention as byFamilyModes.
        const char* byEnglish;
    };
    const Case cases[] = {
        {"one character each", "王", "明", nullptr, nullptr},
        {"no family name (the run's own message)", "", "明", nullptr, nullptr},
        {"two known surnames joined", "欧阳王", "明", nullptr, nullptr},
        {"three unknown family characters", "李李李", "明", "姓氏最多两个字", nullptr},
        {"five family characters", "王王王王王", "明", "姓氏最多两个字", nullptr},
        {"thousands of letters as family name", longFamily, "明", "姓氏最多两个字", nullptr},
        {"family name with a letter", "王a", "明", "姓氏的第2个字符“a”（U+0061）不是汉字！", nullptr},
        {"family name of two letters", "Li", "明", "姓氏的第1个字符“L”（U+004C）不是汉字！", nullptr},
        {"family name of five letters", "Smith", "明", "姓氏最多两个字", nullptr},
        {"given name of three characters", "王", "明明明", nullptr, nullptr},
        {"given name with a digit after the first character", "王", "明1", nullptr, nullptr},
        {"given name of spaces (the page's own message)", "王", "   ", nullptr, nullptr},
        {"no given name (the page's own message)", "王", "", nullptr, nullptr},
        {"given name starting with a letter", "王", "M明", nullptr, "名字的第1个字符“M”（U+004D）不是汉字！"},
        {"given name starting with a blank", "王", " 明", nullptr, "名字的第1个字符（U+0020，空白）不是汉字！"},
        {"both refused where read", "Li", "1", "姓氏的第1个字符“L”", "名字的第1个字符“1”"},
    };
    for (const Case& c : cases) {
        for (GenerationMode mode : allModes) {
            // The mode is printed as its integer value, so a failure names both the case and the
            // mode.
            SCOPED_TRACE(std::string(c.what) + ", mode " + std::to_string(int(mode)));
            GenerationRequest req = request(mode, "王");
            req.familyName = utf8ToGbk(c.family);
            req.englishGivenName = utf8ToGbk(c.given);
            // The English mode reads only the given name and the other modes read only the family
            // name, so each mode picks its own column.
            const char* expected = mode == GenerationMode::English ? c.byEnglish : c.byFamilyModes;
            const std::optional<std::string> why = requestRefusal(req, isSurname);
            if (!expected) {
                // gtest builds the streamed message only when the check fails, so *why is read
                // only when it holds a value.
                EXPECT_FALSE(why) << gbkToUtf8(*why);
                continue;
            }
            ASSERT_TRUE(why);
            EXPECT_NE(gbkToUtf8(*why).find(expected), std::string::npos) << gbkToUtf8(*why);
        }
    }
}

// Bytes that are not GBK text: refused where read, ignored where not.
TEST(InputLimits, CombinationBoxNeedsACharacterToCombine)
{
    struct Case {
        const char* box;
        bool refused;
    };
    // A box is refused when it holds no Chinese character to combine. Letters or digits next to
    // one, as in "a明", are accepted.
    const Case cases[] = {{"", true}, {"   ", true}, {"abc 123", true}, {"，。", true},
                          {"明", false}, {"a明", false}, {"明华涛", false}};
    for (const Case& c : cases) {
        GenerationRequest request;
        request.mode = GenerationMode::Combination;
        request.familyName = gbk("王");
        request.combinationText = gbk(c.box);
        const std::optional<GenerationMessage> problem = combinationInputProblem(request);
        EXPECT_EQ(problem.has_value(), c.refused) << c.box;
        if (problem) {
            EXPECT_EQ(problem->text, gbk("请输入要组合的字"));
            EXPECT_EQ(problem->title, gbk("提示"));
        }
    }
}

TEST(InputLimits, TextThatIsNotGbk)
{
    const SurnameLookup none;
    GenerationRequest english = request(GenerationMode::English, "王");
    // A lone lead byte is not valid GBK, but the English mode never reads the family name, so it
    // passes.
    english.familyName = "\x81";
    // Only the given name's first character is read, so a broken byte after 明 is not checked.
    english.englishGivenName = gbk("明") + "\x81";
    EXPECT_FALSE(requestRefusal(english, none));
    // 0x20 cannot follow the 0x81 lead byte as a GBK trail byte, so the first character is invalid
    // and the name is refused.
    english.englishGivenName = "\x81\x20";
    ASSERT_TRUE(requestRefusal(english, none));
    EXPECT_EQ(gbkToUtf8(*requestRefusal(english, none)), "名字不是有效的GBK文本！");

    GenerationRequest high = request(GenerationMode::HighScore, "王");
    // The high-score mode ignores the English given name, even when it is broken, and refuses the
    // same bytes once they are the family name.
    high.englishGivenName = "\x81\x20";
    EXPECT_FALSE(requestRefusal(high, none));
    high.familyName = "\x81\x20";
    ASSERT_TRUE(requestRefusal(high, none));
    EXPECT_EQ(gbkToUtf8(*requestRefusal(high, none)), "姓氏不是有效的GBK文本！");
}

} // namespace
} // namespace quelmo::test
