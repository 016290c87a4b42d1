#pragma once

#include "numerology/CharRecord.h"
#include "numerology/Element.h"
#include "numerology/FiveGrids.h"
#include "numerology/GradeWord.h"
#include "numerology/NameScore.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace quelmo {

class CharCache;
class GradeTable;
class NameDatabase;

// The four character positions of a full name.
enum CharPosition { FamilyFirst = 0, FamilySecond, GivenFirst, GivenSecond };

// Everything computed for one family name and one given name (GBK texts).
struct NameAnalysis {
    std::string familyName;
    std::string givenName;
    // s1, s2, g1, g2 as the computation used them: an absent position is an
    // empty record (empty `character`); an unusable one keeps only its text.
    std::array<CharRecord, 4> chars;
    NameStrokes strokes;
    FiveGrids grids;
    int simplifiedTotal = 0;
    std::array<Element, 5> gridElements{}; // heaven, person, earth, total, outer
    std::string elementString;             // elements of s1 s2 g1 g2, e.g. 金木水
    ThreeTalents talents;
    std::array<GradeWord, 6> grades;       // heaven, person, earth, total, outer, talents (read as texts)
    int exactScoreHundredths = 0;          // 8850 is 88.5
    NameScore score = 0;
    std::string gridsText;                 // "11,15,12,22,8"

    bool hasChar(int position) const { return !chars[position].character.empty(); }
    double exactScore() const { return exactScoreHundredths / 100.0; }
    std::string talentsText() const { return talents.text(); }
};

// The database path: every character looked up with lookupChar, the usable
// rule and the family-name rule for 于 applied, grades read with one query
// each. Empty when the family name or the given name has no character.
std::optional<NameAnalysis> analyzeName(NameDatabase& db, std::string_view familyName,
                                        std::string_view givenName);

// The cache path, used by generation: characters come from the cache as they
// are (no usable rule, no 于 rule; a text the cache lacks counts 0). `chars`
// hold only the character, strokes and element. Empty for an empty part.
// This form takes its grades from a GradeTable and makes no SQL call; it is
// re-entrant (reads only the cache and the table).
std::optional<NameAnalysis> scoreFromCache(std::string_view familyName, std::string_view givenName,
                                           const CharCache& cache, const GradeTable& grades);
// The same result filling a caller's record, so that a loop over candidates
// reuses its buffers. Returns false (out untouched) for an empty part.
bool scoreFromCache(std::string_view familyName, std::string_view givenName, const CharCache& cache,
                    const GradeTable& grades, NameAnalysis& out);
// The same with one query per grade (six per candidate).
std::optional<NameAnalysis> scoreFromCache(std::string_view familyName, std::string_view givenName,
                                           const CharCache& cache, NameDatabase& db);

// The score alone, for filtering candidates before a full record is worth
// building: equals scoreFromCache(...)->exactScoreHundredths, -1 for an empty
// part.
int scoreHundredthsFromCache(std::string_view familyName, std::string_view givenName,
                             const CharCache& cache, const GradeTable& grades);

// The same score from stroke counts already gathered, for callers that keep
// the strokes of fixed characters across candidates.
int scoreHundredthsOfStrokes(const NameStrokes& strokes, const GradeTable& grades);

// The grade of the family name's heaven grid from cache data (no 于 rule):
// one character gives its strokes + 1, two or more the sum of the first two.
// Empty optional for an empty family name.
std::optional<std::string> heavenGridGrade(std::string_view familyName, const CharCache& cache,
                                           NameDatabase& db);
std::optional<std::string> heavenGridGrade(std::string_view familyName, const CharCache& cache,
                                           const GradeTable& grades);

} // namespace quelmo
