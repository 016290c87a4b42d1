#pragma once

#include <string>
#include <vector>

namespace quelmo {

class NameDatabase;

// The article reader's reading of ND_育儿百科 and ND_算命风水. Tables are
// named without their "ND_" prefix; every text is GBK. Articles are
// identified by their SQLite row id: titles repeat, and a title alone
// would show another category's article.

// Whether the name is one of the two article tables (only those are ever
// put into a query).
bool isArticleTable(const std::string& table);

struct ArticleTitle {
    int id = 0; // row id
    std::string title;
};

// The articles of one category, in table order; empty for an unknown table.
std::vector<ArticleTitle> queryArticles(NameDatabase& db, const std::string& table, const std::string& category);

struct Article {
    int id = 0; // row id
    std::string title;
    std::string body; // HTML of plain tags (see htmlWithPlainTags)
    bool found() const { return id != 0; }
};

Article queryArticle(NameDatabase& db, const std::string& table, int id);

// The article page: the title as caption and heading, then the body. The
// title is escaped; of the body's markup only the plain tags stay markup.
std::string buildArticlePage(const std::string& title, const std::string& body);

} // namespace quelmo
