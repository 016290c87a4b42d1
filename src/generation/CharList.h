#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelmo {

class CharCache;
class NameDatabase;

// The ordered texts a run forms its names from: normally one character each;
// the family name is added as one element (in the high-score and
// super-auspicious modes the whole family name, even of two characters).
using CharList = std::vector<std::string>;

// Exchanges element i with one picked uniformly from i..size-1, for i from
// the first to the last but one. The generator is seeded with `seed`, or from
// the current time when there is none, at every call.
void shuffle(CharList& list, std::optional<std::uint64_t> seed);

// Drops every element equal to an earlier one, keeping the order: a
// character given twice would list each of its names twice.
void dropRepeats(CharList& list);

// True when `needle` occurs in `text` at a position where a character starts
// (a byte of 128 or more and the byte after it are one character). Every
// text contains the empty text.
bool containsAtCharBoundary(std::string_view text, std::string_view needle);

// Appends to the cache the entry of one CharList element: one ND_CNWord query
// for its text; 0, 0 and empty element when there is no row. Returns whether
// the entry is usable (element set, simplified strokes not 0).
bool fillCacheEntry(NameDatabase& db, CharCache& cache, const std::string& text);

} // namespace quelmo
