#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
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
    // Whether anyone judged the character for names: our name characters and
    // every character of levels 1 and 2 were; the others were not, and are
    // then neither fit nor unfit. A file made before the review knew no such
    // column: its characters read as reviewed, as they were shown before.
    bool reviewed = true;
};

// The facts of every character, read by one query, or of the characters a
// run draws on. Files built before the table existed have none: read() then
// gives nothing, and callers behave as they did before (no filter, no
// hints).
class CharFacts {
public:
    static std::optional<CharFacts> read(NameDatabase& db);
    // Only the rows of these characters. A pool holds a tenth of the table's
    // characters or less, and reading the whole table would cost several
    // times what a run itself does. Characters the table lacks are known to
    // lack facts (knows() is true for them, find() null).
    static std::optional<CharFacts> read(NameDatabase& db, const std::vector<std::string>& characters);

    // Null for a character the table does not hold (or that was not read).
    const CharFact* find(const std::string& character) const;
    // Whether find() answers for the character: always after the whole table
    // was read, otherwise for the characters read.
    bool knows(const std::string& character) const;
    // Takes in what another read of the same table knows; its rows win.
    void merge(const CharFacts& other);
    size_t size() const { return facts_.size(); }
    void add(std::string character, CharFact fact) { facts_[std::move(character)] = std::move(fact); }

private:
    std::unordered_map<std::string, CharFact> facts_;
    bool whole_ = true;
    // Read for and not held by the table; only for a read of some characters.
    std::unordered_set<std::string> lacking_;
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
    // The sound warnings of the full name (NameSound.h), filled by analyzeHints.
    std::vector<std::string> soundWarnings;
    // A given-name character outside the table, 不宜取名 or never reviewed,
    // or a sound warning: the name is marked in the result lists.
    bool warning = false;
};

// The hints of family + given name from their pinyin and facts; chars and
// pinyins run in name order.
NameHints nameHints(const std::vector<std::string>& chars, const std::vector<std::string>& pinyins,
                    size_t familyCount, const std::vector<std::optional<CharFact>>& facts);

} // namespace quelmo

namespace quelmo {

struct NameAnalysis;
class NameSounds;

// The hints of an analysed name: its characters' facts looked up one by one,
// their tones from the analysis' pinyin (the readings a name is read with)
// and the sound warnings of the name.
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
// All notes on the tones, in the order the section shows them.
std::vector<std::string> toneNotes(const NameHints& hints);

// The tooltip of a result row's warning marker: one line per given-name
// character that is outside the 通用规范汉字表, 不宜取名 or never reviewed
// (GBK); empty when the name has no such character.
std::string givenNameWarning(const CharFacts& facts, std::string_view gbkGivenName);

// The warning line of one character of the hints ("屎：不宜取名，…"): rare,
// 不宜取名 or never reviewed; empty when there is none (GBK).
std::string charHintWarning(const CharHint& hint);

// The whole tooltip of a result row: the lines of givenNameWarning (when
// there are facts) and one line per sound warning, "谐音提示：…"; empty for a
// name with neither.
std::string nameWarning(const CharFacts* facts, const NameSounds& sounds, std::string_view gbkFamilyName,
                        std::string_view gbkGivenName);

// The text of the rare-character warning (GBK).
const std::string& rareCharWarning();
// The text of the warning on a character no review has judged (GBK).
const std::string& unreviewedCharWarning();

} // namespace quelmo
