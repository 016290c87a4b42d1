#pragma once

// Our own Chinese texts for the name characters (data/characters/meanings/
// *.tsv): senses, what a character brings to a name, and a few clean words;
// and the stop list of words never shown under a character.

#include "BuildContext.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace namedata {

struct CharacterMeaning {
    std::string senses;      // 释义: ①…。②…。
    std::string nameSense;   // 取名寓意, or the reason it does not suit a name
    bool suitsName = true;   // 宜名: 宜 / 不宜
    std::string sex;         // 性别: 男 女 中
    std::string element;     // 五行 as the writer reviewed it (a measure only; the rule decides)
    std::vector<std::string> words; // 组词
};

class CharacterMeanings {
public:
    // Every *.tsv of the folder in name order; a missing folder is no error
    // (the rows keep their data lines). Bad lines are warned about and skipped.
    void load(BuildContext& ctx, const std::filesystem::path& dir);
    // One file's text; returns the problems found ("line 12: ...").
    std::vector<std::string> addFile(std::string_view text);

    const CharacterMeaning* find(char32_t cp) const;
    const std::unordered_map<char32_t, CharacterMeaning>& all() const { return byChar_; }

private:
    std::unordered_map<char32_t, CharacterMeaning> byChar_;
};

// The head of 基本解释 for a character with our text: its senses, then
// "取名寓意：…" or "不宜取名：…".
std::string meaningHead(const CharacterMeaning& m);

// Words a parent should not meet under a name character (data/characters/
// stopwords.txt: one entry a line, # comments).
class StopWords {
public:
    bool load(BuildContext& ctx, const std::filesystem::path& file);
    void add(std::string_view text);
    // True when the word, or the explanation shown with it, contains an entry.
    bool blocks(const std::string& word, const std::string& explanation) const;
    size_t size() const { return entries_.size(); }

private:
    std::vector<std::string> entries_;
};

} // namespace namedata
