// The poetry page's core: poets in their order, poems by Id (titles repeat
// across poets), the poem page, and the character boxes walked by whole GBK
// characters.

#include "reading/GbkWalk.h"
#include "reading/Poetry.h"
#include "support/FixtureDb.h"
#include "text/Gbk.h"

#include <gtest/gtest.h>

using namespace quelmo;

namespace {

// 李白 gets a 相思 of his own beside 王维's, and 李商隐 a poem that puts
// every trap of the character walk in one text.
const char* extraPoems = R"sql(
INSERT INTO ND_Poet VALUES (5, '李商隐', '1', 5);
INSERT INTO ND_全唐诗 VALUES (6, '相思', '李白', '相思黄叶落，白露湿青苔。', '相思黄叶', 10);
INSERT INTO ND_全唐诗 VALUES (7, '丁香', '李商隐', '丁？魈（一作霄）明天□，丁。', '明天丁', 8);
)sql";

class PoetryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fixture_ = new test::FixtureDatabase(extraPoems); }
    static void TearDownTestSuite()
    {
        delete fixture_;
        fixture_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(fixture_->loaded()); }
    NameDatabase& db() { return fixture_->db(); }

    static test::FixtureDatabase* fixture_;
};

test::FixtureDatabase* PoetryTest::fixture_ = nullptr;

std::string text(const std::vector<PoemCharBox>& boxes)
{
    std::string out;
    for (const PoemCharBox& b : boxes)
        out += b.character + (b.ticked ? "+" : "-");
    return out;
}

} // namespace

TEST_F(PoetryTest, PoetsComeInTheirOrderAndPoemsInTableOrder)
{
    const std::vector<std::string> expected = {gbk("杜甫"), gbk("李白"), gbk("王维"), gbk("孟浩然"), gbk("李商隐")};
    EXPECT_EQ(queryPoets(db()), expected);

    const std::vector<PoemTitle> poems = queryPoems(db(), gbk("李白"));
    ASSERT_EQ(poems.size(), 3u);
    EXPECT_EQ(poems[0].id, 1);
    EXPECT_EQ(poems[0].title, gbk("静夜思"));
    EXPECT_EQ(poems[1].id, 2);
    EXPECT_EQ(poems[2].id, 6);
    EXPECT_EQ(poems[2].title, gbk("相思"));
    EXPECT_TRUE(queryPoems(db(), gbk("无此人")).empty());
    // A poet's name is a value, never part of the SQL.
    EXPECT_TRUE(queryPoems(db(), "\" or 1=1 or \"").empty());
}

TEST_F(PoetryTest, ASharedTitleGivesThePoemOfTheChosenPoet)
{
    // 王维's 相思 comes first in the table; 李白's must still show his own.
    const Poem libai = queryPoem(db(), queryPoems(db(), gbk("李白"))[2].id);
    ASSERT_TRUE(libai.found());
    EXPECT_EQ(libai.poet, gbk("李白"));
    EXPECT_EQ(libai.text, gbk("相思黄叶落，白露湿青苔。"));
    EXPECT_EQ(libai.initials, gbk("相思黄叶"));
    const Poem wangwei = queryPoem(db(), queryPoems(db(), gbk("王维"))[0].id);
    EXPECT_EQ(wangwei.poet, gbk("王维"));
    EXPECT_EQ(wangwei.title, libai.title);
    EXPECT_FALSE(queryPoem(db(), 999).found());
}

TEST_F(PoetryTest, PoemPageBreaksLinesAtWholeFullStopsOnly)
{
    // 丁， (B6 A1 A3 AC) and 丁？ (B6 A1 A3 BF): their middle bytes spell
    // "。" (A1 A3) but are no full stop.
    EXPECT_EQ(buildPoemPage(gbk("李商隐"), gbk("丁香"), gbk("丁，丁？明。月。")),
              gbk("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\"><title>"
                  "李商隐:丁香</title></head><body><b>李商隐:丁香</b><br><br>丁，丁？明。<br>月。<br></body><html>"));
}

// Poet, title and poem go in as text: markup in them (a heading, a link, an
// image) is shown, never obeyed; the page's own line breaks stay.
TEST_F(PoetryTest, PoemPageEscapesItsTexts)
{
    EXPECT_EQ(buildPoemPage(gbk("<a href=\"file:///etc/hostname\">李白</a>"), gbk("<h1>静夜思</h1>"),
                            gbk("床前<img src=x>明月光。'&\"。")),
              gbk("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\"><title>"
                  "&lt;a href=&quot;file:///etc/hostname&quot;&gt;李白&lt;/a&gt;:&lt;h1&gt;静夜思&lt;/h1&gt;"
                  "</title></head><body><b>&lt;a href=&quot;file:///etc/hostname&quot;&gt;李白&lt;/a&gt;:"
                  "&lt;h1&gt;静夜思&lt;/h1&gt;</b><br><br>床前&lt;img src=x&gt;明月光。<br>&#39;&amp;&quot;。<br>"
                  "</body><html>"));
}

TEST_F(PoetryTest, BoxesAreTheChineseCharactersTickedByWholeCharacters)
{
    struct Case {
        const char* name;
        const char* text;
        const char* initials;
        const char* boxes;
    };
    const Case cases[] = {
        {"repeats keep a box each", "春眠春晓。", "春", "春+眠-春+晓-"},
        {"punctuation and marks get none", "丁？月□，花。", "", "丁-月-花-"},
        {"丁 beside the marks stays whole", "丁，丁。丁？", "丁", "丁+丁+丁+"},
        // "明天" is C3 F7 CC EC; its middle bytes F7 CC are 魈.
        {"ticks only match whole characters", "魈明天", "明天", "魈-明+天+"},
        {"editors' notes in brackets get none", "春（一作秋）风[注]雨【又】晴", "春秋", "春+风-雨-晴-"},
        {"an unclosed bracket ends the boxes", "春风（一作", "", "春-风-"},
        {"a stray closing bracket is dropped", "春）风", "", "春-风-"},
        {"letters and digits get none", "a1春", "", "春-"},
        {"empty text", "", "春", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text(poemCharBoxes(gbk(c.text), gbk(c.initials))), gbk(c.boxes)) << c.name;

    // From the table: 李商隐's poem through the same walk.
    const Poem p = queryPoem(db(), 7);
    EXPECT_EQ(text(poemCharBoxes(p.text, p.initials)), gbk("丁+魈-明+天+丁+"));
}

TEST(GbkWalkTest, CharactersAndHanzi)
{
    const std::string sample = gbk("a丁？");
    const std::vector<std::string_view> chars = gbkCharacters(sample);
    ASSERT_EQ(chars.size(), 3u);
    EXPECT_EQ(chars[1], gbk("丁"));
    // A lead byte at the very end stands alone.
    EXPECT_EQ(gbkCharacters(std::string("a\xB6")).size(), 2u);

    struct Hanzi {
        const char* utf8;
        bool hanzi;
    };
    // GB2312 hanzi (丁 .. 齄), GBK/3 (丂 81 40, 堃), GBK/4 (狜 AA 40), symbols.
    for (const Hanzi h : {Hanzi{"丁", true}, Hanzi{"丂", true}, Hanzi{"齄", true}, Hanzi{"狜", true},
                          Hanzi{"堃", true}, Hanzi{"〇", false}, Hanzi{"？", false}, Hanzi{"□", false},
                          Hanzi{"Ａ", false}, Hanzi{"ā", false}, Hanzi{"，", false}})
        EXPECT_EQ(isGbkHanzi(gbk(h.utf8)), h.hanzi) << h.utf8;
    EXPECT_FALSE(isGbkHanzi("a"));
    // The private-use rows hold no hanzi.
    EXPECT_FALSE(isGbkHanzi(std::string("\xAA\xA1")));
    EXPECT_FALSE(isGbkHanzi(std::string("\xF8\xA1")));

    EXPECT_TRUE(containsWholeCharacters(gbk("明天"), gbk("天")));
    EXPECT_FALSE(containsWholeCharacters(gbk("明天"), gbk("魈")));
    EXPECT_EQ(replaceWholeCharacters(gbk("丁？。"), gbk("。"), "|"), gbk("丁？|"));
}
