#pragma once

#include <array>
#include <string>
#include <string_view>

namespace quelmo {

// The integer score 0..100 of a name: the weighted grade sum rounded down.
using NameScore = int;

// The six graded positions, in the order of NameAnalysis::grades.
enum GradePosition { HeavenGrade = 0, PersonGrade, EarthGrade, TotalGrade, OuterGrade, TalentsGrade };

// Weight of each position (they add up to 100): heaven 5, person 30, earth 20,
// total 20, outer 10, talents 15.
inline constexpr std::array<int, 6> kGradeWeights = {5, 30, 20, 20, 10, 15};

// Factor of a grade word in hundredths: 大吉 and 吉 100, 中 85, 凶 60, 大凶 30,
// anything else (半吉, the empty text of a missing row) 0. Exact comparison.
int gradeFactor(std::string_view grade);

// Score arithmetic is done in hundredths of a point so that no sum lands a
// hair below a whole number: 8850 is 88.5 points.
struct ScoreSum {
    int hundredths = 0; // 0..10000, a multiple of 25
    NameScore score() const { return hundredths / 100; }
    double exact() const { return hundredths / 100.0; }
};

ScoreSum scoreOfFactors(const std::array<int, 6>& factors);
ScoreSum scoreOfGrades(const std::array<std::string, 6>& grades);

// The comment for a score band (90, 80, 70, 60 from the top, else the last), GBK.
const std::string& scoreComment(NameScore score);

} // namespace quelmo
