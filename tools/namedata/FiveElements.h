#pragma once

// The five-element attribute (五行属性) of a character, assigned the way
// Chinese naming references do it: the stems and branches by tradition, the
// reviewed exceptions, a radical that names a substance, and otherwise the
// 五音 of the character's Middle Chinese initial (data/characters/README.md).

#include "BuildContext.h"

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace namedata {

// The element tradition gives a heavenly stem or earthly branch (甲 木, 子 水);
// empty for other characters.
std::string elementOfStemOrBranch(char32_t cp);

// The element by meaning, from the Kangxi radical number of the traditional
// form; empty when the radical carries no element.
std::string elementByRadical(int kangxiRadical);

// The 五音 of a Middle Chinese initial (母) as naming references count it:
// 牙音 木, 舌音 火, 唇音 水, 齒音 金, 喉音 曉匣 水 and 影云以 土. Empty for a
// name that is not an initial.
std::string elementOfOldInitial(const std::string& initial);

// For a character the rhyme book lacks: the old initial the modern one
// mostly comes from (j q k g 見溪羣, h 曉匣, ...), as an element.
std::string elementByModernInitial(const std::string& modernInitial);

// Of a character's Middle Chinese initials (several readings), the first
// one the modern initial of its name reading can come from; the first one
// when none can. Empty for an empty list.
std::string oldInitialOfReading(const std::vector<std::string>& oldInitials, const std::string& modernInitial);

// How an element was found, for the build summary and the tests.
enum class ElementBasis { StemOrBranch, Reviewed, Radical, OldInitial, ModernInitial };

struct ElementResult {
    std::string element;
    ElementBasis basis = ElementBasis::ModernInitial;
};

// The tables the rule reads: the initials exported from the rhyme book and
// the reviewed exceptions.
class ElementRules {
public:
    // middleChinese: "<char>\t<initial> <initial>..." lines; exceptions: the
    // commented table data/characters/five_elements.tsv. False with a message
    // on ctx when a file cannot be read.
    bool load(BuildContext& ctx, const std::filesystem::path& middleChinese, const std::filesystem::path& exceptions);

    // The parsing step of load, for the tests.
    void addMiddleChinese(std::string_view text);
    // Returns the lines it could not use.
    std::vector<std::string> addExceptions(std::string_view text);

    // cp is the row's character, simplified and traditional its forms (the
    // rhyme book is written in traditional characters).
    ElementResult elementOf(char32_t cp, char32_t simplified, char32_t traditional, int kangxiRadical,
                            const std::string& modernInitial) const;

    const std::vector<std::string>* oldInitials(char32_t cp) const;
    size_t exceptionCount() const { return exceptions_.size(); }

private:
    std::unordered_map<char32_t, std::vector<std::string>> middleChinese_;
    std::unordered_map<char32_t, std::string> exceptions_;
};

} // namespace namedata
