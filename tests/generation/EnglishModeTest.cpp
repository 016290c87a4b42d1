#include "EnglishNameRows.h"
#include "GenerationTestSupport.h"

namespace quelmo::test {
namespace {

NameDatabase& englishDb()
{
    static FixtureDatabase fixture(englishNameRowsSql());
    EXPECT_TRUE(fixture.loaded());
    return fixture.db();
}

std::vector<std::string> englishNames(const char* given, int style, const char* family = "王")
{
    GenerationRequest req = request(GenerationMode::English, family);
    req.englishGivenName = gbk(given);
    req.englishSexStyle = style;
    RecordingOutput out;
    runToEnd(englishDb(), req, out);
    std::vector<std::string> names;
    int number = 0;
    for (const EnglishNameRow& r : out.english()) {
        EXPECT_EQ(r.number, ++number);
        names.push_back(gbkToUtf8(r.name));
    }
    return names;
}

TEST(EnglishModeTest, KeysFromTheFirstCharacter)
{
    using V = std::vector<std::string>;
    struct Case {
        const char* given;
        int style;
        V names;
    } cases[] = {
        {"明", 1, V{"Michael", "Martin"}}, // m, table order; the index case does not matter
        {"明", 2, V{"Mary"}},
        {"明", 3, V{"Morgan"}},
        {"明辉", 1, V{"Michael", "Martin"}}, // only the first character counts
        {"小", 1, V{"Shawn"}},              // x → sh (EIndex2 before EIndex)
        {"张", 1, V{"Zharko"}},             // zh stays zh
        {"安", 1, V{"Ian", "Isaac"}},       // no initial, reading an: a → i
        {"欧", 1, V{"Andrew"}},             // tone-marked ō: o → a, not mapped on to i
        {"泽", 1, V{"Thomas"}},             // z → th
        {"才", 1, V{"Samuel"}},             // c → s; Shawn is indexed sh
        {"堃", 1, V{"Charles"}},            // k → ch; Carl is indexed c
        {"淳", 1, V{"Charles"}},            // ch stays ch
        {"杰", 1, V{"George"}},             // j → g
        {"阳", 1, V{"Ethan"}},              // y → e
        {"月", 1, V{}},                     // no row: empty key, no index is empty
        {"明", 0, V{}},                     // no style chosen
    };
    for (const Case& c : cases)
        EXPECT_EQ(englishNames(c.given, c.style), c.names) << c.given << " " << c.style;
    // A second run gives the same list, not a doubled one.
    EXPECT_EQ(englishNames("明", 1), englishNames("明", 1));
}

TEST(EnglishModeTest, InputChecks)
{
    struct Case {
        const char* family;
        const char* given;
        const char* message;
    } cases[] = {{"", "明", "请输入姓氏"}, {"王", "", "请输入名字"}, {"王", "   ", "请输入名字"}};
    for (const Case& c : cases) {
        GenerationRequest req = request(GenerationMode::English, c.family);
        req.englishGivenName = gbk(c.given);
        RecordingOutput out;
        runToEnd(englishDb(), req, out);
        EXPECT_TRUE(out.english().empty());
        EXPECT_EQ(out.events(), (std::vector<std::string>{"RunStarted", std::string("message:") + c.message,
                                                          "RunEnded", "finished"}));
    }
    // The family name is not used (any name of Chinese characters passes).
    EXPECT_EQ(englishNames("明", 1, "李"), englishNames("明", 1, "王"));
}

// What the mode does not read is not checked: a family name of any length
// or kind, the given-name characters after the first. The first one is
// read, and must be a Chinese character.
TEST(EnglishModeTest, ChecksOnlyWhatItReads)
{
    const std::vector<std::string> ming{"Michael", "Martin"};
    EXPECT_EQ(englishNames("明明明", 1), ming);
    EXPECT_EQ(englishNames("明1", 1), ming);
    EXPECT_EQ(englishNames("明", 1, "Smith"), ming);
    EXPECT_EQ(englishNames("明辉", 1, "司马欧阳王"), ming);

    GenerationRequest req = request(GenerationMode::English, "王");
    req.englishGivenName = gbk("M明");
    RecordingOutput out;
    runToEnd(englishDb(), req, out);
    EXPECT_TRUE(out.english().empty());
    ASSERT_EQ(out.messages().size(), 1u);
    EXPECT_EQ(gbkToUtf8(out.messages()[0].text), "名字的第1个字符“M”（U+004D）不是汉字！");
    EXPECT_EQ(out.messages()[0].icon, MessageIcon::Warning);
}

} // namespace
} // namespace quelmo::test
