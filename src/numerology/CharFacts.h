#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quelmo {

class NameDatabase;

enum class SexLean { Neutral, Male, Female };

// What a parent wants to know of one character before giving it to a child,
// from ND_取名用字. Texts are GBK.
struct CharFact {
    int level = 0;        // 通用规范汉字表 level 1, 2 or 3; 0 outside the table
    bool fit = true;      // false: 不宜取名
    std::string meaning;  // 取名寓意, or the reason it does not suit a name
    SexLean sex = SexLean::Neutral;
};

// The facts of every character, read by one query. Files built before the
// table existed have none: read() then gives nothing, and callers behave as
// they did before (no filter, no hints).
class CharFacts {
public:
    static std::optional<CharFacts> read(NameDatabase& db);

    // Null for a character the table does not hold.
    const CharFact* find(const std::string& character) const;
    size_t size() const { return facts_.size(); }
    void add(std::string character, CharFact fact) { facts_[std::move(character)] = std::move(fact); }

private:
    std::unordered_map<std::string, CharFact> facts_;
};

// One character's row, for a single name's report; nothing when the table or
// the row is missing.
std::optional<CharFact> lookupCharFact(NameDatabase& db, std::string_view character);

// The tone of a pinyin syllable by its tone mark (GBK): 1 to 4, 0 for none.
int toneOfPinyin(std::string_view gbkPinyin);

// The hints of the "用字提示" section for one full name, all GBK.
struct CharHint {
    std::string character;
    bool found = false;          // the facts table holds the character
    CharFact fact;
    int tone = 0;
};

struct NameHints {
    std::vector<CharHint> chars; // family characters, then given characters
    size_t familyCount = 0;
    std::string levels;          // 平仄 per character (平 for tones 1-2, 仄 for 3-4, 轻 without a tone)
    bool sameTone = false;       // every character has one and the same tone
    bool lastGivenThird = false; // the given name ends on a third tone
    // A given-name character outside the table or 不宜取名: the name is marked
    // in the result lists.
    bool warning = false;
};

// The hints of family + given name from their pinyin and facts; chars and
// pinyins run in name order.
NameHints nameHints(const std::vector<std::string>& chars, const std::vector<std::string>& pinyins,
                    size_t familyCount, const std::vector<std::optional<CharFact>>& facts);

} // namespace quelmo

namespace quelmo {

struct NameAnalysis;

// The hints of an analysed name: its characters' facts looked up one by one
// and their tones from the analysis' pinyin.
NameHints analyzeHints(NameDatabase& db, const NameAnalysis& analysis);

// The "用字提示" section of the report (GBK HTML): per character its level or
// the rare-character warning, its 取名寓意 or 不宜取名 reason, then the tones
// as 平仄 with the notes on them. A name none of whose characters has facts
// (a database without them) gets the tones alone. Every text in it is
// escaped (see htmlEscape).
std::string nameHintsHtml(const NameHints& hints);

// The tone notes of the section, each empty when it does not apply (GBK).
std::string sameToneNote(const NameHints& hints);
std::string thirdToneNote(const NameHints& hints);

// The tooltip of a result row's warning marker: one line per given-name
// character that is outside the 通用规范汉字表 or 不宜取名 (GBK); empty when the
// name has no such character.
std::string givenNameWarning(const CharFacts& facts, std::string_view gbkGivenName);

// The text of the rare-character warning (GBK).
const std::string& rareCharWarning();

} // namespace quelmo
