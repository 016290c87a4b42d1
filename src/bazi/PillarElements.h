#pragma once

#include "bazi/LunarCalendar.h"
#include "numerology/Element.h"

#include <string>

namespace quelmo {

// Element of a stem (1..10) and of a branch (1..12).
Element stemElement(int stem);
Element branchElement(int branch);

// The stem's and the branch's element, each followed by a comma (GBK), such
// as 木,水, for 甲子; empty for an index outside 1..60.
std::string pillarElementText(SexagenaryIndex n);

// The nayin of the pillar (GBK), such as 海中金 for 甲子 and 乙丑; empty
// outside 1..60.
std::string nayinName(SexagenaryIndex n);

// The elements that do not occur in pillarElements (GBK), in the order
// 金 木 水 火 土, joined without separator; empty when all five occur.
std::string missingElements(const std::string& pillarElements);

// What the chart says about them: 五行缺： with the missing elements, or
// 五行不缺 when none is missing (GBK).
std::string missingElementsText(const std::string& missing);

} // namespace quelmo
