#include "generation/GenerationRequest.h"

#include "generation/CharList.h"
#include "numerology/SplitChars.h"
#include "text/Gbk.h"

namespace quelmo {

std::vector<std::string> distinctTickedChars(const std::vector<PoemChar>& poemChars)
{
    std::vector<std::string> chars;
    std::string text; // the characters so far, joined, to compare at character boundaries
    for (const PoemChar& c : poemChars) {
        if (!c.ticked || containsAtCharBoundary(text, c.text))
            continue;
        text += c.text;
        chars.push_back(c.text);
    }
    return chars;
}

Sex sexFromText(const std::string& gbkText)
{
    static const std::string male = gbk("男");
    static const std::string female = gbk("女");
    if (gbkText == male)
        return Sex::Male;
    if (gbkText == female)
        return Sex::Female;
    return Sex::Unset;
}

ElementRule ElementRule::all()
{
    ElementRule r;
    r.ticked = true;
    r.elements.fill(true);
    return r;
}

namespace {

const std::string (&elementNames())[5]
{
    static const std::string names[5] = {gbk("金"), gbk("木"), gbk("水"), gbk("火"), gbk("土")};
    return names;
}

} // namespace

bool ElementRule::holds(const std::string& gbkElement) const
{
    for (int i = 0; i < 5; ++i)
        if (elements[size_t(i)] && gbkElement == elementNames()[i])
            return true;
    return false;
}

ElementRule ElementRule::of(const std::string& gbkElements)
{
    const auto& names = elementNames();
    ElementRule r;
    r.ticked = true;
    for (const std::string& c : splitChars(gbkElements))
        for (int i = 0; i < 5; ++i)
            if (c == names[i])
                r.elements[i] = true;
    return r;
}

const std::string& defaultCombinationText()
{
    static const std::string text = gbk("圣诚杰泽鹤航轩辉皓君豪博楷国益佑天南泰宇");
    return text;
}

} // namespace quelmo
