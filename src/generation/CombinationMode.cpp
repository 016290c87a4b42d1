#include "generation/CombinationFilter.h"
#include "generation/Modes.h"
#include "generation/RunContext.h"
#include "generation/ScoringPass.h"
#include "numerology/SplitChars.h"

namespace quelmo {

bool runCombinationMode(RunContext& ctx)
{
    const GenerationRequest& req = ctx.request;
    std::string text = req.combinationText;
    if (!containsAtCharBoundary(text, req.familyName))
        text += req.familyName;
    return scoreEveryPair(ctx, splitChars(keepGb2312Hanzi(text)));
}

} // namespace quelmo
