#include "generation/VarietyOrder.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

namespace quelmo {
namespace {

constexpr size_t kFirstRows = 30;
constexpr int kFirstRowsCap = 2;
constexpr size_t kLeadingRows = 100;
constexpr int kLeadingRowsCap = 5;

} // namespace

std::vector<size_t> varietyOrder(const std::vector<VarietyRow>& rows)
{
    std::vector<size_t> order(rows.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::unordered_map<std::int32_t, int> seen;
    auto fits = [&](const VarietyRow& r, int cap) {
        for (std::int32_t c : r.chars) {
            if (c < 0)
                continue;
            const int inRow = static_cast<int>(std::count(r.chars.begin(), r.chars.end(), c));
            auto s = seen.find(c);
            if ((s == seen.end() ? 0 : s->second) + inRow > cap)
                return false;
        }
        return true;
    };
    const size_t leading = std::min(kLeadingRows, rows.size());
    for (size_t pos = 0; pos < leading; ++pos) {
        const int cap = pos < kFirstRows ? kFirstRowsCap : kLeadingRowsCap;
        const int score = rows[order[pos]].score;
        // The first row of the same score that keeps every character within
        // the limit comes up; the rows it passes keep their order.
        for (size_t k = pos; k < order.size() && rows[order[k]].score == score; ++k) {
            if (fits(rows[order[k]], cap)) {
                std::rotate(order.begin() + static_cast<std::ptrdiff_t>(pos),
                            order.begin() + static_cast<std::ptrdiff_t>(k),
                            order.begin() + static_cast<std::ptrdiff_t>(k + 1));
                break;
            }
        }
        for (std::int32_t c : rows[order[pos]].chars)
            if (c >= 0)
                ++seen[c];
    }
    return order;
}

} // namespace quelmo
