#include "support/SharedFixture.h"

#include "numerology/GradeTable.h"
#include "numerology/GradeWord.h"
#include "numerology/NameScore.h"
#include "numerology/NumberMeaning.h"
#include "numerology/TalentMeaning.h"

#include <thread>
#include <vector>

using namespace quelmo;
using quelmo::test::fixtureDb;

TEST(NumberTable, GradesAreLookedUpUnreduced)
{
    struct Case { int number; const char* grade; };
    const Case cases[] = {
        {1, "大吉"}, {2, "凶"}, {5, "大吉"}, {19, "半吉"}, {81, "大吉"},
        {7, "吉"},    // a later row with the same Id is never read
        {90, "吉"}, {10, "凶"}, // 90 is 90, not 10
        {0, ""}, {85, ""}, {96, ""}, {-1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(numberGrade(fixtureDb(), c.number), gbk(c.grade)) << c.number;
}

TEST(NumberTable, MeaningsAreComposed)
{
    struct Case { int number; const char* grade; const char* overview; const char* detail; const char* hints; };
    const Case cases[] = {
        {6, "吉", "6数顺遂之象（凡事顺遂）",
         "第6数<BR>基业：基业顺遂<BR>家庭：家运顺遂<BR>健康：体况顺遂<BR>含义：含6之义", "顺遂<BR>宜自省"},
        // An empty 解释三 keeps its parentheses.
        {7, "吉", "7数顺遂之象（）",
         "第7数<BR>基业：基业顺遂<BR>家庭：家运顺遂<BR>健康：体况顺遂<BR>含义：含7之义", "顺遂<BR>宜自省"},
        // 東 ends in the byte of "|" in GBK and must survive the replacement.
        {15, "吉", "15数顺遂之象（凡事顺遂）",
         "第15数<BR>基业：基业顺遂<BR>家庭：家运顺遂<BR>健康：体况顺遂<BR>含义：含15之义", "東<BR>西<BR>南"},
        // No row: empty values around the fixed parts.
        {96, "", "（）", "<BR>基业：<BR>家庭：<BR>健康：<BR>含义：", ""},
        {0, "", "（）", "<BR>基业：<BR>家庭：<BR>健康：<BR>含义：", ""},
    };
    for (const Case& c : cases) {
        NumberMeaning m = numberMeaning(fixtureDb(), c.number);
        SCOPED_TRACE(c.number);
        EXPECT_EQ(m.grade, gbk(c.grade));
        EXPECT_EQ(m.overview, gbk(c.overview));
        EXPECT_EQ(m.detail, gbk(c.detail));
        EXPECT_EQ(m.hints, gbk(c.hints));
    }
}

TEST(TalentTable, GradesAndMeanings)
{
    struct Case { const char* talents; const char* grade; };
    const Case cases[] = {
        {"木火土", "大吉"}, {"土金木", "凶"}, // the duplicate 土金木 row is never read
        {"木火木", "半吉"}, {"水水水", ""}, {"", ""}, {"木火", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(talentGrade(fixtureDb(), gbk(c.talents)), gbk(c.grade)) << c.talents;

    TalentMeaning m = talentMeaning(fixtureDb(), gbk("土木木"));
    EXPECT_EQ(m.grade, gbk("中"));
    EXPECT_EQ(m.overview, gbk("土木木配置，平常。"));
    EXPECT_EQ(m.detail, gbk("1、总论：总论平常<BR>2、性格：性格平常<BR>3、意志：意志平常<BR>4、事业：事业平常"
                            "<BR>5、家庭：家庭平常<BR>6、婚姻：婚姻平常<BR>7、子女：子女平常<BR>8、社交：社交平常"
                            "<BR>9、精神：精神平常<BR>10、财运：财运平常<BR>11、健康：健康平常<BR>12、老运：老运平常"));
    EXPECT_EQ(m.basicLuck, gbk("基础运平常"));
    EXPECT_EQ(m.successLuck, gbk("成功运平常"));
    EXPECT_EQ(m.relations, gbk("人际平常"));
    EXPECT_EQ(m.personality, gbk("性格影响平常"));

    TalentMeaning none = talentMeaning(fixtureDb(), gbk("水水水"));
    EXPECT_EQ(none.grade, "");
    EXPECT_EQ(none.overview, "");
    EXPECT_EQ(none.detail, gbk("1、总论：<BR>2、性格：<BR>3、意志：<BR>4、事业：<BR>5、家庭：<BR>6、婚姻："
                               "<BR>7、子女：<BR>8、社交：<BR>9、精神：<BR>10、财运：<BR>11、健康：<BR>12、老运："));
    EXPECT_EQ(none.personality, "");
}

TEST(GradeTable, AnswersExactlyAsThePerCandidateQueries)
{
    NameDatabase& db = fixtureDb();
    GradeTable table = GradeTable::read(db);
    for (int n = -20; n <= 700; ++n) {
        std::string grade = numberGrade(db, n);
        ASSERT_EQ(table.numberGrade(n), grade) << n;
        ASSERT_EQ(table.numberWord(n), GradeWord(grade)) << n;
        ASSERT_EQ(table.numberFactor(n), gradeFactor(grade)) << n;
    }
    for (int i = 0; i < 125; ++i) {
        ThreeTalents t{Element(i / 25), Element(i / 5 % 5), Element(i % 5)};
        std::string grade = talentGrade(db, t.text());
        ASSERT_EQ(table.talentGrade(t), grade) << gbkToUtf8(t.text());
        ASSERT_EQ(table.talentWord(t), GradeWord(grade)) << gbkToUtf8(t.text());
        ASSERT_EQ(table.talentFactor(t), gradeFactor(grade));
    }
}

TEST(GradeTable, OddIdsInTheTablesAreHandledAsTheQueriesHandleThem)
{
    // Ids far above the direct range, negative, stored as text that is not a
    // number, or as a fraction: each answers as the query by Id does. The
    // load refuses a file holding such rows (see LoadTest), so they are added
    // to the tables once loaded.
    quelmo::test::FixtureDatabase odd;
    ASSERT_TRUE(odd.loaded());
    std::string error;
    ASSERT_TRUE(odd.db().exec(
        gbk("INSERT INTO ND_八一灵动数 VALUES (100000, '大吉', '', '', '', '', '', '', '', '');"
            "INSERT INTO ND_八一灵动数 VALUES (-3, '中', '', '', '', '', '', '', '', '');"
            "INSERT INTO ND_八一灵动数 VALUES ('abc', '大吉', '', '', '', '', '', '', '', '');"
            "INSERT INTO ND_八一灵动数 VALUES (4.5, '大吉', '', '', '', '', '', '', '', '');"
            "INSERT INTO ND_八一灵动数 VALUES ('84', '中', '', '', '', '', '', '', '', '');"
            "INSERT INTO ND_三才配置 (Id, 三才, 吉凶) VALUES (500, X'E6B0B4E6B0B4E6B0B4', '吉');"),
        error))
        << error;
    GradeTable table = GradeTable::read(odd.db());
    for (int n : {100000, -3, 0, 4, 5, 84, 99999}) {
        std::string grade = numberGrade(odd.db(), n);
        EXPECT_EQ(table.numberGrade(n), grade) << n;
        EXPECT_EQ(table.numberFactor(n), gradeFactor(grade)) << n;
    }
    EXPECT_EQ(table.numberGrade(100000), gbk("大吉"));
    ThreeTalents water{Element::Water, Element::Water, Element::Water};
    EXPECT_EQ(table.talentGrade(water), talentGrade(odd.db(), water.text()));
}

// Grade words are compared by identity, so equal texts must always come out
// as the same word, also when several threads store words at once (the
// window thread analyses a name while generation reads its grade table).
TEST(GradeWord, EqualTextsAreOneWord)
{
    EXPECT_EQ(GradeWord(gbk("吉")), GradeWord(std::string(gbk("吉"))));
    EXPECT_FALSE(GradeWord(gbk("吉")) == GradeWord(gbk("大吉")));
    EXPECT_EQ(GradeWord(gbk("大吉")).text(), gbk("大吉"));
    EXPECT_TRUE(GradeWord(gbk("中")) == gbk("中"));
    EXPECT_EQ(GradeWord(), GradeWord(""));
    EXPECT_TRUE(GradeWord().empty());
    EXPECT_FALSE(GradeWord(gbk("凶")).empty());

    std::vector<std::string> texts;
    for (int i = 0; i < 300; ++i)
        texts.push_back("word" + std::to_string(i));
    std::vector<std::vector<const std::string*>> seen(4);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < seen.size(); ++t)
        threads.emplace_back([&, t] {
            for (size_t i = 0; i < texts.size(); ++i) {
                // Each thread in its own order.
                size_t k = t % 2 ? texts.size() - 1 - i : i;
                seen[t].push_back(&GradeWord(texts[k]).text());
            }
        });
    for (std::thread& th : threads)
        th.join();
    for (size_t i = 0; i < texts.size(); ++i) {
        const std::string* expected = &GradeWord(texts[i]).text();
        EXPECT_EQ(*expected, texts[i]);
        for (size_t t = 0; t < seen.size(); ++t)
            ASSERT_EQ(seen[t][t % 2 ? texts.size() - 1 - i : i], expected) << t << ' ' << i;
    }
}

TEST(Tables, ADatabaseNotLoadedGivesEmptyTexts)
{
    NameDatabase closed;
    EXPECT_EQ(numberGrade(closed, 5), "");
    EXPECT_EQ(numberMeaning(closed, 5).overview, gbk("（）"));
    EXPECT_EQ(talentGrade(closed, gbk("木火土")), "");
    GradeTable table = GradeTable::read(closed);
    EXPECT_EQ(table.numberGrade(5), "");
    EXPECT_EQ(table.numberFactor(5), 0);
    EXPECT_EQ(GradeTable().talentFactor(ThreeTalents{}), 0);
}
