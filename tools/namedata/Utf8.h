#pragma once

// Code-point level helpers for the UTF-8 text the sources are written in.

#include <string>
#include <string_view>
#include <vector>

namespace namedata {

// The code points of a UTF-8 text; a malformed byte becomes U+FFFD.
std::vector<char32_t> codePoints(std::string_view utf8);
std::string toUtf8(char32_t cp);
std::string toUtf8(const std::vector<char32_t>& cps);
// "U+660E" -> 0x660E; 0 when the text is not of that form.
char32_t parseUPlus(std::string_view text);
// CJK unified or compatibility ideograph (what Unihan describes).
bool isHan(char32_t cp);

} // namespace namedata
