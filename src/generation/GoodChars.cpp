#include "generation/GoodChars.h"

namespace quelmo {

CharVerdict judgeChar(const CharFacts& facts, const std::string& character, Sex sex)
{
    const CharFact* f = facts.find(character);
    if (!f || f->level == 0)
        return CharVerdict::OutsideTable;
    if (!f->fit)
        return CharVerdict::Unfit;
    if (!f->reviewed)
        return CharVerdict::Unreviewed;
    if ((sex == Sex::Male && f->sex == SexLean::Female) || (sex == Sex::Female && f->sex == SexLean::Male))
        return CharVerdict::OtherSex;
    return CharVerdict::Fit;
}

bool usesGoodChars(GenerationMode mode)
{
    return mode == GenerationMode::HighScore || mode == GenerationMode::SuperAuspicious
           || mode == GenerationMode::PetName || mode == GenerationMode::Classic;
}

bool ranksByQuality(GenerationMode mode)
{
    return isScoredMode(mode);
}

} // namespace quelmo
