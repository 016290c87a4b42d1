#include "numerology/NameScore.h"

#include "text/Gbk.h"

namespace quelmo {

int gradeFactor(std::string_view grade)
{
    struct Factor { std::string word; int hundredths; };
    static const std::array<Factor, 5> factors = {{
        {gbk("大吉"), 100}, {gbk("吉"), 100}, {gbk("中"), 85}, {gbk("凶"), 60}, {gbk("大凶"), 30},
    }};
    for (const Factor& f : factors)
        if (grade == f.word)
            return f.hundredths;
    return 0;
}

ScoreSum scoreOfFactors(const std::array<int, 6>& factors)
{
    ScoreSum s;
    for (size_t i = 0; i < factors.size(); ++i)
        s.hundredths += kGradeWeights[i] * factors[i]; // points × factor hundredths
    return s;
}

ScoreSum scoreOfGrades(const std::array<std::string, 6>& grades)
{
    std::array<int, 6> f{};
    for (size_t i = 0; i < grades.size(); ++i)
        f[i] = gradeFactor(grades[i]);
    return scoreOfFactors(f);
}

const std::string& scoreComment(NameScore score)
{
    static const std::array<std::string, 5> comments = {
        gbk("你的名字取得非常棒，如果与命理搭配得当，成功与惊喜将会伴随你的一生。但千万注意不要失去上进心。"),
        gbk("你的名字取得不错，如果与命理搭配得当，相信它会助你一生顺利的，祝你好运！"),
        gbk("你的名字可能不太理想，要想赢得成功，必须比别人付出更多的艰辛和汗水。如果有条件，改个名字也未尝不可。"),
        gbk("你的名字不太好，如果可能的话，不妨尝试改变一下，也许会有事半功倍之效。"),
        gbk("你的名字很不好！强烈建议你换个名字试试，也许人生会因此而改变的。"),
    };
    if (score >= 90)
        return comments[0];
    if (score >= 80)
        return comments[1];
    if (score >= 70)
        return comments[2];
    if (score >= 60)
        return comments[3];
    return comments[4];
}

} // namespace quelmo
