#include "generation/SuperAuspiciousRules.h"

#include "text/Gbk.h"

namespace quelmo {

std::string ruleText(const ElementRule& rule, RuleKind kind)
{
    static const std::string names[5] = {gbk("金"), gbk("木"), gbk("水"), gbk("火"), gbk("土")};
    std::string text;
    if (rule.ticked)
        for (int i = 0; i < 5; ++i)
            if (rule.elements[i])
                text += names[i];
    if (text.empty() && kind != RuleKind::Excluded)
        for (const std::string& n : names)
            text += n;
    return text;
}

int minScoreForHeavenGrade(const std::string& gbkGrade)
{
    static const std::string worst = gbk("大凶"), bad = gbk("凶"), middle = gbk("中"), good = gbk("吉"),
                             best = gbk("大吉");
    if (gbkGrade == worst)
        return 96;
    if (gbkGrade == bad)
        return 98;
    if (gbkGrade == middle)
        return 99;
    if (gbkGrade == good || gbkGrade == best)
        return 100;
    return 0;
}

} // namespace quelmo
