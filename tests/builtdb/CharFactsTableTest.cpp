// ND_取名用字 of the built file: one row per character of ND_CNWord, levels
// from Unihan kTGH, 不宜取名 and the sex lean from our reviewed characters;
// and the default lists of the high-score and super-auspicious modes on the
// real data, which may hold no character that the table rules out.

#include "BuiltDatabase.h"

#include "db/NameDatabase.h"
#include "generation/GenerationOutput.h"
#include "generation/GenerationRun.h"
#include "generation/GoodChars.h"
#include "numerology/CharFacts.h"
#include "numerology/SplitChars.h"
#include "text/Gbk.h"

#include <gtest/gtest.h>

namespace {

using builtdb::rows;

class CharFactsTable : public ::testing::Test {
protected:
    static void SetUpTestSuite() { db_ = builtdb::open(); }
    static void TearDownTestSuite() { db_.reset(); }
    void SetUp() override
    {
        if (!db_)
            GTEST_SKIP() << builtdb::missingMessage();
    }
    std::vector<builtdb::Row> q(const std::string& sql, const std::vector<std::string>& params = {})
    {
        return rows(db_.get(), sql, params);
    }
    static builtdb::Connection db_;
};
builtdb::Connection CharFactsTable::db_;

TEST_F(CharFactsTable, OneRowPerDictionaryCharacter)
{
    EXPECT_EQ(q("select count(*) from ND_取名用字")[0][0], q("select count(*) from ND_CNWord")[0][0]);
    EXPECT_EQ(q("select count(*) from ND_CNWord where 汉字 not in (select 汉字 from ND_取名用字)")[0][0], "0");
    // The 8105 characters of the table less the few that GBK cannot write.
    const int inTable = std::stoi(q("select count(*) from ND_取名用字 where 规范级别>0")[0][0]);
    EXPECT_GT(inTable, 7500);
    EXPECT_LE(inTable, 8105);
}

TEST_F(CharFactsTable, KnownCharacters)
{
    struct Case {
        const char* c;
        const char* level;
        const char* fit;
        const char* sex;
    };
    const Case cases[] = {
        {"明", "1", "宜", "中"}, {"涵", "1", "宜", "中"}, {"轩", "1", "宜", "男"}, {"晖", "3", "宜", "中"},
        {"奴", "1", "不宜", "中"}, {"役", "1", "不宜", "中"}, {"愚", "1", "不宜", "中"},
        {"燊", "3", "宜", "男"},  // the table's own list of name characters
        {"婷", "2", "宜", "女"},
        {"龘", "0", "宜", "中"},   // outside the table, not reviewed
    };
    for (const Case& c : cases) {
        auto r = q("select 规范级别, 宜名, 性别, 取名寓意 from ND_取名用字 where 汉字=?", {c.c});
        ASSERT_EQ(r.size(), 1u) << c.c;
        EXPECT_EQ(r[0][0], c.level) << c.c;
        EXPECT_EQ(r[0][1], c.fit) << c.c;
        EXPECT_EQ(r[0][2], c.sex) << c.c;
        if (std::string(c.fit) == "不宜") {
            EXPECT_FALSE(r[0][3].empty()) << c.c << ": a 不宜 character says why";
        }
    }
    // Level by the number in the table: 1-3500, 3501-6500, 6501-8105.
    EXPECT_EQ(q("select count(*) from ND_取名用字 where 规范级别 <> (case when 规范序号 between 1 and 3500 then 1 "
                "when 规范序号 between 3501 and 6500 then 2 when 规范序号 between 6501 and 8105 then 3 else 0 end)")[0][0],
              "0");
}

class KeepList : public quelmo::NullGenerationOutput {
public:
    void nameListFinished(const std::vector<quelmo::NameCandidate>& r) override { rows = r; }
    std::vector<quelmo::NameCandidate> rows;
};

// The lists a new user gets: 王 and 张, both sexes, the high-score and the
// super-auspicious mode with the window's default filters.
TEST_F(CharFactsTable, DefaultListsHoldOnlyGoodCharacters)
{
    using namespace quelmo;
    NameDatabase nd;
    ASSERT_TRUE(nd.load(builtdb::kPath, {}));
    std::optional<CharFacts> facts = CharFacts::read(nd);
    ASSERT_TRUE(facts);
    for (GenerationMode mode : {GenerationMode::HighScore, GenerationMode::SuperAuspicious}) {
        for (const char* family : {"王", "张"}) {
            for (Sex sex : {Sex::Male, Sex::Female}) {
                SCOPED_TRACE(std::string(family) + " sex " + std::to_string(int(sex)) + " mode "
                             + std::to_string(int(mode)));
                GenerationRequest req;
                req.mode = mode;
                req.familyName = gbk(family);
                req.sex = sex;
                req.seed = 3;
                req.goodCharsOnly = true;
                KeepList out;
                GenerationRun run(nd, out);
                ASSERT_TRUE(run.runHere(req));
                EXPECT_GT(out.rows.size(), 1000u);
                for (const NameCandidate& r : out.rows) {
                    const std::string given = r.cells[NameCandidate::FullName].substr(req.familyName.size());
                    for (const std::string& c : splitChars(given))
                        ASSERT_EQ(judgeChar(*facts, c, sex), CharVerdict::Fit) << gbkToUtf8(r.cells[1]);
                }
            }
        }
    }
}

} // namespace
