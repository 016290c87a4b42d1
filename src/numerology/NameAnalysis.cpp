#include "numerology/NameAnalysis.h"

#include "numerology/CharCache.h"
#include "numerology/CharLookup.h"
#include "numerology/GradeTable.h"
#include "numerology/NumberMeaning.h"
#include "numerology/SplitChars.h"
#include "numerology/SurnameReading.h"
#include "numerology/TalentMeaning.h"
#include "sound/NameReadings.h"
#include "text/Gbk.h"

#include <charconv>
#include <cstring>

namespace quelmo {
namespace {

struct NameParts {
    std::string_view text[4]; // s1 s2 g1 g2; empty view for an absent position
    int familyCount = 1;
    int givenCount = 1;
};

// splitFirstTwo with a shortcut for what generation passes by the hundred
// thousand: one or two GBK characters, none of them the full-width space
// (which could make the text blank). Anything else takes the general walk.
inline size_t splitPart(std::string_view text, std::string_view first[2])
{
    const auto* b = reinterpret_cast<const unsigned char*>(text.data());
    auto fullWidthSpace = [b](size_t i) { return b[i] == 0xA1 && b[i + 1] == 0xA1; };
    if (text.size() == 2 && b[0] > 122 && !fullWidthSpace(0)) {
        first[0] = text;
        first[1] = std::string_view();
        return 1;
    }
    if (text.size() == 4 && b[0] > 122 && b[2] > 122 && !(fullWidthSpace(0) && fullWidthSpace(2))) {
        first[0] = text.substr(0, 2);
        first[1] = text.substr(2, 2);
        return 2;
    }
    return splitFirstTwo(text, first);
}

bool splitName(std::string_view family, std::string_view given, NameParts& p)
{
    size_t fc = splitPart(family, p.text);
    size_t gc = splitPart(given, p.text + 2);
    if (fc == 0 || gc == 0)
        return false;
    p.familyCount = fc == 1 ? 1 : 2;
    p.givenCount = gc == 1 ? 1 : 2;
    return true;
}

NameStrokes strokesOf(const NameAnalysis& a, const NameParts& p)
{
    NameStrokes s;
    s.familyCount = p.familyCount;
    s.givenCount = p.givenCount;
    s.s1 = a.chars[0].traditionalStrokes;
    s.s2 = a.chars[1].traditionalStrokes;
    s.g1 = a.chars[2].traditionalStrokes;
    s.g2 = a.chars[3].traditionalStrokes;
    s.simplifiedS1 = a.chars[0].simplifiedStrokes;
    s.simplifiedS2 = a.chars[1].simplifiedStrokes;
    s.simplifiedG1 = a.chars[2].simplifiedStrokes;
    s.simplifiedG2 = a.chars[3].simplifiedStrokes;
    return s;
}

// The scoring loop of generation runs this code on varied names, so its
// branches should depend on the shape of the data (lengths, which are stable
// from one candidate to the next) rather than on the bytes, whose outcome no
// branch predictor can guess; a mispredicted branch costs more than the
// small copies below.

// "00" to "99", so that a number below 100 is written without a branch.
constexpr char kTwoDigits[] = "00010203040506070809"
                              "10111213141516171819"
                              "20212223242526272829"
                              "30313233343536373839"
                              "40414243444546474849"
                              "50515253545556575859"
                              "60616263646566676869"
                              "70717273747576777879"
                              "80818283848586878889"
                              "90919293949596979899";

[[gnu::noinline]] char* writeAnyNumber(char* p, int n)
{
    return std::to_chars(p, p + 12, n).ptr;
}

// Writes n in decimal at p (room for 12 bytes), returns the end.
inline char* writeNumber(char* p, int n)
{
    if (n >= 0 && n < 100) { // nearly every grid number
        // Two bytes are written either way; a one-digit number starts at the
        // second byte of its pair ("07" + 1) and advances by one.
        const int oneDigit = n < 10;
        std::memcpy(p, kTwoDigits + 2 * n + oneDigit, 2);
        return p + 2 - oneDigit;
    }
    return writeAnyNumber(p, n);
}

// Copies n bytes without a call for the short texts of a name record: two
// possibly overlapping fixed-size copies cover every length of a size class,
// so a call site whose lengths stay in one class (the element text of a name,
// six or eight bytes) always takes the same branch.
inline void copyBytes(char* d, const char* s, size_t n)
{
    if (n == 2) { // a character or an element word: most calls
        std::memcpy(d, s, 2);
    } else if (n >= 8 && n <= 16) {
        std::memcpy(d, s, 8);
        std::memcpy(d + n - 8, s + n - 8, 8);
    } else if (n >= 4 && n < 8) {
        std::memcpy(d, s, 4);
        std::memcpy(d + n - 4, s + n - 4, 4);
    } else if (n == 3) {
        std::memcpy(d, s, 2);
        d[2] = s[2];
    } else if (n == 1) {
        *d = *s;
    } else if (n > 16) {
        std::memcpy(d, s, n);
    }
}

// The general case of assignText, out of line so that the common case
// inlines at each call site (each site then predicting its own outcome).
[[gnu::noinline]] void replaceText(std::string& dst, std::string_view src)
{
    dst.assign(src.data(), src.size());
}

// Replaces dst with src. Texts of the scoring loop mostly keep their length
// from one candidate to the next (a character and an element word are two
// bytes, a given name four), so a text of the same length is overwritten in
// place. That is cheaper than comparing first: the comparison's outcome
// (a new given character, another element) is what a branch predictor
// cannot guess, while the length test it can.
inline void assignText(std::string& dst, std::string_view src)
{
    if (dst.size() == src.size())
        copyBytes(dst.data(), src.data(), src.size());
    else
        replaceText(dst, src);
}

// For a text whose length changes with most names (the grids text): emptied
// and refilled, which never reallocates once the text has held its longest
// value and takes no branch on the length.
inline void refillText(std::string& dst, std::string_view src)
{
    dst.clear();
    dst.append(src.data(), src.size());
}

// Steps 3 to 7, common to both paths once `chars` hold the character data.
// numberGradeInto(number, grade) and talentGradeInto(talents, grade) set the
// grade word and return its factor.
template <typename NumberGradeFn, typename TalentGradeFn>
void completeAnalysis(NameAnalysis& a, const NameParts& p, NumberGradeFn numberGradeInto,
                      TalentGradeFn talentGradeInto)
{
    a.strokes = strokesOf(a, p);
    a.grids = computeGrids(a.strokes);
    a.simplifiedTotal = simplifiedTotalOf(a.strokes);
    const int numbers[5] = {a.grids.heaven, a.grids.person, a.grids.earth, a.grids.total, a.grids.outer};
    for (int i = 0; i < 5; ++i)
        a.gridElements[i] = elementOfNumber(numbers[i]);
    a.talents = ThreeTalents{a.gridElements[0], a.gridElements[1], a.gridElements[2]};

    char buf[5 * 12];
    char* out = buf;
    size_t elementBytes = 0;
    for (const CharRecord& c : a.chars)
        elementBytes += c.element.size();
    if (elementBytes <= sizeof buf) {
        for (const CharRecord& c : a.chars) {
            copyBytes(out, c.element.data(), c.element.size());
            out += c.element.size();
        }
        assignText(a.elementString, std::string_view(buf, out - buf));
    } else { // only from corrupt element texts
        a.elementString.clear();
        for (const CharRecord& c : a.chars)
            a.elementString += c.element;
    }
    out = buf;
    for (int i = 0; i < 5; ++i) {
        if (i)
            *out++ = ',';
        out = writeNumber(out, numbers[i]);
    }
    refillText(a.gridsText, std::string_view(buf, out - buf));

    std::array<int, 6> factors{};
    for (int i = 0; i < 5; ++i)
        factors[i] = numberGradeInto(numbers[i], a.grades[i]);
    factors[5] = talentGradeInto(a.talents, a.grades[5]);
    ScoreSum sum = scoreOfFactors(factors);
    a.exactScoreHundredths = sum.hundredths;
    a.score = sum.score();
}

inline void setFromCache(CharRecord& r, std::string_view text, const CharCache& cache)
{
    const CachedChar* c = text.empty() ? nullptr : cache.find(text);
    if (c) {
        assignText(r.character, c->character);
        r.simplifiedStrokes = c->simplifiedStrokes;
        r.traditionalStrokes = c->traditionalStrokes;
        assignText(r.element, c->element);
        r.usable = isUsableChar(r.element, r.simplifiedStrokes);
    } else {
        r.character.clear();
        r.simplifiedStrokes = r.traditionalStrokes = 0;
        r.element.clear();
        r.usable = false;
    }
    r.traditionalForm.clear();
    r.pinyin.clear();
    r.radical.clear();
    r.basicMeaning.clear();
    r.detailedMeaning.clear();
}

auto sqlNumberGrades(NameDatabase& db)
{
    return [&db](int number, GradeWord& grade) {
        grade = GradeWord(numberGrade(db, number));
        return gradeFactor(grade.text());
    };
}

auto sqlTalentGrades(NameDatabase& db)
{
    return [&db](const ThreeTalents& t, GradeWord& grade) {
        grade = GradeWord(talentGrade(db, t.text()));
        return gradeFactor(grade.text());
    };
}

auto tableNumberGrades(const GradeTable& table)
{
    return [&table](int number, GradeWord& grade) {
        grade = table.numberWord(number);
        return table.numberFactor(number);
    };
}

auto tableTalentGrades(const GradeTable& table)
{
    return [&table](const ThreeTalents& t, GradeWord& grade) {
        grade = table.talentWord(t);
        return table.talentFactor(t);
    };
}

template <typename NumberGradeFn, typename TalentGradeFn>
bool analyzeFromCache(std::string_view family, std::string_view given, const CharCache& cache,
                      NameAnalysis& out, NumberGradeFn n, TalentGradeFn t)
{
    NameParts p;
    if (!splitName(family, given, p))
        return false;
    assignText(out.familyName, family);
    assignText(out.givenName, given);
    for (int i = 0; i < 4; ++i)
        setFromCache(out.chars[i], p.text[i], cache);
    completeAnalysis(out, p, n, t);
    return true;
}

} // namespace

std::optional<NameAnalysis> analyzeName(NameDatabase& db, std::string_view familyName,
                                        std::string_view givenName)
{
    NameParts p;
    if (!splitName(familyName, givenName, p))
        return std::nullopt;
    NameAnalysis a;
    a.familyName = std::string(familyName);
    a.givenName = std::string(givenName);
    for (int i = 0; i < 4; ++i)
        if (!p.text[i].empty())
            a.chars[i] = numerologyView(lookupChar(db, p.text[i]));
    // The one-character family name 于 counts its simplified strokes, and the
    // record shows that count as its traditional one.
    CharRecord& s1 = a.chars[FamilyFirst];
    s1.traditionalStrokes = numerologyStrokes(s1, p.familyCount == 1);
    // A family name shows its reading as a family name (翟 zhái, not dí),
    // which the characters' rows do not give.
    std::string family(p.text[FamilyFirst]);
    if (p.familyCount == 2)
        family += p.text[FamilyFirst + 1];
    const std::vector<std::string>& reading = surnameReading(family);
    for (size_t i = 0; i < reading.size() && i < 2; ++i)
        if (a.chars[FamilyFirst + i].usable)
            a.chars[FamilyFirst + i].pinyin = reading[i];
    // A given name is read as names are read (长 cháng, 地 dì; 乐章 yuè):
    // the reviewed readings of polyphones, where the character has one.
    std::vector<std::string> fullName;
    for (int i = FamilyFirst; i <= GivenSecond; ++i)
        if (!p.text[i].empty())
            fullName.emplace_back(p.text[i]);
    for (int i = GivenFirst; i <= GivenSecond; ++i) {
        const size_t at = static_cast<size_t>(p.familyCount + (i - GivenFirst));
        if (!a.chars[i].usable)
            continue;
        if (std::optional<Syllable> r = NameReadings::builtin().readingAt(fullName, at))
            a.chars[i].pinyin = markedPinyin(*r);
    }
    completeAnalysis(a, p, sqlNumberGrades(db), sqlTalentGrades(db));
    return a;
}

std::optional<NameAnalysis> scoreFromCache(std::string_view familyName, std::string_view givenName,
                                           const CharCache& cache, const GradeTable& grades)
{
    NameAnalysis a;
    if (!scoreFromCache(familyName, givenName, cache, grades, a))
        return std::nullopt;
    return a;
}

bool scoreFromCache(std::string_view familyName, std::string_view givenName, const CharCache& cache,
                    const GradeTable& grades, NameAnalysis& out)
{
    return analyzeFromCache(familyName, givenName, cache, out, tableNumberGrades(grades),
                            tableTalentGrades(grades));
}

std::optional<NameAnalysis> scoreFromCache(std::string_view familyName, std::string_view givenName,
                                           const CharCache& cache, NameDatabase& db)
{
    NameAnalysis a;
    if (!analyzeFromCache(familyName, givenName, cache, a, sqlNumberGrades(db), sqlTalentGrades(db)))
        return std::nullopt;
    return a;
}

int scoreHundredthsFromCache(std::string_view familyName, std::string_view givenName,
                             const CharCache& cache, const GradeTable& grades)
{
    NameParts p;
    if (!splitName(familyName, givenName, p))
        return -1;
    NameStrokes s;
    s.familyCount = p.familyCount;
    s.givenCount = p.givenCount;
    int* strokes[4] = {&s.s1, &s.s2, &s.g1, &s.g2};
    for (int i = 0; i < 4; ++i) {
        if (p.text[i].empty())
            continue;
        if (const CachedChar* c = cache.find(p.text[i]))
            *strokes[i] = c->traditionalStrokes;
    }
    return scoreHundredthsOfStrokes(s, grades);
}

int scoreHundredthsOfStrokes(const NameStrokes& s, const GradeTable& grades)
{
    FiveGrids g = computeGrids(s);
    ThreeTalents t{elementOfNumber(g.heaven), elementOfNumber(g.person), elementOfNumber(g.earth)};
    std::array<int, 6> f = {grades.numberFactor(g.heaven), grades.numberFactor(g.person),
                            grades.numberFactor(g.earth),  grades.numberFactor(g.total),
                            grades.numberFactor(g.outer),  grades.talentFactor(t)};
    return scoreOfFactors(f).hundredths;
}

namespace {

int heavenOfFamily(std::string_view familyName, const CharCache& cache, bool& ok)
{
    NameParts p;
    ok = splitFirstTwo(familyName, p.text) > 0;
    NameStrokes s;
    s.familyCount = p.text[1].empty() ? 1 : 2;
    if (const CachedChar* c = cache.find(p.text[0]))
        s.s1 = c->traditionalStrokes;
    if (!p.text[1].empty())
        if (const CachedChar* c = cache.find(p.text[1]))
            s.s2 = c->traditionalStrokes;
    return computeGrids(s).heaven;
}

} // namespace

std::optional<std::string> heavenGridGrade(std::string_view familyName, const CharCache& cache,
                                           NameDatabase& db)
{
    bool ok = false;
    int heaven = heavenOfFamily(familyName, cache, ok);
    if (!ok)
        return std::nullopt;
    return numberGrade(db, heaven);
}

std::optional<std::string> heavenGridGrade(std::string_view familyName, const CharCache& cache,
                                           const GradeTable& grades)
{
    bool ok = false;
    int heaven = heavenOfFamily(familyName, cache, ok);
    if (!ok)
        return std::nullopt;
    return grades.numberGrade(heaven);
}

} // namespace quelmo
