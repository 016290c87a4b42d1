#pragma once

#include <string>
#include <string_view>

namespace quelmo {

// Text inside the core is GBK (code page 936) held in std::string; a Chinese
// character is two bytes. These are the only conversions to and from UTF-8.
//
// A character that GBK cannot encode becomes "?"; input that is not valid in
// its own encoding cannot be converted at all and gives empty text.
std::string utf8ToGbk(std::string_view utf8);
std::string gbkToUtf8(std::string_view gbk);

// GBK form of a constant written in UTF-8 source text, converted at first use:
// gbk("王") is the two bytes 0xCD 0xF5.
inline std::string gbk(std::string_view utf8) { return utf8ToGbk(utf8); }

// True when the byte starts a two-byte GBK character (the lead byte range).
inline bool isGbkLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

} // namespace quelmo
