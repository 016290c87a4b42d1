#include "Transliteration.h"

#include "Utf8.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <set>

namespace namedata {
namespace {

// Columns of the syllable table.
enum Column : int { A, E, I, O, U, Er, Ai, Ei, Au, Ou, An, En, In, On, Un, Alone, ColumnCount };

using Row = std::array<const char*, ColumnCount>;

// Rows by consonant ("" is a syllable without one). Columns:
//            a     e     i     o     u     ə     ai    ei    au    ou    an    en    in    on    un    alone
const std::map<std::string, Row>& syllableTable()
{
    static const std::map<std::string, Row> table = {
        {"",   {"阿", "埃", "伊", "奥", "乌", "厄", "艾", "埃", "奥", "欧", "安", "恩", "因", "翁", "温", ""}},
        {"b",  {"巴", "贝", "比", "博", "布", "伯", "拜", "贝", "鲍", "博", "班", "本", "宾", "邦", "本", "布"}},
        {"p",  {"帕", "佩", "皮", "波", "普", "珀", "派", "佩", "保", "波", "潘", "彭", "平", "蓬", "彭", "普"}},
        {"d",  {"达", "德", "迪", "多", "杜", "德", "代", "戴", "道", "多", "丹", "登", "丁", "东", "敦", "德"}},
        {"t",  {"塔", "特", "蒂", "托", "图", "特", "泰", "泰", "陶", "托", "坦", "滕", "廷", "通", "通", "特"}},
        {"g",  {"加", "盖", "吉", "戈", "古", "格", "盖", "盖", "高", "戈", "甘", "根", "金", "贡", "贡", "格"}},
        {"k",  {"卡", "凯", "基", "科", "库", "克", "凯", "凯", "考", "科", "坎", "肯", "金", "孔", "昆", "克"}},
        {"f",  {"法", "费", "菲", "福", "富", "弗", "法", "费", "福", "福", "凡", "芬", "芬", "丰", "丰", "夫"}},
        {"v",  {"瓦", "维", "维", "沃", "武", "弗", "瓦", "维", "沃", "沃", "万", "文", "文", "旺", "文", "夫"}},
        {"w",  {"瓦", "韦", "威", "沃", "伍", "沃", "怀", "韦", "沃", "沃", "万", "文", "温", "翁", "文", "乌"}},
        {"h",  {"哈", "赫", "希", "霍", "胡", "赫", "海", "黑", "豪", "霍", "汉", "亨", "欣", "洪", "洪", "赫"}},
        {"m",  {"马", "梅", "米", "莫", "穆", "默", "迈", "梅", "毛", "莫", "曼", "门", "明", "蒙", "蒙", "姆"}},
        {"n",  {"纳", "内", "尼", "诺", "努", "纳", "奈", "内", "瑙", "诺", "南", "嫩", "宁", "农", "农", "恩"}},
        {"l",  {"拉", "莱", "利", "洛", "卢", "勒", "莱", "莱", "劳", "洛", "兰", "伦", "林", "隆", "伦", "尔"}},
        {"r",  {"拉", "雷", "里", "罗", "鲁", "勒", "赖", "雷", "劳", "罗", "兰", "伦", "林", "龙", "伦", "尔"}},
        {"s",  {"萨", "塞", "西", "索", "苏", "瑟", "赛", "塞", "绍", "索", "桑", "森", "辛", "松", "孙", "斯"}},
        {"z",  {"扎", "泽", "齐", "佐", "祖", "泽", "宰", "泽", "藻", "佐", "赞", "曾", "津", "宗", "尊", "兹"}},
        {"th", {"萨", "塞", "西", "索", "苏", "瑟", "赛", "塞", "绍", "索", "桑", "森", "辛", "松", "孙", "斯"}},
        {"dh", {"萨", "塞", "西", "索", "苏", "瑟", "赛", "塞", "绍", "索", "桑", "森", "辛", "松", "孙", "斯"}},
        {"sh", {"沙", "谢", "希", "肖", "舒", "舍", "夏", "谢", "绍", "肖", "尚", "申", "欣", "雄", "顺", "什"}},
        {"zh", {"扎", "热", "日", "若", "茹", "热", "扎", "热", "绕", "若", "让", "任", "任", "容", "润", "日"}},
        {"ch", {"查", "切", "奇", "乔", "丘", "彻", "柴", "切", "乔", "乔", "钱", "琴", "钦", "琼", "春", "奇"}},
        {"j",  {"贾", "杰", "吉", "乔", "朱", "杰", "贾", "杰", "乔", "乔", "詹", "简", "金", "琼", "君", "奇"}},
        {"y",  {"亚", "耶", "伊", "约", "尤", "亚", "亚", "耶", "尧", "约", "扬", "延", "因", "永", "云", "伊"}},
        {"ts", {"察", "策", "齐", "措", "楚", "策", "蔡", "策", "曹", "措", "灿", "岑", "钦", "聪", "春", "茨"}},
        {"x",  {"哈", "赫", "希", "霍", "胡", "赫", "海", "黑", "豪", "霍", "汉", "亨", "欣", "洪", "洪", "赫"}},
        {"ng", {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "恩"}},
    };
    return table;
}

// The customary female forms; at the end of the name 斯, 夫 and 利 become
// 丝, 芙 and 莉 (Alice 爱丽丝, Emily …莉) and the general forms do not apply.
const std::map<std::string, std::string>& femaleForms()
{
    static const std::map<std::string, std::string> forms = {
        {"纳", "娜"}, {"萨", "莎"}, {"沙", "莎"}, {"利", "丽"}, {"里", "丽"}, {"亚", "娅"}, {"林", "琳"},
        {"尼", "妮"}, {"马", "玛"}, {"代", "黛"}, {"巴", "芭"}, {"卢", "露"}, {"瓦", "娃"}, {"维", "薇"},
        {"桑", "珊"}, {"雷", "蕾"}, {"奇", "琪"},
    };
    return forms;
}

const std::map<std::string, std::string>& femaleFinalForms()
{
    static const std::map<std::string, std::string> forms = {{"斯", "丝"}, {"夫", "芙"}, {"利", "莉"}};
    return forms;
}

int vowelColumn(const Phoneme& v)
{
    static const std::map<std::string, int> columns = {{"a", A},   {"e", E},   {"i", I},   {"o", O},
                                                       {"u", U},   {"er", Er}, {"ai", Ai}, {"ei", Ei},
                                                       {"au", Au}, {"ou", Ou}, {"oi", -1}};
    auto it = columns.find(v);
    return it == columns.end() ? -2 : it->second;
}

bool isConsonant(const Phoneme& p)
{
    return !p.empty() && !isVowelPhoneme(p);
}

// Base vowel of an IPA vowel symbol; 0 when cp is not a vowel.
char ipaVowel(char32_t cp)
{
    switch (cp) {
    case U'a': case U'ɑ': case U'æ': case U'ʌ': case U'ɐ': case U'ä': case U'á': case U'à': case U'â': case U'ã':
    case U'ɶ':
        return 'a';
    case U'e': case U'ɛ': case U'é': case U'è': case U'ê': case U'ë': case U'ɘ': case U'ẽ':
        return 'e';
    case U'i': case U'ɪ': case U'í': case U'ì': case U'î': case U'ï': case U'ɨ': case U'y': case U'ʏ': case U'ᵻ':
        return 'i';
    case U'o': case U'ɔ': case U'ɒ': case U'ó': case U'ò': case U'ô': case U'õ': case U'ø': case U'ɵ': case U'œ':
        return 'o';
    case U'u': case U'ʊ': case U'ú': case U'ù': case U'û': case U'ü': case U'ʉ': case U'ɯ':
        return 'u';
    case U'ə': case U'ɜ': case U'ɚ': case U'ɝ': case U'ɞ':
        return '@';
    default:
        return 0;
    }
}

// A symbol that carries no sound of its own for the table.
bool ipaIgnored(char32_t cp)
{
    if (cp >= 0x0300 && cp <= 0x036F) // combining marks (nasal tilde, syllabic line …)
        return true;
    switch (cp) {
    case U'ˈ': case U'ˌ': case U'\'': case U'.': case U'/': case U'[': case U']': case U'(': case U')':
    case U'ː': case U'ˑ': case U':': case U' ': case U'-': case U'‿': case U'ʰ': case U'ʲ': case U'ʷ':
    case U'ʔ': case U'`': case U'’': case U'‘': case U'ʼ': case U'\u02DE': case U'|':
        return true;
    default:
        return false;
    }
}

// Consonant of an IPA symbol, "" when it is none.
std::string ipaConsonant(char32_t cp)
{
    switch (cp) {
    case U'p': return "p";
    case U'b': case U'β': return "b";
    case U't': case U'ʈ': return "t";
    case U'd': case U'ɖ': return "d";
    case U'k': case U'c': case U'q': return "k";
    case U'g': case U'ɡ': case U'ɣ': return "g";
    case U'f': case U'ɸ': return "f";
    case U'v': case U'ʋ': return "v";
    case U'θ': return "th";
    case U'ð': return "dh";
    case U's': return "s";
    case U'z': return "z";
    case U'ʃ': case U'ɕ': return "sh";
    case U'ʒ': case U'ʑ': return "zh";
    case U'ʧ': return "ch";
    case U'ʤ': return "j";
    case U'h': case U'ɦ': case U'x': case U'χ': case U'ç': case U'ħ': return "h";
    case U'm': case U'ɱ': return "m";
    case U'n': case U'ɳ': return "n";
    case U'ŋ': return "ng";
    case U'l': case U'ɫ': case U'ɭ': return "l";
    case U'r': case U'ɾ': case U'ɹ': case U'ʁ': case U'ɻ': case U'ʀ': case U'ɽ': return "r";
    case U'w': case U'ʍ': return "w";
    case U'j': return "y";
    default: return "";
    }
}

// Turns the raw phoneme list into the one the syllable rules read: diphthongs
// joined, postvocalic r dropped (the table follows British usage: Carter 卡特),
// vowels that meet another vowel glided or merged.
std::vector<Phoneme> tidy(std::vector<Phoneme> in)
{
    std::vector<Phoneme> out;
    // Doubled sounds (a long vowel written twice, a geminate) count once.
    for (auto& p : in) {
        if (!out.empty() && out.back() == p)
            continue;
        out.push_back(std::move(p));
    }
    std::vector<Phoneme> noR;
    for (size_t i = 0; i < out.size(); ++i) {
        bool afterVowel = i > 0 && isVowelPhoneme(out[i - 1]);
        bool beforeConsonantOrEnd = i + 1 == out.size() || isConsonant(out[i + 1]);
        if (out[i] == "r" && afterVowel && beforeConsonantOrEnd)
            continue;
        noR.push_back(out[i]);
    }
    std::vector<Phoneme> result;
    for (size_t i = 0; i < noR.size(); ++i) {
        const Phoneme& p = noR[i];
        if (isVowelPhoneme(p) && !result.empty() && isVowelPhoneme(result.back())) {
            const Phoneme& prev = result.back();
            bool last = i + 1 == noR.size();
            bool iLike = prev == "i" || prev == "ai" || prev == "ei" || prev == "oi";
            bool closedByN = i + 1 < noR.size() && (noR[i + 1] == "n" || noR[i + 1] == "ng")
                && (i + 2 == noR.size() || isConsonant(noR[i + 2]));
            if (iLike && p == "er" && closedByN) {
                // Ian 伊恩: the schwa stays a syllable of its own
            } else if (iLike && (p == "a" || p == "e" || p == "er")) {
                result.push_back("y"); // Olivia …亚, Liam 利亚…
            } else if (p == "er" && !last) {
                continue; // Joel: the schwa of the second syllable is swallowed
            } else if (p == "er" || p == "a") {
                result.push_back("y"); // Noah 诺亚
            }
        }
        result.push_back(p);
    }
    return result;
}

std::string applyFemale(const std::string& syllable, bool last)
{
    if (last) {
        const auto& finals = femaleFinalForms();
        if (auto it = finals.find(syllable); it != finals.end())
            return it->second;
    }
    const auto& forms = femaleForms();
    if (auto it = forms.find(syllable); it != forms.end())
        return it->second;
    return syllable;
}

// The table writes an unstressed vowel after its spelling (Samantha 萨曼莎,
// not 瑟曼莎; Timothy 蒂莫西). When the name has as many vowel groups as the
// transcription has vowels, every schwa takes the first letter of its group.
void schwasAfterSpelling(std::vector<Phoneme>& sounds, std::string_view lower)
{
    std::vector<char> groups;
    size_t end = lower.size();
    if (end > 3 && lower[end - 1] == 'e' && lower[end - 2] != 'e')
        --end; // silent final e (Kate); a sounded one (Chloe) has its own schwa rarely
    auto isV = [&](size_t i) {
        char c = lower[i];
        if (c == 'y') // a consonant before a vowel (Tonya, Yvonne is the exception)
            return i == 0 ? false : !(i + 1 < lower.size() && std::string_view("aeiou").find(lower[i + 1]) != std::string_view::npos);
        return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
    };
    // An r-coloured schwa (Tyler, Taylor, Bernard) stays a schwa: 勒, 特, 伯.
    for (size_t i = 0; i < end; ++i) {
        if (!isV(i) || (i > 0 && isV(i - 1)))
            continue;
        size_t after = i;
        while (after < end && isV(after))
            ++after;
        bool rColoured = after < lower.size() && lower[after] == 'r';
        // A group of several letters (Michael's "ae") says nothing certain.
        groups.push_back(rColoured || after - i > 1 ? '@' : lower[i] == 'y' ? 'i' : lower[i]);
    }
    size_t vowels = std::count_if(sounds.begin(), sounds.end(), [](const Phoneme& p) { return isVowelPhoneme(p); });
    if (vowels != groups.size()) {
        // Two vowel letters may be two sounds (Sophia, Leon): try one group
        // per letter.
        groups.clear();
        for (size_t i = 0; i < end; ++i)
            if (isV(i))
                groups.push_back(i + 1 < lower.size() && lower[i + 1] == 'r' ? '@' : lower[i] == 'y' ? 'i' : lower[i]);
        if (vowels != groups.size())
            return;
    }
    size_t k = 0;
    for (size_t i = 0; i < sounds.size(); ++i) {
        Phoneme& p = sounds[i];
        if (!isVowelPhoneme(p))
            continue;
        // A schwa closed by n keeps its 恩 column: Jason 杰森, Megan 梅根.
        bool closedByN = i + 1 < sounds.size() && (sounds[i + 1] == "n" || sounds[i + 1] == "ng")
            && (i + 2 == sounds.size() || !isVowelPhoneme(sounds[i + 2]));
        if (p == "er" && groups[k] != '@' && !closedByN)
            p = std::string(1, groups[k]);
        ++k;
    }
}

} // namespace

bool isVowelPhoneme(const Phoneme& p)
{
    return p == "a" || p == "e" || p == "i" || p == "o" || p == "u" || p == "er" || p == "ai" || p == "ei"
        || p == "au" || p == "ou" || p == "oi";
}

bool phonemesFromIpa(std::string_view ipaUtf8, std::vector<Phoneme>& out)
{
    out.clear();
    // Several transcriptions ("/ˈdʒeɪmz/, /dʒeɪmz/") or a note after the
    // first: only the first counts.
    std::string_view ipa = ipaUtf8;
    for (std::string_view cut : {",", ";", " or ", "(US)", "(UK)"}) {
        size_t at = ipa.find(cut);
        if (at != std::string_view::npos && at > 0)
            ipa = ipa.substr(0, at);
    }
    // Plain ASCII ("payj", "JAY-mee") is a respelling, not IPA.
    if (std::all_of(ipa.begin(), ipa.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return false;
    std::vector<char32_t> cps = codePoints(ipa);
    std::vector<Phoneme> raw;
    for (size_t i = 0; i < cps.size(); ++i) {
        char32_t cp = cps[i];
        if (ipaIgnored(cp))
            continue;
        char32_t next = 0;
        for (size_t k = i + 1; k < cps.size(); ++k) {
            if (cps[k] == U'͡' || cps[k] == U'͜') // tie bar inside t͡ʃ
                continue;
            next = cps[k];
            break;
        }
        auto skipTo = [&](char32_t target) {
            while (i + 1 < cps.size() && cps[i + 1] != target)
                ++i;
            ++i;
        };
        if (cp == U't' && next == U'ʃ') {
            raw.push_back("ch");
            skipTo(U'ʃ');
            continue;
        }
        if (cp == U'd' && next == U'ʒ') {
            raw.push_back("j");
            skipTo(U'ʒ');
            continue;
        }
        if (cp == U't' && next == U's') {
            raw.push_back("ts");
            skipTo(U's');
            continue;
        }
        if (char v = ipaVowel(cp)) {
            // Diphthongs: the second part is a close vowel directly after the first.
            char w = next ? ipaVowel(next) : 0;
            std::string joined;
            bool nextIsI = next == U'ɪ' || next == U'i' || next == U'j';
            bool nextIsU = next == U'ʊ' || next == U'u';
            if (v == 'a' && nextIsI)
                joined = "ai";
            else if (v == 'e' && nextIsI)
                joined = "ei";
            else if (v == 'a' && nextIsU)
                joined = "au";
            else if ((v == 'o' || v == '@') && nextIsU)
                joined = "ou";
            else if (v == 'o' && nextIsI)
                joined = "oi";
            if (!joined.empty() && (w || next == U'j')) {
                raw.push_back(joined);
                skipTo(next);
                continue;
            }
            raw.push_back(v == '@' ? "er" : std::string(1, v));
            continue;
        }
        if (cp == U'ʎ') {
            raw.push_back("l");
            raw.push_back("y");
            continue;
        }
        if (cp == U'ɲ') {
            raw.push_back("n");
            raw.push_back("y");
            continue;
        }
        std::string c = ipaConsonant(cp);
        if (c.empty()) {
            out.clear();
            return false;
        }
        raw.push_back(c);
    }
    bool hasVowel = std::any_of(raw.begin(), raw.end(), [](const Phoneme& p) { return isVowelPhoneme(p); });
    if (!hasVowel)
        return false;
    out = std::move(raw);
    return true;
}

std::vector<Phoneme> phonemesFromSpelling(std::string_view name)
{
    std::string s;
    for (char c : name)
        if (std::isalpha(static_cast<unsigned char>(c)))
            s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::vector<Phoneme> out;
    auto isV = [](char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y'; };
    auto at = [&](size_t i) -> char { return i < s.size() ? s[i] : '\0'; };
    auto starts = [&](size_t i, std::string_view t) { return s.compare(i, t.size(), t) == 0; };
    // A final e after a consonant is silent (Kate, Jane), and so is a final h
    // after a vowel (Sarah).
    size_t end = s.size();
    size_t longVowel = std::string::npos; // the vowel a silent e lengthens (Kate, Mike, Cole)
    if (end > 3 && s[end - 1] == 'e' && !isV(s[end - 2]) && s[end - 2] != 'l') {
        --end;
        if (isV(s[end - 2]) && s[end - 2] != 'y' && (end < 3 || !isV(s[end - 3])))
            longVowel = end - 2;
    }
    else if (end > 2 && s[end - 1] == 'h' && isV(s[end - 2]))
        --end;
    size_t i = 0;
    if (starts(0, "kn") || starts(0, "wr"))
        i = 1;
    while (i < end) {
        char c = s[i];
        char n = at(i + 1);
        bool soft = n == 'e' || n == 'i' || n == 'y';
        if (starts(i, "tch")) { out.push_back("ch"); i += 3; continue; }
        if (starts(i, "chr")) { out.push_back("k"); i += 2; continue; }
        if (starts(i, "ch")) { out.push_back("ch"); i += 2; continue; }
        if (starts(i, "sh")) { out.push_back("sh"); i += 2; continue; }
        if (starts(i, "th")) { out.push_back("th"); i += 2; continue; }
        if (starts(i, "ph")) { out.push_back("f"); i += 2; continue; }
        if (starts(i, "gh")) { if (i == 0) out.push_back("g"); i += 2; continue; }
        if (starts(i, "ck")) { out.push_back("k"); i += 2; continue; }
        if (starts(i, "qu")) { out.push_back("k"); out.push_back("w"); i += 2; continue; }
        if (starts(i, "ee") || starts(i, "ea") || starts(i, "ie")) { out.push_back("i"); i += 2; continue; }
        if (starts(i, "oo")) { out.push_back("u"); i += 2; continue; }
        if (starts(i, "ou") || starts(i, "ow")) { out.push_back("au"); i += 2; continue; }
        if (starts(i, "ai") || starts(i, "ay") || starts(i, "ei") || starts(i, "ey")) {
            out.push_back(i + 2 >= end && (starts(i, "ey")) ? "i" : "ei");
            i += 2;
            continue;
        }
        if (starts(i, "au") || starts(i, "aw")) { out.push_back("o"); i += 2; continue; }
        if (starts(i, "oa") || starts(i, "oe")) { out.push_back("ou"); i += 2; continue; }
        if (starts(i, "oi") || starts(i, "oy")) { out.push_back("oi"); i += 2; continue; }
        if (starts(i, "ue") || starts(i, "ew")) { out.push_back("u"); i += 2; continue; }
        switch (c) {
        case 'a': case 'e': case 'i': case 'o': case 'u':
            if (i == longVowel)
                out.push_back(c == 'a' ? "ei" : c == 'e' ? "i" : c == 'i' ? "ai" : c == 'o' ? "ou" : "u");
            else
                out.push_back(std::string(1, c));
            break;
        case 'y':
            out.push_back(i == 0 && isV(n) ? "y" : "i");
            break;
        case 'c': out.push_back(soft ? "s" : "k"); break;
        case 'g': out.push_back(soft && i > 0 ? "j" : "g"); break;
        case 'j': out.push_back("j"); break;
        case 'x':
            if (i == 0)
                out.push_back("z");
            else {
                out.push_back("k");
                out.push_back("s");
            }
            break;
        case 'q': out.push_back("k"); break;
        default:
            out.push_back(std::string(1, c)); // b d f h k l m n p r s t v w z
        }
        ++i;
    }
    return out;
}

std::string transliterate(const std::vector<Phoneme>& soundsIn, std::string_view spelling,
                          TransliterationStyle style)
{
    std::string lower;
    for (char c : spelling)
        if (std::isalpha(static_cast<unsigned char>(c)))
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::vector<Phoneme> sounds = soundsIn;
    schwasAfterSpelling(sounds, lower);
    sounds = tidy(std::move(sounds));
    const auto& table = syllableTable();
    bool spelledWithFinalA = !lower.empty()
        && (lower.back() == 'a' || (lower.size() > 1 && lower.compare(lower.size() - 2, 2, "ah") == 0));

    std::vector<std::string> syllables;
    size_t i = 0;
    while (i < sounds.size()) {
        std::string consonant;
        Phoneme vowel;
        size_t j = i;
        if (isConsonant(sounds[i])) {
            if (i + 1 < sounds.size() && isVowelPhoneme(sounds[i + 1])) {
                consonant = sounds[i];
                vowel = sounds[i + 1];
                j = i + 2;
            } else {
                auto row = table.find(sounds[i]);
                if (row != table.end() && *row->second[Alone])
                    syllables.emplace_back(row->second[Alone]);
                ++i;
                continue;
            }
        } else {
            vowel = sounds[i];
            j = i + 1;
        }
        bool last = j == sounds.size();
        int column = vowelColumn(vowel);
        if (vowel == "er" && i == 0 && !lower.empty()) {
            // An opening schwa is written after the letter: Amanda 阿…, Elaine 埃…
            char f = lower[0];
            column = f == 'a' ? A : f == 'e' ? E : f == 'i' ? I : f == 'o' ? O : Er;
        } else if (vowel == "er" && last && spelledWithFinalA) {
            column = A;
        }
        bool closesOnN = j < sounds.size() && (sounds[j] == "n" || sounds[j] == "ng")
            && (j + 1 == sounds.size() || isConsonant(sounds[j + 1]));
        if (closesOnN && column >= A && column <= Er) {
            static const int nasalOf[] = {An, En, In, On, Un, En};
            column = nasalOf[column];
            ++j;
        }
        auto row = table.find(consonant);
        if (row == table.end())
            row = table.find("");
        if (vowel == "oi") {
            // No column of its own: the o syllable and 伊.
            syllables.emplace_back(row->second[O]);
            syllables.emplace_back("伊");
        } else if (column >= 0) {
            syllables.emplace_back(row->second[column]);
        }
        i = j;
    }
    std::string out;
    for (size_t k = 0; k < syllables.size(); ++k) {
        bool lastSyllable = k + 1 == syllables.size();
        out += style == TransliterationStyle::Female ? applyFemale(syllables[k], lastSyllable) : syllables[k];
    }
    return out;
}

const std::u32string& transliterationCharacters()
{
    static const std::u32string chars = [] {
        std::set<char32_t> set;
        auto add = [&](const std::string& utf8) {
            for (char32_t cp : codePoints(utf8))
                set.insert(cp);
        };
        for (const auto& [consonant, row] : syllableTable())
            for (const char* cell : row)
                add(cell);
        for (const auto& [plain, female] : femaleForms())
            add(female);
        for (const auto& [plain, female] : femaleFinalForms())
            add(female);
        return std::u32string(set.begin(), set.end());
    }();
    return chars;
}

} // namespace namedata
