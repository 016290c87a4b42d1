#pragma once

#include <string>
#include <string_view>

namespace quelmo {

// The GB2312 hanzi of a GBK text, in order: spaces are removed; a byte of
// 128 or more starts a two-byte character, which is kept when its first
// byte is 176..247 and its second 161..254; everything else is dropped
// (ASCII, punctuation, GBK-only characters such as 燊).
std::string keepGb2312Hanzi(std::string_view text);

} // namespace quelmo
