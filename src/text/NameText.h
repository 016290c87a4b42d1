#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quelmo {

// The one check of the characters of a name wherever one enters (the
// command line, the scoring page, the generation request): a family name or
// a given name holds Chinese characters that GBK can hold and nothing else.
// Letters, digits, blanks, punctuation and control characters are refused,
// and so is a Chinese character outside GBK (such as 䶮), which the core,
// working in GBK, could only keep as "?".
//
// The check reads UTF-8 (text as typed) so that the refusal can name the
// character itself; its message is UTF-8 for the same reason.
struct NameCharFault {
    enum class Kind {
        NotUtf8,    // the bytes at this position are not UTF-8
        NotChinese, // a character that is not a Chinese character
        NotInGbk,   // a Chinese character that GBK has no code for
    };
    Kind kind = Kind::NotChinese;
    std::size_t position = 0; // of the character, counted from 1
    char32_t codePoint = 0;   // the character; 0 for NotUtf8
};

// The first character of utf8 that a name cannot hold; nothing when every
// character is a Chinese character of GBK, and for empty text (an empty name
// is each caller's own message).
std::optional<NameCharFault> nameCharFault(std::string_view utf8);

// The refusal as the user reads it (UTF-8): which part of the input (for
// example "姓氏", "名字"), which character and where. A character that
// cannot be shown safely (a control character, a blank, a character that
// steers the direction of text) is named by its code point only, so the
// message never carries it to a terminal or a window.
std::string nameCharRefusal(const NameCharFault& fault, std::string_view utf8Part);

// Both at once: the refusal of utf8 as a name part, or nothing.
std::optional<std::string> nameTextRefusal(std::string_view utf8, std::string_view utf8Part);

} // namespace quelmo
