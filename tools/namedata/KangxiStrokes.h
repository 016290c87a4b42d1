#pragma once

// The stroke count that name numerology uses: the Kangxi count of the
// traditional form, in which every radical is counted in its full form
// (氵 as 水 = 4, 艹 as 艸 = 6, 阝 as 阜 = 8 or 邑 = 7, ...).

#include "Unihan.h"

#include <string_view>

namespace namedata {

struct RadicalPosition {
    bool valid = false;
    int radical = 0;             // Kangxi radical number 1..214
    bool simplifiedForm = false; // kRSUnicode marks a simplified radical form with "'"
    int residual = 0;            // strokes outside the radical; may be 0 or negative
};

// The first "radical.residual" of a kRSKangXi or kRSUnicode value.
RadicalPosition parseRadicalStroke(std::string_view value);

// kRSKangXi where Unihan has it, kRSUnicode otherwise.
RadicalPosition kangxiRadicalOf(const UnihanEntry& entry);

// Strokes of Kangxi radical 1..214 in its full form; 0 outside that range.
int fullRadicalStrokes(int radical);

// kTotalStrokes: the first value (the mainland form), or the last one (the
// Taiwan form, which is the one a traditional character is written in). 0 when absent.
int totalStrokes(const UnihanEntry& entry, bool traditionalValue);

// The numerology count of a traditional form (see KangxiStrokes.cpp for the rule).
int kangxiStrokes(char32_t form, const UnihanEntry& entry);

// The corrections applied on top of the rule, for the README and the tests.
int kangxiOverrideCount();

} // namespace namedata
