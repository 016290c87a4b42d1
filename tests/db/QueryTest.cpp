/*
 * Tests how the name database is queried, using one fixture database loaded once for the suite.
 * query prepares SQL text, binds values and steps to the first row. columnText and columnInt read
 * the current row, next advances it, and finalize releases the statement. A statement that failed
 * to prepare or bind is absent, and every read of it gives empty text, zero or false. SQL text and
 * bound text are passed in GBK, built with gbk(), and results are compared in GBK or converted
 * back with gbkToUtf8.
 */
#include "db/NameDatabase.h"
#include "db/Schema.h"
#include "support/FixtureDb.h"
#include "text/Gbk.h"

#include <gtest/gtest.h>

namespace quelmo {
namespace {

// One loaded fixture for the whole suite: the queries only read.
class Query : public ::testing::Test {
protected:
    // Every test reads this one database. The extra ND_EName row with Id 90 holds text that GBK
    // cannot encode, for the test of unencodable text. If loading fails, the assertion ends setup
    // with a fatal failure.
    static void SetUpTestSuite()
    {
        fixture_ = new test::FixtureDatabase(
            "INSERT INTO ND_EName VALUES (90, 'Z', 'Zz', 'Zzz', NULL, NULL, '𠮷野', 'Zzz', '', '😀ok');");
        ASSERT_TRUE(fixture_->loaded());
    }
    static void TearDownTestSuite()
    {
        // The pointer is cleared as well as deleted, so nothing left after the suite can reach
        // freed memory.
        delete fixture_;
        fixture_ = nullptr;
    }
    NameDatabase& db() { return fixture_->db(); }

    // The column name is Chinese, so the SQL text must be GBK too. The character is passed as a
    // bound value in GBK, never joined into the text.
    DbStatement charQuery(const std::string& utf8Char)
    {
        return db().query(gbk("select * from ND_CNWord where 汉字=?"), {gbk(utf8Char)});
    }

    // Every read of an absent or exhausted statement gives the empty result.
    void expectEmpty(DbStatement& st)
    {
        EXPECT_FALSE(st.hasRow());
        // Columns 99 and -1 are outside the row, and 0, 2 and 15 are inside it: none may read
        // anything for an ended or absent statement.
        for (int column : {0, 2, 15, 99, -1}) {
            EXPECT_EQ(db().columnText(st, column), "");
            EXPECT_EQ(db().columnInt(st, column), 0);
        }
        // next is called twice to show that an ended statement stays ended and is not restarted.
        EXPECT_FALSE(db().next(st));
        EXPECT_FALSE(db().next(st));
    }

    // The suite owns this fixture, creating it in SetUpTestSuite and deleting it in
    // TearDownTestSuite.
    static test::FixtureDatabase* fixture_;
};
test::FixtureDatabase* Query::fixture_ = nullptr;

TEST_F(Query, CharacterRowReadsByPosition)
{
    struct Case {
        const char* hanzi;
        const char* traditional;
        int simplifiedStrokes;
        int traditionalStrokes;
        const char* pinyin;
        const char* element;
    };
    // Simplified and traditional stroke counts differ where the forms differ; for example, 于 has 3
    // and 於 has 8.
    const Case cases[] = {
        {"王", "王", 4, 4, "wáng", "土"},
        {"于", "於", 3, 8, "yú", "土"},
        {"华", "華", 6, 14, "huá", "水"},
        {"堃", "堃", 11, 11, "kūn", "土"}, // GBK but not GB2312
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hanzi);
        DbStatement st = charQuery(c.hanzi);
        // Inside the loop, a failed assertion ends the whole test, not just this case.
        ASSERT_TRUE(st.hasRow());
        EXPECT_EQ(db().columnText(st, CNWordColumn::Hanzi), gbk(c.hanzi));
        EXPECT_EQ(db().columnText(st, CNWordColumn::Traditional), gbk(c.traditional));
        EXPECT_EQ(db().columnInt(st, CNWordColumn::SimplifiedStrokes), c.simplifiedStrokes);
        EXPECT_EQ(db().columnInt(st, CNWordColumn::TraditionalStrokes), c.traditionalStrokes);
        EXPECT_EQ(db().columnText(st, CNWordColumn::Pinyin1), gbk(c.pinyin));
        EXPECT_EQ(db().columnText(st, CNWordColumn::Element), gbk(c.element));
        // Each character has exactly one row, so the first next ends the statement. finalize then
        // succeeds and leaves the statement absent.
        EXPECT_FALSE(db().next(st));
        EXPECT_TRUE(db().finalize(st));
        EXPECT_TRUE(st.absent());
    }
}

TEST_F(Query, RowsWalkInOrderAndStayEndedAfterTheLast)
{
    // query has already stepped to the first row, so the loop reads before it calls next.
    DbStatement st = db().query("select * from ND_Poet order by OrderId ASC");
    std::vector<std::string> poets;
    do {
        poets.push_back(gbkToUtf8(db().columnText(st, PoetColumn::Poet)));
    } while (db().next(st));
    EXPECT_EQ(poets, (std::vector<std::string>{"杜甫", "李白", "王维", "孟浩然"}));
    // A statement that ran out is not restarted by a further step.
    expectEmpty(st);
    EXPECT_TRUE(db().finalize(st));
    // A second finalize fails because the first one left the statement absent.
    EXPECT_FALSE(db().finalize(st));
}

TEST_F(Query, BoundIntegerAndTextLookups)
{
    // An integer value is bound as std::int64_t.
    DbStatement number = db().query(gbk("select * from ND_八一灵动数 where Id=?"), {std::int64_t{11}});
    EXPECT_EQ(db().columnInt(number, EightyOneColumn::Id), 11);
    EXPECT_EQ(db().columnText(number, EightyOneColumn::Fortune), gbk("大吉"));

    DbStatement talents = db().query(gbk("select * from ND_三才配置 where 三才=?"), {gbk("木火土")});
    EXPECT_EQ(db().columnText(talents, ThreeTalentsColumn::Fortune), gbk("大吉"));

    // The table name comes from tableName and is already GBK, so only the where clause goes
    // through gbk.
    DbStatement articles = db().query(
        "select * from " + tableName(NameTable::ParentingArticles) + gbk(" where 分类标题=?"),
        {gbk("备孕百科")});
    int count = 0;
    do {
        EXPECT_EQ(db().columnText(articles, ArticleColumn::CategoryId), "YE01");
        ++count;
    } while (db().next(articles));
    // The fixture holds two articles under this category title.
    EXPECT_EQ(count, 2);
}

TEST_F(Query, NoMatchingRowReadsEmpty)
{
    DbStatement missingChar = charQuery("Ｚ"); // a GBK character no table row will ever hold
    // No matching row is not a failure: the statement exists but has no row.
    EXPECT_FALSE(missingChar.absent());
    expectEmpty(missingChar);
    EXPECT_TRUE(db().finalize(missingChar));

    // An Id far beyond the table also gives a present statement with no row.
    DbStatement missingNumber = db().query(gbk("select * from ND_八一灵动数 where Id=?"), {std::int64_t{100000}});
    expectEmpty(missingNumber);
}

TEST_F(Query, AbsentStatementReadsEmpty)
{
    struct Case {
        const char* what;
        std::string sql;
        std::vector<DbValue> values;
    };
    const Case cases[] = {
        {"syntax error", "select * fro ND_CNWord", {}},
        {"unknown table", gbk("select * from ND_不存在"), {}},
        {"unknown column", gbk("select * from ND_CNWord where 拼音=?"), {gbk("a")}},
        {"empty text", "", {}},
        {"too few values", gbk("select * from ND_CNWord where 汉字=?"), {}},
        {"too many values", gbk("select * from ND_CNWord where 汉字=?"), {gbk("王"), gbk("李")}},
        {"value not GBK", gbk("select * from ND_CNWord where 汉字=?"), {std::string("\xCD", 1)}},
        {"SQL not GBK", std::string("select '\xFF\xFF\xFF'"), {}},
    };
    // Every case fails either at prepare or at bind, and none of them leaves a statement to
    // finalize.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DbStatement st = db().query(c.sql, c.values);
        EXPECT_TRUE(st.absent());
        expectEmpty(st);
        EXPECT_FALSE(db().finalize(st));
    }
    // A default-constructed statement behaves exactly like one that failed.
    DbStatement never;
    expectEmpty(never);
    EXPECT_FALSE(db().finalize(never));
}

// Values travel as bound parameters: whatever they contain, they are compared
// as text and can neither end the literal nor name a column.
TEST_F(Query, ValuesCannotChangeTheStatement)
{
    // The values hold quotes, the column's own name, comment markers and a second statement. Bound
    // as text, none of them matches a character, so each query runs but finds no row.
    const char* values[] = {
        "\" or \"\"=\"", "汉字", "\"汉字\"", "王\" or \"1\"=\"1", "' or 1=1 --", "王'; drop table ND_CNWord; --",
        "\"", "",
    };
    for (const char* value : values) {
        SCOPED_TRACE(value);
        DbStatement st = charQuery(value);
        EXPECT_FALSE(st.absent());
        expectEmpty(st);
    }
    // Joined into the text, the value 汉字 would have named the column and
    // matched every row: this is what binding prevents.
    DbStatement joined = db().query(gbk("select count(*) from ND_CNWord where 汉字=\"汉字\""));
    DbStatement all = db().query("select count(*) from ND_CNWord");
    EXPECT_GT(db().columnInt(all, 0), 10);
    // The joined query counts every row, and the plain count is checked to be above 10, so the
    // equality is not trivially zero against zero.
    EXPECT_EQ(db().columnInt(joined, 0), db().columnInt(all, 0));
}

TEST_F(Query, TextOutsideGbkReadsAsQuestionMarksAndNullAsEmpty)
{
    DbStatement st = db().query("select * from ND_EName where Id=?", {std::int64_t{90}});
    ASSERT_TRUE(st.hasRow());
    // The one character GBK cannot encode becomes a single '?', and 野 keeps its GBK bytes.
    EXPECT_EQ(db().columnText(st, ENameColumn::Cnword), "?" + gbk("野"));
    EXPECT_EQ(db().columnText(st, ENameColumn::Mean), "?ok");
    EXPECT_EQ(db().columnText(st, ENameColumn::NameLength), "");
    EXPECT_EQ(db().columnInt(st, ENameColumn::Sex), 0);
    EXPECT_EQ(db().columnText(st, ENameColumn::Language), "");
    // Text that is not a number reads as 0.
    EXPECT_EQ(db().columnInt(st, ENameColumn::Name), 0) << "text that is no number";
    // Count is one past the last column index, so it reads as outside the row.
    EXPECT_EQ(db().columnText(st, ENameColumn::Count), "") << "past the last column";
}

TEST_F(Query, NumberTextReadsAsInteger)
{
    DbStatement st = db().query("select * from ND_Poet where Poet=?", {gbk("李白")});
    // PoemCount is a VarChar column, yet its text "2" reads as the integer 2; OrderId, an Integer
    // column, reads back as the text "2".
    EXPECT_EQ(db().columnInt(st, PoetColumn::PoemCount), 2);
    EXPECT_EQ(db().columnText(st, PoetColumn::OrderId), "2");
}

TEST_F(Query, ExecReportsSqliteMessageInGbk)
{
    // The error is primed with stale text to show that a successful exec clears it.
    std::string error = "stale";
    EXPECT_TRUE(db().exec("select 1", error));
    EXPECT_EQ(error, "");
    EXPECT_FALSE(db().exec(gbk("select * from ND_不存在"), error));
    EXPECT_EQ(error, gbk("no such table: ND_不存在"));
}

TEST_F(Query, MovedStatementLeavesAnAbsentOne)
{
    DbStatement a = charQuery("李");
    DbStatement b = std::move(a);
    // After the move, only b holds the statement, and a reads like any absent one.
    EXPECT_TRUE(a.absent());
    EXPECT_EQ(db().columnText(a, CNWordColumn::Hanzi), "");
    EXPECT_EQ(db().columnText(b, CNWordColumn::Hanzi), gbk("李"));
    // Assigning a new query result to b replaces the statement b held.
    b = charQuery("张");
    EXPECT_EQ(db().columnText(b, CNWordColumn::Traditional), gbk("張"));
}

// Statements are reused after finalize: reuse must never let one reader see
// another's position, values or end.
TEST_F(Query, ReusedStatementsStayIndependent)
{
    const std::string poets = "select * from ND_Poet order by OrderId ASC";
    DbStatement outer = db().query(poets);
    EXPECT_EQ(db().columnInt(outer, PoetColumn::OrderId), 1);
    // Each inner round walks all four rows and finalizes, while outer stays on its first row.
    for (int round = 0; round < 3; ++round) {
        DbStatement inner = db().query(poets);
        int rows = 1;
        while (db().next(inner))
            ++rows;
        EXPECT_EQ(rows, 4);
        EXPECT_TRUE(db().finalize(inner));
    }
    // outer continues from where it stood, at the second row, unaffected by the inner statements.
    EXPECT_TRUE(db().next(outer));
    EXPECT_EQ(db().columnInt(outer, PoetColumn::OrderId), 2);

    // Same text, alternating values; and a statement left without finalize.
    for (int round = 0; round < 5; ++round) {
        DbStatement a = charQuery("琳");
        DbStatement b = charQuery("涛");
        EXPECT_EQ(db().columnInt(a, CNWordColumn::TraditionalStrokes), 13);
        EXPECT_EQ(db().columnInt(b, CNWordColumn::TraditionalStrokes), 18);
        // The return value is ignored here. a is released each round, while b is left for its
        // destructor.
        db().finalize(a);
    }
    DbStatement missing = charQuery("Ｚ");
    EXPECT_FALSE(missing.hasRow());
    // A statement that fails to bind amid reused ones must not disturb the next query.
    DbStatement wrongCount = db().query(gbk("select * from ND_CNWord where 汉字=?"), {});
    EXPECT_TRUE(wrongCount.absent());
    DbStatement again = charQuery("王");
    EXPECT_EQ(db().columnText(again, CNWordColumn::Hanzi), gbk("王"));
}

TEST_F(Query, ManyDifferentTextsStillWork)
{
    // Six hundred distinct SQL texts, each read and then dropped. The first failure ends the test
    // instead of repeating 600 times.
    for (int i = 0; i < 600; ++i) {
        DbStatement st = db().query("select " + std::to_string(i) + ", count(*) from ND_Poet");
        ASSERT_EQ(db().columnInt(st, 0), i);
        ASSERT_EQ(db().columnInt(st, 1), 4);
    }
}

} // namespace
} // namespace quelmo
