#pragma once

// The sound check of a full name: does it, read aloud, sound like a joke
// name, a rude, unlucky or dirty word, or hold a syllable parents avoid?
// Its data are our reviewed tables of data/sound/ (see the README there),
// compiled into the program and parsed at their first use.
//
// This file knows nothing of the database: it takes a name as characters
// with their readings. numerology/NameSound.h gives those readings (the
// family-name reading, the reading in a given name, the main reading).

#include "sound/Syllable.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quelmo {

// Texts in GBK.
struct JokeName {
    std::string name;               // the full name, e.g. 杜子腾
    std::vector<Syllable> reading;  // one syllable per character
    std::string recalls;            // the word it sounds like: 肚子疼
    std::string note;               // the reason shown: 谐音“肚子疼”
};

struct NegativeWord {
    std::string word;               // 王八
    std::vector<Syllable> reading;  // a tone 5 matches any tone of a name
    std::string category;           // 粗俗 辱骂 疾病 死亡 排泄 性 罪恶 灾祸 其他
    bool anyTone = false;           // 不论: the letters alone decide; 同调: tones too
    std::string note;               // what the word is: 骂人的话
};

struct TabooSyllable {
    Syllable syllable;              // si3
    std::string word;               // 死
    std::string note;               // 与“死”同音
};

// One full name as the check sees it: its characters, family name first, and
// the reading of each.
struct NameSyllables {
    std::vector<std::string> chars;
    std::vector<Syllable> readings;
    size_t familyCount = 1;
};

class SoundLists {
public:
    // The three tables' texts (UTF-8). Rows that cannot be used are left out
    // and kept, with their file's name, in unusedLines().
    static SoundLists parse(std::string_view jokeNames, std::string_view negativeWords,
                            std::string_view tabooSyllables);
    // The built-in tables.
    static const SoundLists& builtin();

    // The warnings of a name (GBK, each a short reason such as 谐音“肚子疼”),
    // empty for most names:
    //  - the whole name is a joke name, by its characters or by its reading
    //    (letters and tones);
    //  - a run of two or more neighbouring syllables that reaches into the
    //    given name reads like a negative word (letters; tones too on 同调
    //    rows); a word inside a word already named is not named again;
    //  - a given-name character reads as a taboo syllable (letters and tone).
    // A character without a reading takes part in no match.
    std::vector<std::string> warnings(const NameSyllables& name) const;

    const std::vector<JokeName>& jokeNames() const { return jokes_; }
    const std::vector<NegativeWord>& negativeWords() const { return words_; }
    const std::vector<TabooSyllable>& tabooSyllables() const { return taboo_; }
    const std::vector<std::string>& unusedLines() const { return unused_; }

private:
    void index();

    std::vector<JokeName> jokes_;
    std::vector<NegativeWord> words_;
    std::vector<TabooSyllable> taboo_;
    std::vector<std::string> unused_;
    // Toneless readings ("du zi teng") to rows, and joke names by their text.
    std::unordered_map<std::string, std::vector<size_t>> jokesByLetters_;
    std::unordered_map<std::string, size_t> jokesByName_;
    std::unordered_map<std::string, std::vector<size_t>> wordsByLetters_;
    size_t longestWord_ = 0;
};

} // namespace quelmo
