// The article reader's core: a category's titles in table order, articles by
// ID (titles repeat across categories), the page from its template, and no
// table but the two article tables in a query.

#include "reading/Articles.h"
#include "support/FixtureDb.h"
#include "text/Gbk.h"

#include <gtest/gtest.h>

using namespace quelmo;

namespace {

// A title that 均衡营养 and 备孕百科 share, each with its own body.
const char* extraArticles = R"sql(
INSERT INTO ND_育儿百科 VALUES (4, 'YE01', '备孕百科', '同名文章', '<p>备孕的正文</p>');
INSERT INTO ND_育儿百科 VALUES (5, 'YE24', '均衡营养', '同名文章', '<p>营养的正文</p>');
)sql";

} // namespace

TEST(ArticlesTest, CategoriesListTheirTitlesAndShowTheirOwnArticles)
{
    test::FixtureDatabase fixture(extraArticles);
    ASSERT_TRUE(fixture.loaded());
    NameDatabase& db = fixture.db();

    const std::vector<ArticleTitle> prep = queryArticles(db, gbk("育儿百科"), gbk("备孕百科"));
    ASSERT_EQ(prep.size(), 3u);
    EXPECT_EQ(prep[0].title, gbk("备孕前做哪些检查"));
    EXPECT_EQ(prep[1].title, gbk("备孕期间的饮食"));
    EXPECT_EQ(prep[2].id, 4);
    const std::vector<ArticleTitle> food = queryArticles(db, gbk("育儿百科"), gbk("均衡营养"));
    ASSERT_EQ(food.size(), 2u);
    EXPECT_EQ(food[1].title, prep[2].title);

    // The shared title: each category shows its own body.
    EXPECT_EQ(queryArticle(db, gbk("育儿百科"), prep[2].id).body, "<p>" + gbk("备孕的正文") + "</p>");
    EXPECT_EQ(queryArticle(db, gbk("育儿百科"), food[1].id).body, "<p>" + gbk("营养的正文") + "</p>");

    const std::vector<ArticleTitle> naming = queryArticles(db, gbk("算命风水"), gbk("起名知识"));
    ASSERT_EQ(naming.size(), 2u);
    EXPECT_EQ(queryArticle(db, gbk("算命风水"), naming[0].id).title, gbk("名字的笔画与五格"));

    EXPECT_TRUE(queryArticles(db, gbk("育儿百科"), gbk("无此分类")).empty());
    EXPECT_FALSE(queryArticle(db, gbk("育儿百科"), 999).found());
    // Only the two article tables are ever named in a query.
    for (const char* table : {"CNWord", "Poet", "育儿百科 where 1=1 or", ""}) {
        EXPECT_TRUE(queryArticles(db, gbk(table), gbk("备孕百科")).empty()) << table;
        EXPECT_FALSE(queryArticle(db, gbk(table), 1).found()) << table;
    }
}

TEST(ArticlesTest, PageFillsTheTemplate)
{
    EXPECT_EQ(buildArticlePage(gbk("胎教"), "<p>x</p>"),
              gbk("<html>\r\n<head>\r\n<meta http-equiv=\"Content-Language\" content=\"zh-cn\">\r\n"
                  "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
                  "<title>胎教</title>\r\n</head>\r\n"
                  "<body topmargin=\"10\" leftmargin=\"10\" rightmargin=\"3\" bottommargin=\"3\" bgcolor=\"#FFFFEC\">\r\n"
                  "<CENTER><H1>胎教</H1></CENTER>\r\n<p>x</p>\r\n</body>\r\n</html>"));
    // The title is text; of the body's markup only the plain paragraph,
    // heading and list tags stay markup: a link, an image or a heading of
    // another kind is shown as text.
    EXPECT_EQ(buildArticlePage(gbk("<h1>题</h1>&"), gbk("<p>正文<a href=\"file:///etc/hostname\">链接</a>"
                                                       "<img src=x><H1>大</H1><h3>小</h3></p>")),
              gbk("<html>\r\n<head>\r\n<meta http-equiv=\"Content-Language\" content=\"zh-cn\">\r\n"
                  "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
                  "<title>&lt;h1&gt;题&lt;/h1&gt;&amp;</title>\r\n</head>\r\n"
                  "<body topmargin=\"10\" leftmargin=\"10\" rightmargin=\"3\" bottommargin=\"3\" bgcolor=\"#FFFFEC\">\r\n"
                  "<CENTER><H1>&lt;h1&gt;题&lt;/h1&gt;&amp;</H1></CENTER>\r\n"
                  "<p>正文&lt;a href=&quot;file:///etc/hostname&quot;&gt;链接&lt;/a&gt;&lt;img src=x&gt;"
                  "&lt;H1&gt;大&lt;/H1&gt;<h3>小</h3></p>\r\n</body>\r\n</html>"));
    // A body that quotes a placeholder keeps it as it is.
    const std::string page = buildArticlePage("T", gbk("写作{文章标题}"));
    EXPECT_NE(page.find(gbk("写作{文章标题}")), std::string::npos);
}
