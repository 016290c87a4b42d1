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

#include <fstream>
#include <set>
#include <sstream>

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
        const char* reviewed;
    };
    const Case cases[] = {
        {"明", "1", "宜", "中", "1"}, {"涵", "1", "宜", "中", "1"}, {"轩", "1", "宜", "男", "1"},
        {"晖", "3", "宜", "中", "1"},
        {"奴", "1", "不宜", "中", "1"}, {"役", "1", "不宜", "中", "1"}, {"愚", "1", "不宜", "中", "1"},
        {"燊", "3", "宜", "男", "1"},  // the table's own list of name characters
        {"婷", "2", "宜", "女", "1"},
        {"二", "1", "宜", "中", "1"}, {"父", "1", "宜", "男", "1"}, {"孩", "1", "宜", "中", "1"},
        // Levels 1 and 2 outside our name characters: the unfit lists, or fit.
        {"屎", "1", "不宜", "中", "1"}, {"尸", "1", "不宜", "中", "1"}, {"棺", "1", "不宜", "中", "1"},
        {"粪", "1", "不宜", "中", "1"}, {"妓", "1", "不宜", "中", "1"}, {"桌", "1", "不宜", "中", "1"},
        {"案", "1", "宜", "中", "1"}, {"姮", "2", "宜", "中", "1"},
        // Never reviewed: neither fit nor unfit.
        {"龘", "0", "", "中", "0"}, {"堃", "3", "", "中", "0"},
    };
    for (const Case& c : cases) {
        auto r = q("select 规范级别, 宜名, 性别, 取名寓意, 已审 from ND_取名用字 where 汉字=?", {c.c});
        ASSERT_EQ(r.size(), 1u) << c.c;
        EXPECT_EQ(r[0][0], c.level) << c.c;
        EXPECT_EQ(r[0][1], c.fit) << c.c;
        EXPECT_EQ(r[0][2], c.sex) << c.c;
        EXPECT_EQ(r[0][4], c.reviewed) << c.c;
        if (std::string(c.fit) == "不宜") {
            EXPECT_FALSE(r[0][3].empty()) << c.c << ": a 不宜 character says why";
        }
    }
    // Level by the number in the table: 1-3500, 3501-6500, 6501-8105.
    EXPECT_EQ(q("select count(*) from ND_取名用字 where 规范级别 <> (case when 规范序号 between 1 and 3500 then 1 "
                "when 规范序号 between 3501 and 6500 then 2 when 规范序号 between 6501 and 8105 then 3 else 0 end)")[0][0],
              "0");
}

// What was reviewed: every character of levels 1 and 2 and every character of
// our lists, and nothing else; an unfit character of the unfit lists says
// its category first.
TEST_F(CharFactsTable, ReviewedCharacters)
{
    EXPECT_EQ(q("select count(*) from ND_取名用字 where 规范级别 in (1, 2) and 已审<>1")[0][0], "0");
    EXPECT_EQ(q("select count(*) from ND_取名用字 where 已审=0 and 宜名<>''")[0][0], "0");
    EXPECT_EQ(q("select count(*) from ND_取名用字 where 已审=1 and 宜名 not in ('宜', '不宜')")[0][0], "0");
    const int unfit = std::stoi(q("select count(*) from ND_取名用字 where 宜名='不宜' and 取名寓意 like '【%】%'")[0][0]);
    EXPECT_GT(unfit, 1100);
    std::set<std::string> reviewed;
    for (const builtdb::Row& r : q("select 汉字 from ND_取名用字 where 已审=1"))
        reviewed.insert(r[0]);
    for (const char* list : {"high_score_male.txt", "high_score_female.txt", "classic_single_male.txt",
                             "classic_single_female.txt"}) {
        std::ifstream in(std::string(QUELMO_SOURCE_DIR) + "/data/lists/" + list, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::string unreviewed;
        for (const std::string& c : builtdb::utf8Chars(text.str())) {
            if (c.size() < 3)
                continue;
            if (!reviewed.count(c))
                unreviewed += c;
        }
        EXPECT_EQ(unreviewed, "") << list;
    }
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
