#pragma once

// The name-quality order. With 只用常用好字 ticked the scored lists are sorted
// by score first, as always, and names of equal score by how likely a parent
// is to keep them:
//
// 1. Likeness: both characters are used in modern given names in their place
//    (first or second character, or a one-character name) and lean to the
//    baby's sex, or not against it; a given name of the classic lists comes
//    before every other.
// 2. Sound: lowered when the given name's first syllable starts like the
//    family name's last (张庄, 欧阳影), when the family name's last syllable
//    and the given name's are all level (平平平) or all oblique (仄仄仄), when
//    two third tones meet, when two neighbouring syllables share their final,
//    when a given character repeats a family character (欧阳晓阳), and when a
//    two-character given name doubles one character (a pet name's form).
// 3. Meaning: lowered when the given name is an everyday word whose sense is
//    not a name's (代数, 招标), and when the sound-and-meaning check warns
//    about the full name.
//
// The points of these facts are grouped in coarse bands: names of one band
// are of equal standing, and the run's seed orders them (another run shows
// other names of the band). Then, among the first rows of each score, the
// variety rule spreads the characters (VarietyOrder.h).
//
// Readings are the characters' main readings in the database; a character
// without a known tone takes part in no tone rule.

#include "generation/GenerationRequest.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace quelmo {

class NameLikeness;

// One syllable of tone-marked pinyin (GBK): initial ("zh", "y", empty for
// none), final (ü written "v": 吕 lv, 于 yv, 居 jv) and tone 1 to 4, 0 for
// none.
struct SpokenSyllable {
    std::string initial;
    std::string final;
    int tone = 0;
};
SpokenSyllable parseSyllable(std::string_view gbkPinyin);

// 平 (tones 1, 2) is 1, 仄 (3, 4) is 2, no tone 0.
int toneClass(int tone);

// A character as the order sees it in one run, for the baby's sex.
struct CharTraits {
    int first = 0;  // likeness, 0-3, as the first of two given characters
    int second = 0; // as the second
    int single = 0; // as a one-character name
    int lean = 0;   // toward the baby's sex: 2 strongly, -2 strongly away
    SpokenSyllable sound;
    bool isFamilyChar = false;
};

// What lifts or lowers one given name, each a plain fact.
struct QualityFacts {
    int likeness = 0;          // 0-27, the characters' likeness for their places
    int sexFit = 0;            // below 0 for characters leaning away, 2 when one leans toward
    bool classic = false;      // a name of the classic lists of the sex
    bool alliterates = false;  // first given syllable has the family name's last initial
    bool oneToneClass = false; // the family name's last syllable and the given name all 平 or all 仄
    bool thirdTones = false;   // two third tones in a row
    bool sameFinal = false;    // two neighbouring syllables share their final
    bool repeatsFamily = false;
    bool doubled = false;      // the same character twice
    bool plainWord = false;
    bool soundWarned = false;
};

// The facts of a two-character given name a + b after the family name whose
// last syllable is `family`, and of a one-character given name a.
QualityFacts pairFacts(const SpokenSyllable& family, const CharTraits& a, const CharTraits& b);
QualityFacts singleFacts(const SpokenSyllable& family, const CharTraits& a);

// The weights: higher is better.
int qualityPoints(const QualityFacts& f);
// Names whose points fall in one band are of equal standing.
int qualityBand(int points);
// The pet-name order has no seed to vary it: every point counts.
int petBand(int points);

// Whether the sound-and-meaning check warns about a full name (family and
// given name, GBK). None: no name is warned about.
using SoundWarningCheck = std::function<bool(const std::string& family, const std::string& given)>;

// The order's view of one run: the data, the sex and the family name.
class NameQuality {
public:
    // familyReadings: the family name's reading, one tone-marked syllable per
    // character (GBK); the last one counts.
    NameQuality(const NameLikeness& data, Sex sex, std::string familyName,
                const std::vector<std::string>& familyReadings, SoundWarningCheck soundWarning = {});

    CharTraits traits(const std::string& character) const;
    const SpokenSyllable& familySyllable() const { return family_; }
    bool isClassic(const std::string& given) const;
    // The names of the classic lists of the sex, both lengths.
    const std::unordered_set<std::string>& classicNames() const { return classic_; }
    bool isPlainWord(const std::string& given) const;
    const NameLikeness& data() const { return data_; }

    // The one place where the sound-and-meaning check lowers a name: facts
    // computed from the characters get its verdict here.
    void applySoundWarning(const std::string& given, QualityFacts& facts) const;
    bool checksSound() const { return static_cast<bool>(soundWarning_); }

    // The facts and points of a given name of one or two characters (GBK).
    QualityFacts facts(const std::string& given) const;
    int points(const std::string& given) const { return qualityPoints(facts(given)); }

    // The order of pet names: how commonly the pet name is used, then how
    // well it suits the sex, then how name-like its character is; a
    // character whose doubling is never offered (mostly kinship words) is
    // lowered in every pattern (阿公, 小姨).
    // `character` is the pool character the pet name is made of.
    int petPoints(const std::string& petName, const std::string& character) const;

private:
    const NameLikeness& data_;
    int sexSign_ = 0; // 1 boys, -1 girls, 0 unset
    std::string familyName_;
    std::vector<std::string> familyChars_;
    SpokenSyllable family_;
    static const std::unordered_set<std::string>& classicSet(Sex sex);
    const std::unordered_set<std::string>& classic_;
    SoundWarningCheck soundWarning_;
};

} // namespace quelmo
