#pragma once

// The Unihan fields the character dictionary is built from.

#include "BuildContext.h"

#include <string>
#include <unordered_map>

namespace namedata {

struct UnihanEntry {
    std::string mandarin;     // kMandarin: one reading, or two (mainland first, Taiwan second)
    std::string hanyuPinyin;  // kHanyuPinyin: "21491.080:míng,mèng ..."
    std::string xhc1983;      // kXHC1983: "0793.060:míng ..."
    std::string tghz2013;     // kTGHZ2013: "254.120:míng ..."
    std::string definition;   // kDefinition (English)
    std::string totalStrokes; // kTotalStrokes: "8", or "8 9" (mainland form first)
    std::string rsUnicode;    // kRSUnicode: "85.7", "167'.4", "96.-1"; several separated by spaces
    std::string rsKangXi;     // kRSKangXi: the radical as the Kangxi dictionary files the character
};

using UnihanTable = std::unordered_map<char32_t, UnihanEntry>;

// Reads Unihan_Readings, Unihan_IRGSources and Unihan_RadicalStrokeCounts.
bool loadUnihan(BuildContext& ctx, UnihanTable& table);

} // namespace namedata
