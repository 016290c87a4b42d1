#include "KangxiStrokes.h"

#include <charconv>
#include <map>

namespace namedata {
namespace {

// Characters whose customary numerology count the radical rule does not give.
// Keep one comment per entry: why the rule is wrong for it.
const std::map<char32_t, int>& overrides()
{
    static const std::map<char32_t, int> table = {
        // The numerals count as the number they write, not as their strokes
        // (a convention of name numerology older than the Kangxi counting).
        {U'一', 1},  // 1: the rule agrees; listed so the numeral set is complete
        {U'二', 2},  // 2: the rule agrees; listed so the numeral set is complete
        {U'三', 3},  // 3: the rule agrees; listed so the numeral set is complete
        {U'四', 4},  // 四 is 囗 + 2 = 5 by the rule; the numeral counts 4
        {U'五', 5},  // 五 is 二 + 2 = 4 by the rule; the numeral counts 5
        {U'六', 6},  // 六 is 八 + 2 = 4 by the rule; the numeral counts 6
        {U'七', 7},  // 七 is 一 + 1 = 2 by the rule; the numeral counts 7
        {U'八', 8},  // 八 is the radical itself (2 strokes); the numeral counts 8
        {U'九', 9},  // 九 is 乙 + 1 = 2 by the rule; the numeral counts 9
        {U'十', 10}, // 十 is the radical itself (2 strokes); the numeral counts 10
        // Radicals standing alone, which Kangxi files in a stroke group one
        // higher than today's count that Unihan gives for them.
        {U'鼎', 13}, // radical 206 of the 13-stroke group; Unihan counts 12
        {U'鬼', 10}, // radical 194 of the 10-stroke group; Unihan counts 9
        {U'瓦', 5},  // radical 98 of the 5-stroke group; Unihan counts 4
    };
    return table;
}

int toInt(std::string_view text, bool& ok)
{
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    ok = ec == std::errc() && ptr == text.data() + text.size();
    return value;
}

} // namespace

RadicalPosition parseRadicalStroke(std::string_view value)
{
    RadicalPosition pos;
    size_t space = value.find(' ');
    if (space != std::string_view::npos)
        value = value.substr(0, space);
    size_t dot = value.find('.');
    if (dot == std::string_view::npos)
        return pos;
    std::string_view radical = value.substr(0, dot);
    while (!radical.empty() && radical.back() == '\'') {
        pos.simplifiedForm = true;
        radical.remove_suffix(1);
    }
    bool ok1 = false, ok2 = false;
    pos.radical = toInt(radical, ok1);
    pos.residual = toInt(value.substr(dot + 1), ok2);
    pos.valid = ok1 && ok2 && pos.radical >= 1 && pos.radical <= 214;
    return pos;
}

RadicalPosition kangxiRadicalOf(const UnihanEntry& entry)
{
    RadicalPosition pos = parseRadicalStroke(entry.rsKangXi);
    if (!pos.valid)
        pos = parseRadicalStroke(entry.rsUnicode);
    return pos;
}

int fullRadicalStrokes(int radical)
{
    // Kangxi numbers its radicals by their stroke count, so the count follows
    // from where the number falls.
    static const int firstOfCount[] = {1, 7, 30, 61, 95, 118, 147, 167, 176, 187, 195, 201, 205, 209, 211, 212, 214};
    if (radical < 1 || radical > 214)
        return 0;
    int strokes = 0; // how many stroke groups start at or before the number
    for (int first : firstOfCount) {
        if (radical >= first)
            ++strokes;
    }
    return strokes;
}

int totalStrokes(const UnihanEntry& entry, bool traditionalValue)
{
    std::string_view v = entry.totalStrokes;
    if (v.empty())
        return 0;
    size_t space = v.find(' ');
    std::string_view pick = space == std::string_view::npos ? v
        : traditionalValue ? v.substr(v.rfind(' ') + 1)
                           : v.substr(0, space);
    bool ok = false;
    int n = toInt(pick, ok);
    return ok ? n : 0;
}

// The rule: the radical (kRSKangXi, else kRSUnicode) counted in its full form
// plus the residual strokes. A residual of 0 or less means the character is
// the radical itself or a reduced form of it (王 is 玉 with residual -1): then
// the form's own kTotalStrokes counts. The result is never below kTotalStrokes,
// because Unihan counts a few components (此, 正) one stroke short in the
// residual. A table of overrides, each with its reason, comes last.
int kangxiStrokes(char32_t form, const UnihanEntry& entry)
{
    auto it = overrides().find(form);
    if (it != overrides().end())
        return it->second;
    int own = totalStrokes(entry, true);
    RadicalPosition pos = kangxiRadicalOf(entry);
    if (!pos.valid)
        return own;
    if (pos.residual <= 0)
        return own;
    int count = fullRadicalStrokes(pos.radical) + pos.residual;
    return count < own ? own : count;
}

int kangxiOverrideCount()
{
    return static_cast<int>(overrides().size());
}

} // namespace namedata
