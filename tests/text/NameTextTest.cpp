#include "text/NameText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quelmo {
namespace {

using Kind = NameCharFault::Kind;

TEST(NameText, ChineseCharactersOfGbkAreAName)
{
    // GB2312, GBK-only (堃, 龘), a radical-like character with a row (丨),
    // and a compound family name; empty text is the callers' own case.
    for (const char* name : {"王", "欧阳", "堃", "龘华", "丨", "司马相如", ""})
        EXPECT_EQ(nameCharFault(name), std::nullopt) << name;
}

TEST(NameText, TheFirstOtherCharacterIsFoundAndNamed)
{
    struct Case {
        const char* text;
        Kind kind;
        size_t position;
        char32_t codePoint;
        const char* message; // as refused for the part "名字"
    };
    const Case cases[] = {
        {"a", Kind::NotChinese, 1, U'a', "名字的第1个字符“a”（U+0061）不是汉字！"},
        {"明7", Kind::NotChinese, 2, U'7', "名字的第2个字符“7”（U+0037）不是汉字！"},
        {"王<h1>", Kind::NotChinese, 2, U'<', "名字的第2个字符“<”（U+003C）不是汉字！"},
        {"小，明", Kind::NotChinese, 2, U'，', "名字的第2个字符“，”（U+FF0C）不是汉字！"},
        {"明\a", Kind::NotChinese, 2, 0x07, "名字的第2个字符（U+0007，控制字符）不是汉字！"},
        {"\x1b[31m", Kind::NotChinese, 1, 0x1B, "名字的第1个字符（U+001B，控制字符）不是汉字！"},
        {"明\xc2\x9b", Kind::NotChinese, 2, 0x9B, "名字的第2个字符（U+009B，控制字符）不是汉字！"},
        {"王 ", Kind::NotChinese, 2, U' ', "名字的第2个字符（U+0020，空白）不是汉字！"},
        {"王　明", Kind::NotChinese, 2, 0x3000, "名字的第2个字符（U+3000，空白）不是汉字！"},
        {"明\u202e", Kind::NotChinese, 2, 0x202E, "名字的第2个字符（U+202E，不可见或特殊字符）不是汉字！"},
        {"😀", Kind::NotChinese, 1, 0x1F600, "名字的第1个字符（U+1F600，不可见或特殊字符）不是汉字！"},
        {"䶮", Kind::NotInGbk, 1, 0x4DAE, "名字的第1个字“䶮”（U+4DAE）不在GBK字符集内，本程序无法使用！"},
        {"明𠮷", Kind::NotInGbk, 2, 0x20BB7, "名字的第2个字“𠮷”（U+20BB7）不在GBK字符集内，本程序无法使用！"},
        {"明\xff", Kind::NotUtf8, 2, 0, "名字的第2个字符不是有效的UTF-8文本！"},
        {"\xe7\x8e", Kind::NotUtf8, 1, 0, "名字的第1个字符不是有效的UTF-8文本！"},
        {"\xed\xa0\x80", Kind::NotUtf8, 1, 0, "名字的第1个字符不是有效的UTF-8文本！"}, // a surrogate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<NameCharFault> fault = nameCharFault(c.text);
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->kind, c.kind);
        EXPECT_EQ(fault->position, c.position);
        EXPECT_EQ(fault->codePoint, c.codePoint);
        EXPECT_EQ(nameCharRefusal(*fault, "名字"), c.message);
        EXPECT_EQ(nameTextRefusal(c.text, "名字"), std::optional<std::string>(c.message));
    }
}

} // namespace
} // namespace quelmo
