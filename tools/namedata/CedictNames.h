#pragma once

// Chinese forms of English given names in CC-CEDICT (the cc-cedict package's
// data/all.js). An entry counts when its English gloss names it as a name:
// "Jonathan (name)", "Mary or Marie (name)", "(name) David", "Kelly (person
// name)", "Mary (biblical name)"; a gloss that is only the name ("Nancy")
// counts when the word is written in transliteration characters.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace namedata {

class CedictNames {
public:
    // names: the lower-case names wanted; entries for other names are dropped.
    bool load(const std::filesystem::path& allJs, const std::set<std::string>& names, std::string& error);

    // The established form of a name (UTF-8, simplified), or empty. Between
    // several entries: a plain name gloss before a Taiwan or Hong Kong one,
    // before a church form, before a bare gloss; then the form whose syllables
    // are closer to tableForm's (迈克尔 before 麦克 for Michael), then the one
    // sharing more characters with it, then the form more proper names of the
    // dictionary contain (大卫 in 大卫王 …), then dictionary order.
    std::string best(const std::string& lowerName, const std::string& tableForm) const;

    size_t entries() const { return candidates_.size(); }

private:
    struct Candidate {
        std::string simplified;
        std::vector<std::string> syllables; // toneless pinyin
        int tier = 0;
        int namesInGloss = 1;
        size_t index = 0;
    };
    std::map<std::string, std::vector<Candidate>> candidates_;
    std::vector<std::string> properNames_;          // simplified proper-noun headwords, for counting uses
    std::map<char32_t, std::string> readings_;      // toneless pinyin of single characters
};

// The names a CC-CEDICT gloss gives as names, with the kind of gloss: 0 a name
// gloss, 1 the same marked Taiwan or Hong Kong usage, 2 a church form, 3 a
// bare name. Empty when the gloss is not about a name. Exposed for tests.
struct GlossNames {
    std::vector<std::string> names;
    int tier = 0;
};
GlossNames namesInGloss(const std::string& gloss);

} // namespace namedata
