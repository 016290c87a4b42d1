#include "generation/BuiltinLists.h"
#include "generation/Modes.h"
#include "generation/RankedPass.h"
#include "generation/RunContext.h"
#include "generation/ScoringPass.h"
#include "text/Gbk.h"

#include <algorithm>
#include <iterator>

namespace quelmo {
namespace {

constexpr size_t kSampleTwoChars = 400;
constexpr size_t kSampleOneChar = 1000;
constexpr int kMinScore = 90;
constexpr size_t kRowCap = 10000;

// The element limit of the high-score page: keeps the candidates with at
// least one given-name character of a ticked element. A fixed generation
// character counts with its own element.
void keepGivenElements(RunContext& ctx)
{
    const ElementRule& rule = ctx.request.givenElements;
    if (!rule.ticked || !rule.any())
        return;
    const std::vector<CachedChar>& entries = ctx.cache.entries();
    const CachedChar* fixed = ctx.candidates.fixedText.empty() ? nullptr : ctx.cache.find(ctx.candidates.fixedText);
    const bool fixedHolds = fixed && rule.holds(fixed->element);
    auto holds = [&](std::int32_t part) {
        if (part == Candidate::kFixed)
            return fixedHolds;
        return part >= 0 && size_t(part) < entries.size() && rule.holds(entries[size_t(part)].element);
    };
    std::vector<Candidate>& items = ctx.candidates.items;
    std::erase_if(items, [&](const Candidate& c) { return !holds(c.first) && !holds(c.second); });
}

// The candidates of two-character names without a fixed character, in the
// quality order: every usable element with every element, kept as products
// rather than a list of pairs (the ranked pass does not depend on their
// order). With the element limit, the pairs whose first character holds an
// element, then those whose second does.
bool buildRankedPairs(RunContext& ctx)
{
    std::vector<std::int32_t> usable, all;
    for (size_t j = 0; j < ctx.charList.size(); ++j) {
        if (!ctx.proceed())
            return false;
        const auto index = static_cast<std::int32_t>(j);
        if (ctx.fillEntry(j))
            usable.push_back(index);
        all.push_back(index);
    }
    if (!ctx.completeCache())
        return false;
    const ElementRule& rule = ctx.request.givenElements;
    if (!rule.ticked || !rule.any()) {
        ctx.candidates.products.push_back({std::move(usable), std::move(all)});
        return true;
    }
    auto holds = [&](std::int32_t i) { return rule.holds(ctx.cache.entries()[size_t(i)].element); };
    CandidateProduct firstHolds, secondHolds;
    for (std::int32_t j : usable)
        (holds(j) ? firstHolds.first : secondHolds.first).push_back(j);
    firstHolds.second = all;
    std::copy_if(all.begin(), all.end(), std::back_inserter(secondHolds.second), holds);
    ctx.candidates.products.push_back(std::move(firstHolds));
    ctx.candidates.products.push_back(std::move(secondHolds));
    return true;
}

} // namespace

bool runHighScoreMode(RunContext& ctx)
{
    const GenerationRequest& req = ctx.request;
    if (!ctx.event(ControlEvent::HighScorePrepared))
        return false;

    const bool twoChars = req.givenLength == 2;
    const std::vector<std::string>& pool = highScorePool(req.sex);
    ctx.charList = ctx.usableChars(pool);
    shuffle(ctx.charList, req.seed);
    // The female pool is smaller than the one-character sample: all of it.
    // In the quality order every character of the pool is scored, so that
    // the best names of the whole pool can come first.
    const size_t sample = twoChars ? kSampleTwoChars : kSampleOneChar;
    if (!ctx.ranksByQuality() && ctx.charList.size() > sample)
        ctx.charList.resize(sample);
    ctx.charList.push_back(req.familyName);

    if (ctx.ranksByQuality() && twoChars && !req.charRule.active()) {
        if (!buildRankedPairs(ctx))
            return false;
    } else {
        if (!buildPairs(ctx))
            return false;
        keepGivenElements(ctx);
    }

    int minScore = 0;
    if (twoChars) {
        minScore = kMinScore;
        if (req.charRule.active()) {
            // Few candidates remain with a fixed character: show them all.
            minScore = 0;
            static const std::string warning = gbk("设定辈份后,产生的名字较少,所以系统将显示全部名字");
            if (!ctx.message(warning, MessageIcon::Warning))
                return false;
        }
    }
    // Ranked: the best 10,000 of the pool by score and quality, not the
    // first 10,000 that reach the threshold.
    RankedPassOptions pass;
    pass.minScore = minScore;
    pass.rowCap = kRowCap;
    pass.announceFirstRow = true;
    if (!listScoringPass(ctx, pass))
        return false;
    return ctx.event(ControlEvent::HighScorePassEnded);
}

} // namespace quelmo
