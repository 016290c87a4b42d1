#pragma once

namespace quelmo {

// Stroke counts of the four name positions. s2 and g2 are 0 when their part
// has one character. The plain fields are numerology (traditional) strokes;
// the simplified ones only feed the displayed total.
struct NameStrokes {
    int familyCount = 1; // 1 or 2
    int givenCount = 1;  // 1 or 2
    int s1 = 0, s2 = 0, g1 = 0, g2 = 0;
    int simplifiedS1 = 0, simplifiedS2 = 0, simplifiedG1 = 0, simplifiedG2 = 0;
};

struct FiveGrids {
    int heaven = 0; // 天格
    int person = 0; // 人格
    int earth = 0;  // 地格
    int total = 0;  // 总格
    int outer = 0;  // 外格
    bool operator==(const FiveGrids&) const = default;
};

// Grid numbers are never reduced: a total of 90 stays 90.
FiveGrids computeGrids(const NameStrokes& strokes);
int simplifiedTotalOf(const NameStrokes& strokes);

} // namespace quelmo
