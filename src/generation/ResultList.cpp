#include "generation/ResultList.h"

#include "generation/ScoringPass.h"

#include <algorithm>
#include <array>

#include "generation/ScoringPass.h"

namespace quelmo {

std::vector<std::uint32_t> finishOrder(const std::vector<NameCandidate>& rows)
{
    // Scores are 0 to 100, so a counting sort orders them in one pass.
    constexpr int kMaxScore = 100;
    std::vector<std::uint32_t> order(rows.size());
    const bool inRange = std::all_of(rows.begin(), rows.end(), [](const NameCandidate& r) {
        return r.score >= 0 && r.score <= kMaxScore;
    });
    if (inRange) {
        std::array<std::uint32_t, kMaxScore + 2> start{};
        for (const NameCandidate& r : rows)
            ++start[static_cast<size_t>(kMaxScore - r.score) + 1];
        for (size_t b = 1; b < start.size(); ++b)
            start[b] += start[b - 1];
        for (size_t i = 0; i < rows.size(); ++i)
            order[start[static_cast<size_t>(kMaxScore - rows[i].score)]++] = static_cast<std::uint32_t>(i);
        return order;
    }
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<std::uint32_t>(i);
    std::stable_sort(order.begin(), order.end(),
                     [&rows](std::uint32_t a, std::uint32_t b) { return rows[a].score > rows[b].score; });
    return order;
}

bool ResultList::finishInSteps(const std::function<bool()>& proceed)
{
    constexpr size_t kStep = 4096;
    std::vector<std::uint32_t> dest;
    {
        std::lock_guard lock(mutex_);
        const std::vector<std::uint32_t> order = finishOrder(rows_);
        dest.resize(order.size());
        for (size_t k = 0; k < order.size(); ++k)
            dest[order[k]] = static_cast<std::uint32_t>(k);
    }
    // In place, by exchanges: between two steps the list still holds every
    // row exactly once.
    const size_t n = dest.size();
    for (size_t i = 0; i < n;) {
        if (!proceed())
            return false;
        std::lock_guard lock(mutex_);
        // A step ends after kStep moves, also inside a long cycle: every
        // exchange puts one row where it belongs, and dest stays true.
        for (size_t moves = 0; i < n && moves < kStep; ++moves) {
            const std::uint32_t d = dest[i];
            if (d == i) {
                ++i;
                continue;
            }
            std::swap(rows_[i], rows_[d]);
            std::swap(dest[i], dest[d]);
        }
    }
    for (size_t i = 0; i < n;) {
        if (!proceed())
            return false;
        std::lock_guard lock(mutex_);
        for (const size_t end = std::min(n, i + kStep); i < end; ++i)
            rows_[i].cells[NameCandidate::Number] = std::to_string(i + 1);
    }
    return true;
}

} // namespace quelmo
