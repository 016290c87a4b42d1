#pragma once

#include <string>

namespace quelmo {

// What the numerology reads of one ND_CNWord row. All texts are GBK. A lookup
// that finds no row gives the default (empty) record.
struct CharRecord {
    std::string character;        // 汉字: the character as sought
    std::string traditionalForm;  // 繁体
    int simplifiedStrokes = 0;    // 简体笔画数: display and the usable rule only
    int traditionalStrokes = 0;   // 繁体笔画数: the stroke count of every computation
    std::string pinyin;           // 拼音2
    std::string radical;          // 部首
    std::string element;          // 五行属性: 金 木 水 火 土 or empty
    std::string basicMeaning;     // 基本解释
    std::string detailedMeaning;  // 详细解释
    bool usable = false;          // row present, element set, simplified strokes not 0
};

// The usable rule, applied to values already read.
inline bool isUsableChar(const std::string& element, int simplifiedStrokes)
{
    return !element.empty() && simplifiedStrokes != 0;
}

} // namespace quelmo
