#include "generation/ScoringPass.h"

#include "generation/CandidateList.h"
#include "generation/CandidateScorer.h"
#include "generation/InputLimits.h"
#include "generation/RankedPass.h"
#include "generation/RunContext.h"
#include "numerology/FiveGrids.h"
#include "numerology/NameAnalysis.h"
#include "numerology/SplitChars.h"

#include <algorithm>
#include <array>

namespace quelmo {

void fillRow(const NameAnalysis& a, NameCandidate& row, size_t number)
{
    row.cells[NameCandidate::Number] = std::to_string(number);
    row.cells[NameCandidate::FullName] = a.familyName + a.givenName;
    row.cells[NameCandidate::SimplifiedStrokes] = std::to_string(a.simplifiedTotal);
    row.cells[NameCandidate::TraditionalStrokes] = std::to_string(a.grids.total);
    row.cells[NameCandidate::Elements] = a.elementString;
    row.cells[NameCandidate::Grids] = a.gridsText;
    row.cells[NameCandidate::Talents] = a.talents.text();
    row.cells[NameCandidate::Score] = std::to_string(a.score);
    row.score = a.score;
    row.familyName = a.familyName;
}

bool scoringPass(RunContext& ctx, int minScore, size_t rowCap, bool announceFirstRow)
{
    ctx.results.clear();
    const size_t expected = rowCap ? std::min(rowCap, ctx.candidates.size()) : ctx.candidates.size();
    // Room for the longest list the input bounds allow, so that no row
    // waits for the list to move while a pause or a stop waits for the row.
    constexpr size_t kMostChars = kMaxPairChars + kMaxJoinedFamilyChars;
    ctx.results.reserve(std::min<size_t>(expected, kMostChars * kMostChars));

    const std::string& family = ctx.request.familyName;
    CandidateScorer scorer(ctx);
    std::string given;
    NameAnalysis analysis;
    NameCandidate row;
    size_t written = 0;
    const int minHundredths = minScore * 100;
    bool stopped = false;
    ctx.candidates.forEach([&](const Candidate& c) {
        if (!ctx.proceed()) {
            stopped = true;
            return false;
        }
        const int h = scorer.score(c, given);
        if (h < 0 || h < minHundredths)
            return true;
        scorer.joinInto(c, given);
        if (!scoreFromCache(family, given, ctx.cache, ctx.grades, analysis))
            return true;
        fillRow(analysis, row, written + 1);
        if (!ctx.writeRow(row)) {
            stopped = true;
            return false;
        }
        ++written;
        if (written == 1 && announceFirstRow && !ctx.event(ControlEvent::FirstRowWritten)) {
            stopped = true;
            return false;
        }
        return !(rowCap && written == rowCap);
    });
    if (stopped)
        return false;
    return ctx.finishRows();
}

void finishList(std::vector<NameCandidate>& rows)
{
    // Rows are large (eight texts): sort their positions, then move each row
    // once.
    const std::vector<std::uint32_t> order = finishOrder(rows);
    std::vector<NameCandidate> sorted;
    sorted.reserve(rows.size());
    for (std::uint32_t i : order)
        sorted.push_back(std::move(rows[i]));
    rows = std::move(sorted);
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].cells[NameCandidate::Number] = std::to_string(i + 1);
}

bool scoreEveryPair(RunContext& ctx, CharList chars)
{
    ctx.charList = std::move(chars);
    if (!buildPairs(ctx))
        return false;
    if (!ctx.event(ControlEvent::CandidatesReady))
        return false;
    // Ranked, the quality order changes only the order of equal scores: the
    // modes list every pair, in candidate order where quality is equal.
    RankedPassOptions pass;
    pass.ties = TieOrder::Generation;
    return listScoringPass(ctx, pass);
}

} // namespace quelmo
