// ND_取名用字: for every character of ND_CNWord, what a parent wants to know
// before giving it to a child: its level in the 通用规范汉字表 (Unihan kTGH,
// "2013:NNNN", the number in the table: 1-3500 level 1, 3501-6500 level 2,
// 6501-8105 level 3), whether it suits a given name at all, the sex it
// leans to, and whether anyone judged it for names. Our reviewed files say:
// data/characters/meanings/*.tsv the name characters (宜名, 取名寓意, 性别);
// data/characters/unfit/*.tsv the characters of levels 1 and 2 outside them
// that do not suit a name (the others of those levels were found fit). A
// character neither covers was never reviewed: it is stored as such, with
// an empty 宜名, not as fit.

#include "Importers.h"

#include "CharacterMeanings.h"
#include "SourceFiles.h"
#include "TableWriter.h"
#include "Utf8.h"

#include "db/Schema.h"
#include "sound/ReviewedTable.h"
#include "text/Gbk.h"

#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

namespace namedata {
namespace {

namespace fs = std::filesystem;

int levelOfIndex(int index)
{
    if (index >= 1 && index <= 3500)
        return 1;
    if (index >= 3501 && index <= 6500)
        return 2;
    if (index >= 6501 && index <= 8105)
        return 3;
    return 0;
}

// kTGH values by code point: the number in the 2013 table.
bool readTableIndexes(BuildContext& ctx, std::unordered_map<char32_t, int>& out)
{
    const fs::path path = ctx.inputs.unicodeDir / "Unihan_OtherMappings.txt.bz2";
    std::string text, error;
    if (!readBzip2File(path, text, error)) {
        ctx.fail(error);
        return false;
    }
    forEachLine(text, [&](std::string_view line) {
        std::vector<std::string_view> f = splitOn(line, '\t');
        if (f.size() < 3 || f[1] != "kTGH")
            return;
        char32_t cp = parseUPlus(f[0]);
        std::string_view v = f[2];
        if (cp == 0 || v.substr(0, 5) != "2013:")
            return;
        int index = 0;
        for (char c : v.substr(5)) {
            if (c < '0' || c > '9')
                return;
            index = index * 10 + (c - '0');
        }
        out[cp] = index;
    });
    ctx.note("read " + path.string() + " (" + std::to_string(out.size()) + " characters of the 通用规范汉字表)");
    if (out.empty()) {
        ctx.fail(path.string() + ": no kTGH values");
        return false;
    }
    return true;
}

// A character of the unfit files: its category and reason.
struct Unfit {
    std::string category;
    std::string reason;
};

// data/characters/unfit/*.tsv (字, 类别, 理由), in name order. A line that
// cannot be used, or a character listed twice, stops the build: each line is
// a judgement, and a lost one would store an unfit character as fit.
bool readUnfit(BuildContext& ctx, const fs::path& dir, std::unordered_map<char32_t, Unfit>& out)
{
    static const std::set<std::string_view> categories = {"死亡丧葬", "排泄污秽", "疾病伤残", "性",
                                                          "辱骂贬损", "罪恶刑罚", "凶恶灾祸", "非名用字"};
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ".tsv")
            files.push_back(e.path());
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        ctx.fail(dir.string() + ": no reviewed files of unfit characters");
        return false;
    }
    bool ok = true;
    for (const fs::path& f : files) {
        std::string text, error;
        if (!readOwnTextFile(f, text, error)) {
            ctx.fail(error);
            return false;
        }
        size_t rows = 0;
        std::string repeated;
        const std::vector<std::string> bad = quelmo::readReviewedTable(
            text, {"字", "类别", "理由"}, [&](const std::vector<std::string_view>& c) {
                const std::vector<char32_t> cp = codePoints(c[0]);
                if (cp.size() != 1 || !categories.count(c[1]) || trim(c[2]).empty())
                    return false;
                if (!out.emplace(cp[0], Unfit{std::string(c[1]), std::string(trim(c[2]))}).second)
                    repeated += " " + std::string(c[0]);
                ++rows;
                return true;
            });
        for (const std::string& line : bad)
            ctx.warn(f.filename().string() + ": not a row of 字, 类别 (one of the eight), 理由: " + line);
        if (!bad.empty() || !repeated.empty()) {
            if (!repeated.empty())
                ctx.warn(f.filename().string() + ": listed before:" + repeated);
            ctx.fail(f.string() + ": unusable lines");
            ok = false;
        }
        ctx.note("read " + f.string() + " (" + std::to_string(rows) + " unfit characters)");
    }
    return ok;
}

// The stored meaning of an unfit character: "【category】reason。".
std::string unfitMeaning(const Unfit& u)
{
    std::string text = "【" + u.category + "】" + u.reason;
    static const std::vector<std::string> ends = {"。", "！", "？", "）"};
    for (const std::string& e : ends)
        if (text.size() >= e.size() && text.compare(text.size() - e.size(), e.size(), e) == 0)
            return text;
    return text + "。";
}

} // namespace

bool importCharacterFacts(BuildContext& ctx)
{
    std::unordered_map<char32_t, int> indexes;
    if (!readTableIndexes(ctx, indexes))
        return false;
    // The same reviewed files, read by the same reader, as the dictionary
    // texts of ND_CNWord.
    const fs::path reviewed = ctx.inputs.dataDir / "characters" / "meanings";
    CharacterMeanings meanings;
    meanings.load(ctx, reviewed);
    if (meanings.all().empty()) {
        ctx.fail(reviewed.string() + ": no reviewed character files");
        return false;
    }
    std::unordered_map<char32_t, Unfit> unfit;
    if (!readUnfit(ctx, ctx.inputs.dataDir / "characters" / "unfit", unfit))
        return false;
    // The unfit files judge the characters of levels 1 and 2 that the
    // meanings files leave out; anything else there is a slip.
    std::string misplaced;
    for (const auto& [cp, u] : unfit) {
        auto i = indexes.find(cp);
        const int level = i == indexes.end() ? 0 : levelOfIndex(i->second);
        if (meanings.find(cp) || level < 1 || level > 2)
            misplaced += " " + toUtf8(cp);
    }
    if (!misplaced.empty()) {
        ctx.fail("unfit/*.tsv: characters of our name list or outside levels 1 and 2:" + misplaced);
        return false;
    }

    const quelmo::TableDef& table = quelmo::charFactsTable();
    const std::string name = quelmo::gbkToUtf8(table.name);
    std::string error;
    if (!execSql(ctx.db, quelmo::gbkToUtf8(quelmo::createTableSql(table)), error)) {
        ctx.fail("cannot create " + name + ": " + error);
        return false;
    }

    std::vector<std::string> chars;
    sqlite3_stmt* st = nullptr;
    const std::string sql = quelmo::gbkToUtf8(quelmo::gbk("select 汉字 from ND_CNWord order by Id"));
    if (sqlite3_prepare_v2(ctx.db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        ctx.fail(name + ": cannot read ND_CNWord: " + sqlite3_errmsg(ctx.db));
        return false;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st, 0);
        chars.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
    }
    sqlite3_finalize(st);

    TableImport import(ctx, name, quelmo::CharFactsColumn::Count);
    if (!import.ok())
        return false;
    std::map<std::string, int> counts; // for the build's summary
    std::int64_t id = 0;
    for (const std::string& c : chars) {
        std::vector<char32_t> cps = codePoints(c);
        if (cps.size() != 1)
            continue;
        auto i = indexes.find(cps[0]);
        const int index = i == indexes.end() ? 0 : i->second;
        const int level = levelOfIndex(index);
        // The meanings files first, then the unfit files; the rest of levels
        // 1 and 2 was reviewed and found fit; anything else was not reviewed.
        const CharacterMeaning* m = meanings.find(cps[0]);
        auto u = unfit.find(cps[0]);
        const bool reviewed = m || level == 1 || level == 2;
        const bool fit = m ? m->suitsName : u == unfit.end();
        std::string meaning = m ? m->nameSense : u != unfit.end() ? unfitMeaning(u->second) : std::string();
        ++counts["level " + std::to_string(level)];
        if (!reviewed)
            ++counts["not reviewed"];
        else if (!fit)
            ++counts[m ? "不宜 (meanings)" : "不宜 (unfit)"];
        const std::string fitText = !reviewed ? "" : fit ? "宜" : "不宜";
        if (!import.insert({++id, c, std::int64_t{level}, std::int64_t{index}, fitText, std::move(meaning),
                            m ? m->sex : std::string("中"), std::int64_t{reviewed ? 1 : 0}}))
            return false;
    }
    std::string summary;
    for (const auto& [what, n] : counts)
        summary += " " + what + ": " + std::to_string(n) + ";";
    ctx.note(name + ":" + summary);
    return import.commit();
}

} // namespace namedata
