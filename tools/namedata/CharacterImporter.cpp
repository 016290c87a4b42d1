// ND_CNWord: one row per Chinese character that GBK encodes and for which
// Unihan gives a reading and a stroke count, in GBK code order.

#include "Importers.h"

#include "CharacterMeanings.h"
#include "FiveElements.h"
#include "KangxiStrokes.h"
#include "Pinyin.h"
#include "SourceFiles.h"
#include "TableWriter.h"
#include "TextRules.h"
#include "Unihan.h"
#include "Utf8.h"
#include "WordSources.h"

#include "db/Schema.h"
#include "sound/NameReadings.h"
#include "text/Gbk.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace namedata {
namespace {

using Candidates = std::unordered_map<char32_t, std::vector<char32_t>>;

bool loadOpencc(BuildContext& ctx, const char* name, Candidates& out)
{
    std::filesystem::path dump = ctx.inputs.workDir / (std::string(name) + ".txt");
    std::string error, text;
    if (!dumpOpenccDictionary(ctx.inputs.openccDir / (std::string(name) + ".ocd2"), dump, error)
        || !readTextFile(dump, text, error)) {
        ctx.fail(error);
        return false;
    }
    forEachLine(text, [&](std::string_view line) {
        size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            return;
        std::vector<char32_t> key = codePoints(line.substr(0, tab));
        if (key.size() != 1)
            return;
        std::vector<char32_t>& list = out[key[0]];
        for (std::string_view c : splitOn(line.substr(tab + 1), ' ')) {
            std::vector<char32_t> cps = codePoints(c);
            if (cps.size() == 1)
                list.push_back(cps[0]);
        }
    });
    ctx.note("read " + (ctx.inputs.openccDir / (std::string(name) + ".ocd2")).string() + " ("
             + std::to_string(out.size()) + " characters)");
    return true;
}

// Kangxi radical key ("85", or "167'" for the simplified form 钅) -> the
// ideograph that writes it.
bool loadRadicals(BuildContext& ctx, std::map<std::string, char32_t>& out)
{
    std::filesystem::path path = ctx.inputs.unicodeDir / "CJKRadicals.txt";
    std::string text, error;
    if (!readTextFile(path, text, error)) {
        ctx.fail(error);
        return false;
    }
    forEachLine(text, [&](std::string_view line) {
        if (line.empty() || line[0] == '#')
            return;
        std::vector<std::string_view> cols = splitOn(line, ';');
        if (cols.size() < 3)
            return;
        std::string hex = "U+" + std::string(trim(cols[2]));
        char32_t cp = parseUPlus(hex);
        if (cp)
            out[std::string(trim(cols[0]))] = cp;
    });
    ctx.note("read " + path.string() + " (" + std::to_string(out.size()) + " radicals)");
    return out.size() >= 214;
}

// Family names that are characters of their own in traditional writing too
// (范仲淹, 余光中, 岳飛 are written so in traditional text): OpenCC's first
// candidate would turn them into a different word (範, 餘, 嶽), so they stay.
const std::set<char32_t>& keptFamilyNames()
{
    static const std::set<char32_t> table = {
        U'范', // family name Fan; 範 is "model"
        U'余', // family name Yu; 餘 is "surplus"
        U'郁', // family name Yu; 鬱 is "gloomy"
        U'岳', // family name Yue; 嶽 is "high mountain"
        U'后', // family name Hou; 後 is "after"
        U'党', // family name Dang; 黨 is "party"
        U'朴', // family name Piao; 樸 is "plain"
        U'种', // family name Chong; 種 is "seed"
        U'涂', // family name Tu; 塗 is "smear"
        U'干', // family name Gan; 幹 and 乾 are other words
        U'谷', // family name Gu; 穀 is "grain"
        U'姜', // family name Jiang; 薑 is "ginger"
        U'沈', // family name Shen; 瀋 is the Shenyang river
        U'卜', // family name Bu; 蔔 is the radish
    };
    return table;
}

// Simplified characters that stand for two words, of which the one names use
// was written with this very character in traditional text too: the stroke
// count of a name follows that word, not OpenCC's first candidate.
const std::set<char32_t>& keptNameWords()
{
    static const std::set<char32_t> table = {
        U'栗', // chestnut, family name Li; 慄 is "shiver"
        U'游', // family name You, 游 "swim, roam"; 遊 is "travel"
        U'斗', // 北斗 the Dipper, a measure; 鬥 is "fight"
        U'采', // 风采, 文采 "bearing, talent"; 採 is "pick"
        U'里', // 乡里, family name Li; 裏 is "inside"
        U'台', // 三台 (stars), family name Tai (澹台); 臺 is "terrace"
        U'占', // 占卜 "divine", family name Zhan; 佔 is "occupy"
        U'杠', // a pole, a footbridge; 槓 is "lever, bar"
        U'姹', // 姹紫嫣红, written so in traditional text; 奼 is its old variant
        U'丑', // the earthly branch; 醜 is "ugly"
        U'征', // 远征 "journey, campaign"; 徵 is "sign, summon"
    };
    return table;
}

// The traditional form: OpenCC's first candidate (发 -> 發, 于 -> 於, 叶 ->
// 葉, 胜 -> 勝), except that a character OpenCC itself lists as traditional
// (a key of TSCharacters), the family names and the name words above stay as
// they are.
char32_t traditionalForm(char32_t cp, const Candidates& st, const Candidates& ts)
{
    if (ts.count(cp) || keptFamilyNames().count(cp) || keptNameWords().count(cp))
        return cp;
    auto it = st.find(cp);
    if (it == st.end() || it->second.empty())
        return cp;
    return it->second.front();
}

// The simplified form: OpenCC's first candidate (後 -> 后, 華 -> 华), except
// that a character which is among its own candidates is still written as it
// is in simplified text (乾坤 keeps 乾, the family name 於 keeps 於).
char32_t simplifiedForm(char32_t cp, const Candidates& ts)
{
    auto it = ts.find(cp);
    if (it == ts.end() || it->second.empty())
        return cp;
    const std::vector<char32_t>& c = it->second;
    if (std::find(c.begin(), c.end(), cp) != c.end())
        return cp;
    return c.front();
}

struct CharacterRow {
    int code = 0;
    char32_t cp = 0;
    char32_t simplified = 0;
    char32_t traditional = 0;
    int simplifiedStrokes = 0;
    int traditionalStrokes = 0;
    std::string pinyin1, pinyin2, initial, final, radical, element, wubi, basic, detailed;
};

std::string radicalCharacter(char32_t cp, const UnihanEntry& entry, const std::map<std::string, char32_t>& radicals)
{
    RadicalPosition pos = parseRadicalStroke(entry.rsUnicode);
    if (!pos.valid)
        pos = parseRadicalStroke(entry.rsKangXi);
    if (!pos.valid)
        return {};
    // A character that is its radical, or a reduced form of it (黄 under 黃,
    // 王 under 玉), is shown as its own radical, as dictionaries do.
    if (pos.residual <= 0)
        return toUtf8(cp);
    std::string key = std::to_string(pos.radical);
    // The simplified radical form (钅, 讠, 纟) where the character is written
    // with it, as a dictionary of simplified characters shows it.
    if (pos.simplifiedForm) {
        auto it = radicals.find(key + "'");
        if (it != radicals.end() && gbkEncodable(it->second))
            return toUtf8(it->second);
    }
    auto it = radicals.find(key);
    if (it != radicals.end() && gbkEncodable(it->second))
        return toUtf8(it->second);
    return {};
}

// Our Chinese senses and name sense come first where the character has them;
// the data lines follow in any case.
std::string basicExplanation(const CharacterRow& row, const std::vector<std::string>& readings,
                             const UnihanEntry& entry, const CharacterMeaning* meaning)
{
    std::string text = meaning ? meaningHead(*meaning) + "<br>" : std::string();
    text += "拼音：" + row.pinyin2;
    std::string others;
    for (const std::string& r : readings) {
        std::string shown = gbkSafe(r);
        if (r != row.pinyin2 && shown == r) // a reading GBK cannot spell (ḿ, ê̄) is left out
            others += (others.empty() ? "" : "、") + r;
    }
    if (!others.empty())
        text += "（又读 " + others + "）";
    text += "<br>部首：" + (row.radical.empty() ? std::string("—") : row.radical);
    text += "<br>简体：" + toUtf8(row.simplified) + "，" + std::to_string(row.simplifiedStrokes) + "画";
    text += "<br>繁体：" + toUtf8(row.traditional) + "，康熙笔画" + std::to_string(row.traditionalStrokes) + "画";
    text += "<br>五行：" + row.element;
    if (!row.wubi.empty())
        text += "<br>五笔：" + row.wubi;
    std::string gloss = htmlEscape(gbkSafe(entry.definition));
    if (!gloss.empty())
        text += "<br>英文释义（Unihan）：" + truncateChars(gloss, 400);
    return text;
}

// Common words whose dictionary entry puts an old sense first (明天 "月光满天"):
// the number of the sense people mean today (data/characters/word_senses.tsv).
using SenseChoices = std::unordered_map<std::string, int>;

bool loadSenseChoices(BuildContext& ctx, const std::filesystem::path& path, SenseChoices& out)
{
    std::string text, error;
    if (!readOwnTextFile(path, text, error)) {
        ctx.fail(error);
        return false;
    }
    forEachLine(text, [&](std::string_view line) {
        if (trim(line).empty() || line[0] == '#')
            return;
        std::vector<std::string_view> cols = splitOn(line, '\t');
        int n = cols.size() >= 2 ? std::atoi(std::string(trim(cols[1])).c_str()) : 0;
        if (n < 1 || n > 10)
            ctx.warn(path.filename().string() + ": skipped line (word, sense number 1-10): " + std::string(line));
        else
            out[std::string(trim(cols[0]))] = n;
    });
    return true;
}

// A sense that only points to another spelling or entry (亦作"强大", 见"…")
// tells a parent nothing.
bool isCrossReference(const std::string& sense)
{
    for (const char* prefix : {"亦作", "见\"", "见“", "同\"", "同“", "即\"", "即“"})
        if (sense.rfind(prefix, 0) == 0)
            return true;
    return false;
}

// The sense shown with a word: the reviewed choice where there is one;
// otherwise the first sense that says something, is not blocked, and does
// not quote old texts (《…》), else the first that says something and is not
// blocked. Empty when no sense may be shown; the word is then left out.
std::string shownSense(const WordExplanation& w, const SenseChoices& senses, const StopWords& stop)
{
    auto it = senses.find(w.word);
    if (it != senses.end()) {
        std::string chosen = nthSense(w.explanation, it->second);
        if (!chosen.empty())
            return stop.blocks(w.word, chosen) ? std::string() : chosen;
    }
    std::string fallback;
    for (int n = 1; n <= 10; ++n) {
        std::string sense = nthSense(w.explanation, n);
        if (sense.empty())
            break;
        if (isCrossReference(sense) || stop.blocks(w.word, sense))
            continue;
        if (sense.find("《") == std::string::npos)
            return sense;
        if (fallback.empty())
            fallback = sense;
    }
    return fallback;
}

// Up to twelve words that begin with the character. Words the Wubi table
// knows come first (it lists the words people type, so it stands for
// "common"); within each group shorter words first, then the more used, then
// by text, so the choice is deterministic. Words of more than four
// characters, words with characters GBK lacks, and words the stop list
// blocks (by the word or by the sense shown) are left out. When nothing is
// left, a name character shows our own words (组词), with the dictionary's
// sense where it has one, so that no name character is without words.
std::string detailedExplanation(const std::vector<WordExplanation>& words, const WubiTable& wubi,
                                const StopWords& stop, const SenseChoices& senses,
                                const CharacterMeaning* meaning)
{
    struct Ranked {
        bool common;
        size_t length;
        long long weight;
        const WordExplanation* w;
        std::string sense; // the sense shown, chosen once
    };
    std::vector<Ranked> ranked;
    for (const WordExplanation& w : words) {
        size_t len = charCount(w.word);
        if (len < 2 || len > 4 || gbkSafe(w.word) != w.word)
            continue;
        if (stop.blocks(w.word, {}))
            continue;
        std::string sense = shownSense(w, senses, stop);
        if (sense.empty())
            continue;
        auto it = wubi.wordWeights.find(w.word);
        ranked.push_back(
            {it != wubi.wordWeights.end(), len, it != wubi.wordWeights.end() ? it->second : 0, &w, std::move(sense)});
    }
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.common != b.common)
            return a.common;
        if (a.length != b.length)
            return a.length < b.length;
        if (a.weight != b.weight)
            return a.weight > b.weight;
        return a.w->word < b.w->word;
    });
    std::string text;
    size_t used = 0;
    const size_t budget = 680; // the column is declared for 700 characters
    for (const Ranked& r : ranked) {
        if (used == 12)
            break;
        std::string entry = "【" + r.w->word + "】" + htmlEscape(gbkSafe(truncateChars(r.sense, 48)));
        std::string piece = (text.empty() ? "" : "<br>") + entry;
        if (charCount(text) + charCount(piece) > budget)
            break;
        text += piece;
        ++used;
    }
    if (text.empty() && meaning) {
        for (const std::string& word : meaning->words) {
            if (gbkSafe(word) != word || stop.blocks(word, {}))
                continue;
            std::string sense;
            for (const WordExplanation& w : words) {
                if (w.word == word)
                    sense = shownSense(w, senses, stop);
            }
            text += (text.empty() ? "" : "<br>") + ("【" + word + "】") + htmlEscape(gbkSafe(truncateChars(sense, 48)));
        }
    }
    return text;
}

// The built-in pools and classic name lists must be usable throughout.
bool checkLists(BuildContext& ctx, const std::unordered_map<char32_t, const CharacterRow*>& byChar)
{
    const char* lists[] = {"high_score_male.txt", "high_score_female.txt", "classic_single_male.txt",
                           "classic_single_female.txt", "classic_double_male.txt", "classic_double_female.txt"};
    bool ok = true;
    for (const char* name : lists) {
        std::filesystem::path path = ctx.inputs.dataDir / "lists" / name;
        std::string text, error;
        if (!readTextFile(path, text, error)) {
            ctx.fail(error);
            ok = false;
            continue;
        }
        std::string bad;
        size_t count = 0;
        for (char32_t cp : codePoints(text)) {
            if (!isHan(cp))
                continue;
            ++count;
            auto it = byChar.find(cp);
            if (it == byChar.end() || it->second->element.empty() || it->second->simplifiedStrokes == 0)
                bad += toUtf8(cp);
        }
        if (!bad.empty()) {
            ctx.fail(std::string(name) + ": not usable: " + bad);
            ok = false;
        } else {
            ctx.note("checked lists/" + std::string(name) + ": all " + std::to_string(count) + " characters usable");
        }
    }
    return ok;
}

// The family-name readings the program shows (data/characters/
// surname_readings.tsv) must be readings Unihan lists for each character, one
// syllable a character; a slip there would show a wrong reading in reports.
bool checkSurnameReadings(BuildContext& ctx, const UnihanTable& unihan)
{
    std::filesystem::path path = ctx.inputs.dataDir / "characters" / "surname_readings.tsv";
    std::string text, error;
    if (!readOwnTextFile(path, text, error)) {
        ctx.fail(error);
        return false;
    }
    std::string bad;
    size_t count = 0;
    forEachLine(text, [&](std::string_view line) {
        if (trim(line).empty() || line[0] == '#')
            return;
        std::vector<std::string_view> cols = splitOn(line, '\t');
        std::vector<char32_t> name = codePoints(trim(cols[0]));
        std::vector<std::string_view> syllables;
        if (cols.size() >= 2)
            for (std::string_view s : splitOn(trim(cols[1]), ' '))
                if (!trim(s).empty())
                    syllables.push_back(trim(s));
        bool ok = !name.empty() && syllables.size() == name.size();
        for (size_t i = 0; ok && i < name.size(); ++i) {
            auto u = unihan.find(name[i]);
            std::vector<std::string> listed = u == unihan.end() ? std::vector<std::string>() : listedReadings(u->second);
            ok = std::find(listed.begin(), listed.end(), std::string(syllables[i])) != listed.end();
        }
        if (!ok)
            bad += " [" + std::string(line) + "]";
        ++count;
    });
    if (!bad.empty()) {
        ctx.fail(path.filename().string() + ": not a reading Unihan lists, or not one syllable a character:" + bad);
        return false;
    }
    ctx.note("checked " + path.filename().string() + ": " + std::to_string(count) + " family-name readings");
    return true;
}

// The readings of polyphones in given names (data/characters/
// name_readings.tsv, compiled into the program) must be readable rows and
// readings Unihan lists for the character: the report shows them.
bool checkNameReadings(BuildContext& ctx, const UnihanTable& unihan)
{
    std::filesystem::path path = ctx.inputs.dataDir / "characters" / "name_readings.tsv";
    std::string text, error;
    if (!readOwnTextFile(path, text, error)) {
        ctx.fail(error);
        return false;
    }
    const quelmo::NameReadings table = quelmo::NameReadings::parse(text);
    std::string bad;
    for (const std::string& line : table.unusedLines())
        bad += " [" + line + "]";
    for (const quelmo::NameReadingRow& row : table.rows()) {
        const std::vector<char32_t> cp = codePoints(quelmo::gbkToUtf8(row.character));
        auto u = cp.size() == 1 ? unihan.find(cp[0]) : unihan.end();
        const std::vector<std::string> listed = u == unihan.end() ? std::vector<std::string>() : listedReadings(u->second);
        const std::string reading = quelmo::gbkToUtf8(quelmo::markedPinyin(row.reading));
        if (std::find(listed.begin(), listed.end(), reading) == listed.end())
            bad += " [" + quelmo::gbkToUtf8(row.character) + " " + reading + "]";
    }
    if (!bad.empty()) {
        ctx.fail(path.filename().string() + ": not a row of 字, 读音, 搭配, 理由, or not a reading Unihan lists:" + bad);
        return false;
    }
    ctx.note("checked " + path.filename().string() + ": " + std::to_string(table.rows().size()) + " readings in names");
    return true;
}

// The element shares over the high-score pools, and how far the rule agrees
// with the elements the writers of our meanings checked against naming
// references: the two numbers a change of the rule or the review is judged by.
void reportElements(BuildContext& ctx, const std::unordered_map<char32_t, const CharacterRow*>& byChar,
                    const CharacterMeanings& meanings)
{
    std::set<char32_t> pool;
    for (const char* name : {"high_score_male.txt", "high_score_female.txt"}) {
        std::string text, error;
        if (readTextFile(ctx.inputs.dataDir / "lists" / name, text, error))
            for (char32_t cp : codePoints(text))
                if (isHan(cp))
                    pool.insert(cp);
    }
    std::map<std::string, size_t> shares;
    for (char32_t cp : pool) {
        auto it = byChar.find(cp);
        if (it != byChar.end())
            ++shares[it->second->element];
    }
    std::string line;
    for (const auto& [element, n] : shares) {
        size_t permille = n * 1000 / std::max<size_t>(pool.size(), 1);
        line += " " + element + " " + std::to_string(permille / 10) + "." + std::to_string(permille % 10) + "%";
    }
    size_t compared = 0, agreed = 0;
    for (const auto& [cp, m] : meanings.all()) {
        auto it = byChar.find(cp);
        if (m.element.empty() || it == byChar.end())
            continue;
        ++compared;
        agreed += it->second->element == m.element ? 1 : 0;
    }
    ctx.note("五行 over the " + std::to_string(pool.size()) + " pool characters:" + line + "; agrees with the reviewed "
             + "element of " + std::to_string(agreed) + " of " + std::to_string(compared) + " listed characters");
}

} // namespace

bool importCharacters(BuildContext& ctx)
{
    UnihanTable unihan;
    Candidates st, ts;
    std::map<std::string, char32_t> radicals;
    WubiTable wubi;
    if (!loadUnihan(ctx, unihan) || !loadOpencc(ctx, "STCharacters", st) || !loadOpencc(ctx, "TSCharacters", ts)
        || !loadRadicals(ctx, radicals) || !loadWubi(ctx, wubi))
        return false;
    ElementRules elementRules;
    StopWords stopWords;
    SenseChoices senseChoices;
    const std::filesystem::path ownDir = ctx.inputs.dataDir / "characters";
    if (!elementRules.load(ctx, ctx.inputs.workDir / "middle_chinese.tsv", ownDir / "five_elements.tsv")
        || !stopWords.load(ctx, ownDir / "stopwords.txt") || !loadSenseChoices(ctx, ownDir / "word_senses.tsv", senseChoices))
        return false;
    CharacterMeanings meanings;
    meanings.load(ctx, ownDir / "meanings");
    WordExplanations explanations(ctx.inputs.packagesDir / "cnchar-data" / "explanation");
    if (!explanations.available())
        ctx.warn("no " + explanations.dir().string() + ": 详细解释 stays empty (run scripts/fetch-data)");

    std::vector<CharacterRow> rows;
    std::unordered_set<char32_t> seen;
    size_t gbkHan = 0, noData = 0;
    std::map<std::string, size_t> wordFiles;
    size_t byBasis[5] = {};
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F)
                continue;
            const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            std::vector<char32_t> cps = codePoints(quelmo::gbkToUtf8(std::string_view(bytes, 2)));
            if (cps.size() != 1 || !isHan(cps[0]) || !seen.insert(cps[0]).second)
                continue;
            ++gbkHan;
            char32_t cp = cps[0];
            auto u = unihan.find(cp);
            if (u == unihan.end() || totalStrokes(u->second, false) == 0 || listedReadings(u->second).empty()) {
                ++noData;
                continue;
            }
            const UnihanEntry& entry = u->second;
            CharacterRow row;
            row.code = lead * 256 + trail;
            row.cp = cp;

            char32_t trad = traditionalForm(cp, st, ts);
            char32_t simp = simplifiedForm(cp, ts);
            auto su = unihan.find(simp);
            auto tu = unihan.find(trad);
            const UnihanEntry& simpEntry = su != unihan.end() && totalStrokes(su->second, false) ? su->second : entry;
            const UnihanEntry& tradEntry = tu != unihan.end() && totalStrokes(tu->second, true) ? tu->second : entry;
            row.simplifiedStrokes = totalStrokes(simpEntry, false);
            row.traditionalStrokes = kangxiStrokes(&tradEntry == &entry ? cp : trad, tradEntry);
            // The columns hold what the program can show; a form GBK lacks is
            // replaced by the character itself (its strokes still count).
            row.simplified = gbkEncodable(simp) ? simp : cp;
            row.traditional = gbkEncodable(trad) ? trad : cp;

            std::vector<std::string> readings = listedReadings(entry);
            // GBK has the tone-marked vowels but not ḿ or ê̄: such a reading is
            // shown without its tone mark rather than losing letters.
            row.pinyin2 = nameReading(cp, entry);
            if (gbkSafe(row.pinyin2) != row.pinyin2)
                row.pinyin2 = gbkSafe(withoutTones(row.pinyin2));
            row.pinyin1 = withoutTones(row.pinyin2);
            SyllableParts parts = splitSyllable(row.pinyin1);
            row.initial = parts.initial;
            row.final = parts.final;
            row.radical = radicalCharacter(cp, entry, radicals);
            // A traditional row takes the review of its simplified form only
            // when it is that form's traditional character (華 of 华, not 幹 of 干).
            const bool formOfSimplified = simp != cp && traditionalForm(simp, st, ts) == cp;
            ElementResult element = elementRules.elementOf(cp, formOfSimplified ? simp : cp, trad,
                                                           kangxiRadicalOf(tradEntry).radical, row.initial);
            row.element = element.element;
            ++byBasis[static_cast<int>(element.basis)];
            auto w = wubi.codes.find(cp);
            if (w != wubi.codes.end())
                row.wubi = w->second;
            // The traditional form of a listed character (華 of 华) shows its
            // text; a character that merely simplifies to one (幹 to 干, whose
            // own traditional form is 干) does not.
            const CharacterMeaning* meaning = meanings.find(cp);
            if (!meaning && formOfSimplified)
                meaning = meanings.find(simp);
            row.basic = basicExplanation(row, readings, entry, meaning);

            // Words under the character itself; a traditional character that
            // has no file of its own shows the words of its simplified form.
            std::vector<WordExplanation> words;
            if (explanations.available()) {
                words = explanations.wordsStartingWith(toUtf8(cp), ctx);
                if (words.empty() && simp != cp)
                    words = explanations.wordsStartingWith(toUtf8(simp), ctx);
            }
            row.detailed = detailedExplanation(words, wubi, stopWords, senseChoices, meaning);
            rows.push_back(std::move(row));
        }
    }

    const std::string table = quelmo::gbkToUtf8(quelmo::tableName(quelmo::NameTable::CNWord));
    TableImport import(ctx, table, quelmo::CNWordColumn::Count);
    if (!import.ok())
        return false;
    std::int64_t id = 0;
    size_t withWords = 0, withWubi = 0;
    for (const CharacterRow& r : rows) {
        withWords += r.detailed.empty() ? 0 : 1;
        withWubi += r.wubi.empty() ? 0 : 1;
        if (!import.insert({++id, std::int64_t(r.code), toUtf8(r.cp), toUtf8(r.simplified), toUtf8(r.traditional),
                            std::int64_t(r.simplifiedStrokes), std::int64_t(r.traditionalStrokes), r.pinyin1,
                            r.pinyin2, r.initial, r.final, r.radical, r.element, r.wubi, r.basic, r.detailed}))
            return false;
    }
    if (!import.commit())
        return false;
    ctx.note(table + ": " + std::to_string(gbkHan) + " GBK ideographs, " + std::to_string(noData)
             + " without a reading or stroke count in Unihan, " + std::to_string(import.rows()) + " rows ("
             + std::to_string(withWubi) + " with a Wubi code, " + std::to_string(withWords) + " with words)");

    ctx.note(table + " 五行: " + std::to_string(byBasis[0]) + " stems and branches, " + std::to_string(byBasis[1])
             + " reviewed, " + std::to_string(byBasis[2]) + " by radical, " + std::to_string(byBasis[3])
             + " by Middle Chinese initial, " + std::to_string(byBasis[4]) + " by modern initial");

    std::unordered_map<char32_t, const CharacterRow*> byChar;
    for (const CharacterRow& r : rows)
        byChar.emplace(r.cp, &r);
    reportElements(ctx, byChar, meanings);
    return checkLists(ctx, byChar) && checkSurnameReadings(ctx, unihan) && checkNameReadings(ctx, unihan);
}

} // namespace namedata
