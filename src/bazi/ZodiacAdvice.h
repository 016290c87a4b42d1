#pragma once

#include "bazi/LunarCalendar.h"

#include <string>

namespace quelmo {

// The zodiac animal of a branch (1 子 鼠 ... 12 亥 猪), GBK; empty outside 1..12.
std::string zodiacAnimal(int branch);

// The naming advice (suitable radicals and radicals to avoid) for the animal
// of the year pillar's branch, GBK; empty for an index outside 1..60.
std::string zodiacAdvice(SexagenaryIndex yearPillar);

// Appends the advice for the year pillar to the chart text; nothing for 0.
void appendZodiacAdvice(std::string& chartText, SexagenaryIndex yearPillar);

} // namespace quelmo
