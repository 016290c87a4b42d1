#pragma once

#include "generation/GenerationRequest.h"

#include <string>
#include <vector>

namespace quelmo {

// The built-in character pools and name lists (data/lists/*.txt, UTF-8 in
// the repository), as GBK.

// The high-score pool of the sex, one character per element, in stored order;
// empty for Sex::Unset.
const std::vector<std::string>& highScorePool(Sex sex);
// The male pool followed by the female pool, as one GBK text.
const std::string& petNamePoolText();

// The classic names of the sex and given-name length: two-character names
// split at "," (no empty entries, repeats kept), or the single characters.
// Empty when the sex is unset or the list is not built in.
std::vector<std::string> classicNames(Sex sex, int givenLength);

} // namespace quelmo
