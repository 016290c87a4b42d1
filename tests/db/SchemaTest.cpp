/*
 * Tests the table definitions and the create-table SQL built from them. createTableSql joins each
 * field's name, its type name from fieldTypeName, an optional size and the text of its flag bits
 * into GBK text. nameTables lists the nine tables in load order, and tableDef returns entries from
 * that same list. The column constants are checked against field names and counts, because every
 * reader locates columns by those constants.
 */
#include "db/Schema.h"
#include "text/Gbk.h"

#include <gtest/gtest.h>

#include <set>

namespace quelmo {
namespace {

TEST(Schema, PoetCreateTableText)
{
    // Fields are joined by a comma with no blank, and the size follows the type name in
    // parentheses.
    EXPECT_EQ(createTableSql(tableDef(NameTable::Poet)),
              "create table ND_Poet (Id Integer(10),Poet VarChar(10),PoemCount VarChar(10),OrderId Integer(10))");
}

TEST(Schema, CNWordCreateTableTextIsGbkWithChineseColumns)
{
    // createTableSql returns GBK, so it is converted to UTF-8 to compare with the Chinese column
    // names.
    const std::string sql = gbkToUtf8(createTableSql(tableDef(NameTable::CNWord)));
    EXPECT_EQ(sql, "create table ND_CNWord (Id Integer(10),code Integer(10),汉字 VarChar(2),"
                   "简体 VarChar(2),繁体 VarChar(2),简体笔画数 Integer(10),繁体笔画数 Integer(10),"
                   "拼音1 VarChar(20),拼音2 VarChar(20),声母 VarChar(1),韵母 VarChar(3),"
                   "部首 VarChar(1),五行属性 VarChar(2),五笔 VarChar(4),基本解释 VarChar(700),"
                   "详细解释 VarChar(700))");
}

TEST(Schema, TypeNames)
{
    // Codes 1 to 12 have names, but 9 maps to empty text, as do 0, 13 and -1.
    const std::pair<int, const char*> cases[] = {
        {1, "Byte"}, {2, "Smallint"}, {3, "Integer"}, {4, "BigInt"}, {5, "Decimal"},
        {6, "Double"}, {7, "Bit"}, {8, "DateTime"}, {9, ""}, {10, "VarChar"}, {11, "Blob"},
        {12, "Text"}, {0, ""}, {13, ""}, {-1, ""},
    };
    for (const auto& [code, name] : cases)
        EXPECT_EQ(fieldTypeName(code), name) << "code " << code;
}

TEST(Schema, FieldClauses)
{
    struct Case {
        std::vector<FieldDef> fields;
        const char* expected;
    };
    // Flag bit 1 adds Primary Key, 2 adds AutoIncrement and 4 adds Not Null, so 7 gives all three
    // in that order. A size of 0 omits the parentheses, and a non-empty default follows the flags.
    // With type 9, which has no name, only " (3)" follows the field name. An empty field list
    // leaves the statement without parentheses.
    const Case cases[] = {
        {{}, "create table T"},
        {{{"a", 3, 0, 0, ""}}, "create table T (a Integer)"},
        {{{"a", 3, 0, 1, ""}}, "create table T (a Integer Primary Key)"},
        {{{"a", 3, 0, 3, ""}}, "create table T (a Integer Primary Key AutoIncrement)"},
        {{{"a", 3, 0, 7, ""}}, "create table T (a Integer Primary Key AutoIncrement Not Null)"},
        // Without the primary-key bit the flags text still starts with its
        // own blank: two blanks, harmless to SQLite.
        {{{"a", 10, 5, 4, "'x'"}}, "create table T (a VarChar(5)  Not Null Default 'x')"},
        {{{"a", 3, 0, 2, ""}}, "create table T (a Integer  AutoIncrement)"},
        {{{"a", 12, 0, 0, "0"}, {"b", 9, 3, 0, ""}}, "create table T (a Text Default 0,b (3))"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(createTableSql("T", c.fields), c.expected);
    EXPECT_EQ(fieldFlagsText(0), "");
    // Flag text for 4 starts with its own blank, which is where the double blank in the clause
    // cases comes from.
    EXPECT_EQ(fieldFlagsText(4), " Not Null");
}

TEST(Schema, NineTablesInLoadOrder)
{
    const char* names[] = {"ND_CNWord", "ND_三才配置", "ND_八一灵动数", "ND_EName", "ND_Poet",
                           "ND_全唐诗", "ND_育儿百科", "ND_算命风水", "ND_百家姓"};
    // These are the expected field counts, in the same order as the names.
    const int columns[] = {16, 21, 10, 10, 4, 6, 5, 5, 5};
    ASSERT_EQ(nameTables().size(), 9u);
    for (int i = 0; i < nameTableCount; ++i) {
        const TableDef& t = nameTables()[i];
        EXPECT_EQ(gbkToUtf8(t.name), names[i]);
        // tableDef returns a reference into the same list as nameTables, so the two addresses must
        // match and each enum value must equal the table's index.
        EXPECT_EQ(&tableDef(static_cast<NameTable>(i)), &t);
        EXPECT_EQ(static_cast<int>(t.fields.size()), columns[i]) << names[i];
        for (const FieldDef& f : t.fields) {
            // Every shipped field uses type 3 or 10, has a size and has no flags or default.
            EXPECT_TRUE(f.type == 3 || f.type == 10) << gbkToUtf8(f.name);
            EXPECT_NE(f.size, 0);
            EXPECT_EQ(f.flags, 0);
            EXPECT_TRUE(f.defaultValue.empty());
        }
    }
}

TEST(Schema, ArticleTablesShareOneLayout)
{
    // Both statements get the same table name, so any difference could only come from the fields.
    const std::string a = createTableSql(gbk("X"), tableDef(NameTable::ParentingArticles).fields);
    const std::string b = createTableSql(gbk("X"), tableDef(NameTable::FortuneArticles).fields);
    EXPECT_EQ(a, b);
    EXPECT_EQ(gbkToUtf8(a), "create table X (ID Integer(10),分类ID VarChar(50),分类标题 VarChar(20),"
                            "标题 VarChar(100),内容 VarChar(2000))");
}

// The column constants are what every reader uses: each must point at the
// column of that meaning, and the counts must match the field lists.
TEST(Schema, ColumnConstantsMatchFieldNames)
{
    struct Case {
        NameTable table;
        int column;
        const char* name;
    };
    const Case cases[] = {
        {NameTable::CNWord, CNWordColumn::Id, "Id"},
        {NameTable::CNWord, CNWordColumn::Code, "code"},
        {NameTable::CNWord, CNWordColumn::Hanzi, "汉字"},
        {NameTable::CNWord, CNWordColumn::Simplified, "简体"},
        {NameTable::CNWord, CNWordColumn::Traditional, "繁体"},
        {NameTable::CNWord, CNWordColumn::SimplifiedStrokes, "简体笔画数"},
        {NameTable::CNWord, CNWordColumn::TraditionalStrokes, "繁体笔画数"},
        {NameTable::CNWord, CNWordColumn::Pinyin1, "拼音1"},
        {NameTable::CNWord, CNWordColumn::Pinyin2, "拼音2"},
        {NameTable::CNWord, CNWordColumn::Initial, "声母"},
        {NameTable::CNWord, CNWordColumn::Final, "韵母"},
        {NameTable::CNWord, CNWordColumn::Radical, "部首"},
        {NameTable::CNWord, CNWordColumn::Element, "五行属性"},
        {NameTable::CNWord, CNWordColumn::Wubi, "五笔"},
        {NameTable::CNWord, CNWordColumn::BasicExplanation, "基本解释"},
        {NameTable::CNWord, CNWordColumn::DetailedExplanation, "详细解释"},
        {NameTable::ThreeTalents, ThreeTalentsColumn::Talents, "三才"},
        {NameTable::ThreeTalents, ThreeTalentsColumn::Fortune, "吉凶"},
        {NameTable::ThreeTalents, ThreeTalentsColumn::Summary, "总论"},
        {NameTable::ThreeTalents, ThreeTalentsColumn::Wealth, "财运"},
        {NameTable::ThreeTalents, ThreeTalentsColumn::OldAge, "老运"},
        {NameTable::ThreeTalents, ThreeTalentsColumn::EffectOnBase, "对基础运的影响"},
        {NameTable::ThreeTalents, ThreeTalentsColumn::EffectOnCharacter, "对性格的影响"},
        {NameTable::EightyOne, EightyOneColumn::Fortune, "吉凶"},
        {NameTable::EightyOne, EightyOneColumn::Explanation3, "解释三"},
        {NameTable::EightyOne, EightyOneColumn::Foundation, "基业"},
        {NameTable::EightyOne, EightyOneColumn::Meaning, "含义"},
        {NameTable::EightyOne, EightyOneColumn::Hint, "数理暗示"},
        {NameTable::EName, ENameColumn::Name, "Name"},
        {NameTable::EName, ENameColumn::Sex, "Sex"},
        {NameTable::EName, ENameColumn::Cnword, "Cnword"},
        {NameTable::EName, ENameColumn::Language, "Languag"},
        {NameTable::EName, ENameColumn::Mean, "Mean"},
        {NameTable::Poet, PoetColumn::Poet, "Poet"},
        {NameTable::Poet, PoetColumn::OrderId, "OrderId"},
        {NameTable::TangPoems, TangPoemColumn::Title, "标题"},
        {NameTable::TangPoems, TangPoemColumn::Author, "作者"},
        {NameTable::TangPoems, TangPoemColumn::Content, "内容"},
        {NameTable::TangPoems, TangPoemColumn::Initials, "首字母"},
        {NameTable::TangPoems, TangPoemColumn::ContentLength, "内容长度"},
        {NameTable::ParentingArticles, ArticleColumn::Id, "ID"},
        {NameTable::ParentingArticles, ArticleColumn::CategoryId, "分类ID"},
        {NameTable::FortuneArticles, ArticleColumn::CategoryTitle, "分类标题"},
        {NameTable::FortuneArticles, ArticleColumn::Title, "标题"},
        {NameTable::FortuneArticles, ArticleColumn::Content, "内容"},
        {NameTable::Surnames, SurnameColumn::Surname, "姓"},
        {NameTable::Surnames, SurnameColumn::Origin, "姓氏起源"},
        {NameTable::Surnames, SurnameColumn::Regions, "聚集地"},
        {NameTable::Surnames, SurnameColumn::FamousPeople, "历史名人"},
    };
    // fields.at throws for an index outside the list, and that fails the test.
    for (const Case& c : cases)
        EXPECT_EQ(gbkToUtf8(tableDef(c.table).fields.at(c.column).name), c.name);

    // FortuneArticles is not listed because it uses the same ArticleColumn constants as
    // ParentingArticles, and the test above shows their fields are identical.
    const std::pair<NameTable, int> counts[] = {
        {NameTable::CNWord, CNWordColumn::Count},
        {NameTable::ThreeTalents, ThreeTalentsColumn::Count},
        {NameTable::EightyOne, EightyOneColumn::Count},
        {NameTable::EName, ENameColumn::Count},
        {NameTable::Poet, PoetColumn::Count},
        {NameTable::TangPoems, TangPoemColumn::Count},
        {NameTable::ParentingArticles, ArticleColumn::Count},
        {NameTable::Surnames, SurnameColumn::Count},
    };
    for (const auto& [table, count] : counts)
        EXPECT_EQ(static_cast<int>(tableDef(table).fields.size()), count);
}

} // namespace
} // namespace quelmo
