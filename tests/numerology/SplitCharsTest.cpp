#include "numerology/SplitChars.h"
#include "text/Gbk.h"

#include <gtest/gtest.h>

using namespace quelmo;

namespace {

std::vector<std::string> gbkList(std::initializer_list<const char*> utf8)
{
    std::vector<std::string> out;
    for (const char* u : utf8)
        out.push_back(gbk(u));
    return out;
}

} // namespace

TEST(SplitChars, CutsTextsIntoCharacters)
{
    struct Case { std::string text; std::vector<std::string> expected; };
    const Case cases[] = {
        {gbk("王小明"), gbkList({"王", "小", "明"})},
        {"", {}},
        {"   ", {}},
        {gbk("　"), {}},                                  // full-width space
        {gbk(" 　 "), {}},
        {gbk("a王"), gbkList({"a", "王"})},
        {gbk("王 明"), gbkList({"王", " ", "明"})},        // spaces count once there is text
        {gbk("欧阳"), gbkList({"欧", "阳"})},
        {std::string("ab1"), {"a", "b", "1"}},
        {std::string("{x"), {"{x"}},                      // 123..127 start a pair too
        {std::string("z{"), {"z", "{"}},                  // a lead byte at the end stands alone
        {gbk("王") + "\xB0", {gbk("王"), "\xB0"}},
        {std::string("\xA1"), {"\xA1"}},                  // half a full-width space is not blank
    };
    for (const Case& c : cases) {
        EXPECT_EQ(splitChars(c.text), c.expected) << gbkToUtf8(c.text);
        std::string_view first[2];
        size_t n = splitFirstTwo(c.text, first);
        EXPECT_EQ(n, c.expected.size());
        for (size_t i = 0; i < 2 && i < n; ++i)
            EXPECT_EQ(first[i], c.expected[i]);
    }
}
