#include "text/Gbk.h"
#include "text/Resources.h"

#include <gtest/gtest.h>

using namespace quelmo;

TEST(Gbk, RoundTripsChineseAndAscii)
{
    struct Case { const char* utf8; std::string gbkBytes; };
    const Case cases[] = {
        {"", ""},
        {"abc 123", "abc 123"},
        {"明", "\xC3\xF7"},
        {"王小明", "\xCD\xF5\xD0\xA1\xC3\xF7"},
        {"镕堃", "\xE9\x46\x88\xD2"},           // GBK-only characters, outside GB2312
        {"，。", "\xA3\xAC\xA1\xA3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8ToGbk(c.utf8), c.gbkBytes) << c.utf8;
        EXPECT_EQ(gbkToUtf8(c.gbkBytes), c.utf8) << c.utf8;
    }
}

TEST(Gbk, CharacterWithoutGbkFormBecomesQuestionMark)
{
    EXPECT_EQ(utf8ToGbk("王\xF0\x9F\x98\x80明"), gbk("王?明"));   // emoji
    EXPECT_EQ(utf8ToGbk("\xF0\xA0\x80\x80"), "?");                // CJK extension B
    EXPECT_EQ(utf8ToGbk("a\xEA\xB0\x80" "b"), "a?b");             // Hangul
}

TEST(Gbk, InvalidInputGivesEmptyTextWithoutLooping)
{
    const std::string badUtf8[] = {"\xFF", "ab\xC3", "\xC0\x80", "\xED\xA0\x80", std::string("x\x80y")};
    for (const auto& s : badUtf8)
        EXPECT_EQ(utf8ToGbk(s), "") << "utf8 input of " << s.size() << " bytes";

    const std::string badGbk[] = {"\xC3", "ab\x81", "\xFF\xFF", std::string("\x81\x20", 2)};
    for (const auto& s : badGbk)
        EXPECT_EQ(gbkToUtf8(s), "") << "gbk input of " << s.size() << " bytes";
}

TEST(Gbk, LongTextCrossesTheConversionBuffer)
{
    std::string utf8;
    for (int i = 0; i < 5000; ++i)
        utf8 += "汉字";
    std::string g = utf8ToGbk(utf8);
    EXPECT_EQ(g.size(), 20000u);
    EXPECT_EQ(gbkToUtf8(g), utf8);
}

TEST(Resources, UnknownPathIsEmpty)
{
    EXPECT_TRUE(builtinResource("no/such/file").empty());
}
