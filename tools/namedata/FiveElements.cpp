#include "FiveElements.h"

#include <map>

namespace namedata {

// Meaning first: a radical that names a substance gives the character that
// substance's element. The radical is that of the traditional form as Kangxi
// files it, so 钅, 氵, 艹, 灬 count as 金, 水, 艸, 火. 玉 (and the 王 side) is
// counted as 金, the element naming tradition gives to jade and precious
// stones, not 土.
std::string elementByRadical(int radical)
{
    static const std::map<int, const char*> table = {
        {167, "金"}, // 金 (钅)
        {18, "金"},  // 刀 (刂)
        {96, "金"},  // 玉 (王)
        {75, "木"},  // 木
        {140, "木"}, // 艸 (艹)
        {118, "木"}, // 竹
        {85, "水"},  // 水 (氵)
        {15, "水"},  // 冫
        {173, "水"}, // 雨
        {86, "火"},  // 火 (灬)
        {72, "火"},  // 日
        {32, "土"},  // 土
        {46, "土"},  // 山
        {112, "土"}, // 石
        {102, "土"}, // 田
    };
    auto it = table.find(radical);
    return it == table.end() ? std::string() : std::string(it->second);
}

// Sound second, by the 五音 of the initial: labials b p m f are 羽 (水),
// alveolars d t n l are 徵 (火), sibilants and palatals z c s zh ch sh r j q x
// are 商 (金), velars g k h are 角 (木); a syllable without consonant
// (no initial, y, w) is 宫 (土).
std::string elementByInitial(const std::string& initial)
{
    static const std::map<std::string, const char*> table = {
        {"b", "水"},  {"p", "水"},  {"m", "水"},  {"f", "水"},
        {"d", "火"},  {"t", "火"},  {"n", "火"},  {"l", "火"},
        {"z", "金"},  {"c", "金"},  {"s", "金"},  {"zh", "金"}, {"ch", "金"},
        {"sh", "金"}, {"r", "金"},  {"j", "金"},  {"q", "金"},  {"x", "金"},
        {"g", "木"},  {"k", "木"},  {"h", "木"},
    };
    auto it = table.find(initial);
    return it == table.end() ? std::string("土") : std::string(it->second);
}

std::string elementOf(int kangxiRadical, const std::string& initial)
{
    std::string byMeaning = elementByRadical(kangxiRadical);
    return byMeaning.empty() ? elementByInitial(initial) : byMeaning;
}

} // namespace namedata
