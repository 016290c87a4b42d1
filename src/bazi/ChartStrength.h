#pragma once

#include "bazi/BaziChart.h"
#include "numerology/Element.h"

#include <array>
#include <optional>
#include <string>

namespace quelmo {

// How strong the day master (日主) of a chart is and which elements a name
// should bring: one documented method (the 五行旺衰计分 tables of
// data/bazi), every step kept so that the window and the command line can
// show it.
enum class StrengthLevel { FollowStrong, Strong, Balanced, Weak, FollowWeak };

// The five groups of elements as seen from the day master.
enum class ElementGroup { Companion, Resource, Output, Wealth, Power }; // 比劫 印 食伤 财 官杀

struct ChartStrength {
    // Points per element, indexed by Element (木 火 土 金 水).
    std::array<int, 5> points{};
    int total = 0;
    SexagenaryIndex dayPillar = 0;     // the day pillar, whose stem is the day master
    Element dayMaster = Element::Wood; // the day stem's element
    // (比劫 + 印) / total, unrounded.
    double share = 0;
    StrengthLevel level = StrengthLevel::Balanced;
    Element useful = Element::Wood;        // 用神
    std::optional<Element> favourable;     // 喜神, none for 中和 and some 从弱 charts
    std::optional<Element> climate;        // 调候: 水 for a dry summer, 火 for a cold winter

    int pointsOf(Element e) const { return points[size_t(e)]; }
    Element elementOf(ElementGroup g) const;
    int pointsOf(ElementGroup g) const { return pointsOf(elementOf(g)); }
};

// The strength of a chart's day master; none when the built-in tables do not
// parse or the chart holds no valid pillars.
std::optional<ChartStrength> chartStrength(const BaziChart& chart);

// GBK texts: 从强 偏强 中和 偏弱 从弱; 比劫 印 食伤 财 官杀.
const std::string& strengthLevelText(StrengthLevel level);
const std::string& elementGroupText(ElementGroup group);

// The share as a percentage with two decimals (66.06%), GBK-safe ASCII.
std::string sharePercentText(double share);

// What the chart asks of the name, in a few lines of Chinese (GBK), each
// ending in "\r\n": the points, the day master with its level and share,
// 用神 / 喜神 / 调候, and what that means for choosing characters.
std::string strengthText(const BaziChart& chart, const ChartStrength& strength);

// The plain sentences on what the strength means for the name (GBK, no line
// ends), also shown under the birth-chart page's picture.
std::string strengthAdvice(const ChartStrength& strength);

} // namespace quelmo
