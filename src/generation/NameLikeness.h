#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace quelmo {

class NameDatabase;

// How commonly a character is used in modern given names, by place: 0
// (hardly ever) to 3 (typical there); sex is its lean, -2 girls to 2 boys.
struct CharLikeness {
    int first = 0;  // first character of a two-character given name
    int second = 0; // its second character
    int single = 0; // a one-character given name
    int sex = 0;
};

// A pet name parents really use: commonness 1 (seen) to 3 (very common).
struct PetNameUse {
    int commonness = 0;
    int sex = 0;
};

// The reviewed name-likeness data of the database (ND_名字常见度,
// ND_常用小名, ND_叠字忌用, ND_寻常词语) and the readings of the characters
// it rates, read once. All texts are GBK.
class NameLikeness {
public:
    // Nothing when the file has no likeness rows (a file built before the
    // tables existed): the lists are then ranked by score alone.
    static std::optional<NameLikeness> read(NameDatabase& db);

    // Null for a character the data does not rate (it then counts as one
    // no name uses).
    const CharLikeness* find(const std::string& character) const;
    // Null for a pet name the list does not hold.
    const PetNameUse* petName(const std::string& name) const;
    // The character's doubling is never offered as a pet name (AA).
    bool avoidsDoubling(const std::string& character) const { return noDoubling_.count(character) > 0; }
    // The two characters are an everyday word whose sense is not a name's.
    bool isPlainWord(const std::string& word) const { return plainWords_.count(word) > 0; }
    // The main reading of a rated character, tone-marked pinyin; empty when
    // unknown.
    const std::string& reading(const std::string& character) const;

    size_t size() const { return chars_.size(); }
    const std::unordered_set<std::string>& plainWords() const { return plainWords_; }

    // For tests that make their own data.
    void addChar(std::string character, CharLikeness likeness) { chars_[std::move(character)] = likeness; }
    void addPetName(std::string name, PetNameUse use) { petNames_[std::move(name)] = use; }
    void addNoDoubling(std::string character) { noDoubling_.insert(std::move(character)); }
    void addPlainWord(std::string word) { plainWords_.insert(std::move(word)); }
    void addReading(std::string character, std::string pinyin) { readings_[std::move(character)] = std::move(pinyin); }

private:
    std::unordered_map<std::string, CharLikeness> chars_;
    std::unordered_map<std::string, PetNameUse> petNames_;
    std::unordered_set<std::string> noDoubling_;
    std::unordered_set<std::string> plainWords_;
    std::unordered_map<std::string, std::string> readings_;
};

} // namespace quelmo
