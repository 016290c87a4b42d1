#pragma once

// The Wubi-86 table (codes of characters, and the weights of its words as a
// measure of how common a word is) and the word explanations of cnchar-data.

#include "BuildContext.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace namedata {

struct WubiTable {
    std::unordered_map<char32_t, std::string> codes; // full code of a single character
    std::unordered_map<std::string, long long> wordWeights; // words of two or more characters
};

bool loadWubi(BuildContext& ctx, WubiTable& table);

struct WordExplanation {
    std::string word;
    std::string explanation; // the first sense, plain text
};

// Words of cnchar-data that begin with a character, read from
// explanation/<character>.json.
class WordExplanations {
public:
    explicit WordExplanations(std::filesystem::path dir) : dir_(std::move(dir)) {}
    bool available() const;
    // Every word of the file that starts with the character, in file order;
    // empty when there is no file or it cannot be read.
    std::vector<WordExplanation> wordsStartingWith(const std::string& characterUtf8, BuildContext& ctx) const;
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
};

// The first sense of a cnchar explanation: "1.明言切谏。 \n2.明白而深切。" -> "明言切谏。".
std::string firstSense(const std::string& explanation);

// The n-th sense (from 1) of a numbered explanation ("1.… 2.…" or "①…②…");
// empty when it has no such sense.
std::string nthSense(const std::string& explanation, int n);

} // namespace namedata
