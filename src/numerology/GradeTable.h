#pragma once

#include "numerology/Element.h"
#include "numerology/GradeWord.h"

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quelmo {

class NameDatabase;

// The grade words of ND_八一灵动数 and ND_三才配置 read once, so that scoring a
// candidate makes no SQL call. The tables never change after the load, so a
// table read once answers exactly as the per-candidate queries would: for
// each number (configuration) the grade of the first row the query by Id
// (三才) would return, empty when there is none. Immutable after read(): safe
// to share between threads.
class GradeTable {
public:
    GradeTable() = default; // every grade empty, as with a database not loaded

    static GradeTable read(NameDatabase& db);

    const std::string& numberGrade(int number) const { return numberWord(number).text(); }
    const std::string& talentGrade(const ThreeTalents& talents) const { return talentWord(talents).text(); }
    // The same as interned words (see GradeWord), for copying into a NameAnalysis.
    GradeWord numberWord(int number) const
    {
        if (number >= 0 && static_cast<size_t>(number) < smallGrades_.size())
            return smallGrades_[number];
        return largeWord(number);
    }
    GradeWord talentWord(const ThreeTalents& talents) const { return talentGrades_[talents.index()]; }
    // Factors in hundredths (see gradeFactor), precomputed for the hot path.
    int numberFactor(int number) const
    {
        if (number >= 0 && static_cast<size_t>(number) < smallFactors_.size())
            return smallFactors_[number];
        return largeFactor(number);
    }
    int talentFactor(const ThreeTalents& talents) const { return talentFactors_[talents.index()]; }

private:
    GradeWord largeWord(int number) const;
    int largeFactor(int number) const;

    // Numbers 0..kDirect-1 sit in arrays; any other Id that the table holds
    // goes to the map.
    static constexpr int kDirect = 512;
    std::vector<GradeWord> smallGrades_;
    std::vector<int> smallFactors_;
    std::unordered_map<int, GradeWord> largeGrades_;
    std::array<GradeWord, 125> talentGrades_{};
    std::array<int, 125> talentFactors_{};
};

} // namespace quelmo
