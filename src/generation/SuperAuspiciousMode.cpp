#include "generation/BuiltinLists.h"
#include "generation/Modes.h"
#include "generation/RankedPass.h"
#include "generation/RunContext.h"
#include "generation/ScoringPass.h"
#include "generation/SuperAuspiciousRules.h"
#include "numerology/NameAnalysis.h"

namespace quelmo {
namespace {

constexpr size_t kRowCap = 100000;

} // namespace

bool runSuperAuspiciousMode(RunContext& ctx)
{
    const GenerationRequest& req = ctx.request;
    if (!ctx.event(ControlEvent::SuperAuspiciousPrepared))
        return false;

    const std::vector<std::string>& pool = highScorePool(req.sex);
    ctx.charList = ctx.usableChars(pool);
    shuffle(ctx.charList, req.seed);
    ctx.charList.push_back(req.familyName);

    const ElementFilters& f = req.filters;
    const std::string secondText = ruleText(f.second, RuleKind::Position);
    const std::string thirdText = ruleText(f.third, RuleKind::Position);
    const std::string requiredText = ruleText(f.required, RuleKind::Required);
    const std::string excludedText = ruleText(f.excluded, RuleKind::Excluded);

    // Only the given name's characters are tested; the family name's element
    // is not, whatever the captions of the whole-name rules say.
    std::vector<std::int32_t> secondList, thirdList, wholeList;
    for (size_t i = 0; i < ctx.charList.size(); ++i) {
        if (!ctx.proceed())
            return false;
        if (!ctx.fillEntry(i))
            continue;
        const std::string& element = ctx.cache.entries()[i].element;
        const auto index = static_cast<std::int32_t>(i);
        if (f.positionRules()) {
            if (containsAtCharBoundary(secondText, element))
                secondList.push_back(index);
            if (containsAtCharBoundary(thirdText, element))
                thirdList.push_back(index);
        }
        if (f.wholeNameRules() && containsAtCharBoundary(requiredText, element) &&
            !containsAtCharBoundary(excludedText, element))
            wholeList.push_back(index);
    }
    if (!ctx.completeCache())
        return false;

    if (f.positionRules())
        ctx.candidates.products.push_back({std::move(secondList), std::move(thirdList)});
    if (f.wholeNameRules())
        ctx.candidates.products.push_back({wholeList, wholeList});

    const std::optional<std::string> grade = heavenGridGrade(req.familyName, ctx.cache, ctx.grades);
    const int minScore = grade ? minScoreForHeavenGrade(*grade) : 0;
    // Ranked: the best 100,000 by score and quality rather than the first.
    RankedPassOptions pass;
    pass.minScore = minScore;
    pass.rowCap = kRowCap;
    pass.announceFirstRow = true;
    if (!listScoringPass(ctx, pass))
        return false;
    return ctx.event(ControlEvent::SuperAuspiciousPassEnded);
}

} // namespace quelmo
