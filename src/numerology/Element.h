#pragma once

#include <cstdint>
#include <string>

namespace quelmo {

// The five elements in the order of the number rule (1,2 wood; 3,4 fire;
// 5,6 earth; 7,8 metal; 9,0 water).
enum class Element : std::uint8_t { Wood = 0, Fire = 1, Earth = 2, Metal = 3, Water = 4 };

// The element character in GBK: 木 火 土 金 水.
const std::string& elementText(Element e);

// The element of a grid number by its last decimal digit. Negative numbers
// (only from broken stroke data) use the digit of their absolute value.
inline Element elementOfNumber(int number)
{
    constexpr Element byDigit[10] = {Element::Water, Element::Wood,  Element::Wood,  Element::Fire,
                                     Element::Fire,  Element::Earth, Element::Earth, Element::Metal,
                                     Element::Metal, Element::Water};
    int r = number % 10;
    return byDigit[r < 0 ? -r : r];
}

// The elements of the heaven, person and earth grids; the text (such as
// 木火土) is the key of ND_三才配置.
struct ThreeTalents {
    Element heaven = Element::Wood;
    Element person = Element::Wood;
    Element earth = Element::Wood;

    std::string text() const;
    // 0..124, for tables indexed by configuration.
    int index() const { return int(heaven) * 25 + int(person) * 5 + int(earth); }
    bool operator==(const ThreeTalents&) const = default;
};

struct FiveGrids;
ThreeTalents threeTalentsOf(const FiveGrids& grids);

} // namespace quelmo
