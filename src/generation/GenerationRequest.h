#pragma once

#include "generation/GenerationCharRule.h"
#include "generation/GenerationMode.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quelmo {

enum class Sex { Unset, Male, Female };

// 男 and 女 (GBK) give their sex; any other text gives Unset.
Sex sexFromText(const std::string& gbkText);

// One row of the five-element filter panel of the super-auspicious page: the
// rule box and its five element boxes in the order 金 木 水 火 土.
struct ElementRule {
    bool ticked = false;
    std::array<bool, 5> elements{};

    static ElementRule all();          // ticked with all five boxes
    // Ticked with the boxes of the element characters found in gbkElements
    // (金木水火土 in any order; other characters are ignored).
    static ElementRule of(const std::string& gbkElements);
    // Whether the box of this element character (GBK) is ticked.
    bool holds(const std::string& gbkElement) const;
    bool any() const { return elements[0] || elements[1] || elements[2] || elements[3] || elements[4]; }
};

// The four rules of the filter panel. The default is the panel as the window
// opens it: the required-elements rule with all five elements.
struct ElementFilters {
    ElementRule second;   // 第二个字五行限定
    ElementRule third;    // 第三个字五行限定
    ElementRule required = ElementRule::all(); // 所有字必须带五行(含姓)
    ElementRule excluded; // 所有字不能带五行(含姓)

    bool positionRules() const { return second.ticked || third.ticked; }
    bool wholeNameRules() const { return required.ticked || excluded.ticked; }
};

// One poem-character check box of the poetry page, in poem order.
struct PoemChar {
    std::string text; // GBK, one character
    bool ticked = false;
};

// The ticked characters of a poem, as the poetry run takes them: each once,
// in the order of its first tick.
std::vector<std::string> distinctTickedChars(const std::vector<PoemChar>& poemChars);

// The pet-name patterns; None stands for no radio button selected.
enum class PetPattern { None, AA, XiaoA, AEr, AhA };

// Everything a run reads, taken from the main window when the run starts.
// All texts are GBK.
struct GenerationRequest {
    GenerationMode mode = GenerationMode::Classic;
    // The family name as typed. For the English mode: the family-name box of
    // the English page, which must be filled but is not used by the search.
    std::string familyName;
    Sex sex = Sex::Unset;
    int givenLength = 2; // 2 for 二字, 1 otherwise
    GenerationCharRule charRule;

    ElementFilters filters;      // super-auspicious
    // High score: when ticked, only names with at least one given-name
    // character of a ticked element (the 用神 and 喜神 of the birth chart,
    // or the parent's own choice). Unticked, or ticked with no element: the
    // list as without it.
    ElementRule givenElements;
    std::string combinationText; // combination: the text of its box
    std::vector<PoemChar> poemChars; // poetry
    PetPattern petPattern = PetPattern::AA;
    std::string englishGivenName; // English: the Chinese given name
    int englishSexStyle = 1;      // English: 1 男性化, 2 女性化, 3 中性化, 0 none

    // 只用常用好字: the high-score, super-auspicious and pet-name modes draw
    // only on characters of the 通用规范汉字表 that suit a given name and do
    // not lean to the other sex (when the database has the facts). The
    // window's box and the command line turn it on by default; off, the
    // lists are those of the plain pools.
    bool goodCharsOnly = false;

    // Seed of the shuffle; none seeds it from the current time, as a user's
    // run does. Tests and the command line fix it to repeat a run.
    std::optional<std::uint64_t> seed;
};

// The initial text of the combination box.
const std::string& defaultCombinationText();

} // namespace quelmo
