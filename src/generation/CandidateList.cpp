/*
 * Builds a run's candidates as index pairs into the character list. Each element's cache entry is
 * filled through fillEntry as the loop reaches it. proceed() is checked before each element, so a
 * stopped run ends the build with false. The shape of the list follows the given-name length and
 * the generation-character position. completeCache() closes every build that was not stopped.
 */
#include "generation/CandidateList.h"

#include "generation/RunContext.h"
#include "text/Gbk.h"

namespace quelmo {

const std::string& lowerStandardMessage()
{
    static const std::string text = gbk("一字名数理得分较低,所以软件自动降低评分标准!");
    return text;
}

bool buildPairs(RunContext& ctx)
{
    const GenerationRequest& req = ctx.request;
    CandidateList& out = ctx.candidates;
    const auto n = static_cast<std::int32_t>(ctx.charList.size());

    // Any length other than 2 is built as one-character names: each usable element becomes a
    // candidate with no second part.
    if (req.givenLength != 2) {
        // A generation character does not apply to one-character names.
        if (!ctx.message(lowerStandardMessage(), MessageIcon::Information))
            return false;
        for (std::int32_t j = 0; j < n; ++j) {
            if (!ctx.proceed())
                return false;
            if (ctx.fillEntry(j))
                out.items.push_back({j, Candidate::kNone});
        }
        return ctx.completeCache();
    }

    using Position = GenerationCharRule::Position;
    switch (req.charRule.position) {
    case Position::None:
        for (std::int32_t j = 0; j < n; ++j) {
            if (!ctx.proceed())
                return false;
            if (!ctx.fillEntry(j))
                continue; // still serves as a second character
            // Every element is paired with all n elements, usable or not. With 3 elements of which
            // one is unusable, 2 × 3 = 6 candidates are listed.
            for (std::int32_t k = 0; k < n; ++k)
                out.items.push_back({j, k});
        }
        break;
    case Position::Second:
    case Position::Third: {
        const bool second = req.charRule.position == Position::Second;
        out.fixedText = req.charRule.fixedText();
        for (std::int32_t j = 0; j < n; ++j) {
            if (!ctx.proceed())
                return false;
            if (!ctx.fillEntry(j))
                continue;
            // Second puts the fixed text before the element; Third puts it after.
            out.items.push_back(second ? Candidate{Candidate::kFixed, j} : Candidate{j, Candidate::kFixed});
        }
        break;
    }
    }
    return ctx.completeCache();
}

} // namespace quelmo
