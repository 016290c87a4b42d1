#pragma once

// One Mandarin syllable as the sound check compares it: its letters without
// tone (lowercase ASCII, ü written v) and its tone. Our reviewed tables write
// syllables with tone numbers ("zhang1", "lv4", "zi5"); the database and the
// report write them with tone marks (GBK "zhāng", "lǜ").

#include <optional>
#include <string>
#include <string_view>

namespace quelmo {

struct Syllable {
    std::string letters; // "zhang", "lv"; empty when the reading is unknown
    int tone = 0;        // 1 to 4; 5 for the neutral tone; 0 when unknown

    bool operator==(const Syllable&) const = default;
};

// "zhang1", "lv4", "zi5" (ASCII, lowercase letters, then one tone digit 1-5);
// nothing for anything else. Whether the letters form a Mandarin syllable is
// not checked here (see isMandarinSyllable).
std::optional<Syllable> parseNumberedSyllable(std::string_view ascii);

// A tone-marked syllable in GBK ("zhāng", "lǜ", "ma"): the tone by its mark,
// 5 for a syllable without one; ü (marked or not) and ê become v and e.
// Letters other than a-z and the marked vowels are dropped; an empty or
// letterless text gives an empty syllable with tone 0.
Syllable syllableOfMarkedPinyin(std::string_view gbkPinyin);

// The tone-marked spelling (GBK) of a syllable: the mark on a or e, on the o
// of ou, otherwise on the last vowel; tones 5 and 0 get none.
std::string markedPinyin(const Syllable& s);

// "zhang1" — the tables' own spelling; the letters alone for tone 0.
std::string numberedPinyin(const Syllable& s);

// True when the letters (toneless, ü as v) spell a syllable of standard
// Mandarin ("zhang", "lv", "er"; not "zhv" or "bing3"). The check of our
// reviewed tables.
bool isMandarinSyllable(std::string_view letters);

} // namespace quelmo
