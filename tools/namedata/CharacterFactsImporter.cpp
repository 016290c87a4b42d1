// ND_取名用字: for every character of ND_CNWord, what a parent wants to know
// before giving it to a child: its level in the 通用规范汉字表 (Unihan kTGH,
// "2013:NNNN", the number in the table: 1-3500 level 1, 3501-6500 level 2,
// 6501-8105 level 3), whether it suits a given name at all and the sex it
// leans to. The last two come from our reviewed character files
// data/characters/meanings/*.tsv; a character they do not list is taken as
// fit and neutral, with no meaning text.

#include "Importers.h"

#include "CharacterMeanings.h"
#include "SourceFiles.h"
#include "TableWriter.h"
#include "Utf8.h"

#include "db/Schema.h"
#include "text/Gbk.h"

#include <sqlite3.h>

#include <map>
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
        // A character the files do not list is fit and neutral, with no text.
        const CharacterMeaning* m = meanings.find(cps[0]);
        const bool fit = !m || m->suitsName;
        ++counts["level " + std::to_string(level)];
        if (!fit)
            ++counts["不宜"];
        if (!import.insert({++id, c, std::int64_t{level}, std::int64_t{index}, std::string(fit ? "宜" : "不宜"),
                            m ? m->nameSense : std::string(), m ? m->sex : std::string("中")}))
            return false;
    }
    std::string summary;
    for (const auto& [what, n] : counts)
        summary += " " + what + ": " + std::to_string(n) + ";";
    ctx.note(name + ":" + summary);
    return import.commit();
}

} // namespace namedata
