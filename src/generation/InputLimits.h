#pragma once

#include "generation/GenerationOutput.h"
#include "generation/GenerationRequest.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace quelmo {

class NameDatabase;

// What a run accepts, so that its work and memory stay bounded whatever is
// typed, pasted, stored in the settings file or passed on the command line.
// Every check returns the message to show (GBK) or nothing when the input is
// accepted.
//
// The rules:
//  - a family name has one or two characters; three or four only when it is
//    a compound or double-barrelled name the surname table knows: the whole
//    name, or two surnames of the table written one after the other
//    (欧阳 + 王, 张 + 简, 司马 + 欧阳);
//  - a given name has one or two characters;
//  - both hold Chinese characters of GBK and nothing else (after the count:
//    a text too long is refused as such, whatever it holds);
//  - the combination and poetry modes pair every character with every other,
//    so their character lists hold at most kMaxPairChars characters besides
//    the family name (a poem has fewer), and a poem at most kMaxPoemChars
//    character boxes.
// Spaces count as characters (and then fail the character rule); a text of
// spaces only holds none.
// Each rule applies where the text is used: the English mode reads only the
// first character of its given name, which must then be a Chinese character
// of GBK, and nothing of its family name.
constexpr std::size_t kMaxFamilyChars = 2;
constexpr std::size_t kMaxJoinedFamilyChars = 4;
constexpr std::size_t kMaxGivenChars = 2;
constexpr std::size_t kMaxPairChars = 600;
constexpr std::size_t kMaxPoemChars = 1000;

// Whether a text (GBK) is a surname of the surname table.
using SurnameLookup = std::function<bool(const std::string& gbkSurname)>;
SurnameLookup surnameTableLookup(NameDatabase& db);

std::optional<std::string> familyNameRefusal(const std::string& gbkFamily, const SurnameLookup& isSurname);
std::optional<std::string> givenNameRefusal(const std::string& gbkGiven);

// The characters the combination mode pairs (the box's GB2312 characters,
// before the family name is added) and the distinct ticked characters of the
// poetry mode.
std::size_t combinationCharCount(const std::string& gbkCombinationText);
std::size_t tickedPoemCharCount(const std::vector<PoemChar>& poemChars);

// Everything of a request that the mode of the request reads, and nothing it
// does not read. An empty family name is not refused here: the run reports
// it and goes on (see the driver); nor is an English given name without a
// character (the page's check).
std::optional<std::string> requestRefusal(const GenerationRequest& request, const SurnameLookup& isSurname);

// The combination page's check before it starts a run: a box without one
// Chinese character to pair has nothing to combine (the run would only pair
// the family name with itself), and the user is asked for the characters.
std::optional<GenerationMessage> combinationInputProblem(const GenerationRequest& request);

// The message of a run that ran out of memory and was stopped.
const std::string& outOfMemoryMessage();

} // namespace quelmo
