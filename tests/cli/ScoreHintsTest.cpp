// The 用字提示 section of the name report as lines of text: in the process
// from hints made by hand, and as "quelmo-cli score --hints" prints them.

#include "cli/ScoreHints.h"
#include "numerology/CharFacts.h"
#include "support/FixtureDb.h"
#include "support/RunProcess.h"
#include "text/Gbk.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using quelmo::CharFact;
using quelmo::gbk;
using quelmo::test::outputLines;
using quelmo::test::ProcessResult;

namespace {

// One character of a hand-made name: the character and its pinyin (UTF-8),
// and its facts if the table holds it.
struct Char {
    const char* text;
    const char* pinyin;
    std::optional<CharFact> fact;
};

CharFact fact(int level, bool fit, const char* meaning, bool judged = true)
{
    CharFact f;
    f.level = level;
    f.fit = fit;
    f.meaning = gbk(meaning);
    f.reviewed = judged;
    return f;
}

std::vector<std::string> linesOf(const std::vector<Char>& name, size_t familyCount)
{
    std::vector<std::string> chars, pinyins;
    std::vector<std::optional<CharFact>> facts;
    for (const Char& c : name) {
        chars.push_back(gbk(c.text));
        pinyins.push_back(gbk(c.pinyin));
        facts.push_back(c.fact);
    }
    return quelmo::cli::hintLines(quelmo::nameHints(chars, pinyins, familyCount, facts));
}

} // namespace

TEST(ScoreHintLines, OneLinePerCharacterThenTheTones)
{
    struct Case {
        const char* what;
        std::vector<Char> name;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"levels and meanings",
         {{"王", "wáng", fact(1, true, "寓意出类拔萃。")},
          {"燊", "shēn", fact(3, true, "寓意兴旺发达。")},
          {"雯", "wén", fact(2, true, "")}},
         {"王：通用规范汉字表一级字（常用字）；取名寓意：寓意出类拔萃。",
          "燊：通用规范汉字表三级字（姓名、地名等用字）；取名寓意：寓意兴旺发达。", "雯：通用规范汉字表二级字",
          "声调：王（2）燊（1）雯（2），平仄：平平平",
          "全名皆为平声（平平平），声调少起伏，读来偏平，宜配一个仄声字使声调有抑扬。"}},
        {"unfit, rare, never judged and unknown characters",
         {{"李", "lǐ", fact(1, true, "寓意桃李芬芳。")},
          {"奴", "nú", fact(1, false, "有卑贱受役使之意。")},
          {"龘", "dá", fact(0, true, "", false)}},
         {"李：通用规范汉字表一级字（常用字）；取名寓意：寓意桃李芬芳。", "奴：通用规范汉字表一级字（常用字）；不宜取名：有卑贱受役使之意。",
          "龘：生僻字：不在《通用规范汉字表》中，身份证、银行、学校等系统可能无法录入。"
          "未收录于取名用字表，此字是否宜于取名未经审阅，用前请先查明字义。",
          "声调：李（3）奴（2）龘（2），平仄：仄平平"}},
        {"a character of level 2 never judged for names, and one the table lacks",
         {{"张", "zhāng", fact(1, true, "寓意舒展大方。")}, {"堃", "kūn", fact(2, true, "", false)}, {"丨", "", {}}},
         {"张：通用规范汉字表一级字（常用字）；取名寓意：寓意舒展大方。",
          "堃：通用规范汉字表二级字；未收录于取名用字表，此字是否宜于取名未经审阅，用前请先查明字义。",
          "丨：生僻字：不在《通用规范汉字表》中，身份证、银行、学校等系统可能无法录入。", "声调：张（1）堃（1）丨（轻），平仄：平平轻"}},
        // Markup in a meaning is text: escaped in the report, read back here.
        {"characters of markup in a meaning",
         {{"王", "wáng", fact(1, true, "<b>王</b> & \"王's\"")}, {"明", "míng", fact(1, true, "寓意光明。")}},
         {"王：通用规范汉字表一级字（常用字）；取名寓意：<b>王</b> & \"王's\"",
          "明：通用规范汉字表一级字（常用字）；取名寓意：寓意光明。", "声调：王（2）明（2），平仄：平平",
          "全名各字同为第2声，读来平板，宜换一字使声调有起伏。"}},
        {"two third tones at the end",
         {{"李", "lǐ", fact(1, true, "")}, {"晓", "xiǎo", fact(1, true, "")}, {"雨", "yǔ", fact(1, true, "")}},
         {"李：通用规范汉字表一级字（常用字）", "晓：通用规范汉字表一级字（常用字）", "雨：通用规范汉字表一级字（常用字）",
          "声调：李（3）晓（3）雨（3），平仄：仄仄仄", "全名各字同为第3声，读来平板，宜换一字使声调有起伏。",
          "名字末字为第三声（上声），在末尾读完整的上声，先降后升，尾音上扬而稍长。前一字也是第三声，"
          "连读时前字变读近似第二声（如“晓”读如阳平）。"}},
        // A database without the facts: the tones alone, as in the report.
        {"no facts at all", {{"王", "wáng", {}}, {"明", "míng", {}}}, {"声调：王（2）明（2），平仄：平平",
                                                                       "全名各字同为第2声，读来平板，宜换一字使声调有起伏。"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(linesOf(c.name, 1), c.lines);
    }
}

class ScoreHintsCli : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = new quelmo::test::TempDir("cli-hints");
        db_ = quelmo::test::makeFixtureDb(dir_->path());
    }
    static void TearDownTestSuite()
    {
        delete dir_;
        dir_ = nullptr;
    }
    static ProcessResult score(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"--db", db_, "score"});
        return quelmo::test::runCli(args);
    }

    static quelmo::test::TempDir* dir_;
    static std::string db_;
};

quelmo::test::TempDir* ScoreHintsCli::dir_ = nullptr;
std::string ScoreHintsCli::db_;

// --hints adds the section after everything score printed before, which
// stays as it was; --json gains the same lines under a key of its own.
TEST_F(ScoreHintsCli, TheSectionFollowsTheOutputAsItWas)
{
    struct Case {
        const char* family;
        const char* given;
        std::vector<std::string> section; // after the heading
    };
    // The readings the analysis takes from the fixture: wàng for 王, none
    // for 小, 明 and 奴, whose tones are then 轻.
    const Case cases[] = {
        {"王", "小明",
         {"王：通用规范汉字表一级字（常用字）；取名寓意：寓意出类拔萃。", "小：通用规范汉字表一级字（常用字）；取名寓意：寓意亲切可爱。",
          "明：通用规范汉字表一级字（常用字）；取名寓意：寓意光明磊落。", "声调：王（4）小（轻）明（轻），平仄：仄轻轻"}},
        {"王", "奴",
         {"王：通用规范汉字表一级字（常用字）；取名寓意：寓意出类拔萃。", "奴：通用规范汉字表一级字（常用字）；不宜取名：有卑贱受役使之意。",
          "声调：王（4）奴（轻），平仄：仄轻"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + c.given);
        const ProcessResult plain = score({c.family, c.given});
        const ProcessResult hints = score({c.family, c.given, "--hints"});
        ASSERT_EQ(plain.exitCode, 0) << plain.err;
        ASSERT_EQ(hints.exitCode, 0) << hints.err;
        ASSERT_EQ(hints.out.substr(0, plain.out.size()), plain.out);
        std::vector<std::string> added = outputLines(hints.out.substr(plain.out.size()));
        ASSERT_FALSE(added.empty());
        EXPECT_EQ(added.front(), "用字提示：");
        std::vector<std::string> section;
        for (size_t i = 1; i < added.size(); ++i) {
            EXPECT_EQ(added[i].substr(0, 2), "  ");
            section.push_back(added[i].substr(2));
        }
        EXPECT_EQ(section, c.section);

        const ProcessResult json = score({c.family, c.given, "--json"});
        const ProcessResult jsonHints = score({"--hints", c.family, c.given, "--json"});
        ASSERT_EQ(jsonHints.exitCode, 0) << jsonHints.err;
        nlohmann::ordered_json withHints = nlohmann::ordered_json::parse(jsonHints.out);
        EXPECT_EQ(withHints["hintLines"], nlohmann::json(c.section));
        withHints.erase("hintLines");
        EXPECT_EQ(withHints, nlohmann::ordered_json::parse(json.out));
        EXPECT_FALSE(nlohmann::json::parse(json.out).contains("hintLines"));
    }
}
