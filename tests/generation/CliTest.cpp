#include "EnglishNameRows.h"
#include "support/FixtureDb.h"
#include "support/Gb2312Text.h"
#include "support/RunProcess.h"
#include "text/Gbk.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using quelmo::test::outputLines;
using quelmo::test::ProcessResult;
using quelmo::test::TempDir;

namespace {

std::vector<std::string> cells(const std::string& line)
{
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        out.push_back(line.substr(start, tab - start));
    out.push_back(line.substr(start));
    return out;
}

// The rows of a list printed as text, each as its eight cells. No row at all,
// or a row of another shape, fails the test (a short row is padded so that
// the caller's checks still run).
std::vector<std::vector<std::string>> rowCells(const std::string& out)
{
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : outputLines(out)) {
        rows.push_back(cells(line));
        EXPECT_EQ(rows.back().size(), 8u) << line;
        rows.back().resize(8);
    }
    EXPECT_FALSE(rows.empty()) << "no rows printed";
    return rows;
}

class GenerateCliTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = new TempDir("gen-cli");
        db_ = quelmo::test::makeFixtureDb(dir_->path(), quelmo::test::englishNameRowsSql());
    }
    static void TearDownTestSuite()
    {
        delete dir_;
        dir_ = nullptr;
    }

    ProcessResult cli(const std::vector<std::string>& args)
    {
        std::vector<std::string> all = {"--db", db_, "generate"};
        all.insert(all.end(), args.begin(), args.end());
        return quelmo::test::runCli(all);
    }

    static TempDir* dir_;
    static std::string db_;
};

TempDir* GenerateCliTest::dir_ = nullptr;
std::string GenerateCliTest::db_;

TEST_F(GenerateCliTest, CombinationRowsAsTabSeparatedCells)
{
    ProcessResult r = cli({"--mode", "combination", "--family", "李", "--chars", "泽航轩"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> rows = outputLines(r.out);
    ASSERT_EQ(rows.size(), 9u); // 3 × 3 pairs; 李 enters but every pair with it is dropped
    int previous = 101;
    for (size_t i = 0; i < rows.size(); ++i) {
        std::vector<std::string> c = cells(rows[i]);
        ASSERT_EQ(c.size(), 8u) << rows[i];
        EXPECT_EQ(c[0], std::to_string(i + 1));
        EXPECT_EQ(c[1].substr(0, 3), "李");
        EXPECT_EQ(std::count(c[5].begin(), c[5].end(), ','), 4);
        EXPECT_LE(std::stoi(c[7]), previous);
        previous = std::stoi(c[7]);
    }
    EXPECT_EQ(r.err, "");
}

TEST_F(GenerateCliTest, JsonRowsAndMessagesOnStderr)
{
    ProcessResult r = cli({"--mode", "poetry", "--family", "王", "--length", "1", "--poem-chars", "明月华明",
                    "--ticked", "明华", "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    nlohmann::json j = nlohmann::json::parse(r.out);
    ASSERT_TRUE(j.is_array());
    ASSERT_EQ(j.size(), 2u);
    for (const auto& row : j) {
        for (const char* key : {"number", "name", "simplifiedStrokes", "traditionalStrokes", "elements", "grids",
                                "talents", "score"})
            EXPECT_TRUE(row.contains(key)) << key;
        EXPECT_TRUE(row["number"].is_number_integer());
        EXPECT_TRUE(row["score"].is_number_integer());
    }
    EXPECT_EQ(j[0]["number"], 1);
    EXPECT_NE(r.err.find("一字名数理得分较低,所以软件自动降低评分标准!"), std::string::npos);

    // The same by a 0/1 mask of the poem characters.
    ProcessResult m = cli({"--mode", "poetry", "--family", "王", "--length", "1", "--poem-chars", "明月华明",
                    "--ticked", "1010", "--json"});
    EXPECT_EQ(m.out, r.out);
}

TEST_F(GenerateCliTest, HighScoreWithSeedRepeats)
{
    std::vector<std::string> args = {"--mode", "high", "--family", "王", "--sex", "男", "--second", "明", "--seed", "4"};
    ProcessResult a = cli(args), b = cli(args);
    ASSERT_EQ(a.exitCode, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.err.find("设定辈份后"), std::string::npos);
    for (const std::vector<std::string>& c : rowCells(a.out))
        EXPECT_EQ(c[1].substr(0, 6), "王明") << c[1];
}

TEST_F(GenerateCliTest, ClassicAndEnglish)
{
    // The whole list with --all-chars; by default only the names whose
    // character the facts call fit (few of them on the fixture).
    ProcessResult c = cli({"--mode", "classic", "--family", "王", "--sex", "女", "--length", "1", "--seed", "1",
                           "--all-chars"});
    ASSERT_EQ(c.exitCode, 0) << c.err;
    EXPECT_EQ(std::count(c.out.begin(), c.out.end(), '\n'), 294 / 16 * 2 + 1);
    EXPECT_NE(c.out.find("王"), std::string::npos);
    ProcessResult good = cli({"--mode", "classic", "--family", "王", "--sex", "女", "--length", "1", "--seed", "1"});
    ASSERT_EQ(good.exitCode, 0) << good.err;
    EXPECT_LT(good.out.size(), c.out.size());

    ProcessResult e = cli({"--mode", "english", "--family", "王", "--given", "明", "--style", "1"});
    ASSERT_EQ(e.exitCode, 0) << e.err;
    EXPECT_EQ(e.out, "1\tMichael\t迈克尔\t像神的人\n2\tMartin\t马丁\t战神的\n");
    // Only the first given-name character counts; the family name not at all.
    ProcessResult longer = cli({"--mode", "english", "--family", "Smith", "--given", "明辉a", "--style", "1"});
    ASSERT_EQ(longer.exitCode, 0) << longer.err;
    EXPECT_EQ(longer.out, e.out);

}

// Every input the command refuses ends it with 2, a reason on stderr and
// nothing on stdout; the accepted edge of each rule runs.
TEST_F(GenerateCliTest, RefusalsExitTwoWithAReason)
{
    const std::string chars600 = quelmo::test::firstGb2312Chars(600), chars601 = quelmo::test::firstGb2312Chars(601);
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int exitCode;
        const char* reason; // part of stderr; empty for an accepted run
    };
    const Case cases[] = {
        {"poetry without poem characters", {"--mode", "poetry", "--family", "王"}, 2, "--poem-chars"},
        {"poetry with nothing ticked", {"--mode", "poetry", "--family", "王", "--poem-chars", "春风", "--ticked", "00"}, 2, "--poem-chars"},
        {"blank family name", {"--mode", "combination", "--family", "  "}, 2, "--family is empty"},
        {"empty family name", {"--mode", "high", "--family", "", "--sex", "男"}, 2, "--family is empty"},
        {"empty --chars", {"--mode", "combination", "--family", "王", "--chars", ""}, 2, "GB2312"},
        {"--chars without Chinese", {"--mode", "combination", "--family", "王", "--chars", "abc 123"}, 2, "GB2312"},
        {"English without --given", {"--mode", "english", "--family", "王"}, 2, "--given"},
        {"English with a blank --given", {"--mode", "english", "--family", "王", "--given", " "}, 2, "--given"},
        // The English mode reads the first given-name character only, and
        // no character of the family name: the rest may be anything.
        {"English given name of three characters", {"--mode", "english", "--family", "王", "--given", "明明明"}, 0, ""},
        {"English family name of letters", {"--mode", "english", "--family", "Smith", "--given", "明"}, 0, ""},
        {"English family name of five characters", {"--mode", "english", "--family", "王王王王王", "--given", "明"}, 0, ""},
        {"family name of three unknown characters", {"--mode", "high", "--family", "王王王", "--sex", "男"}, 2, "姓氏最多两个字"},
        {"family name of a thousand characters", {"--mode", "combination", "--family", std::string(3000, 'a')}, 2, "姓氏最多两个字"},
        // The characters of a name: one check for every command (see NameText.h).
        {"family name with a letter", {"--mode", "high", "--family", "王a", "--sex", "男"}, 2, "姓氏的第2个字符“a”（U+0061）不是汉字！"},
        {"family name outside GBK", {"--mode", "pet", "--family", "䶮", "--sex", "男"}, 2, "姓氏的第1个字“䶮”（U+4DAE）不在GBK字符集内"},
        {"family name with a control character", {"--mode", "pet", "--family", "王\x1b", "--sex", "男"}, 2, "姓氏的第2个字符（U+001B，控制字符）不是汉字！"},
        {"English given name with a digit after the first character", {"--mode", "english", "--family", "王", "--given", "明1"}, 0, ""},
        {"English given name starting with a digit", {"--mode", "english", "--family", "王", "--given", "1明"}, 2, "名字的第1个字符“1”（U+0031）不是汉字！"},
        {"601 characters to combine", {"--mode", "combination", "--family", "王", "--chars", chars601}, 2, "组合的字最多600个"},
        {"600 characters to combine", {"--mode", "combination", "--family", "王", "--chars", chars600, "--length", "1"}, 0, ""},
        {"compound family name", {"--mode", "combination", "--family", "欧阳", "--chars", "明", "--length", "1"}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProcessResult r = cli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        if (c.exitCode == 2) {
            EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
            EXPECT_EQ(r.out, "");
        }
    }
}

TEST_F(GenerateCliTest, SuperAuspiciousFilters)
{
    ProcessResult r = cli({"--mode", "super", "--family", "王", "--sex", "男", "--filter-second", "木", "--seed", "2"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const std::vector<std::string>& c : rowCells(r.out))
        EXPECT_EQ(c[4].substr(3, 3), "木") << c[1];
}

// Good characters only by default; --all-chars gives the plain pools.
TEST_F(GenerateCliTest, AllCharsTurnsTheFilterOff)
{
    ProcessResult good = cli({"--mode", "pet", "--family", "王", "--sex", "男"});
    ProcessResult all = cli({"--mode", "pet", "--family", "王", "--sex", "男", "--all-chars"});
    ASSERT_EQ(good.exitCode, 0) << good.err;
    ASSERT_EQ(all.exitCode, 0) << all.err;
    auto names = [](const ProcessResult& r) {
        std::vector<std::string> out;
        for (const std::string& line : outputLines(r.out))
            out.push_back(cells(line)[1]);
        return out;
    };
    const std::vector<std::string> kept = names(good), plain = names(all);
    auto has = [](const std::vector<std::string>& v, const char* name) {
        return std::find(v.begin(), v.end(), name) != v.end();
    };
    EXPECT_TRUE(has(kept, "王明明"));
    EXPECT_TRUE(has(plain, "王明明"));
    EXPECT_FALSE(has(kept, "王琳琳")) << "琳 leans female";
    EXPECT_TRUE(has(plain, "王琳琳"));
    EXPECT_LT(kept.size(), plain.size());
}

TEST_F(GenerateCliTest, UsageErrors)
{
    const std::vector<std::vector<std::string>> bad = {
        {"--family", "王"},
        {"--mode", "high", "--family", "王"},
        {"--mode", "fast", "--family", "王", "--sex", "男"},
        {"--mode", "high", "--family", "王", "--sex", "M"},
        {"--mode", "high", "--family", "王", "--sex", "男", "--length", "3"},
        {"--mode", "high", "--family", "王", "--sex", "男", "--second", "明", "--third", "华"},
        {"--mode", "high", "--family", "王", "--sex", "男", "--second", "明华"},
        {"--mode", "super", "--family", "王", "--sex", "男", "--require", "木x"},
        {"--mode", "pet", "--family", "王", "--pattern", "AB"},
        {"--mode", "poetry", "--family", "王", "--poem-chars", "明"},
        {"--mode", "english", "--family", "王", "--given", "明", "--style", "4"},
        {"--mode", "high", "--family", "王", "--sex", "男", "--seed", "-1"},
        {"--mode", "high", "--family", "王", "--sex", "男", "--seed", "99999999999999999999999"},
        {"--mode", "high", "--family", "王", "--sex", "男", "--seed", "+3"},
        {"--mode", "high", "--sex", "男", "--family"}, // no value
        // Characters GBK cannot write, and bytes that are not UTF-8.
        {"--mode", "high", "--family", "\xF0\x9F\x98\x80", "--sex", "男"},
        {"--mode", "high", "--family", "王", "--sex", "男", "--second", "\xF0\x9F\x98\x80"},
        {"--mode", "combination", "--family", "王", "--chars", "泽\xFF"},
        {"--mode", "english", "--family", "王", "--given", "\xE6\x98"},
        {"--mode", "high", "--family", "王", "--family", "李", "--sex", "男"},
        {"--mode", "high", "--family", "王", "--sex", "男", "extra"},
    };
    for (const auto& args : bad) {
        ProcessResult r = cli(args);
        EXPECT_EQ(r.exitCode, 2) << args[0] << " " << args.back();
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("Usage:"), std::string::npos);
    }
}

} // namespace
