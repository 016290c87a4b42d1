#include "generation/BuiltinLists.h"
#include "generation/Modes.h"
#include "generation/NameLikeness.h"
#include "generation/RankedPass.h"
#include "generation/RunContext.h"
#include "generation/ScoringPass.h"
#include "numerology/SplitChars.h"
#include "text/Gbk.h"

#include <algorithm>

namespace quelmo {
namespace {

// Characters whose double is a word for a relative or a title (公公, 太太,
// 伯伯, 弟弟 ...), not a child's name: the AA pattern passes them over where
// 只用常用好字 is ticked (and the database has the character facts it
// stands for). Unticked, the list is the plain pools' (each name once).
bool doublesAsKinshipWord(const std::string& c)
{
    static const CharList words = splitChars(gbk("公太伯叔夫弟哥姐妹爷奶婆姑舅嫂爸妈娘姥婶姨翁"));
    return std::find(words.begin(), words.end(), c) != words.end();
}

} // namespace

bool runPetNameMode(RunContext& ctx)
{
    const GenerationRequest& req = ctx.request;
    // The pool is the boys' pool followed by the girls': a character of both
    // (703 of them) is taken once, where it first stands, so that no pet
    // name is listed twice.
    CharList pool = ctx.usableChars(splitChars(petNamePoolText()));
    dropRepeats(pool);
    std::string text;
    for (const std::string& c : pool)
        text += c;
    if (!containsAtCharBoundary(text, req.familyName))
        text += req.familyName;
    // Pool order: the pet-name mode does not shuffle.
    ctx.charList = splitChars(text);

    CandidateList& out = ctx.candidates;
    bool fixedFirst = false;
    switch (req.petPattern) {
    case PetPattern::XiaoA:
        out.fixedText = gbk("小");
        fixedFirst = true;
        break;
    case PetPattern::AhA:
        out.fixedText = gbk("阿");
        fixedFirst = true;
        break;
    case PetPattern::AEr:
        out.fixedText = gbk("儿");
        break;
    case PetPattern::AA:
    case PetPattern::None:
        break;
    }
    for (size_t i = 0; i < ctx.charList.size(); ++i) {
        if (!ctx.proceed())
            return false;
        if (!ctx.fillEntry(i))
            continue;
        const auto a = static_cast<std::int32_t>(i);
        switch (req.petPattern) {
        case PetPattern::None:
            break; // no pattern chosen: no candidate
        case PetPattern::AA:
            // In the quality order the reviewed list adds the doublings that
            // sound like a kinship word (戈戈) or make a word a child should
            // not be called (钱钱).
            if (!(ctx.facts && doublesAsKinshipWord(ctx.charList[i]))
                && !(ctx.ranksByQuality() && ctx.likeness->avoidsDoubling(ctx.charList[i])))
                out.items.push_back({a, a});
            break;
        default:
            out.items.push_back(fixedFirst ? Candidate{Candidate::kFixed, a} : Candidate{a, Candidate::kFixed});
            break;
        }
    }
    if (!ctx.completeCache())
        return false;
    if (!ctx.event(ControlEvent::CandidatesReady))
        return false;
    // Ranked, equal scores list the pet names parents use most first.
    RankedPassOptions pass;
    pass.ties = TieOrder::Generation;
    pass.variety = false;
    pass.petNames = true;
    return listScoringPass(ctx, pass);
}

} // namespace quelmo
