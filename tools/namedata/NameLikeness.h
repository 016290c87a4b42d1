#pragma once

// Our reviewed name-likeness files (data/characters/name_likeness/): how
// commonly a character is used in modern given names by its place in the
// name, the pet names parents really use, the characters whose doubling is
// never a pet name; and the everyday words a given name should not be.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace namedata {

// One line of 0N.tsv: 字 首字 次字 单名 性别 备注.
struct LikenessRow {
    std::string character; // UTF-8, one character
    int first = 0;         // 0-3 as the first character of a two-character given name
    int second = 0;        // 0-3 as its second character
    int single = 0;        // 0-3 as a one-character given name
    int sex = 0;           // -2 girls ... 2 boys
    std::string note;
};

// One line of pet_names.tsv: 小名 常用 性别 备注.
struct PetNameRow {
    std::string name;   // two characters
    int commonness = 0; // 1 seen, 2 common, 3 very common
    int sex = 0;        // -2 girls ... 2 boys
    std::string note;
};

// One line of pet_aa_avoid.tsv: 字 叠词 理由.
struct PetAvoidRow {
    std::string character;
    std::string doubled; // the character twice
    std::string reason;
};

// Each parser reads one file's text (comment lines start with "#", then the
// header line, then one row a line), appends the good rows and returns the
// problems of the others ("line 12: ...").
std::vector<std::string> parseLikeness(std::string_view text, std::vector<LikenessRow>& out);
std::vector<std::string> parsePetNames(std::string_view text, std::vector<PetNameRow>& out);
std::vector<std::string> parsePetAvoid(std::string_view text, std::vector<PetAvoidRow>& out);

// The everyday words among the dictionary words: two characters that are
// both name characters, a word of the dictionaries, at least minWeight in
// the input method's word weights, and not a name of the classic lists
// (浩然, 欣然 are words and good names). Returns word -> weight.
struct PlainWordInputs {
    std::set<std::string> nameChars;        // UTF-8 characters
    std::set<std::string> dictionaryWords;  // two-character words, UTF-8
    std::map<std::string, long long> weights;
    std::set<std::string> classicNames;
    long long minWeight = 1000000;
};
std::map<std::string, long long> selectPlainWords(const PlainWordInputs& in);

} // namespace namedata
