#pragma once

// Readings: which one a character's row shows, and how a syllable is split
// into initial (声母) and final (韵母).

#include "Unihan.h"

#include <string>
#include <vector>

namespace namedata {

// Every reading Unihan lists for the character (kMandarin first, then
// kHanyuPinyin, kXHC1983, kTGHZ2013), with tone marks, without repeats.
std::vector<std::string> listedReadings(const UnihanEntry& entry);

// The reading a name shows: the name-reading table's reading where the
// character is in it and Unihan lists that reading; otherwise the first
// kMandarin value, unless kTGHZ2013 (the 2013 standard dictionary) has the
// character without that reading, in which case its first reading. Empty
// when Unihan gives no reading at all.
std::string nameReading(char32_t cp, const UnihanEntry& entry);

// "lǘ" -> "lü", "míng" -> "ming": tone marks removed, ü kept.
std::string withoutTones(const std::string& syllable);

struct SyllableParts {
    std::string initial; // zh ch sh b p m f d t n l g k h j q x r z c s, or y / w, or empty
    std::string final;   // the rest as written
};
// Splits a toneless syllable (see Pinyin.cpp for y, w and zero-initial syllables).
SyllableParts splitSyllable(const std::string& toneless);

// The table behind nameReading, for the README and the tests: character and reading.
const std::vector<std::pair<char32_t, std::string>>& nameReadingTable();

} // namespace namedata
