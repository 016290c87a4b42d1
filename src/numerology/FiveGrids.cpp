#include "numerology/FiveGrids.h"

#include <climits>
#include <cstdint>

namespace quelmo {
namespace {

// Stroke counts come from the database as any 32-bit value; sums are taken
// wide and clamped so that corrupt rows cannot overflow.
int clampToInt(std::int64_t v)
{
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

} // namespace

FiveGrids computeGrids(const NameStrokes& n)
{
    const std::int64_t s1 = n.s1, s2 = n.s2, g1 = n.g1, g2 = n.g2;
    const bool oneFamily = n.familyCount == 1;
    const bool oneGiven = n.givenCount == 1;
    FiveGrids g;
    g.heaven = clampToInt(oneFamily ? s1 + 1 : s1 + s2);
    g.person = clampToInt((oneFamily ? s1 : s2) + g1);
    g.earth = clampToInt(oneGiven ? g1 + 1 : g1 + g2);
    g.total = clampToInt(s1 + s2 + g1 + g2);
    if (oneFamily && oneGiven)
        g.outer = 2;
    else if (oneFamily)
        g.outer = clampToInt(g2 + 1);
    else if (oneGiven)
        g.outer = clampToInt(s1 + 1);
    else
        g.outer = clampToInt(s1 + g2);
    return g;
}

int simplifiedTotalOf(const NameStrokes& n)
{
    return clampToInt(std::int64_t(n.simplifiedS1) + n.simplifiedS2 + n.simplifiedG1 + n.simplifiedG2);
}

} // namespace quelmo
