#include "reading/Articles.h"

#include "db/NameDatabase.h"
#include "numerology/PageTemplate.h"
#include "text/Gbk.h"

namespace quelmo {


bool isArticleTable(const std::string& table)
{
    return table == gbk("育儿百科") || table == gbk("算命风水");
}

std::vector<ArticleTitle> queryArticles(NameDatabase& db, const std::string& table, const std::string& category)
{
    std::vector<ArticleTitle> articles;
    if (!isArticleTable(table))
        return articles;
    DbStatement st =
        db.query(gbk("select rowid, 标题 from ND_") + table + gbk(" where 分类标题=? order by rowid"), {category});
    for (bool row = st.hasRow(); row; row = db.next(st))
        articles.push_back({db.columnInt(st, 0), db.columnText(st, 1)});
    db.finalize(st);
    return articles;
}

Article queryArticle(NameDatabase& db, const std::string& table, int id)
{
    Article article;
    if (!isArticleTable(table))
        return article;
    DbStatement st = db.query(gbk("select * from ND_") + table + " where rowid=?", {std::int64_t(id)});
    if (st.hasRow() && id != 0) {
        article.id = id;
        article.title = db.columnText(st, 3);
        article.body = db.columnText(st, 4);
    }
    db.finalize(st);
    return article;
}

std::string buildArticlePage(const std::string& title, const std::string& body)
{
    static const std::string page = gbk(
        "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Language\" content=\"zh-cn\">\r\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
        "<title>{文章标题}</title>\r\n</head>\r\n"
        "<body topmargin=\"10\" leftmargin=\"10\" rightmargin=\"3\" bottommargin=\"3\" bgcolor=\"#FFFFEC\">\r\n"
        "<CENTER><H1>{文章标题}</H1></CENTER>\r\n{文章内容}\r\n</body>\r\n</html>");
    // The body last: an article that mentions "{文章标题}" keeps it as text.
    // The title is text; the body keeps the articles' plain paragraph,
    // heading and list tags and nothing else.
    std::string filled = page;
    replaceAll(filled, gbk("{文章标题}"), htmlEscape(title));
    replaceAll(filled, gbk("{文章内容}"), htmlWithPlainTags(body));
    return filled;
}

} // namespace quelmo
