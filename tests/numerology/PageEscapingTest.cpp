// Every text a page is filled with goes in as text: a name, a looked-up
// text and the data file's own texts cannot add a heading, a link or an
// image to a page. Only the data's plain line and paragraph tags stay
// markup.

#include "support/FixtureDb.h"

#include "numerology/CharPage.h"
#include "numerology/NameAnalysis.h"
#include "numerology/NameReport.h"
#include "numerology/PageTemplate.h"
#include "text/Gbk.h"

#include <gtest/gtest.h>

using namespace quelmo;

namespace {

// A text that would be markup if it went into a page as it is (UTF-8), and
// the same written as text.
const char* const kMarkup = "<h1>标题</h1><a href=\"file:///etc/hostname\">链接</a><img src=x.png>&'\"";
const char* const kEscaped = "&lt;h1&gt;标题&lt;/h1&gt;&lt;a href=&quot;file:///etc/hostname&quot;&gt;链接&lt;/a&gt;"
                             "&lt;img src=x.png&gt;&amp;&#39;&quot;";

// The markup of kMarkup that must never reach a page.
void expectNoInjectedMarkup(const std::string& gbkPage)
{
    const std::string page = gbkToUtf8(gbkPage);
    for (const char* tag : {"<h1>", "<a ", "<img"})
        EXPECT_EQ(page.find(tag), std::string::npos) << tag;
}

// An SQL text literal of kMarkup followed by more.
std::string markupLiteral(const std::string& more = "")
{
    std::string literal = "'";
    for (char c : std::string(kMarkup) + more)
        literal += c == '\'' ? std::string("''") : std::string(1, c);
    return literal + "'";
}

// The fixture with kMarkup in the texts each page shows from the file.
test::FixtureDatabase& markedUpDb()
{
    static test::FixtureDatabase fixture("UPDATE ND_CNWord SET 部首 = " + markupLiteral() + ", 基本解释 = "
                                         + markupLiteral("<br>第二行") + " WHERE 汉字 = '王';"
                                         + "UPDATE ND_百家姓 SET 姓氏起源 = " + markupLiteral("<p>段落</p>") + ";"
                                         + "UPDATE ND_八一灵动数 SET 解释三 = " + markupLiteral() + ";");
    EXPECT_TRUE(fixture.loaded());
    return fixture;
}

} // namespace

TEST(PageEscaping, TextIsEscapedAndOnlyPlainTagsStay)
{
    struct Case {
        const char* text;
        const char* escaped;
        const char* withPlainTags;
    };
    const Case cases[] = {
        {kMarkup, kEscaped, kEscaped},
        {"王<br>明", "王&lt;br&gt;明", "王<br>明"},
        {"<p>段</p><h3>题</h3><ul><li>一</li></ul><ol></ol><strong>重</strong><b>粗</b>",
         "&lt;p&gt;段&lt;/p&gt;&lt;h3&gt;题&lt;/h3&gt;&lt;ul&gt;&lt;li&gt;一&lt;/li&gt;&lt;/ul&gt;&lt;ol&gt;&lt;/ol&gt;"
         "&lt;strong&gt;重&lt;/strong&gt;&lt;b&gt;粗&lt;/b&gt;",
         "<p>段</p><h3>题</h3><ul><li>一</li></ul><ol></ol><strong>重</strong><b>粗</b>"},
        // A plain tag with an attribute, in capitals or cut short is text.
        {"<p onclick=x><BR><br", "&lt;p onclick=x&gt;&lt;BR&gt;&lt;br", "&lt;p onclick=x&gt;&lt;BR&gt;&lt;br"},
        {"&lt;", "&amp;lt;", "&amp;lt;"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(gbkToUtf8(htmlEscape(gbk(c.text))), c.escaped);
        EXPECT_EQ(gbkToUtf8(htmlWithPlainTags(gbk(c.text))), c.withPlainTags);
    }
    // GBK characters whose second byte is in the ASCII range stay whole.
    EXPECT_EQ(htmlEscape(gbk("丂亐乗")), gbk("丂亐乗"));
}

TEST(PageEscaping, LookedUpTextAndStoredTextsOfTheCharacterPage)
{
    NameDatabase& db = markedUpDb().db();
    // The text typed into 汉字查询, as title and heading.
    const std::string typed = charPage(db, gbk(kMarkup));
    expectNoInjectedMarkup(typed);
    EXPECT_NE(gbkToUtf8(typed).find(std::string("<title>") + kEscaped + "</title>"), std::string::npos);

    // The row's texts, the explanation keeping its line break.
    const std::string stored = gbkToUtf8(charPage(db, gbk("王")));
    expectNoInjectedMarkup(gbk(stored));
    EXPECT_NE(stored.find(std::string(kEscaped) + "<br>第二行"), std::string::npos);
    EXPECT_NE(stored.find(std::string(">") + kEscaped + "<"), std::string::npos) << "the radical";
}

TEST(PageEscaping, SurnamePage)
{
    NameDatabase& db = markedUpDb().db();
    const std::string typed = surnamePage(db, gbk(kMarkup));
    expectNoInjectedMarkup(typed);
    EXPECT_NE(gbkToUtf8(typed).find(std::string("百家姓_") + kEscaped), std::string::npos);

    const std::string stored = gbkToUtf8(surnamePage(db, gbk("王")));
    expectNoInjectedMarkup(gbk(stored));
    EXPECT_NE(stored.find(std::string(kEscaped) + "<p>段落</p>"), std::string::npos);
}

TEST(PageEscaping, NamesAndMeaningsOfTheReport)
{
    NameDatabase& db = markedUpDb().db();
    // The report of a name whose characters are markup: each goes in as
    // text, in the character rows and in the tones of the hints.
    std::optional<NameAnalysis> a = analyzeName(db, gbk("&"), gbk("<\""));
    ASSERT_TRUE(a);
    const std::string page = gbkToUtf8(nameReportPage(db, *a));
    expectNoInjectedMarkup(gbk(page));
    for (const char* text : {"&amp;（", "&lt;（", "&quot;（"})
        EXPECT_NE(page.find(text), std::string::npos) << text;
    for (const char* raw : {"<（", "\"（"})
        EXPECT_EQ(page.find(raw), std::string::npos) << raw;

    // The meaning texts of the 81 numbers.
    a = analyzeName(db, gbk("王"), gbk("明"));
    ASSERT_TRUE(a);
    const std::string report = gbkToUtf8(nameReportPage(db, *a));
    expectNoInjectedMarkup(gbk(report));
    EXPECT_NE(report.find(kEscaped), std::string::npos);
}
