#include "support/FixtureDb.h"
#include "support/RunProcess.h"
#include "text/Gbk.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using quelmo::test::ProcessResult;
using quelmo::test::TempDir;

namespace {

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class CliTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = new TempDir("num-cli");
        db_ = quelmo::test::makeFixtureDb(dir_->path());
    }
    static void TearDownTestSuite()
    {
        delete dir_;
        dir_ = nullptr;
    }

    ProcessResult cli(const std::vector<std::string>& args)
    {
        std::vector<std::string> all = {"--db", db_};
        all.insert(all.end(), args.begin(), args.end());
        return quelmo::test::runCli(all);
    }

    static TempDir* dir_;
    static std::string db_;
};

TempDir* CliTest::dir_ = nullptr;
std::string CliTest::db_;

} // namespace

TEST_F(CliTest, ScoreAsJson)
{
    ASSERT_FALSE(db_.empty());
    ProcessResult r = cli({"score", "于", "小明", "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["family"], "于");
    EXPECT_EQ(j["given"], "小明");
    ASSERT_EQ(j["chars"].size(), 4u);
    EXPECT_EQ(j["chars"][0]["char"], "于");
    EXPECT_EQ(j["chars"][0]["traditional"], "於");
    EXPECT_EQ(j["chars"][0]["simplifiedStrokes"], 3);
    EXPECT_EQ(j["chars"][0]["traditionalStrokes"], 3); // as the computation used it
    EXPECT_EQ(j["chars"][0]["element"], "土");
    EXPECT_TRUE(j["chars"][1].is_null());
    EXPECT_EQ(j["chars"][3]["char"], "明");
    EXPECT_EQ(j["chars"][3]["pinyin"], "");
    EXPECT_EQ(j["grids"], nlohmann::json({{"heaven", 4}, {"person", 6}, {"earth", 11}, {"total", 14}, {"outer", 9}}));
    EXPECT_EQ(j["simplifiedTotal"], 14);
    EXPECT_EQ(j["gridElements"], nlohmann::json({"火", "土", "木", "火", "水"}));
    EXPECT_EQ(j["elementString"], "土金火");
    EXPECT_EQ(j["talents"], "火土木");
    EXPECT_EQ(j["grades"], nlohmann::json({"凶", "吉", "大吉", "凶", "凶", "中"}));
    EXPECT_DOUBLE_EQ(j["exactScore"].get<double>(), 83.75);
    EXPECT_EQ(j["score"], 83);
    EXPECT_EQ(j["comment"], "你的名字取得不错，如果与命理搭配得当，相信它会助你一生顺利的，祝你好运！");
}

// The 用字提示 of the report under keys of their own; the keys above stay.
TEST_F(CliTest, ScoreAsJsonWithCharacterHints)
{
    ProcessResult r = cli({"score", "王", "龘华", "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto j = nlohmann::json::parse(r.out);
    for (const char* key : {"family", "given", "chars", "grids", "score", "comment", "charHints", "tones",
                            "soundWarnings", "nameWarning"})
        EXPECT_TRUE(j.contains(key)) << key;
    ASSERT_EQ(j["charHints"].size(), 3u);
    EXPECT_EQ(j["charHints"][0], nlohmann::json({{"char", "王"}, {"tone", 4}, {"level", 1}, {"rare", false},
                                                 {"fitForName", true}, {"reviewed", true},
                                                 {"meaning", "寓意出类拔萃。"}, {"sexLean", "男"}}));
    EXPECT_EQ(j["charHints"][1]["char"], "龘");
    EXPECT_EQ(j["charHints"][1]["level"], 0);
    EXPECT_EQ(j["charHints"][1]["rare"], true);
    EXPECT_EQ(j["charHints"][1]["reviewed"], false);
    // 华 reads huà in 拼音2 here, but huá in a given name.
    EXPECT_EQ(j["charHints"][2]["tone"], 2);
    EXPECT_EQ(j["tones"]["pingze"], "仄平平");
    EXPECT_EQ(j["tones"]["sameTone"], false);
    EXPECT_EQ(j["tones"]["lastGivenThirdTone"], false);
    EXPECT_TRUE(j["tones"]["notes"].empty());
    EXPECT_EQ(j["nameWarning"], true);

    // A character the facts do not hold.
    ProcessResult u = cli({"score", "王", "丨", "--json"});
    auto k = nlohmann::json::parse(u.out);
    EXPECT_TRUE(k["charHints"][1]["level"].is_null());
    EXPECT_EQ(k["nameWarning"], true);
}

// What is wrong with a name, in the JSON and as lines after the score: an
// unfit, unreviewed or rare given-name character, a name that sounds like a
// rude word. A name without any keeps its text output as it was.
TEST_F(CliTest, ScoreWarnings)
{
    struct Case {
        const char* family;
        const char* given;
        std::vector<std::string> sounds;     // soundWarnings
        bool reviewed;                       // of the last given-name character
        bool warning;                        // nameWarning
        std::vector<std::string> textLines;  // the lines after the score comment
    };
    const Case cases[] = {
        {"王", "巴", {"与“王八”同音"}, false, true, {"用字提示 巴：生僻字：不在《通用规范汉字表》中，身份证、银行、学校等系统可能无法录入。",
                                                    "谐音提示 与“王八”同音"}},
        {"王", "奴", {}, true, true, {"用字提示 奴：不宜取名，有卑贱受役使之意。"}},
        {"王", "堃", {}, false, true,
         {"用字提示 堃：未收录于取名用字表，此字是否宜于取名未经审阅，用前请先查明字义。"}},
        {"王", "明", {}, true, false, {}},
        {"奴", "明", {}, true, false, {}}, // the family name is nobody's choice
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + c.given);
        ProcessResult j = cli({"score", c.family, c.given, "--json"});
        ASSERT_EQ(j.exitCode, 0) << j.err;
        auto json = nlohmann::json::parse(j.out);
        EXPECT_EQ(json["soundWarnings"], nlohmann::json(c.sounds));
        EXPECT_EQ(json["nameWarning"], c.warning);
        const auto& last = json["charHints"].back();
        EXPECT_EQ(last.value("reviewed", false), c.reviewed);

        ProcessResult t = cli({"score", c.family, c.given});
        ASSERT_EQ(t.exitCode, 0) << t.err;
        std::vector<std::string> lines = quelmo::test::outputLines(t.out);
        std::vector<std::string> after;
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind("评分 ", 0) == 0)
                after.assign(lines.begin() + static_cast<long>(i) + 2, lines.end());
        EXPECT_EQ(after, c.textLines);
    }
}

TEST_F(CliTest, ScoreAsText)
{
    ProcessResult r = cli({"score", "王", "小明"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("王小明"), std::string::npos);
    EXPECT_NE(r.out.find("评分 90"), std::string::npos);
    EXPECT_NE(r.out.find("三才 土金木"), std::string::npos);
}

TEST_F(CliTest, BadArgumentsExitWithTwo)
{
    const std::vector<std::vector<std::string>> cases = {
        {"score", "", "小明"},
        {"score", "王", ""},
        {"score", "王", "  "},
        {"score", "王"},
        {"score", "王", "\xff"},
        {"report", "", "小明"},
        {"report", "王"},
        {"report", "王", "　"},
        {"report", "\xff", "小明"},
        {"lookup"},
        {"lookup", ""},
        {"lookup", "\xff"},
    };
    for (const auto& args : cases) {
        ProcessResult r = cli(args);
        EXPECT_EQ(r.exitCode, 2) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        EXPECT_FALSE(r.err.empty());
        EXPECT_TRUE(r.out.empty());
    }
}

// A name or looked-up text holding anything but Chinese characters of GBK
// is a usage error that names the character and its place; an invisible
// one is named by its code point and never reaches the terminal.
TEST_F(CliTest, OtherCharactersInANameAreRefusedByName)
{
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"score", "王", "a明"}, "quelmo-cli score: 名字的第1个字符“a”（U+0061）不是汉字！\n"},
        {{"score", "王1", "明"}, "quelmo-cli score: 姓氏的第2个字符“1”（U+0031）不是汉字！\n"},
        {{"score", "王", "明\a"}, "quelmo-cli score: 名字的第2个字符（U+0007，控制字符）不是汉字！\n"},
        {{"score", "王", "明\xc2\x9b"}, "quelmo-cli score: 名字的第2个字符（U+009B，控制字符）不是汉字！\n"},
        {{"score", "王", "小明\u202e"}, "quelmo-cli score: 名字的第3个字符（U+202E，不可见或特殊字符）不是汉字！\n"},
        {{"score", "王 ", "明", "--json"}, "quelmo-cli score: 姓氏的第2个字符（U+0020，空白）不是汉字！\n"},
        {{"report", "王", "䶮"}, "quelmo-cli report: 名字的第1个字“䶮”（U+4DAE）不在GBK字符集内，本程序无法使用！\n"},
        {{"report", "<h1>", "明"}, "quelmo-cli report: 姓氏的第1个字符“<”（U+003C）不是汉字！\n"},
        {{"report", "王", "小\x1b[2J"}, "quelmo-cli report: 名字的第2个字符（U+001B，控制字符）不是汉字！\n"},
        {{"lookup", "<img src=x>"}, "quelmo-cli lookup: 要查询的文字的第1个字符“<”（U+003C）不是汉字！\n"},
        {{"lookup", "\x1b]0;title\a"}, "quelmo-cli lookup: 要查询的文字的第1个字符（U+001B，控制字符）不是汉字！\n"},
        {{"lookup", "𠮷", "--json"}, "quelmo-cli lookup: 要查询的文字的第1个字“𠮷”（U+20BB7）不在GBK字符集内，本程序无法使用！\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        ProcessResult r = cli(c.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err, c.message);
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(CliTest, LookupShowsTheWholeRow)
{
    ProcessResult r = cli({"lookup", "华", "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto j = nlohmann::ordered_json::parse(r.out);
    const std::vector<std::string> columns = {"Id", "code", "汉字", "简体", "繁体", "简体笔画数", "繁体笔画数",
                                              "拼音1", "拼音2", "声母", "韵母", "部首", "五行属性", "五笔",
                                              "基本解释", "详细解释"};
    ASSERT_EQ(j.size(), columns.size());
    size_t i = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++i)
        EXPECT_EQ(it.key(), columns[i]);
    EXPECT_EQ(j["繁体"], "華");
    EXPECT_EQ(j["繁体笔画数"], 14);
    EXPECT_EQ(j["拼音1"], "huá");
    EXPECT_EQ(j["五行属性"], "水");

    // A row that fails the usable rule is still shown as it is.
    ProcessResult unusable = cli({"lookup", "丨"});
    EXPECT_EQ(unusable.exitCode, 0);
    EXPECT_NE(unusable.out.find("五行属性: \n"), std::string::npos);

    ProcessResult none = cli({"lookup", "乙"});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(none.out.empty());
    EXPECT_NE(none.err.find("乙"), std::string::npos);
}

TEST_F(CliTest, ReportWritesTheGbkPage)
{
    const std::string out = dir_->file("pages/report.html");
    ProcessResult r = cli({"report", "王", "小明", "-o", out});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string page = quelmo::gbkToUtf8(readAll(out));
    EXPECT_NE(page.find("姓名五格评分："), std::string::npos);
    EXPECT_NE(page.find(">90</span>"), std::string::npos);

    ProcessResult blocked = cli({"report", "王", "小明", "-o", dir_->path()});
    EXPECT_EQ(blocked.exitCode, 1);
}
