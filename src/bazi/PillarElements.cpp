/*
 * Maps stems, branches and sexagenary indices to their elements and nayin names, and finds which
 * elements a chart lacks. pillarElementText gives each pillar a "stem element, branch element,"
 * text; computeChart joins four of these, and missingElements scans the joined GBK text one
 * character at a time.
 */
#include "bazi/PillarElements.h"

#include "text/Gbk.h"

#include <array>
#include <string_view>

namespace quelmo {

Element stemElement(int stem)
{
    // Stems pair up: 甲乙 wood, 丙丁 fire, 戊己 earth, 庚辛 metal, 壬癸 water.
    static constexpr Element byPair[5] = {Element::Wood, Element::Fire, Element::Earth,
                                          Element::Metal, Element::Water};
    // The double modulo keeps the index within 0..4 even for an out-of-range stem; stem 7 gives 6
    // / 2 = 3, metal.
    return byPair[((stem - 1) / 2 % 5 + 5) % 5];
}

Element branchElement(int branch)
{
    static constexpr Element byBranch[12] = {
        Element::Water, Element::Earth, Element::Wood,  Element::Wood,  // 子 丑 寅 卯
        Element::Earth, Element::Fire,  Element::Fire,  Element::Earth, // 辰 巳 午 未
        Element::Metal, Element::Metal, Element::Earth, Element::Water, // 申 酉 戌 亥
    };
    // The same wrap keeps any branch number inside the table.
    return byBranch[((branch - 1) % 12 + 12) % 12];
}

std::string pillarElementText(SexagenaryIndex n)
{
    if (n < 1 || n > 60)
        return {};
    static const std::string comma = ",";
    return elementText(stemElement(stemOf(n))) + comma + elementText(branchElement(branchOf(n))) + comma;
}

std::string nayinName(SexagenaryIndex n)
{
    static const std::array<std::string_view, 30> names = {
        "海中金", "炉中火", "大林木", "路旁土", "剑锋金", "山头火", "涧下水", "城头土",
        "白蜡金", "杨柳木", "泉中水", "屋上土", "霹雳火", "松柏木", "长流水", "砂石金",
        "山下火", "平地木", "壁上土", "金箔金", "灯头火", "天河水", "大驿土", "钗钏金",
        "桑柘木", "大溪水", "沙中土", "天上火", "石榴木", "大海水"};
    if (n < 1 || n > 60)
        return {};
    // Consecutive indices share a name: 1 and 2 give entry 0, 59 and 60 entry 29.
    return gbk(names[static_cast<size_t>((n + 1) / 2 - 1)]);
}

std::string missingElements(const std::string& pillarElements)
{
    // Both the counts and the result follow this order, so a chart that lacks earth and metal
    // yields 金土.
    static const std::array<Element, 5> order = {Element::Metal, Element::Wood, Element::Water,
                                                 Element::Fire, Element::Earth};
    std::array<int, 5> count{};
    // Walk whole characters: a byte pair straddling two characters must not
    // count as an element.
    for (size_t i = 0; i < pillarElements.size();) {
        if (isGbkLeadByte(static_cast<unsigned char>(pillarElements[i])) && i + 1 < pillarElements.size()) {
            std::string_view ch(pillarElements.data() + i, 2);
            for (size_t e = 0; e < order.size(); ++e)
                if (ch == elementText(order[e]))
                    ++count[e];
            i += 2;
        } else {
            // Single bytes, such as the commas between elements, advance by one.
            ++i;
        }
    }
    std::string missing;
    for (size_t e = 0; e < order.size(); ++e)
        if (count[e] == 0)
            missing += elementText(order[e]);
    return missing;
}

std::string missingElementsText(const std::string& missing)
{
    // An empty result from missingElements means all five elements occur.
    return missing.empty() ? gbk("五行不缺") : gbk("五行缺：") + missing;
}

} // namespace quelmo
