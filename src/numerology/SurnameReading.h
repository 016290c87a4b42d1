#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quelmo {

// How a family name is read where that differs from its characters' everyday
// readings (翟 zhái, 任 rén, 尉迟 yù chí): one tone-marked syllable per
// character, GBK. Empty when the family name reads as its characters do.
// Whole family names are looked up: a two-character name is not read
// character by character from the one-character entries.
const std::vector<std::string>& surnameReading(std::string_view familyNameGbk);

// The parsing behind it, for the tests: lines "family TAB syllables" of
// UTF-8 text, "#" comments; lines whose syllable count does not match the
// name are left out.
std::vector<std::pair<std::string, std::vector<std::string>>> parseSurnameReadings(std::string_view utf8);

} // namespace quelmo
