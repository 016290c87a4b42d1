#pragma once

#include <array>
#include <string>

namespace quelmo {

// One row of a Chinese-name result list: number, full name, simplified
// stroke total, traditional stroke total (the total grid), element text, the
// five grids joined by ",", three talents, score. GBK texts.
struct NameCandidate {
    enum Cell { Number = 0, FullName, SimplifiedStrokes, TraditionalStrokes, Elements, Grids, Talents, Score };
    std::array<std::string, 8> cells;
    int score = 0; // cell 7 as an integer, kept for sorting
    // The family name the row was generated with: cell 1 starts with it.
    // The family-name box may change later; the row's name does not.
    std::string familyName;
};

// One row of the English-name list: number, Name, Cnword, Mean (GBK).
struct EnglishNameRow {
    int number = 0;
    std::string name;
    std::string cnword;
    std::string mean;
};

} // namespace quelmo
