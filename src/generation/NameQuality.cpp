#include "generation/NameQuality.h"

#include "generation/BuiltinLists.h"
#include "generation/NameLikeness.h"
#include "numerology/SplitChars.h"
#include "text/Gbk.h"

#include <algorithm>
#include <unordered_map>

namespace quelmo {
namespace {

// The weights of the facts. Likeness moves a name by 3 points a level of
// one character, and as much again for the weaker of two, so a name is as
// good as its weaker character; a classic name outweighs every other fact.
constexpr int kLikenessStep = 3;
constexpr int kClassic = 12;
constexpr int kLeanAwayStep = 3;   // a character leaning away from the sex, per step
constexpr int kLeansToward = 2;    // one character leans toward the sex
constexpr int kAlliterates = 4;
constexpr int kOneToneClass = 3;
constexpr int kThirdTones = 3;
constexpr int kSameFinal = 3;
constexpr int kRepeatsFamily = 12;
constexpr int kDoubled = 6;
constexpr int kPlainWord = 8;
constexpr int kSoundWarned = 8;
// A pet name of a character whose doubling is avoided.
constexpr int kPetAvoided = 6;
// Points of one band; the offset keeps the band of any name positive.
constexpr int kBandWidth = 6;
constexpr int kBandOffset = 600;

// The tone-marked vowels of GBK pinyin with their plain letter and tone.
const std::unordered_map<std::string, std::pair<char, int>>& markedVowels()
{
    static const std::unordered_map<std::string, std::pair<char, int>> marks = [] {
        std::unordered_map<std::string, std::pair<char, int>> m;
        const std::pair<const char*, char> groups[] = {{"āáǎà", 'a'}, {"ēéěè", 'e'}, {"īíǐì", 'i'},
                                                       {"ōóǒò", 'o'}, {"ūúǔù", 'u'}, {"ǖǘǚǜ", 'v'}};
        for (const auto& [group, letter] : groups) {
            std::vector<std::string> chars = splitChars(gbk(group));
            for (size_t i = 0; i < chars.size(); ++i)
                m[chars[i]] = {letter, static_cast<int>(i) + 1};
        }
        m[gbk("ü")] = {'v', 0};
        m[gbk("ń")] = {'n', 2};
        m[gbk("ň")] = {'n', 3};
        return m;
    }();
    return marks;
}

int leanToward(int sex, int sexSign)
{
    return sex * sexSign;
}

// The points of a lean: below 0 per step away from the sex.
int leanAway(int lean)
{
    return lean < 0 ? lean * kLeanAwayStep : 0;
}

bool sameInitial(const SpokenSyllable& a, const SpokenSyllable& b)
{
    return !a.initial.empty() && a.initial == b.initial;
}

bool sameFinal(const SpokenSyllable& a, const SpokenSyllable& b)
{
    return !a.final.empty() && a.final == b.final;
}

bool bothThird(const SpokenSyllable& a, const SpokenSyllable& b)
{
    return a.tone == 3 && b.tone == 3;
}

} // namespace

SpokenSyllable parseSyllable(std::string_view gbkPinyin)
{
    std::string plain;
    SpokenSyllable s;
    for (const std::string& c : splitChars(std::string(gbkPinyin))) {
        if (c.size() == 1) {
            char ch = c[0];
            if (ch >= 'A' && ch <= 'Z')
                ch = static_cast<char>(ch - 'A' + 'a');
            if (ch >= 'a' && ch <= 'z')
                plain += ch;
            continue;
        }
        auto m = markedVowels().find(c);
        if (m == markedVowels().end())
            continue;
        plain += m->second.first;
        if (m->second.second)
            s.tone = m->second.second;
    }
    static const char* const initials[] = {"zh", "ch", "sh", "b", "p", "m", "f", "d", "t", "n", "l", "g",
                                           "k",  "h",  "j",  "q", "x", "r", "z", "c", "s", "y", "w"};
    for (const char* i : initials) {
        if (plain.rfind(i, 0) == 0) {
            s.initial = i;
            break;
        }
    }
    s.final = plain.substr(s.initial.size());
    // After j, q, x and y a written u is ü: 居 jv and 女 nv share their final.
    if ((s.initial == "j" || s.initial == "q" || s.initial == "x" || s.initial == "y") && !s.final.empty()
        && s.final[0] == 'u')
        s.final[0] = 'v';
    return s;
}

int toneClass(int tone)
{
    if (tone == 1 || tone == 2)
        return 1;
    if (tone == 3 || tone == 4)
        return 2;
    return 0;
}

QualityFacts pairFacts(const SpokenSyllable& family, const CharTraits& a, const CharTraits& b)
{
    QualityFacts f;
    f.likeness = kLikenessStep * (a.first + b.second + std::min(a.first, b.second));
    f.sexFit = leanAway(a.lean) + leanAway(b.lean) + (std::max(a.lean, b.lean) > 0 ? kLeansToward : 0);
    f.alliterates = sameInitial(family, a.sound);
    const int c = toneClass(family.tone);
    f.oneToneClass = c != 0 && toneClass(a.sound.tone) == c && toneClass(b.sound.tone) == c;
    f.thirdTones = bothThird(family, a.sound) || bothThird(a.sound, b.sound);
    f.sameFinal = sameFinal(family, a.sound) || sameFinal(a.sound, b.sound);
    f.repeatsFamily = a.isFamilyChar || b.isFamilyChar;
    return f;
}

QualityFacts singleFacts(const SpokenSyllable& family, const CharTraits& a)
{
    QualityFacts f;
    // On the scale of two characters.
    f.likeness = kLikenessStep * 3 * a.single;
    f.sexFit = leanAway(a.lean) + (a.lean > 0 ? kLeansToward : 0);
    f.alliterates = sameInitial(family, a.sound);
    f.thirdTones = bothThird(family, a.sound);
    f.sameFinal = sameFinal(family, a.sound);
    f.repeatsFamily = a.isFamilyChar;
    return f;
}

int qualityPoints(const QualityFacts& f)
{
    int p = f.likeness + f.sexFit;
    if (f.classic)
        p += kClassic;
    if (f.alliterates)
        p -= kAlliterates;
    if (f.oneToneClass)
        p -= kOneToneClass;
    if (f.thirdTones)
        p -= kThirdTones;
    if (f.sameFinal)
        p -= kSameFinal;
    if (f.repeatsFamily)
        p -= kRepeatsFamily;
    if (f.doubled)
        p -= kDoubled;
    if (f.plainWord)
        p -= kPlainWord;
    if (f.soundWarned)
        p -= kSoundWarned;
    return p;
}

int qualityBand(int points)
{
    return (std::clamp(points, -kBandOffset, kBandOffset) + kBandOffset) / kBandWidth;
}

int petBand(int points)
{
    return std::clamp(points, -kBandOffset, kBandOffset) + kBandOffset;
}

NameQuality::NameQuality(const NameLikeness& data, Sex sex, std::string familyName,
                         const std::vector<std::string>& familyReadings, SoundWarningCheck soundWarning)
    : data_(data), sexSign_(sex == Sex::Male ? 1 : sex == Sex::Female ? -1 : 0), familyName_(std::move(familyName)),
      familyChars_(splitChars(familyName_)), classic_(classicSet(sex)), soundWarning_(std::move(soundWarning))
{
    if (!familyReadings.empty())
        family_ = parseSyllable(familyReadings.back());
}

const std::unordered_set<std::string>& NameQuality::classicSet(Sex sex)
{
    // The lists are built in and never change: made once per sex.
    auto make = [](Sex s) {
        std::unordered_set<std::string> names;
        for (int length : {1, 2})
            for (std::string& name : quelmo::classicNames(s, length))
                names.insert(std::move(name));
        return names;
    };
    static const std::unordered_set<std::string> male = make(Sex::Male), female = make(Sex::Female), none;
    return sex == Sex::Male ? male : sex == Sex::Female ? female : none;
}

CharTraits NameQuality::traits(const std::string& character) const
{
    CharTraits t;
    if (const CharLikeness* l = data_.find(character)) {
        t.first = l->first;
        t.second = l->second;
        t.single = l->single;
        t.lean = leanToward(l->sex, sexSign_);
    }
    t.sound = parseSyllable(data_.reading(character));
    t.isFamilyChar = std::find(familyChars_.begin(), familyChars_.end(), character) != familyChars_.end();
    return t;
}

bool NameQuality::isClassic(const std::string& given) const
{
    return classic_.count(given) > 0;
}

bool NameQuality::isPlainWord(const std::string& given) const
{
    return data_.isPlainWord(given);
}

void NameQuality::applySoundWarning(const std::string& given, QualityFacts& facts) const
{
    facts.soundWarned = soundWarning_ && soundWarning_(familyName_, given);
}

QualityFacts NameQuality::facts(const std::string& given) const
{
    const std::vector<std::string> chars = splitChars(given);
    QualityFacts f;
    if (chars.size() == 1) {
        f = singleFacts(family_, traits(chars[0]));
    } else if (chars.size() == 2) {
        f = pairFacts(family_, traits(chars[0]), traits(chars[1]));
        f.doubled = chars[0] == chars[1];
        f.plainWord = isPlainWord(given);
    }
    f.classic = isClassic(given);
    applySoundWarning(given, f);
    return f;
}

int NameQuality::petPoints(const std::string& petName, const std::string& character) const
{
    const CharTraits t = traits(character);
    const PetNameUse* use = data_.petName(petName);
    const int lean = use ? leanToward(use->sex, sexSign_) : t.lean;
    const int likeness = std::max({t.first, t.second, t.single});
    // A character whose doubling is never offered is mostly a kinship word,
    // which the other patterns make too (阿公, 小姨): lowered there.
    const int avoided = data_.avoidsDoubling(character) ? kPetAvoided : 0;
    return (use ? use->commonness : 0) * 16 + (2 + std::min(lean, 0)) * 4 + likeness - avoided;
}

} // namespace quelmo
