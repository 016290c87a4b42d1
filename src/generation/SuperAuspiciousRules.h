#pragma once

#include "generation/GenerationRequest.h"

#include <string>

namespace quelmo {

enum class RuleKind { Position, Required, Excluded };

// The rule text of one filter row: the ticked element boxes' captions in the
// order 金 木 水 火 土. A row whose rule box is not ticked, or is ticked with
// no element box, gives all five for the position and required rules and
// the empty text for the excluded rule.
std::string ruleText(const ElementRule& rule, RuleKind kind);

// The score a name can reach at most with a heaven grid of this grade:
// 大凶 96, 凶 98, 中 99, 吉 and 大吉 100, anything else 0.
int minScoreForHeavenGrade(const std::string& gbkGrade);

} // namespace quelmo
