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
    // Every pair is formed, a character with itself too: a character typed
    // twice adds nothing but the same names again.
    CharList chars = splitChars(keepGb2312Hanzi(text));
    dropRepeats(chars);
    return scoreEveryPair(ctx, std::move(chars));
}

} // namespace quelmo
