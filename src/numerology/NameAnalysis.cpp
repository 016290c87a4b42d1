#include "numerology/NameAnalysis.h"

#include "numerology/CharCache.h"
#include "numerology/CharLookup.h"
#include "numerology/GradeTable.h"
#include "numerology/NumberMeaning.h"
#include "numerology/SplitChars.h"
#include "numerology/TalentMeaning.h"
#include "text/Gbk.h"

#include <charconv>

namespace quelmo {
namespace {

struct NameParts {
    std::string_view text[4]; // s1 s2 g1 g2; empty view for an absent position
    int familyCount = 1;
    int givenCount = 1;
};

bool splitName(std::string_view family, std::string_view given, NameParts& p)
{
    size_t fc = splitFirstTwo(family, p.text);
    size_t gc = splitFirstTwo(given, p.text + 2);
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

// Writes n in decimal at p, returns the end.
char* writeNumber(char* p, int n)
{
    if (n >= 0 && n < 1000) { // every real grid number
        if (n >= 100)
            *p++ = char('0' + n / 100);
        if (n >= 10)
            *p++ = char('0' + n / 10 % 10);
        *p++ = char('0' + n % 10);
        return p;
    }
    return std::to_chars(p, p + 12, n).ptr;
}

// Assigns a short text, skipping the copy when the text is already there,
// which in a candidate loop it mostly is (family name, grade words).
inline void assignText(std::string& dst, std::string_view src)
{
    if (dst.size() == src.size() && std::char_traits<char>::compare(dst.data(), src.data(), src.size()) == 0)
        return;
    dst.assign(src.data(), src.size());
}

// Steps 3 to 7, common to both paths once `chars` hold the character data.
// gradeOf(i, number-or-talents) fills grades[i] and returns its factor.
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
        for (const CharRecord& c : a.chars)
            for (char ch : c.element)
                *out++ = ch;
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
    assignText(a.gridsText, std::string_view(buf, out - buf));

    std::array<int, 6> factors{};
    for (int i = 0; i < 5; ++i)
        factors[i] = numberGradeInto(numbers[i], a.grades[i]);
    factors[5] = talentGradeInto(a.talents, a.grades[5]);
    ScoreSum sum = scoreOfFactors(factors);
    a.exactScoreHundredths = sum.hundredths;
    a.score = sum.score();
}

void setFromCache(CharRecord& r, std::string_view text, const CharCache& cache)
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
    return [&db](int number, std::string& grade) {
        grade = numberGrade(db, number);
        return gradeFactor(grade);
    };
}

auto sqlTalentGrades(NameDatabase& db)
{
    return [&db](const ThreeTalents& t, std::string& grade) {
        grade = talentGrade(db, t.text());
        return gradeFactor(grade);
    };
}

auto tableNumberGrades(const GradeTable& table)
{
    return [&table](int number, std::string& grade) {
        assignText(grade, table.numberGrade(number));
        return table.numberFactor(number);
    };
}

auto tableTalentGrades(const GradeTable& table)
{
    return [&table](const ThreeTalents& t, std::string& grade) {
        assignText(grade, table.talentGrade(t));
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
