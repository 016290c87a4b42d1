#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quelmo {

// Cuts a GBK text into its characters. A byte above 122 starts a two-byte
// element (only that byte when it is the last one); any other byte is an
// element of its own. A text of spaces only (ASCII or the full-width space)
// gives no element; otherwise the spaces are elements like any other byte.
std::vector<std::string> splitChars(std::string_view text);

// The allocation-free form the scoring hot path uses: writes the first
// min(count, 2) elements to first[] (views into text) and returns how many
// elements the text has in all.
size_t splitFirstTwo(std::string_view text, std::string_view first[2]);

} // namespace quelmo
