#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quelmo {

// One row of a list as the variety rule sees it: its score and the
// characters of its given name as ids (equal characters, equal ids; -1 for
// none). A fixed generation character is left out: every name holds it.
struct VarietyRow {
    int score = 0;
    std::array<std::int32_t, 2> chars{-1, -1};
};

// The variety rule of the quality order: in the first 30 rows of a list no
// given-name character appears more than twice, in the first 100 no more
// than five times. Rows of a list sorted by score move up only among rows of
// their own score, so the score stays the first key; where the rows of one
// score hold too few different characters the rule yields to the score.
// Returns the new order as positions into `rows`: every row once, none
// dropped; rows the rule does not move keep their order.
std::vector<size_t> varietyOrder(const std::vector<VarietyRow>& rows);

} // namespace quelmo
