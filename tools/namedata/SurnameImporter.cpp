// ND_百家姓: one row per family name. First every surname of the 百家姓 text
// (chinese-poetry's dist/mengxue/baijiaxing.json, in traditional characters)
// in the order of the text, written in simplified characters; then the common
// modern surnames the text lacks, in the order of our own files.
//
// The texts are ours (data/surnames/*.tsv: UTF-8, tab-separated, one header
// line, columns 姓, 姓氏起源, 聚集地, 历史名人; files read in name order). Where we
// wrote no 聚集地, the 郡望 that the package lists beside the text fills it.
// 历史名人 ends with the Tang poets of that surname found in ND_Poet.

#include "Importers.h"

#include "SourceFiles.h"
#include "TableWriter.h"
#include "TextRules.h"
#include "Utf8.h"

#include "db/Schema.h"
#include "text/Gbk.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

namespace namedata {
namespace {

namespace fs = std::filesystem;

// The sixty two-character surnames of the 百家姓 text. The text runs its
// surnames together four to a half line, so it cannot tell 司马 (one name)
// from 司 followed by 马 without this list.
const char* const kCompoundSurnames[] = {
    "万俟", "司马", "上官", "欧阳", "夏侯", "诸葛", "闻人", "东方", "赫连", "皇甫", "尉迟", "公羊",
    "澹台", "公冶", "宗政", "濮阳", "淳于", "单于", "太叔", "申屠", "公孙", "仲孙", "轩辕", "令狐",
    "钟离", "宇文", "长孙", "慕容", "鲜于", "闾丘", "司徒", "司空", "亓官", "司寇", "仉督", "子车",
    "颛孙", "端木", "巫马", "公西", "漆雕", "乐正", "壤驷", "公良", "拓跋", "夹谷", "宰父", "谷梁",
    "段干", "百里", "东郭", "南门", "呼延", "归海", "羊舌", "微生", "梁丘", "左丘", "东门", "西门",
    "伯赏", "南宫", "第五",
};

// Words in a poet's name that make it a title or a description rather than a
// person's name (emperors, monks, spirits, "the wife of ...", "Lady ...",
// courtesans, office titles such as 韩常侍, "a palace woman of ...").
const char* const kTitleWords[] = {
    "皇帝", "皇后", "太后", "太妃", "太子", "公主", "夫人", "和尚", "道人", "道士", "居士", "上人", "禅师",
    "法师", "山人", "处士", "女子", "大夫", "府君", "氏", "妻", "妾", "姬", "僧", "神", "鬼",
    "明皇", "妓", "常侍", "侍郎", "学士", "秀才", "员外", "判官", "少府", "使君", "将军", "宫人", "优人",
    "举子", "省官",
};

struct SurnameRow {
    std::string surname;
    std::string origin, regions, people; // our texts, may be empty
    std::string commandery;              // 郡望 listed with the 百家姓 text
};

// Traditional to simplified, character by character, through the character
// dictionary that importCharacters has just written: its 简体 column already
// holds the choices made for family names (於 stays 於, 麴 becomes 曲).
class Simplifier {
public:
    explicit Simplifier(sqlite3* db)
    {
        sqlite3_stmt* st = nullptr;
        const std::string sql = "select 汉字, 简体 from ND_CNWord";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            return;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const unsigned char* from = sqlite3_column_text(st, 0);
            const unsigned char* to = sqlite3_column_text(st, 1);
            if (!from || !to)
                continue;
            std::vector<char32_t> f = codePoints(reinterpret_cast<const char*>(from));
            std::vector<char32_t> t = codePoints(reinterpret_cast<const char*>(to));
            if (f.size() == 1 && t.size() == 1)
                map_[f[0]] = t[0];
        }
        sqlite3_finalize(st);
    }
    size_t size() const { return map_.size(); }
    std::string operator()(std::string_view utf8) const
    {
        std::vector<char32_t> cps = codePoints(utf8);
        for (char32_t& cp : cps) {
            auto it = map_.find(cp);
            if (it != map_.end())
                cp = it->second;
        }
        return toUtf8(cps);
    }

private:
    std::unordered_map<char32_t, char32_t> map_;
};

bool allHan(const std::vector<char32_t>& cps)
{
    return !cps.empty() && std::all_of(cps.begin(), cps.end(), isHan);
}

// The surnames of the text in order, simplified, each once; and the 郡望 the
// package lists for many of them.
bool readBaijiaxing(BuildContext& ctx, const Simplifier& simplify, std::vector<std::string>& surnames,
                    std::map<std::string, std::string>& commanderies)
{
    const fs::path path = ctx.inputs.packagesDir / "chinese-poetry" / "dist" / "mengxue" / "baijiaxing.json";
    std::string text, error;
    if (!readTextFile(path, text, error)) {
        ctx.warn(error + " (package chinese-poetry): ND_百家姓 gets only the surnames of data/surnames");
        return false;
    }
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("paragraphs") || !doc["paragraphs"].is_array()) {
        ctx.warn(path.string() + " is not the expected JSON (an object with \"paragraphs\"): "
                 "ND_百家姓 gets only the surnames of data/surnames");
        return false;
    }
    std::set<std::string> compounds(std::begin(kCompoundSurnames), std::end(kCompoundSurnames));
    std::set<std::string> seen;
    int repeated = 0;
    for (const auto& para : doc["paragraphs"]) {
        if (!para.is_string())
            continue;
        // Half lines end at the punctuation; everything else is a surname
        // character. The text closes with the words 百家姓终, no surnames.
        std::vector<std::vector<char32_t>> halves(1);
        for (char32_t cp : codePoints(simplify(para.get<std::string>()))) {
            if (isHan(cp))
                halves.back().push_back(cp);
            else if (!halves.back().empty())
                halves.emplace_back();
        }
        for (const auto& half : halves) {
            if (toUtf8(half) == "百家姓终")
                continue;
            for (size_t i = 0; i < half.size();) {
                size_t len = 1;
                if (i + 1 < half.size() && compounds.count(toUtf8({half[i], half[i + 1]})))
                    len = 2;
                std::string name = toUtf8(std::vector<char32_t>(half.begin() + i, half.begin() + i + len));
                i += len;
                // Two characters of the traditional text share one simplified
                // form (鬱 and 郁, 後 and 后): the name keeps its first place.
                if (seen.insert(name).second)
                    surnames.push_back(name);
                else
                    ++repeated;
            }
        }
    }
    if (doc.contains("origin") && doc["origin"].is_array()) {
        for (const auto& entry : doc["origin"]) {
            if (!entry.is_object() || !entry.contains("surname") || !entry.contains("place")
                || !entry["surname"].is_string() || !entry["place"].is_string())
                continue;
            std::string name = simplify(entry["surname"].get<std::string>());
            std::string place = simplify(entry["place"].get<std::string>());
            // The package misprints 窦's commandery 扶风 as 挾風.
            if (place == "挟风")
                place = "扶风";
            if (!place.empty() && allHan(codePoints(place)))
                commanderies.emplace(name, place);
        }
    }
    ctx.note("read " + path.string() + " (" + std::to_string(surnames.size()) + " surnames, "
             + std::to_string(repeated) + " repeated in simplified form, " + std::to_string(commanderies.size())
             + " with their 郡望)");
    return true;
}

// Our texts, in file order; a surname that appears twice keeps its first row.
void readOwnTexts(BuildContext& ctx, std::vector<SurnameRow>& rows)
{
    const fs::path dir = ctx.inputs.dataDir / "surnames";
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".tsv")
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    if (files.empty())
        ctx.warn("no surname texts in " + dir.string() + ": ND_百家姓 has names only");
    std::set<std::string> seen;
    for (const fs::path& path : files) {
        std::string text, error;
        if (!readOwnTextFile(path, text, error)) {
            ctx.warn(error + ", skipped");
            continue;
        }
        const std::string file = path.filename().string();
        size_t lineNo = 0, taken = 0;
        forEachLine(text, [&](std::string_view line) {
            if (++lineNo == 1 || trim(line).empty())
                return;
            std::vector<std::string_view> cells = splitOn(line, '\t');
            const std::string where = file + " line " + std::to_string(lineNo);
            if (cells.size() != 4) {
                ctx.warn(where + ": " + std::to_string(cells.size()) + " fields instead of 4, skipped");
                return;
            }
            SurnameRow row;
            row.surname = std::string(trim(cells[0]));
            std::vector<char32_t> cps = codePoints(row.surname);
            if (!allHan(cps) || cps.size() > 4) {
                ctx.warn(where + ": \"" + row.surname + "\" is not a family name, skipped");
                return;
            }
            if (!seen.insert(row.surname).second) {
                ctx.warn(where + ": " + row.surname + " appears before, skipped");
                return;
            }
            std::string* texts[] = {&row.origin, &row.regions, &row.people};
            for (int i = 0; i < 3; ++i) {
                std::string value(trim(cells[i + 1]));
                std::string safe = gbkSafe(value);
                if (safe != value)
                    ctx.warn(where + ": characters GBK cannot show dropped from the text of " + row.surname);
                *texts[i] = htmlEscape(safe);
            }
            rows.push_back(std::move(row));
            ++taken;
        });
        ctx.note("read " + path.string() + " (" + std::to_string(taken) + " surnames)");
    }
}

struct PoetEntry {
    std::string name;
    long long poems = 0;
    long long order = 0;
};

// The first sentence of each Tang author's biography in the package, by the
// simplified name: it tells monks (俗姓…, 出家) from men of that family.
std::map<std::string, std::string> readPoetBiographies(BuildContext& ctx, const Simplifier& simplify)
{
    std::map<std::string, std::string> out;
    const fs::path path = ctx.inputs.packagesDir / "chinese-poetry" / "dist" / "quantangshi" / "authors.tang.json";
    std::string text, error;
    if (!readTextFile(path, text, error))
        return out; // without biographies only the names are checked
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_array())
        return out;
    for (const auto& a : doc) {
        if (!a.is_object() || !a.contains("name") || !a.contains("desc") || !a["name"].is_string()
            || !a["desc"].is_string())
            continue;
        std::string desc = a["desc"].get<std::string>();
        size_t end = desc.find("。");
        // Several people may share a name; one of them being a monk is
        // enough doubt to leave the name out.
        out[simplify(a["name"].get<std::string>())] += simplify(desc.substr(0, end)) + "\n";
    }
    return out;
}

// True when the biography makes the poet a monk or names another family.
bool biographyDenies(const std::string& firstSentences, const std::string& surname)
{
    if (firstSentences.find("僧") != std::string::npos || firstSentences.find("出家") != std::string::npos
        || firstSentences.find("和尚") != std::string::npos)
        return true;
    std::vector<char32_t> cps = codePoints(firstSentences);
    const char32_t own = codePoints(surname).front();
    for (size_t i = 0; i + 1 < cps.size(); ++i) {
        // "姓胡氏", "俗姓薛": the family is the character after 姓.
        if (cps[i] == U'姓' && isHan(cps[i + 1]) && cps[i + 1] != own)
            return true;
    }
    return false;
}

// The poets of ND_Poet by surname: a two-character surname is tried first,
// so 欧阳詹 goes to 欧阳 and not to 欧.
std::map<std::string, std::vector<PoetEntry>> poetsBySurname(BuildContext& ctx, const Simplifier& simplify,
                                                             const std::set<std::string>& surnames)
{
    std::map<std::string, std::vector<PoetEntry>> out;
    sqlite3_stmt* st = nullptr;
    const std::string sql = "select Poet, PoemCount, OrderId from ND_Poet";
    if (sqlite3_prepare_v2(ctx.db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        ctx.warn(std::string("cannot read ND_Poet: ") + sqlite3_errmsg(ctx.db) + "; no poets listed");
        return out;
    }
    std::vector<PoetEntry> poets;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const unsigned char* name = sqlite3_column_text(st, 0);
        if (!name)
            continue;
        poets.push_back({simplify(reinterpret_cast<const char*>(name)), sqlite3_column_int64(st, 1),
                         sqlite3_column_int64(st, 2)});
    }
    sqlite3_finalize(st);
    if (poets.empty())
        return out;

    std::map<std::string, std::string> biographies = readPoetBiographies(ctx, simplify);
    std::set<std::string> seen;
    size_t listed = 0;
    for (const PoetEntry& poet : poets) {
        std::vector<char32_t> cps = codePoints(poet.name);
        if (!allHan(cps) || !seen.insert(poet.name).second)
            continue;
        if (std::any_of(std::begin(kTitleWords), std::end(kTitleWords),
                        [&](const char* w) { return poet.name.find(w) != std::string::npos; }))
            continue;
        std::string surname;
        if (cps.size() >= 3 && cps.size() <= 4 && surnames.count(toUtf8({cps[0], cps[1]})))
            surname = toUtf8({cps[0], cps[1]});
        else if (cps.size() >= 2 && cps.size() <= 3 && surnames.count(toUtf8(cps[0])))
            surname = toUtf8(cps[0]);
        if (surname.empty())
            continue;
        auto bio = biographies.find(poet.name);
        if (bio != biographies.end() && biographyDenies(bio->second, surname))
            continue;
        out[surname].push_back(poet);
        ++listed;
    }
    for (auto& [surname, list] : out) {
        std::stable_sort(list.begin(), list.end(), [](const PoetEntry& a, const PoetEntry& b) {
            return a.poems != b.poems ? a.poems > b.poems : a.order < b.order;
        });
    }
    ctx.note("ND_Poet: " + std::to_string(listed) + " of " + std::to_string(poets.size()) + " poets under "
             + std::to_string(out.size()) + " surnames");
    return out;
}

// 历史名人: our text, then the most prolific Tang poets of the family that
// the text does not already name.
std::string famousPeople(const SurnameRow& row, const std::vector<PoetEntry>* poets)
{
    constexpr size_t kMaxPoets = 8;
    std::string out = row.people;
    if (!poets)
        return out;
    std::string names;
    size_t count = 0;
    for (const PoetEntry& p : *poets) {
        if (count == kMaxPoets)
            break;
        if (row.people.find(p.name) != std::string::npos)
            continue;
        std::string safe = gbkSafe(p.name);
        if (safe != p.name)
            continue;
        names += (count++ ? "、" : "") + safe;
    }
    if (names.empty())
        return out;
    return out + (out.empty() ? "" : "<br>") + "唐代诗人：" + names;
}

} // namespace

bool importSurnames(BuildContext& ctx)
{
    using namespace quelmo::SurnameColumn;
    Simplifier simplify(ctx.db);
    if (simplify.size() == 0)
        ctx.warn("ND_CNWord is empty: the 百家姓 text stays in traditional characters");

    std::vector<std::string> classic;
    std::map<std::string, std::string> commanderies;
    readBaijiaxing(ctx, simplify, classic, commanderies);

    std::vector<SurnameRow> own;
    readOwnTexts(ctx, own);

    // The 百家姓 order first, then the surnames only our files have.
    std::vector<SurnameRow> rows;
    std::map<std::string, size_t> index;
    for (const std::string& s : classic) {
        index.emplace(s, rows.size());
        rows.push_back({s, "", "", "", ""});
    }
    size_t added = 0;
    for (SurnameRow& r : own) {
        auto it = index.find(r.surname);
        if (it != index.end()) {
            rows[it->second] = std::move(r);
            continue;
        }
        index.emplace(r.surname, rows.size());
        rows.push_back(std::move(r));
        ++added;
    }
    for (SurnameRow& r : rows) {
        auto it = commanderies.find(r.surname);
        if (it != commanderies.end())
            r.commandery = it->second;
    }

    std::set<std::string> names;
    for (const SurnameRow& r : rows)
        names.insert(r.surname);
    auto poets = poetsBySurname(ctx, simplify, names);

    const std::string table = quelmo::gbkToUtf8(quelmo::tableName(quelmo::NameTable::Surnames));
    TableImport import(ctx, table, Count);
    if (!import.ok())
        return false;
    std::int64_t id = 0;
    size_t withTexts = 0;
    for (const SurnameRow& r : rows) {
        if (!r.origin.empty() && !r.regions.empty() && !r.people.empty())
            ++withTexts;
        std::string regions = r.regions.empty() && !r.commandery.empty() ? "郡望：" + r.commandery : r.regions;
        auto p = poets.find(r.surname);
        std::vector<CellValue> row{++id, r.surname, r.origin, regions,
                                   famousPeople(r, p == poets.end() ? nullptr : &p->second)};
        if (!import.insert(row))
            return false;
    }
    if (!import.commit())
        return false;
    ctx.note(table + ": " + std::to_string(classic.size()) + " surnames of the 百家姓, " + std::to_string(added)
             + " more from data/surnames, " + std::to_string(withTexts) + " with all three texts");
    return true;
}

} // namespace namedata
