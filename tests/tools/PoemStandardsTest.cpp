// The rules that give the Tang poems their school texts and known titles.

#include "PoemStandards.h"

#include <gtest/gtest.h>

namespace {

using namespace namedata;

TEST(PoemStandards, NotesOfVariantReadingsAreDropped)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"春草明年綠，王孫歸不歸？(明年 一作：年年)", "春草明年綠，王孫歸不歸？"},
        {"岸映西山（一作「州」）城半山，", "岸映西山城半山，"},
        {"唯見長江天際流。 (唯 通：惟)", "唯見長江天際流。"},
        {"无注释的诗。", "无注释的诗。"},
        // an opening bracket without its partner is text, not a note
        {"半句（未完", "半句（未完"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(withoutNotes(c.in), c.out) << c.in;
}

TEST(PoemStandards, AgreementCountsCharactersInPlace)
{
    // One character of twenty differs: two editions of one poem.
    EXPECT_DOUBLE_EQ(textAgreement("床前看月光，疑是地上霜。举头望山月，低头思故乡。",
                                   "床前明月光，疑是地上霜，举头望明月，低头思故乡。"),
                     18.0 / 20.0);
    // Punctuation and notes do not count; a longer text lowers the share.
    EXPECT_DOUBLE_EQ(textAgreement("白日依山尽(一作：没)。", "白日依山尽，黄河入海流。"), 0.5);
    EXPECT_DOUBLE_EQ(textAgreement("", "白日依山尽"), 0.0);
    EXPECT_LT(textAgreement("春眠不觉晓，处处闻啼鸟。", "红豆生南国，春来发几枝。"), 0.2);
}

TEST(PoemStandards, RecordPunctuationOnlyWhereTheMarksStandAlike)
{
    // The school text's "，" and "？" at line ends become the record's "。".
    EXPECT_EQ(withRecordPunctuation("床前明月光，疑是地上霜，举头望明月，低头思故乡？",
                                    "床前看月光，疑是地上霜。举头望山月，低头思故乡。"),
              "床前明月光，疑是地上霜。举头望明月，低头思故乡。");
    // Marks at other places, or another length: the school text as it is.
    EXPECT_EQ(withRecordPunctuation("日暮乡关何处是？烟波江上使人愁。", "日暮乡关何处，是烟波江上使人愁。"),
              "日暮乡关何处是？烟波江上使人愁。");
    EXPECT_EQ(withRecordPunctuation("春眠不觉晓，", "春眠不觉晓，处处闻啼鸟。"), "春眠不觉晓，");
}

TEST(PoemStandards, TitlesWithoutStrayMarksAndWithTheirPartNamed)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"凉州词二首” 一", "凉州词二首 其一"},
        {"古风二首 二", "古风二首 其二"},
        {"感遇十二首 十二", "感遇十二首 其十二"},
        {"杂曲歌辞 游子吟", "杂曲歌辞 游子吟"},
        {"“静夜思”", "静夜思"},
        {"送人（一作送友人", "送人一作送友人"},
        {"题画（一作题壁）", "题画（一作题壁）"},
        {"  春晓 ", "春晓"},
        {"一", "一"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cleanTitle(c.in), c.out) << c.in;
}

TEST(PoemStandards, EveryNameASchoolEditionGivesAPoem)
{
    EXPECT_EQ(titleVariants("早发白帝城", "早发白帝城 / 白帝下江陵"),
              (std::vector<std::string>{"早发白帝城", "白帝下江陵"}));
    EXPECT_EQ(titleVariants("感遇·幽人归独卧", "感遇十二首·其二"),
              (std::vector<std::string>{"感遇·幽人归独卧", "感遇", "感遇十二首·其二", "感遇十二首"}));
    EXPECT_EQ(titleVariants("静夜思", ""), (std::vector<std::string>{"静夜思"}));
}

TEST(PoemStandards, UnknownPoets)
{
    for (const char* name : {"无名氏", "佚名", "无名僧", "南唐失名僧", "阙名"})
        EXPECT_TRUE(isUnknownPoet(name)) << name;
    for (const char* name : {"李白", "王之涣", "名氏"})
        EXPECT_FALSE(isUnknownPoet(name)) << name;
}

TEST(PoemStandards, TablesSkipCommentsAndReportShortLines)
{
    std::vector<size_t> bad;
    auto rows = readPoemTable("# why\n别名\t诗人\n太宗皇帝\t李世民\n\n只有一格\n郭元振\t郭震\r\n", 2, bad);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1], (std::vector<std::string>{"郭元振", "郭震"}));
    EXPECT_EQ(bad, (std::vector<size_t>{5}));
}

} // namespace
