#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quelmo {

// Cuts a GBK text into whole characters: a lead byte (0x81..0xFE) and the
// byte after it are one character, any other byte is one of its own. A byte
// search cannot stand in for this: the trail byte of one character and the
// lead byte of the next can spell a third (丁 is B6 A1, "。" is A1 A3, so
// "丁。" holds the bytes of "。" twice).
std::vector<std::string_view> gbkCharacters(std::string_view text);

// True for a two-byte GBK character that is a Chinese character (the
// GB2312 hanzi rows and the GBK extension areas 3 and 4); false for
// punctuation, symbols (？, □), letters and the private-use rows.
bool isGbkHanzi(std::string_view character);

// Whether needle occurs in text starting at a character boundary of text.
bool containsWholeCharacters(std::string_view text, std::string_view needle);

// Replaces every occurrence of `from` that starts at a character boundary.
std::string replaceWholeCharacters(std::string_view text, std::string_view from, std::string_view to);

} // namespace quelmo
