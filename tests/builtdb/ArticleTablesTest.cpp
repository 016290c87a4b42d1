// Checks the two article tables of the built database against the menus that
// open them and against the article files they are made from.

#include "BuiltDatabase.h"
#include "text/Gbk.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kArticles = fs::path(QUELMO_SOURCE_DIR) / "data" / "articles";

// The menu items, in menu order. The program finds a category by comparing
// the item's caption with 分类标题, so these must match the table exactly.
const std::vector<std::string> kParentingMenu = {
    "备孕百科", "孕期百科", "分娩百科", "0-1岁百科", "1-3岁百科", "3-6岁百科", "孕育指南",
    "教育早知道", "胎教", "早教资源", "才艺培养", "游戏玩具", "智力开发", "行为心理", "学前教育",
    "母乳喂养", "人工喂养", "补钙攻略", "辅食添加", "营养元素", "食疗保健", "食谱大全", "饮食宜忌", "均衡营养",
    "护理保健", "生长发育", "体格检查", "预防免疫", "成人疾病", "儿科疾病", "药物手册",
    "出行安全", "用品安全", "家居安全", "宠物安全", "医药安全", "食品安全", "幼儿园安全",
};
const std::vector<std::string> kFortuneMenu = {
    "起名知识", "算命知识", "星座算命", "相术算命", "血型算命", "风水知识", "开运技巧",
};

// The "儿童教育" submenu: upbringing and learning rather than health.
const std::set<std::string> kEducationCategories = {
    "教育早知道", "胎教", "早教资源", "才艺培养", "游戏玩具", "智力开发", "行为心理", "学前教育",
};
// Articles outside that submenu that carry no medical advice at all.
const std::set<std::string> kNonMedicalTitles = {
    "培养三到六岁孩子的自理能力", // chores and dressing oneself
};

struct ArticleRow {
    long long id = 0;
    std::string categoryId, category, title, body;
};

std::vector<ArticleRow> readTable(sqlite3* db, const std::string& table)
{
    std::vector<ArticleRow> out;
    builtdb::forEachRow(db, "select * from \"" + table + "\" order by rowid", [&](sqlite3_stmt* st) {
        auto text = [&](int c) { return builtdb::columnText(st, c); };
        EXPECT_EQ(sqlite3_column_count(st), 5);
        EXPECT_EQ(sqlite3_column_type(st, 0), SQLITE_INTEGER);
        out.push_back({sqlite3_column_int64(st, 0), text(1), text(2), text(3), text(4)});
    });
    return out;
}

std::vector<char32_t> codePoints(const std::string& s)
{
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        for (size_t k = 1; k < len && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += len;
    }
    return out;
}

// The readable text of an HTML body: tags removed, the common entities read
// as the one character they stand for.
std::string plainText(const std::string& html)
{
    std::string out;
    for (size_t i = 0; i < html.size();) {
        if (html[i] == '<') {
            size_t end = html.find('>', i);
            i = end == std::string::npos ? html.size() : end + 1;
        } else if (html[i] == '&') {
            size_t end = html.find(';', i);
            out += '&';
            i = end == std::string::npos ? i + 1 : end + 1;
        } else {
            out += html[i++];
        }
    }
    return out;
}

// Length of an article as a reader sees it: characters of the text, line
// breaks and other white space between the tags not counted.
size_t textLength(const std::string& html)
{
    size_t n = 0;
    for (char32_t cp : codePoints(plainText(html)))
        if (cp != ' ' && cp != '\n' && cp != '\r' && cp != '\t')
            ++n;
    return n;
}

// Empty when the body uses only the simple tags the article page expects, each
// closed in the right order; otherwise what is wrong.
std::string markupProblem(const std::string& html)
{
    static const std::set<std::string> paired = {"p", "h3", "h4", "ul", "ol", "li", "strong", "em", "b"};
    std::vector<std::string> open;
    for (size_t i = 0; i < html.size(); ++i) {
        if (html[i] == '>')
            return "a '>' outside a tag";
        if (html[i] != '<')
            continue;
        size_t end = html.find('>', i);
        if (end == std::string::npos)
            return "a '<' that starts no tag";
        std::string tag = html.substr(i + 1, end - i - 1);
        i = end;
        if (tag == "br" || tag == "br/" || tag == "br /")
            continue;
        bool closing = !tag.empty() && tag[0] == '/';
        std::string name = closing ? tag.substr(1) : tag;
        if (!paired.count(name))
            return "the tag <" + tag + ">";
        if (!closing)
            open.push_back(name);
        else if (open.empty() || open.back() != name)
            return "</" + name + "> does not close the open tag";
        else
            open.pop_back();
    }
    return open.empty() ? std::string() : "<" + open.back() + "> is never closed";
}

// The text of the last paragraph or list item, where the closing advice goes.
std::string lastParagraph(const std::string& html)
{
    size_t p = html.rfind("<p>"), li = html.rfind("<li>");
    size_t start = p == std::string::npos ? li : li == std::string::npos ? p : std::max(p, li);
    return start == std::string::npos ? std::string() : plainText(html.substr(start));
}

// What the builder should have made of the files: categories in the order of
// categories.tsv, articles by file name, title from the first line.
std::vector<ArticleRow> expectedRows(const std::string& table)
{
    std::vector<ArticleRow> out;
    std::ifstream tsv(kArticles / "categories.tsv");
    std::string line;
    while (std::getline(tsv, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> cells;
        std::stringstream ss(line);
        for (std::string cell; std::getline(ss, cell, '\t');)
            cells.push_back(cell);
        if (cells.size() != 3 || cells[0] != table)
            continue;
        std::vector<fs::path> files;
        std::error_code ec;
        for (fs::directory_iterator it(kArticles / table / cells[2], ec), end; !ec && it != end; it.increment(ec))
            if (it->path().extension() == ".html")
                files.push_back(it->path());
        std::sort(files.begin(), files.end());
        for (const fs::path& f : files) {
            std::ifstream in(f, std::ios::binary);
            std::stringstream content;
            content << in.rdbuf();
            std::string text = content.str(), first;
            size_t eol = text.find('\n');
            first = text.substr(0, eol);
            const std::string open = "<!-- title: ", close = " -->";
            ArticleRow row;
            row.id = static_cast<long long>(out.size()) + 1;
            row.categoryId = cells[1];
            row.category = cells[2];
            if (first.rfind(open, 0) == 0 && first.size() >= open.size() + close.size())
                row.title = first.substr(open.size(), first.size() - open.size() - close.size());
            row.body = eol == std::string::npos ? "" : text.substr(eol + 1);
            while (!row.body.empty() && (row.body.back() == '\n' || row.body.back() == '\r' || row.body.back() == ' '))
                row.body.pop_back();
            out.push_back(std::move(row));
        }
    }
    return out;
}

class ArticleTables : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (builtdb::Connection db = builtdb::open()) {
            tables_["ND_育儿百科"] = readTable(db.get(), "ND_育儿百科");
            tables_["ND_算命风水"] = readTable(db.get(), "ND_算命风水");
            opened_ = true;
        }
    }
    static void TearDownTestSuite() { tables_.clear(); }
    void SetUp() override { ASSERT_TRUE(opened_) << builtdb::missingMessage(); }

    static inline bool opened_ = false;
    static inline std::map<std::string, std::vector<ArticleRow>> tables_;
};

TEST_F(ArticleTables, EveryMenuItemFindsItsArticlesUnderOneCategoryCode)
{
    // Every parenting category has at least five articles, 起名知识 twelve,
    // the other fortune categories three.
    auto least = [](const std::string& table, const std::string& caption) {
        if (table == "ND_育儿百科")
            return 5;
        return caption == "起名知识" ? 12 : 3;
    };
    for (const auto& [table, menu] : {std::pair{"ND_育儿百科", kParentingMenu}, std::pair{"ND_算命风水", kFortuneMenu}}) {
        std::map<std::string, int> perCategory;
        std::map<std::string, std::set<std::string>> codes;
        std::set<std::string> allCodes;
        for (const ArticleRow& r : tables_[table]) {
            ++perCategory[r.category];
            codes[r.category].insert(r.categoryId);
        }
        for (const std::string& caption : menu) {
            SCOPED_TRACE(std::string(table) + " " + caption);
            EXPECT_GE(perCategory[caption], least(table, caption));
            ASSERT_EQ(codes[caption].size(), 1u) << "one category code per category";
            EXPECT_TRUE(allCodes.insert(*codes[caption].begin()).second) << "category codes differ between categories";
        }
        // No article sits under a category that no menu item opens.
        for (const auto& [caption, n] : perCategory)
            EXPECT_NE(std::find(menu.begin(), menu.end(), caption), menu.end())
                << table << ": " << n << " articles under \"" << caption << "\", which no menu item opens";
    }
}

TEST_F(ArticleTables, RowsAreTheArticleFilesInCategoryAndFileOrder)
{
    for (const char* table : {"育儿百科", "算命风水"}) {
        const std::vector<ArticleRow>& rows = tables_[std::string("ND_") + table];
        std::vector<ArticleRow> expected = expectedRows(table);
        ASSERT_EQ(rows.size(), expected.size()) << table;
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(std::string(table) + " row " + std::to_string(i + 1));
            EXPECT_EQ(rows[i].id, static_cast<long long>(i + 1));
            EXPECT_EQ(rows[i].categoryId, expected[i].categoryId);
            EXPECT_EQ(rows[i].category, expected[i].category);
            EXPECT_EQ(rows[i].title, expected[i].title);
            // Bodies are long: report where they part, not both texts.
            if (rows[i].body != expected[i].body) {
                auto [a, b] = std::mismatch(rows[i].body.begin(), rows[i].body.end(), expected[i].body.begin(),
                                            expected[i].body.end());
                ADD_FAILURE() << "body of \"" << expected[i].title << "\" differs from its file at byte "
                              << (a - rows[i].body.begin()) << " (table " << rows[i].body.size() << " bytes, file "
                              << expected[i].body.size() << " bytes)";
            }
        }
    }
}

// The program looks an article up by its title alone, between double quotes
// and converted to GBK: a repeated title would show the other article, a quote
// would break the lookup and a character GBK lacks would turn into "?".
TEST_F(ArticleTables, TitlesAreUniqueAndEveryTextSurvivesGbk)
{
    for (const auto& [table, rows] : tables_) {
        std::set<std::string> titles;
        for (const ArticleRow& r : rows) {
            SCOPED_TRACE(table + " " + r.title);
            EXPECT_FALSE(r.title.empty());
            EXPECT_TRUE(titles.insert(r.title).second) << "title used twice";
            EXPECT_EQ(r.title.find('"'), std::string::npos);
            for (const std::string* text : {&r.category, &r.title, &r.body}) {
                std::string gbk = quelmo::utf8ToGbk(*text);
                EXPECT_EQ(quelmo::gbkToUtf8(gbk), *text) << "not every character has a GBK form";
            }
        }
    }
}

TEST_F(ArticleTables, BodiesAreSimpleHtmlOf500To1500Characters)
{
    for (const auto& [table, rows] : tables_) {
        for (const ArticleRow& r : rows) {
            SCOPED_TRACE(table + " " + r.title);
            size_t n = textLength(r.body);
            EXPECT_GE(n, 500u);
            EXPECT_LE(n, 1500u);
            EXPECT_EQ(markupProblem(r.body), "");
        }
    }
}

TEST_F(ArticleTables, HealthArticlesCloseByReferringTheReaderToADoctor)
{
    for (const ArticleRow& r : tables_["ND_育儿百科"]) {
        if (kEducationCategories.count(r.category) || kNonMedicalTitles.count(r.title))
            continue;
        EXPECT_NE(lastParagraph(r.body).find("医生"), std::string::npos)
            << r.category << " / " << r.title << ": the last paragraph does not mention 医生";
    }
}

TEST(ArticleTextRules, LengthAndMarkupOfSmallBodies)
{
    EXPECT_EQ(textLength("<p>你好，世界</p>\n<ul>\n<li>一</li>\n</ul>"), 6u);
    EXPECT_EQ(textLength("<p>A &amp; B</p>"), 3u);
    EXPECT_EQ(markupProblem("<h3>标题</h3><p>正文<br>第二行</p><ol><li>甲</li></ol>"), "");
    EXPECT_NE(markupProblem("<p>未闭合"), "");
    EXPECT_NE(markupProblem("<p><li>错位</p></li>"), "");
    EXPECT_NE(markupProblem("<p>1 < 2</p>"), "");
    EXPECT_NE(markupProblem("<p><img src=\"x.png\"></p>"), "");
    EXPECT_EQ(lastParagraph("<p>前文</p><ul><li>甲</li><li>请咨询医生</li></ul>"), "请咨询医生");
    EXPECT_EQ(lastParagraph("<ul><li>甲</li></ul><p>最后一段</p>"), "最后一段");
}

} // namespace
