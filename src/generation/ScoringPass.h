#pragma once

#include "generation/CharList.h"
#include "generation/NameCandidate.h"

#include <cstddef>
#include <string>
#include <vector>

namespace quelmo {

class RunContext;
struct NameAnalysis;

// The row of a scored name: the eight cells from the analysis, cell 0 the
// given number, and the family name it was scored with.
void fillRow(const NameAnalysis& a, NameCandidate& row, size_t number);

// Scores the candidates in order: a candidate containing the family name is
// skipped; one whose score reaches minScore is written as the next row. With
// rowCap not 0 the pass stops when that many rows are written. With
// announceFirstRow the first row is followed by FirstRowWritten. Then
// finishList. False when the run was stopped (nothing more is written).
bool scoringPass(RunContext& ctx, int minScore, size_t rowCap, bool announceFirstRow);

// The combination and poetry modes: every pair of `chars` becomes a
// candidate, all of them scored with no threshold and no cap.
bool scoreEveryPair(RunContext& ctx, CharList chars);

// Sorts the rows by score, highest first, equal scores keeping their order,
// and renumbers them from 1.
void finishList(std::vector<NameCandidate>& rows);

} // namespace quelmo
