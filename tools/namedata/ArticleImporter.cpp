// ND_育儿百科 and ND_算命风水 from our own articles under data/articles/.
//
// data/articles/categories.tsv lists every category once, in menu order:
// table, category code, caption (the caption is exactly the menu item the
// program looks the category up by). Each article is one UTF-8 file
// data/articles/<table>/<caption>/NN.html whose first line is
// "<!-- title: 标题 -->" and whose remaining lines are the HTML body.
//
// The program finds an article by its title alone and puts titles between
// double quotes in its SQL without escaping, so a title must be unique in its
// table and must not contain a double quote; and every character must have a
// GBK form, because the program converts all text to GBK. Any breach stops
// the build with the offending file named: a silently dropped or altered
// article would only be noticed by a reader.

#include "Importers.h"

#include "SourceFiles.h"
#include "TableWriter.h"
#include "TextRules.h"
#include "Utf8.h"

#include "db/Schema.h"
#include "text/Gbk.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace namedata {
namespace {

namespace fs = std::filesystem;

struct Category {
    std::string table;   // folder and table name without the ND_ prefix (UTF-8)
    std::string code;    // 分类ID
    std::string caption; // 分类标题
};

struct Article {
    std::string title;
    std::string body;
};

const char* const kTables[] = {"育儿百科", "算命风水"};

// Spaces, tabs and line ends at both ends removed (files may come with CRLF).
std::string_view trimAll(std::string_view text)
{
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string relative(const BuildContext& ctx, const fs::path& path)
{
    std::error_code ec;
    fs::path rel = fs::relative(path, ctx.inputs.dataDir, ec);
    return "data/" + (ec || rel.empty() ? path.string() : rel.string());
}

std::string codePointName(char32_t cp)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
    return buf;
}

// Empty when every character of the text is valid UTF-8 with a GBK form;
// otherwise a description of the first one that is not.
std::string firstNonGbk(const std::string& utf8)
{
    for (char32_t cp : codePoints(utf8)) {
        if (cp == 0xFFFD)
            return "a byte sequence that is not UTF-8";
        if (!gbkEncodable(cp))
            return "the character " + toUtf8(cp) + " (" + codePointName(cp) + "), which GBK cannot encode";
    }
    return {};
}

bool readCategories(BuildContext& ctx, std::vector<Category>& out)
{
    const fs::path path = ctx.inputs.dataDir / "articles" / "categories.tsv";
    std::string text, error;
    if (!readOwnTextFile(path, text, error)) {
        ctx.fail("articles: " + error);
        return false;
    }
    bool ok = true;
    size_t lineNo = 0;
    std::set<std::string> codes;
    std::set<std::pair<std::string, std::string>> captions;
    forEachLine(text, [&](std::string_view line) {
        ++lineNo;
        if (!ok || trim(line).empty() || trim(line).front() == '#')
            return;
        const std::string where = relative(ctx, path) + " line " + std::to_string(lineNo) + ": ";
        std::vector<std::string_view> cells = splitOn(line, '\t');
        if (cells.size() != 3) {
            ctx.fail(where + std::to_string(cells.size()) + " fields instead of 3 (table, category id, caption)");
            ok = false;
            return;
        }
        Category c{std::string(trim(cells[0])), std::string(trim(cells[1])), std::string(trim(cells[2]))};
        if (std::find(std::begin(kTables), std::end(kTables), c.table) == std::end(kTables)) {
            ctx.fail(where + "unknown table \"" + c.table + "\" (expected 育儿百科 or 算命风水)");
            ok = false;
        } else if (c.code.empty() || c.caption.empty()) {
            ctx.fail(where + "empty category id or caption");
            ok = false;
        } else if (!codes.insert(c.code).second) {
            ctx.fail(where + "category id " + c.code + " is used twice");
            ok = false;
        } else if (!captions.insert({c.table, c.caption}).second) {
            ctx.fail(where + "caption \"" + c.caption + "\" is listed twice for " + c.table);
            ok = false;
        } else if (std::string bad = firstNonGbk(c.caption); !bad.empty()) {
            ctx.fail(where + "the caption contains " + bad);
            ok = false;
        } else {
            out.push_back(std::move(c));
        }
    });
    return ok;
}

// Reads one article file. The title line is required: without it the article
// could not be listed or found.
bool readArticle(BuildContext& ctx, const fs::path& path, Article& out)
{
    const std::string name = relative(ctx, path);
    std::string text, error;
    if (!readOwnTextFile(path, text, error)) {
        ctx.fail("articles: " + error);
        return false;
    }
    size_t eol = text.find('\n');
    std::string_view first = trimAll(std::string_view(text).substr(0, eol));
    static constexpr std::string_view open = "<!-- title:", close = "-->";
    if (first.substr(0, open.size()) != open || first.size() < open.size() + close.size()
        || first.substr(first.size() - close.size()) != close) {
        ctx.fail(name + ": the first line must be \"<!-- title: 标题 -->\"");
        return false;
    }
    out.title = std::string(trimAll(first.substr(open.size(), first.size() - open.size() - close.size())));
    out.body = eol == std::string::npos ? std::string() : std::string(trimAll(std::string_view(text).substr(eol + 1)));
    if (out.title.empty()) {
        ctx.fail(name + ": the title line is empty");
        return false;
    }
    if (out.title.find('"') != std::string::npos) {
        ctx.fail(name + ": the title contains a double quote, which the program's title lookup cannot take");
        return false;
    }
    if (out.body.empty()) {
        ctx.fail(name + ": the article has no body");
        return false;
    }
    if (std::string bad = firstNonGbk(out.title + out.body); !bad.empty()) {
        ctx.fail(name + ": contains " + bad);
        return false;
    }
    return true;
}

// The article files of one category folder, by file name.
std::vector<fs::path> articleFiles(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == ".html")
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename().string() < b.filename().string(); });
    return files;
}

bool importTable(BuildContext& ctx, const std::string& table, quelmo::NameTable which,
                 const std::vector<Category>& categories)
{
    const fs::path root = ctx.inputs.dataDir / "articles" / table;

    // A folder that categories.tsv does not list would never be shown: the
    // menus know only the listed captions.
    std::set<std::string> listed;
    for (const Category& c : categories)
        if (c.table == table)
            listed.insert(c.caption);
    std::error_code ec;
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_directory() && !listed.count(it->path().filename().string())) {
            ctx.fail(relative(ctx, it->path()) + ": category folder not listed in data/articles/categories.tsv");
            return false;
        }
    }

    const std::string tableUtf8 = quelmo::gbkToUtf8(quelmo::tableName(which));
    TableImport import(ctx, tableUtf8, quelmo::ArticleColumn::Count);
    if (!import.ok())
        return false;
    std::map<std::string, std::string> titleFile; // title -> file that has it
    std::int64_t id = 0;
    for (const Category& c : categories) {
        if (c.table != table)
            continue;
        std::vector<fs::path> files = articleFiles(root / c.caption);
        if (files.empty())
            ctx.warn(table + "/" + c.caption + ": no articles");
        for (const fs::path& file : files) {
            Article a;
            if (!readArticle(ctx, file, a))
                return false;
            auto [it, fresh] = titleFile.emplace(a.title, relative(ctx, file));
            if (!fresh) {
                ctx.fail(relative(ctx, file) + ": the title \"" + a.title + "\" is already used by " + it->second
                         + "; titles must be unique within " + tableUtf8);
                return false;
            }
            if (!import.insert({++id, c.code, c.caption, a.title, a.body}))
                return false;
        }
    }
    if (!import.commit())
        return false;
    ctx.note("read " + std::to_string(import.rows()) + " articles from " + relative(ctx, root));
    return true;
}

} // namespace

bool importArticles(BuildContext& ctx)
{
    std::vector<Category> categories;
    if (!readCategories(ctx, categories))
        return false;
    return importTable(ctx, kTables[0], quelmo::NameTable::ParentingArticles, categories)
           && importTable(ctx, kTables[1], quelmo::NameTable::FortuneArticles, categories);
}

} // namespace namedata
