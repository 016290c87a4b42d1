#pragma once

#include "numerology/CharRecord.h"

#include <string_view>

namespace quelmo {

class NameDatabase;

// The database path of the character data: the first ND_CNWord row whose 汉字
// equals the character, read as it is (the usable flag says whether the
// numerology may use it). No row gives an empty record with only `character`
// set.
CharRecord lookupChar(NameDatabase& db, std::string_view character);

// The record as a numerology computation sees it: an unusable character keeps
// its text but contributes 0 strokes and empty element, pinyin and form.
CharRecord numerologyView(const CharRecord& record);

// The stroke count the grids use: the traditional count, except for the
// one-character family name 于 looked up in the database, which counts its
// simplified strokes.
int numerologyStrokes(const CharRecord& record, bool singleFamilyNameFromDatabase);

} // namespace quelmo
