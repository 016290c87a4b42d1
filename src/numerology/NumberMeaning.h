#pragma once

#include <string>

namespace quelmo {

class NameDatabase;

// One row of ND_八一灵动数 composed for the report. Texts are GBK; grade and
// overview are text, detail and hints HTML whose texts from the table are
// escaped (see htmlEscape).
struct NumberMeaning {
    std::string grade;    // 吉凶
    std::string overview; // 解释一(解释三)
    std::string detail;   // 解释二<BR>基业:…<BR>家庭:…<BR>健康:…<BR>含义:…
    std::string hints;    // 数理暗示 with every "|" turned into "<BR>"
};

// The grade word of a grid number; empty when the table has no such number.
// Numbers are looked up as they are, never reduced into 1..81.
std::string numberGrade(NameDatabase& db, int number);
// A number without a row composes from empty values: overview "()", the
// detail's bare labels, empty hints.
NumberMeaning numberMeaning(NameDatabase& db, int number);

} // namespace quelmo
