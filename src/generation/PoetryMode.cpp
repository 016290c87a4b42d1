#include "generation/Modes.h"
#include "generation/RunContext.h"
#include "generation/ScoringPass.h"
#include "numerology/SplitChars.h"

namespace quelmo {

bool runPoetryMode(RunContext& ctx)
{
    const GenerationRequest& req = ctx.request;
    if (!ctx.event(ControlEvent::PoetryPrepared))
        return false;
    // A character ticked in several places enters once, at its first place.
    std::string text;
    for (const std::string& c : distinctTickedChars(req.poemChars))
        text += c;
    if (!containsAtCharBoundary(text, req.familyName))
        text += req.familyName;
    return scoreEveryPair(ctx, splitChars(text));
}

} // namespace quelmo
