#include "FiveElements.h"

#include "SourceFiles.h"
#include "Utf8.h"

#include <algorithm>
#include <map>
#include <set>

namespace namedata {

std::string elementOfStemOrBranch(char32_t cp)
{
    // The ten stems in pairs and the twelve branches by their season, as
    // every almanac gives them; their sounds would say otherwise (子 is 精,
    // 金 by sound), so they are settled first.
    static const std::map<char32_t, const char*> table = {
        {U'甲', "木"}, {U'乙', "木"}, {U'丙', "火"}, {U'丁', "火"}, {U'戊', "土"},
        {U'己', "土"}, {U'庚', "金"}, {U'辛', "金"}, {U'壬', "水"}, {U'癸', "水"},
        {U'寅', "木"}, {U'卯', "木"}, {U'巳', "火"}, {U'午', "火"}, {U'辰', "土"},
        {U'戌', "土"}, {U'丑', "土"}, {U'未', "土"}, {U'申', "金"}, {U'酉', "金"},
        {U'亥', "水"}, {U'子', "水"},
    };
    auto it = table.find(cp);
    return it == table.end() ? std::string() : std::string(it->second);
}

// Meaning first: a radical that names a substance gives the character that
// substance's element. The radical is that of the traditional form as Kangxi
// files it, so 钅, 氵, 艹, 灬 count as 金, 水, 艸, 火; the sun counts as fire.
// Radicals that only suggest an element (玉, 刀, 田, 禾) are left to the
// sound: naming references give 王 土 and 琳 木, by the sound, far more often
// than by the radical (measured on the reviewed name characters).
std::string elementByRadical(int radical)
{
    static const std::map<int, const char*> table = {
        {167, "金"}, // 金 (钅)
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
    };
    auto it = table.find(radical);
    return it == table.end() ? std::string() : std::string(it->second);
}

std::string elementOfOldInitial(const std::string& initial)
{
    static const std::map<std::string, const char*> table = {
        // 牙音 (velars): 角, 木
        {"見", "木"}, {"溪", "木"}, {"羣", "木"}, {"疑", "木"},
        // 舌音 (dentals and retroflex stops): 徵, 火
        {"端", "火"}, {"透", "火"}, {"定", "火"}, {"泥", "火"}, {"來", "火"},
        {"知", "火"}, {"徹", "火"}, {"澄", "火"}, {"孃", "火"},
        // 章 is a 齒音 in the rhyme tables, but the references count it with
        // the tongue sounds: 31 of the 44 name characters of this initial
        // that no radical decides are 火 there (志 章 招 振), 12 金 (真 正 周,
        // reviewed exceptions). Its companions 昌 常 書 船 stay 金 (昌 春 晨).
        {"章", "火"},
        // 唇音 (labials): 羽, 水
        {"幫", "水"}, {"滂", "水"}, {"並", "水"}, {"明", "水"},
        // 齒音 (sibilants, and 日): 商, 金
        {"精", "金"}, {"清", "金"}, {"從", "金"}, {"心", "金"}, {"邪", "金"},
        {"莊", "金"}, {"初", "金"}, {"崇", "金"}, {"生", "金"}, {"俟", "金"},
        {"昌", "金"}, {"常", "金"}, {"書", "金"}, {"船", "金"}, {"日", "金"},
        // 喉音 (gutturals): the fricatives 曉匣 count with 羽 (水), the
        // glottal and zero initials 影云以 are 宫 (土)
        {"曉", "水"}, {"匣", "水"}, {"影", "土"}, {"云", "土"}, {"以", "土"},
    };
    auto it = table.find(initial);
    return it == table.end() ? std::string() : std::string(it->second);
}

std::string elementByModernInitial(const std::string& initial)
{
    // The old initial each modern one mostly continues: g k j q from 見溪羣
    // (木), h and most x from 曉匣 (水), the labials (水), d t n l (火), the
    // sibilants and r (金); no initial, y, w from 影云以 (土).
    static const std::map<std::string, const char*> table = {
        {"b", "水"},  {"p", "水"},  {"m", "水"},  {"f", "水"},
        {"d", "火"},  {"t", "火"},  {"n", "火"},  {"l", "火"},
        {"z", "金"},  {"c", "金"},  {"s", "金"},  {"zh", "金"}, {"ch", "金"}, {"sh", "金"}, {"r", "金"},
        {"g", "木"},  {"k", "木"},  {"j", "木"},  {"q", "木"},
        {"h", "水"},  {"x", "水"},
    };
    auto it = table.find(initial);
    return it == table.end() ? std::string("土") : std::string(it->second);
}

std::string oldInitialOfReading(const std::vector<std::string>& oldInitials, const std::string& modernInitial)
{
    if (oldInitials.empty())
        return {};
    // Which old initials each modern initial continues (regular sound change,
    // with the common exceptions such as 疑 > n, 明 > w).
    static const std::map<std::string, std::set<std::string>> sources = {
        {"b", {"幫", "並"}},
        {"p", {"滂", "並", "幫"}},
        {"m", {"明"}},
        {"f", {"幫", "滂", "並"}},
        {"w", {"明", "影", "云", "以", "疑"}},
        {"d", {"端", "定"}},
        {"t", {"透", "定"}},
        {"n", {"泥", "孃", "疑"}},
        {"l", {"來"}},
        {"g", {"見"}},
        {"k", {"溪", "見", "羣"}},
        {"h", {"曉", "匣"}},
        {"j", {"見", "羣", "精", "從"}},
        {"q", {"溪", "羣", "清", "從"}},
        {"x", {"曉", "匣", "心", "邪"}},
        {"zh", {"知", "澄", "莊", "崇", "章", "常", "船"}},
        {"ch", {"徹", "澄", "初", "崇", "昌", "常", "船"}},
        {"sh", {"書", "常", "船", "生", "崇"}},
        {"r", {"日"}},
        {"z", {"精", "從", "莊", "崇"}},
        {"c", {"清", "從", "初", "崇"}},
        {"s", {"心", "邪", "生"}},
        {"y", {"影", "云", "以", "疑"}},
        {"", {"影", "云", "以", "疑", "日"}},
    };
    auto it = sources.find(modernInitial);
    if (it != sources.end()) {
        for (const std::string& old : oldInitials)
            if (it->second.count(old))
                return old;
    }
    return oldInitials.front();
}

void ElementRules::addMiddleChinese(std::string_view text)
{
    forEachLine(text, [&](std::string_view line) {
        size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            return;
        std::vector<char32_t> ch = codePoints(line.substr(0, tab));
        if (ch.size() != 1)
            return;
        std::vector<std::string>& list = middleChinese_[ch[0]];
        for (std::string_view initial : splitOn(line.substr(tab + 1), ' ')) {
            initial = trim(initial);
            if (!elementOfOldInitial(std::string(initial)).empty())
                list.emplace_back(initial);
        }
        if (list.empty())
            middleChinese_.erase(ch[0]);
    });
}

std::vector<std::string> ElementRules::addExceptions(std::string_view text)
{
    static const std::set<std::string> elements = {"金", "木", "水", "火", "土"};
    std::vector<std::string> bad;
    forEachLine(text, [&](std::string_view line) {
        if (trim(line).empty() || line[0] == '#')
            return;
        std::vector<std::string_view> cols = splitOn(line, '\t');
        std::vector<char32_t> ch = cols.empty() ? std::vector<char32_t>() : codePoints(trim(cols[0]));
        if (cols.size() < 3 || ch.size() != 1 || !elements.count(std::string(trim(cols[1])))
            || trim(cols[2]).empty() || exceptions_.count(ch[0])) {
            bad.emplace_back(line);
            return;
        }
        exceptions_[ch[0]] = std::string(trim(cols[1]));
    });
    return bad;
}

bool ElementRules::load(BuildContext& ctx, const std::filesystem::path& middleChinese,
                        const std::filesystem::path& exceptions)
{
    std::string text, error;
    if (!readTextFile(middleChinese, text, error)) {
        ctx.fail(error + " (exported from the tshet-uinh package; run scripts/fetch-data)");
        return false;
    }
    addMiddleChinese(text);
    ctx.note("read " + middleChinese.string() + " (" + std::to_string(middleChinese_.size()) + " characters)");
    if (!readOwnTextFile(exceptions, text, error)) {
        ctx.fail(error);
        return false;
    }
    for (const std::string& line : addExceptions(text))
        ctx.warn(exceptions.filename().string() + ": skipped line (character, element, reason; once each): " + line);
    ctx.note("read " + exceptions.string() + " (" + std::to_string(exceptions_.size()) + " reviewed characters)");
    return true;
}

const std::vector<std::string>* ElementRules::oldInitials(char32_t cp) const
{
    auto it = middleChinese_.find(cp);
    return it == middleChinese_.end() ? nullptr : &it->second;
}

ElementResult ElementRules::elementOf(char32_t cp, char32_t simplified, char32_t traditional, int kangxiRadical,
                                      const std::string& modernInitial) const
{
    // Only the character itself: 醜 simplifies to the branch 丑 but is not one.
    std::string stem = elementOfStemOrBranch(cp);
    if (!stem.empty())
        return {stem, ElementBasis::StemOrBranch};
    for (char32_t c : {cp, simplified}) {
        auto it = exceptions_.find(c);
        if (it != exceptions_.end())
            return {it->second, ElementBasis::Reviewed};
    }
    std::string e = elementByRadical(kangxiRadical);
    if (!e.empty())
        return {e, ElementBasis::Radical};
    // The rhyme book is in traditional characters; a simplified character
    // whose traditional form it lacks may still be there itself (a variant).
    for (char32_t c : {traditional, cp, simplified}) {
        if (const std::vector<std::string>* list = oldInitials(c))
            return {elementOfOldInitial(oldInitialOfReading(*list, modernInitial)), ElementBasis::OldInitial};
    }
    return {elementByModernInitial(modernInitial), ElementBasis::ModernInitial};
}

} // namespace namedata
