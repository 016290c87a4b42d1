#include "text/NameText.h"

#include "text/Gbk.h"

#include <cstdio>

namespace quelmo {
namespace {

// Decodes the UTF-8 sequence at the start of text. Returns its length, or 0
// when the bytes there are not a well-formed sequence (overlong forms,
// surrogates and values past U+10FFFF included).
std::size_t decodeUtf8(std::string_view text, char32_t& cp)
{
    const auto b0 = static_cast<unsigned char>(text[0]);
    std::size_t len;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        cp = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        cp = b0 & 0x07;
    } else {
        return 0;
    }
    if (text.size() < len)
        return 0;
    for (std::size_t i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if ((b & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    const char32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

// The blocks of Unicode that hold Chinese characters (CJK ideographs, their
// extensions and the compatibility ideographs).
bool isChineseCharacter(char32_t cp)
{
    return (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF)
           || (cp >= 0x20000 && cp <= 0x2A6DF) || (cp >= 0x2A700 && cp <= 0x2EBEF)
           || (cp >= 0x2F800 && cp <= 0x2FA1F) || (cp >= 0x30000 && cp <= 0x3134F);
}

// Whether GBK has a code for the character (given as its UTF-8 bytes): the
// conversion writes "?" for one it has not.
bool inGbk(std::string_view utf8Char)
{
    return utf8Char == "?" || utf8ToGbk(utf8Char) != "?";
}

std::string codePointText(char32_t cp)
{
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(cp));
    return text;
}

// What an invisible character is, for a message that names it by number.
const char* invisibleKind(char32_t cp)
{
    if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F))
        return "控制字符";
    if (cp == 0x20 || cp == 0xA0 || cp == 0x3000 || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028
        || cp == 0x2029 || cp == 0x202F || cp == 0x205F)
        return "空白";
    return "不可见或特殊字符";
}

// A character shown as itself in a message: printable ASCII, a Chinese
// character, or another character of GBK other than a blank. Everything
// else (controls, blanks, format and direction marks, characters of scripts
// a GBK font may lack) is named by its code point only.
bool showable(char32_t cp, std::string_view utf8Char)
{
    if (cp >= 0x21 && cp <= 0x7E)
        return true;
    if (isChineseCharacter(cp))
        return true;
    return cp > 0xA0 && cp != 0x3000 && inGbk(utf8Char);
}

} // namespace

std::optional<NameCharFault> nameCharFault(std::string_view utf8)
{
    std::size_t position = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        ++position;
        char32_t cp = 0;
        const std::size_t len = decodeUtf8(utf8.substr(i), cp);
        if (len == 0)
            return NameCharFault{NameCharFault::Kind::NotUtf8, position, 0};
        if (!isChineseCharacter(cp))
            return NameCharFault{NameCharFault::Kind::NotChinese, position, cp};
        if (!inGbk(utf8.substr(i, len)))
            return NameCharFault{NameCharFault::Kind::NotInGbk, position, cp};
        i += len;
    }
    return std::nullopt;
}

std::string nameCharRefusal(const NameCharFault& fault, std::string_view utf8Part)
{
    std::string text(utf8Part);
    text += "的第" + std::to_string(fault.position) + "个字";
    if (fault.kind == NameCharFault::Kind::NotUtf8)
        return text + "符不是有效的UTF-8文本！";

    // The character as UTF-8, for showing it.
    std::string utf8Char;
    const char32_t cp = fault.codePoint;
    if (cp < 0x80) {
        utf8Char += static_cast<char>(cp);
    } else if (cp < 0x800) {
        utf8Char += static_cast<char>(0xC0 | (cp >> 6));
        utf8Char += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        utf8Char += static_cast<char>(0xE0 | (cp >> 12));
        utf8Char += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        utf8Char += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        utf8Char += static_cast<char>(0xF0 | (cp >> 18));
        utf8Char += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        utf8Char += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        utf8Char += static_cast<char>(0x80 | (cp & 0x3F));
    }
    if (fault.kind == NameCharFault::Kind::NotInGbk)
        return text + "“" + utf8Char + "”（" + codePointText(cp) + "）不在GBK字符集内，本程序无法使用！";
    text += "符";
    if (showable(cp, utf8Char))
        text += "“" + utf8Char + "”（" + codePointText(cp) + "）";
    else
        text += "（" + codePointText(cp) + "，" + invisibleKind(cp) + "）";
    return text + "不是汉字！";
}

std::optional<std::string> nameTextRefusal(std::string_view utf8, std::string_view utf8Part)
{
    if (std::optional<NameCharFault> fault = nameCharFault(utf8))
        return nameCharRefusal(*fault, utf8Part);
    return std::nullopt;
}

} // namespace quelmo
