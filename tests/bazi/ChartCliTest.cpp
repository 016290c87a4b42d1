// quelmo-cli chart and terms, run as the separate program they are.
#include "support/RunProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace {

using quelmo::test::outputLines;
using quelmo::test::ProcessResult;

// Runs quelmo-cli with the arguments, written as words parted by spaces;
// input, when given, is its stdin. The database is never needed.
ProcessResult runCli(const std::string& words, const std::string& input = "")
{
    std::vector<std::string> args = {"--db", "/nonexistent.db"};
    std::istringstream in(words);
    for (std::string word; in >> word;)
        args.push_back(word);
    return quelmo::test::runCli(args, input);
}

} // namespace

TEST(ChartCli, JsonOfTheExampleChart)
{
    ProcessResult r = runCli("chart 2013-11-23 10 --json");
    ASSERT_EQ(r.exitCode, 0);
    auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["pillars"]["year"], "癸巳");
    EXPECT_EQ(j["pillars"]["month"], "癸亥");
    EXPECT_EQ(j["pillars"]["day"], "癸巳");
    EXPECT_EQ(j["pillars"]["hour"], "丁巳");
    EXPECT_EQ(j["lunar"]["year"], 2013);
    EXPECT_EQ(j["lunar"]["month"], 10);
    EXPECT_EQ(j["lunar"]["day"], 21);
    EXPECT_EQ(j["lunar"]["leap"], false);
    EXPECT_EQ(j["lunarText"], "癸巳年    十月  廿一日  ");
    EXPECT_EQ(j["pillarElements"], "水,火,水,水,水,火,火,火,");
    EXPECT_EQ(j["missing"], "金木土");
    EXPECT_EQ(j["nayin"], nlohmann::json({"长流水", "大海水", "长流水", "沙中土"}));
    std::string text = j["text"];
    EXPECT_EQ(text.rfind("公历日期：2013年11月23日10时\r\n\r\n", 0), 0u);
    EXPECT_NE(text.find("五行纳音：长流水  大海水  长流水  沙中土\r\n\r\n生肖属相：蛇。"), std::string::npos);
}

TEST(ChartCli, StrengthOfTheDayMaster)
{
    // 癸巳 癸亥 癸巳 丁巳: a 癸 water day master in a 亥 month.
    ProcessResult r = runCli("chart 2013-11-23 10 --json");
    ASSERT_EQ(r.exitCode, 0);
    auto s = nlohmann::json::parse(r.out)["strength"];
    EXPECT_EQ(s["points"], nlohmann::json({{"木", 360}, {"火", 3226}, {"土", 0}, {"金", 900}, {"水", 4218}}));
    EXPECT_EQ(s["share"], 0.588);
    EXPECT_EQ(s["level"], "偏强");
    EXPECT_EQ(s["useful"], "土");
    EXPECT_EQ(s["favourable"], "火");
    EXPECT_EQ(s["climate"], "");

    // The text keeps the chart as it was and adds the same facts after it.
    ProcessResult text = runCli("chart 2013-02-04 1");
    ASSERT_EQ(text.exitCode, 0);
    const size_t chartEnd = text.out.find("生肖属相：蛇。");
    const size_t strength = text.out.find("五行旺衰：木1938  火1200  土2120  金1700  水1600\n");
    ASSERT_NE(chartEnd, std::string::npos) << text.out;
    ASSERT_NE(strength, std::string::npos) << text.out;
    EXPECT_LT(chartEnd, strength);
    EXPECT_NE(text.out.find("日主：辛金，偏弱（比劫金1700，印土2120，共占44.64%）\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("喜用神：用神金，喜神土；调候：无\n"), std::string::npos) << text.out;
}

TEST(ChartCli, PlainTextAndBadDates)
{
    ProcessResult r = runCli("chart 2013-02-04 1");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("八字四柱：癸巳年  甲寅月  辛丑日  己丑时\n"), std::string::npos) << r.out;
    // The first and the last day the calendar covers.
    EXPECT_NE(runCli("chart 1901-02-19 0").out.find("农历日期：辛丑年    正月  初一日  壬子时\n"),
              std::string::npos);
    EXPECT_NE(runCli("chart 2048-12-31 23").out.find("八字四柱：戊辰年  甲子月  丙子日  戊子时\n"),
              std::string::npos);

    struct Case { const char* args; int exitCode; const char* message; };
    const Case cases[] = {
        // Dates that do not exist: no chart, not the one of 1 May or 1 March.
        {"chart 2013-04-31 5", 1, "日期无效：2013年4月31日"},
        {"chart 2013-02-30 5 --json", 1, "日期无效：2013年2月30日"},
        {"chart 2013-02-29 5", 1, "日期无效：2013年2月29日"},
        {"chart 1901-02-18 5", 1, "日期超出范围：1901年2月18日"},
        {"chart 2049-01-01 0", 1, "日期超出范围：2049年1月1日"},
        {"chart 2013-01-01 24", 1, "时辰无效：24时"},
        {"chart 2013-01-01", 2, "usage"},
        {"chart 2013/01/01 5", 2, "usage"},
        {"chart 2013-01-01 x", 2, "usage"},
    };
    for (const Case& c : cases) {
        ProcessResult bad = runCli(c.args);
        EXPECT_EQ(bad.exitCode, c.exitCode) << c.args;
        EXPECT_EQ(bad.out, "") << c.args;
        EXPECT_NE(bad.err.find(c.message), std::string::npos) << c.args << ": " << bad.err;
    }
}

TEST(ChartCli, BatchGivesOneObjectPerLine)
{
    ProcessResult r = runCli("chart --batch",
                         "2013-02-04 0\n"
                         "2013-02-30 3\n"
                         "not a date\n"
                         "\n"
                         "2012-5-21 10\r\n"
                         "2013-01-01 24\n"
                         "\xFF\xFE 1\n"
                         "2033-12-22 8\n"
                         // Lines longer than 4096 bytes are errors, even a
                         // date behind many blanks.
                         + std::string("2013-01-01 ") + std::string(200000, '1') + "\n"
                         + std::string(200000, ' ') + "2013-02-04 1 \n"
                         + std::string(200000, 'x'));
    // Some lines failed.
    ASSERT_EQ(r.exitCode, 1);
    std::vector<std::string> out = outputLines(r.out);
    ASSERT_EQ(out.size(), 11u) << r.out.substr(0, 2000);
    std::vector<nlohmann::json> j;
    for (const std::string& line : out)
        j.push_back(nlohmann::json::parse(line));
    EXPECT_EQ(j[0]["pillars"]["year"], "壬辰");
    EXPECT_EQ(j[0]["input"], "2013-02-04 0");
    for (int bad : {1, 2, 3, 5, 6, 8, 9, 10}) {
        EXPECT_TRUE(j[bad].contains("error")) << out[bad].substr(0, 200);
        EXPECT_FALSE(j[bad].contains("pillars")) << out[bad].substr(0, 200);
    }
    EXPECT_EQ(j[4]["lunar"]["leap"], true);
    EXPECT_EQ(j[4]["lunarText"], "壬辰年    闰四月  初一日  ");
    EXPECT_EQ(j[7]["lunarText"], "癸丑年    闰冬月  初一日  ");
    const std::pair<int, size_t> tooLong[] = {{8, 200011}, {9, 200013}, {10, 200000}};
    for (const auto& [line, length] : tooLong) {
        EXPECT_EQ(j[line]["error"], "line longer than 4096 bytes");
        EXPECT_EQ(j[line]["length"], length);
    }

    // Every line good: 0.
    ProcessResult good = runCli("chart --batch", "2013-02-04 0\n2012-5-21 10\r\n");
    EXPECT_EQ(good.exitCode, 0);
    EXPECT_EQ(outputLines(good.out).size(), 2u);
}

// A line of 10 MB between two good ones: read to its end without being
// held, answered with an error line of its own; the lines around it are
// answered as usual, and the exit code tells that a line failed. A line of
// exactly 4096 bytes is still a line.
TEST(ChartCli, BatchAnswersAnOverlongLineWithAnError)
{
    const std::string longest = std::string(4096 - 12, ' ') + "2013-02-04 0";
    ProcessResult r = runCli("chart --batch", "2013-02-04 0\n" + std::string(10 * 1024 * 1024, '9') + "\n"
                                                  + longest + "\r\n2012-5-21 10");
    EXPECT_EQ(r.exitCode, 1);
    std::vector<std::string> out = outputLines(r.out);
    ASSERT_EQ(out.size(), 4u);
    const nlohmann::json first = nlohmann::json::parse(out[0]), error = nlohmann::json::parse(out[1]),
                         longestLine = nlohmann::json::parse(out[2]), last = nlohmann::json::parse(out[3]);
    EXPECT_EQ(first["input"], "2013-02-04 0");
    EXPECT_EQ(first["pillars"]["year"], "壬辰");
    EXPECT_EQ(error["error"], "line longer than 4096 bytes");
    EXPECT_EQ(error["length"], 10 * 1024 * 1024);
    EXPECT_EQ(error["input"], std::string(4096, '9'));
    EXPECT_EQ(longestLine["input"], longest);
    EXPECT_EQ(longestLine["pillars"]["year"], "壬辰");
    EXPECT_EQ(last["input"], "2012-5-21 10");
    EXPECT_EQ(last["lunar"]["leap"], true);
    EXPECT_EQ(r.err, "");
}

TEST(ChartCli, TermsOfAYear)
{
    ProcessResult r = runCli("terms 2013");
    ASSERT_EQ(r.exitCode, 0);
    std::vector<std::string> out = outputLines(r.out);
    ASSERT_EQ(out.size(), 24u);
    EXPECT_EQ(out[0].rfind("1\t小寒\t2013-01-05 12:33:", 0), 0u) << out[0];
    EXPECT_EQ(out[2].rfind("3\t立春\t2013-02-04 00:13:", 0), 0u) << out[2];
    EXPECT_EQ(out[23].rfind("24\t冬至\t2013-12-22 01:1", 0), 0u) << out[23];
    for (const std::string& line : out)
        EXPECT_EQ(line.size(), line.find('\t') + 1 + 6 + 1 + 19) << line;

    EXPECT_EQ(runCli("terms 1880").exitCode, 0);
    EXPECT_EQ(runCli("terms 2079").exitCode, 0);
    EXPECT_EQ(runCli("terms 2080").exitCode, 1);
    EXPECT_EQ(runCli("terms 1879").exitCode, 1);
    EXPECT_EQ(runCli("terms").exitCode, 2);
    EXPECT_EQ(runCli("terms abc").exitCode, 2);
}
