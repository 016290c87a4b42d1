#include "generation/BuiltinLists.h"
#include "generation/CharList.h"
#include "generation/Modes.h"
#include "generation/RunContext.h"

namespace quelmo {

bool runClassicMode(RunContext& ctx)
{
    const GenerationRequest& req = ctx.request;
    if (!ctx.event(ControlEvent::ClassicPrepared))
        return false;
    const int length = req.givenLength == 2 ? 2 : 1;
    std::vector<std::string> names = classicNames(req.sex, length);
    // A one-character name is the character itself: with good characters
    // only, the list keeps to those fit for a name and for the baby's sex
    // (the list for boys holds 冻, 蚊 and 娜). A two-character name is a word
    // and is judged as one (若愚, 以沫): the facts of its characters do not
    // apply.
    if (length == 1)
        names = ctx.usableChars(names);
    // As in the scored modes, no name repeats the family name (王 + 王).
    if (!req.familyName.empty())
        std::erase_if(names, [&](const std::string& name) { return containsAtCharBoundary(name, req.familyName); });
    shuffle(names, req.seed);

    const std::string separator = length == 2 ? "  " : "   ";
    const size_t perLine = length == 2 ? 14 : 16;
    std::string text;
    text.reserve(names.size() * (req.familyName.size() + 4 + separator.size()) + names.size() / perLine * 4);
    for (size_t i = 0; i < names.size(); ++i) {
        text += req.familyName;
        text += names[i];
        text += separator;
        if ((i + 1) % perLine == 0)
            text += "\r\n\r\n"; // an empty line between two lines of names
    }
    return ctx.classicText(text);
}

} // namespace quelmo
