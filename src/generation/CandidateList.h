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

// Every pair a + b with a from `first` (outer loop) and b from `second`
// (inner loop): the candidates of a filter, kept as its two lists instead of
// millions of pairs.
struct CandidateProduct {
    std::vector<std::int32_t> first;
    std::vector<std::int32_t> second;
};

// The candidates of a run in generation order: the listed items, then the
// products in order. They may use one fixed text (a generation character, or
// the 小, 儿, 阿 of a pet-name pattern).
struct CandidateList {
    std::vector<Candidate> items;
    std::vector<CandidateProduct> products;
    std::string fixedText;

    void clear()
    {
        items.clear();
        products.clear();
        fixedText.clear();
    }
    size_t size() const
    {
        size_t n = items.size();
        for (const CandidateProduct& p : products)
            n += p.first.size() * p.second.size();
        return n;
    }
    // Calls f(candidate) for each in order while f returns true; returns
    // false when f stopped the walk.
    template <typename F>
    bool forEach(F&& f) const
    {
        for (const Candidate& c : items)
            if (!f(c))
                return false;
        for (const CandidateProduct& p : products)
            for (std::int32_t a : p.first)
                for (std::int32_t b : p.second)
                    if (!f(Candidate{a, b}))
                        return false;
        return true;
    }
};

// The message shown before one-character names are built.
const std::string& lowerStandardMessage();

// The candidate builder of the high-score, poetry and combination modes, by
// given-name length and generation-character rule; fills the cache entry of
// every element on the way. Length 1 first shows the message about the
// lowered standard. False when the run was stopped.
bool buildPairs(RunContext& ctx);

} // namespace quelmo
