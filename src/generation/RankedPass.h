#pragma once

#include <cstddef>

namespace quelmo {

class RunContext;

// How names of one score and one quality band follow each other.
enum class TieOrder {
    Seeded,     // the run's seed decides (the modes that shuffle their pool)
    Generation, // candidate order (the modes that do not)
};

struct RankedPassOptions {
    int minScore = 0;
    size_t rowCap = 0; // 0: every name reaching minScore is listed
    bool announceFirstRow = false;
    TieOrder ties = TieOrder::Seeded;
    bool variety = true;   // the variety rule over the first rows
    bool petNames = false; // rank by the pet-name order instead of the given-name one
};

// The scoring pass of a list in the name-quality order (NameQuality.h), for
// a run that ranksByQuality(): scores every candidate, ranks those reaching
// minScore by score, then quality band, then the tie order; keeps the best
// rowCap; applies the variety rule; writes the rows in that order and
// finishes the list. A candidate containing the family name is skipped, as
// in every pass. False when the run was stopped (nothing more is written).
bool rankedScoringPass(RunContext& ctx, const RankedPassOptions& options);

// The pass of a scored list: the ranked pass where the run ranks by quality
// (只用常用好字 with the data), otherwise the plain scoring pass with the same
// minScore, rowCap and announceFirstRow (its order is the candidates').
bool listScoringPass(RunContext& ctx, const RankedPassOptions& o);

} // namespace quelmo
