#pragma once

// The shape every reviewed table under data/ shares: UTF-8, tab-separated,
// "#" starts a comment line, one header line of column names before the rows.

#include "sound/Syllable.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quelmo {

// Calls row(fields) for every data row (fields still UTF-8, CR removed,
// missing trailing fields empty, so that fields.size() equals the header's
// width). row returns false for a row it cannot use. Returns the lines that
// were not used: a first line that is not the expected header, rows with more
// fields than the header, and the rows row() refused.
std::vector<std::string> readReviewedTable(std::string_view utf8, const std::vector<std::string_view>& header,
                                           const std::function<bool(const std::vector<std::string_view>&)>& row);

// "du4 zi5 teng2": one numbered syllable per blank-separated word, each a
// syllable of Mandarin; false for an empty text or any other word.
bool parseSyllables(std::string_view text, std::vector<Syllable>& out);

// The characters of a GBK text, two bytes each; false when a byte is not
// part of a Chinese character.
bool splitGbkChars(std::string_view gbk, std::vector<std::string>& out);

} // namespace quelmo
