// The name-likeness tables of the built file, and the lists on the real data:
// unticked, every list is the one the program gave before the quality order
// existed, byte for byte; ticked, the default lists spread their characters.

#include "BuiltDatabase.h"

#include "db/NameDatabase.h"
#include "generation/GenerationOutput.h"
#include "generation/GenerationRun.h"
#include "numerology/SplitChars.h"
#include "text/Gbk.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using builtdb::rows;

class NameLikenessTables : public ::testing::Test {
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
builtdb::Connection NameLikenessTables::db_;

TEST_F(NameLikenessTables, EveryReviewedCharacterIsRated)
{
    // Every pool and list character has its meanings row, and so its
    // likeness.
    EXPECT_EQ(q("select count(*) from ND_取名用字 where 取名寓意<>'' and 取名寓意 not like '【%' and 汉字 not in (select 汉字 from ND_名字常见度)")[0][0],
              "0");
    auto r = q("select 首字, 次字, 单名, 性别 from ND_名字常见度 where 汉字='沫'");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0], (builtdb::Row{"0", "2", "1", "-2"})); // 以沫
    EXPECT_EQ(q("select 常用 from ND_常用小名 where 小名='乐乐'")[0][0], "3");
    EXPECT_EQ(q("select 叠词 from ND_叠字忌用 where 汉字='戈'")[0][0], "戈戈");
}

TEST_F(NameLikenessTables, EverydayWordsButNotClassicNames)
{
    for (const char* word : {"代数", "招标", "庄家", "美国", "明白"})
        EXPECT_EQ(q("select count(*) from ND_寻常词语 where 词语=?", {word})[0][0], "1") << word;
    // Words that are names of the classic lists stay good names.
    for (const char* word : {"浩然", "欣然", "俊杰", "建国"})
        EXPECT_EQ(q("select count(*) from ND_寻常词语 where 词语=?", {word})[0][0], "0") << word;
}

class KeepList : public quelmo::NullGenerationOutput {
public:
    void nameListFinished(const std::vector<quelmo::NameCandidate>& r) override { rows = r; }
    std::vector<quelmo::NameCandidate> rows;
};

std::vector<quelmo::NameCandidate> run(quelmo::NameDatabase& db, const quelmo::GenerationRequest& req)
{
    KeepList out;
    quelmo::GenerationRun generation(db, out);
    EXPECT_TRUE(generation.runHere(req));
    return out.rows;
}

// FNV-1a of the list as quelmo-cli prints it: the cells in UTF-8, parted by
// tabs, a line each.
std::uint64_t listHash(const std::vector<quelmo::NameCandidate>& rows)
{
    std::uint64_t h = 0xcbf29ce484222325ull;
    auto add = [&h](const std::string& bytes) {
        for (unsigned char c : bytes) {
            h ^= c;
            h *= 0x100000001b3ull;
        }
    };
    for (const quelmo::NameCandidate& r : rows)
        for (size_t i = 0; i < r.cells.size(); ++i)
            add((i ? "\t" : "") + quelmo::gbkToUtf8(r.cells[i]) + (i + 1 == r.cells.size() ? "\n" : ""));
    return h;
}

// Unticked, the lists are those the program made before the name-quality
// order was written: the hashes were taken from that program's output on
// this data. A change of the pools, the strokes or the score changes them
// too; then take them again from `quelmo-cli generate --all-chars`.
TEST_F(NameLikenessTables, UntickedListsAreTheListsOfBefore)
{
    using namespace quelmo;
    NameDatabase nd;
    ASSERT_TRUE(nd.load(builtdb::kPath, {}));
    struct Case {
        GenerationMode mode;
        const char* family;
        Sex sex;
        int length;
        std::uint64_t seed;
        PetPattern pattern;
        std::uint64_t hash;
    };
    // Hashes of the lists the program made before the quality order (the
    // element rule's 章 mend included: it changes the element column, not
    // the names or their order).
    const Case cases[] = {
        {GenerationMode::HighScore, "王", Sex::Male, 2, 7, PetPattern::AA, 0xd49513e222d741a6ull},
        {GenerationMode::HighScore, "欧阳", Sex::Female, 2, 7, PetPattern::AA, 0xb381f417bcfa1a71ull},
        {GenerationMode::HighScore, "王", Sex::Male, 1, 3, PetPattern::AA, 0xcf3b8566d6c05705ull},
        {GenerationMode::SuperAuspicious, "张", Sex::Male, 2, 7, PetPattern::AA, 0x3f5d9f57234363a4ull},
        // The plain pools' AA list, the kinship doublings included (公公):
        // unticked, they are no longer left out.
        {GenerationMode::PetName, "李", Sex::Male, 2, 0, PetPattern::AA, 0x33723443b63a857eull},
        {GenerationMode::PetName, "王", Sex::Female, 2, 0, PetPattern::AhA, 0x92cb6fbcee045380ull},
        {GenerationMode::Combination, "李", Sex::Male, 2, 0, PetPattern::AA, 0xaa0779c445b58823ull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " mode " + std::to_string(int(c.mode)));
        GenerationRequest req;
        req.mode = c.mode;
        req.familyName = gbk(c.family);
        req.sex = c.sex;
        req.givenLength = c.length;
        req.seed = c.seed;
        req.petPattern = c.pattern;
        req.combinationText = defaultCombinationText();
        req.goodCharsOnly = false;
        EXPECT_EQ(listHash(run(nd, req)), c.hash);
    }
}

// Ticked, as a new user has it: the first 30 rows of the default lists hold
// no given-name character more than twice and the first 100 none more than
// five times; the high-score list is the best 10,000 of the whole pool, so
// it is full and its scores are the top ones.
TEST_F(NameLikenessTables, DefaultListsSpreadTheirCharacters)
{
    using namespace quelmo;
    NameDatabase nd;
    ASSERT_TRUE(nd.load(builtdb::kPath, {}));
    for (GenerationMode mode : {GenerationMode::HighScore, GenerationMode::SuperAuspicious}) {
        for (const char* family : {"王", "李", "张", "欧阳"}) {
            for (Sex sex : {Sex::Male, Sex::Female}) {
                SCOPED_TRACE(std::string(family) + " sex " + std::to_string(int(sex)) + " mode "
                             + std::to_string(int(mode)));
                GenerationRequest req;
                req.mode = mode;
                req.familyName = gbk(family);
                req.sex = sex;
                req.seed = 5;
                req.goodCharsOnly = true;
                const std::vector<NameCandidate> list = run(nd, req);
                ASSERT_GE(list.size(), 1000u);
                if (mode == GenerationMode::HighScore) {
                    EXPECT_EQ(list.size(), 10000u);
                }
                std::map<std::string, int> seen;
                for (size_t i = 0; i < 100; ++i) {
                    const std::string given = list[i].cells[NameCandidate::FullName].substr(req.familyName.size());
                    for (const std::string& c : splitChars(given))
                        ++seen[c];
                    for (const auto& [c, n] : seen) {
                        ASSERT_LE(n, i < 30 ? 2 : 5) << "row " << i + 1 << ": " << gbkToUtf8(c);
                    }
                    if (i) {
                        ASSERT_LE(list[i].score, list[i - 1].score);
                    }
                }
            }
        }
    }
}

} // namespace

// The AA pet names skip doublings that name a relative (公公, 伯伯), sound
// like one (戈戈 ≈ 哥哥) or make a word a child should not be called (亲亲,
// 钱钱) only where 只用常用好字 is ticked; unticked, the list is the plain
// pools'.
TEST_F(NameLikenessTables, PetDoublingsSkippedOnlyWithTheBox)
{
    using namespace quelmo;
    NameDatabase nd;
    ASSERT_TRUE(nd.load(builtdb::kPath, {}));
    const std::vector<std::string> avoided = {"李公公", "李伯伯", "李弟弟", "李太太", "李戈戈", "李亲亲", "李钱钱"};
    for (bool ticked : {true, false}) {
        GenerationRequest req;
        req.mode = GenerationMode::PetName;
        req.familyName = gbk("李");
        req.sex = Sex::Male;
        req.petPattern = PetPattern::AA;
        req.goodCharsOnly = ticked;
        std::set<std::string> names;
        for (const NameCandidate& r : run(nd, req))
            names.insert(gbkToUtf8(r.cells[NameCandidate::FullName]));
        for (const std::string& name : avoided)
            EXPECT_EQ(names.count(name), ticked ? 0u : 1u) << name << (ticked ? " ticked" : " unticked");
    }
}
