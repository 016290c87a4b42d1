#pragma once

#include "generation/CandidateList.h"
#include "generation/CharList.h"
#include "generation/RunContext.h"
#include "numerology/NameAnalysis.h"
#include "numerology/SplitChars.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quelmo {

// A text that is one character by both rules at play, the cutting of names
// (a byte above 122 starts two bytes) and the family-name containment (a
// byte of 128 or more starts two bytes), and not a space: joining two such
// texts gives a name whose characters are exactly the two.
inline bool isUnitChar(std::string_view t)
{
    if (t.size() == 1)
        return static_cast<unsigned char>(t[0]) < 123 && t[0] != ' ';
    if (t.size() == 2)
        return static_cast<unsigned char>(t[0]) >= 128 && t != "\xA1\xA1";
    return false;
}

// Scores candidates without building their text when every part is a single
// character: the family name is fixed for the run, so the score depends only
// on the given name's character count and stroke counts, which are looked up
// once per element and remembered per stroke pair. Candidates with other
// parts take the general path, scoreHundredthsFromCache on the joined text;
// both give the same number.
class CandidateScorer {
public:
    explicit CandidateScorer(const RunContext& ctx)
        : ctx_(ctx), family_(ctx.request.familyName)
    {
        std::vector<std::string> pieces = splitChars(family_);
        familyFast_ = !family_.empty() && !pieces.empty();
        for (const std::string& p : pieces)
            familyFast_ = familyFast_ && isUnitChar(p);
        familyChars_ = pieces.size();
        base_.familyCount = pieces.size() == 1 ? 1 : 2;
        if (!pieces.empty())
            if (const CachedChar* c = ctx.cache.find(pieces[0]))
                base_.s1 = c->traditionalStrokes;
        if (pieces.size() >= 2)
            if (const CachedChar* c = ctx.cache.find(pieces[1]))
                base_.s2 = c->traditionalStrokes;

        parts_.resize(ctx.charList.size() + 1);
        for (size_t i = 0; i < ctx.charList.size(); ++i)
            parts_[i] = describe(ctx.charList[i], pieces);
        fixed_ = describe(ctx.candidates.fixedText, pieces);
        memo1_.fill(-1);
        memo2_.fill(-1);
    }

    // The candidate's given name; empty view for none.
    std::string_view text(std::int32_t token) const
    {
        if (token >= 0)
            return ctx_.charList[static_cast<size_t>(token)];
        if (token == Candidate::kFixed)
            return ctx_.candidates.fixedText;
        return {};
    }

    void joinInto(const Candidate& c, std::string& given) const
    {
        given.assign(text(c.first));
        given.append(text(c.second));
    }

    // The score in hundredths, or -1 when the candidate contains the family
    // name (or has no character at all).
    int score(const Candidate& c, std::string& scratch)
    {
        const Part* a = part(c.first);
        const Part* b = part(c.second);
        if (familyFast_ && a && a->unit && (!b || b->unit)) {
            if (containsFamily(*a, b))
                return -1;
            return b ? pair(a->strokes, b->strokes) : single(a->strokes);
        }
        joinInto(c, scratch);
        if (containsAtCharBoundary(scratch, family_))
            return -1;
        return scoreHundredthsFromCache(family_, scratch, ctx_.cache, ctx_.grades);
    }

private:
    struct Part {
        bool unit = false;
        bool isFamily0 = false; // equals the family name's first character
        bool isFamily1 = false; // equals its second
        int strokes = 0;
    };

    Part describe(const std::string& t, const std::vector<std::string>& family) const
    {
        Part p;
        p.unit = isUnitChar(t);
        if (const CachedChar* c = ctx_.cache.find(t))
            p.strokes = c->traditionalStrokes;
        p.isFamily0 = !family.empty() && t == family[0];
        p.isFamily1 = family.size() >= 2 && t == family[1];
        return p;
    }

    const Part* part(std::int32_t token) const
    {
        if (token >= 0)
            return &parts_[static_cast<size_t>(token)];
        return token == Candidate::kFixed ? &fixed_ : nullptr;
    }

    // With every text one character, the family name occurs in the given
    // name exactly when its characters appear there in a row.
    bool containsFamily(const Part& a, const Part* b) const
    {
        if (familyChars_ == 1)
            return a.isFamily0 || (b && b->isFamily0);
        if (familyChars_ == 2)
            return b && a.isFamily0 && b->isFamily1;
        return false;
    }

    static constexpr int kMemo = 128;

    int single(int g1)
    {
        if (g1 < 0 || g1 >= kMemo)
            return compute(1, g1, 0);
        int& m = memo1_[g1];
        if (m < 0)
            m = compute(1, g1, 0);
        return m;
    }

    int pair(int g1, int g2)
    {
        if (g1 < 0 || g1 >= kMemo || g2 < 0 || g2 >= kMemo)
            return compute(2, g1, g2);
        int& m = memo2_[g1 * kMemo + g2];
        if (m < 0)
            m = compute(2, g1, g2);
        return m;
    }

    int compute(int givenCount, int g1, int g2) const
    {
        NameStrokes s = base_;
        s.givenCount = givenCount;
        s.g1 = g1;
        s.g2 = g2;
        return scoreHundredthsOfStrokes(s, ctx_.grades);
    }

    const RunContext& ctx_;
    const std::string& family_;
    bool familyFast_ = false;
    size_t familyChars_ = 0;
    NameStrokes base_;
    std::vector<Part> parts_;
    Part fixed_;
    std::array<int, kMemo> memo1_{};
    std::array<int, kMemo * kMemo> memo2_{};
};


} // namespace quelmo
