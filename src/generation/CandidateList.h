#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quelmo {

class RunContext;

// One candidate given name as one or two parts; a part is a CharList element
// (by index), the run's fixed text, or nothing. Kept as indices so that
// millions of candidates cost no text until they are scored.
struct Candidate {
    static constexpr std::int32_t kNone = -1;
    static constexpr std::int32_t kFixed = -2;
    std::int32_t first = kNone;
    std::int32_t second = kNone;
};

// The candidates of a run, in generation order, and the one fixed text they
// may use (a generation character, or the 小, 儿, 阿 of a pet-name pattern).
struct CandidateList {
    std::vector<Candidate> items;
    std::string fixedText;

    void clear()
    {
        items.clear();
        fixedText.clear();
    }
    size_t size() const { return items.size(); }
};

// The message shown before one-character names are built.
const std::string& lowerStandardMessage();

// The candidate builder of the high-score, poetry and combination modes, by
// given-name length and generation-character rule; fills the cache entry of
// every element on the way. Length 1 first shows the message about the
// lowered standard. False when the run was stopped.
bool buildPairs(RunContext& ctx);

} // namespace quelmo
