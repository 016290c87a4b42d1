#pragma once

#include "generation/GenerationMode.h"
#include "generation/GenerationRequest.h"
#include "numerology/CharFacts.h"

#include <string>

namespace quelmo {

// Why a pool character is kept out of a run with good characters only; the
// first rule that applies, in this order.
enum class CharVerdict {
    Fit,
    OutsideTable, // not in the 通用规范汉字表 (or not in the facts at all)
    Unfit,        // 不宜取名
    Unreviewed,   // never judged for names (no pool character is)
    OtherSex,     // leans to the sex other than the baby's
};

CharVerdict judgeChar(const CharFacts& facts, const std::string& character, Sex sex);

// The modes that draw on the built-in pools and lists and so can keep to
// good characters (the classic mode for its one-character names).
bool usesGoodChars(GenerationMode mode);

// The scored modes whose lists take the name-quality order with
// 只用常用好字 (NameQuality.h): all but the classic and English ones.
bool ranksByQuality(GenerationMode mode);

} // namespace quelmo
