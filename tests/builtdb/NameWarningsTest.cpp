// Warnings of whole names on the built data: joke names and rude sound-alikes
// are warned with the word they recall, ordinary names are not; unfit and
// unreviewed characters in quelmo-cli score --json; polyphones read as names
// read them, in the report's pinyin and its 平仄 line; the elements common
// naming references give for characters the rule once read otherwise.

#include "BuiltDatabase.h"

#include "db/NameDatabase.h"
#include "numerology/NameAnalysis.h"
#include "numerology/NameReport.h"
#include "numerology/NameSound.h"
#include "support/RunProcess.h"
#include "text/Gbk.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

using namespace quelmo;

class NameWarnings : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        db_ = new NameDatabase;
        if (!db_->load(builtdb::kPath, {})) {
            delete db_;
            db_ = nullptr;
            return;
        }
        sounds_ = new NameSounds(*db_);
    }
    static void TearDownTestSuite()
    {
        delete sounds_;
        sounds_ = nullptr;
        delete db_;
        db_ = nullptr;
    }
    void SetUp() override
    {
        if (!db_)
            GTEST_SKIP() << builtdb::missingMessage();
    }

    // "杜子腾" or "欧阳伟": the family name is the first character, or two
    // for the compound family names the tests use.
    static std::pair<std::string, std::string> split(const std::string& utf8)
    {
        const size_t n = utf8.rfind("欧阳", 0) == 0 || utf8.rfind("司马", 0) == 0 ? 6 : 3;
        return {gbk(utf8.substr(0, n)), gbk(utf8.substr(n))};
    }

    // The warnings by both paths: the generation's (readings looked up per
    // character) and the report's (the analysis); they must agree.
    static std::vector<std::string> warningsOf(const std::string& utf8)
    {
        const auto [family, given] = split(utf8);
        std::vector<std::string> viaSounds;
        for (const std::string& w : soundWarnings(*sounds_, family, given))
            viaSounds.push_back(gbkToUtf8(w));
        std::optional<NameAnalysis> a = analyzeName(*db_, family, given);
        EXPECT_TRUE(a) << utf8;
        std::vector<std::string> viaAnalysis;
        for (const std::string& w : a ? soundWarnings(*a) : std::vector<std::string>())
            viaAnalysis.push_back(gbkToUtf8(w));
        EXPECT_EQ(viaSounds, viaAnalysis) << utf8;
        return viaSounds;
    }

    static NameDatabase* db_;
    static NameSounds* sounds_;
};
NameDatabase* NameWarnings::db_ = nullptr;
NameSounds* NameWarnings::sounds_ = nullptr;

TEST_F(NameWarnings, JokeNamesAndRudeSoundAlikes)
{
    const std::pair<const char*, const char*> cases[] = {
        {"杜子腾", "肚子疼"}, {"杜紫腾", "肚子疼"}, // read the same, other characters
        {"史珍香", "屎真香"}, {"范统", "饭桶"},     {"王巴", "王八"},   {"王霸", "王八"},
        {"沈京兵", "神经病"}, {"魏生津", "卫生巾"}, {"朱逸群", "猪一群"}, {"吴仁耀", "无人要"},
        {"秦寿生", "禽兽"},   {"胡丽晶", "狐狸精"}, {"杨伟", "阳痿"},   {"欧阳伟", "阳痿"},
        {"宋忠", "送终"},     {"庞光", "膀胱"},
    };
    for (const auto& [name, recalls] : cases) {
        const std::vector<std::string> w = warningsOf(name);
        ASSERT_EQ(w.size(), 1u) << name;
        EXPECT_NE(w[0].find(std::string("“") + recalls), std::string::npos) << name << ": " << w[0];
    }
}

TEST_F(NameWarnings, OrdinaryNamesHaveNone)
{
    for (const char* name : {"王子涵", "李浩然", "张一诺", "刘欣怡", "陈思远", "杨雨泽", "赵梓萱", "黄俊杰",
                             "周嘉怡", "吴宇轩", "徐诗涵", "孙浩宇", "马思琪", "朱子墨", "胡一鸣", "郭雨桐",
                             "何欣妍", "高梓涵", "林子轩", "罗一凡", "郑雅琪", "梁宇航", "谢语嫣", "宋佳怡",
                             "唐文博", "许晨阳", "韩若曦", "冯俊熙", "邓紫萱", "曹思远", "张伟", "王芳",
                             "李娜", "刘洋", "王思仁", "欧阳娜娜", "李沐阳", "陈奕辰"})
        EXPECT_EQ(warningsOf(name), std::vector<std::string>()) << name;
}

// quelmo-cli score --json on the built file (its default database).
nlohmann::json scoreJson(const char* family, const char* given)
{
    test::ProcessResult r = test::runCli({"--db", builtdb::kPath, "score", family, given, "--json"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.exitCode == 0 ? nlohmann::json::parse(r.out) : nlohmann::json();
}

TEST_F(NameWarnings, UnfitAndUnreviewedCharactersInTheScore)
{
    struct Case {
        const char* family;
        const char* given;
        bool fit, reviewed, warning;
        const char* meaningStart;
    };
    const Case cases[] = {
        {"王", "屎", false, true, true, "【排泄污秽】"},
        {"李", "尸", false, true, true, "【死亡丧葬】"},
        {"王", "棺", false, true, true, "【死亡丧葬】"},
        {"王", "二", true, true, false, ""},   // 二, 父, 孩 suit a name
        {"王", "父", true, true, false, ""},
        {"王", "孩", true, true, false, ""},
        {"王", "堃", true, false, true, ""},   // level 3, never reviewed
        {"王", "子涵", true, true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + c.given);
        const nlohmann::json j = scoreJson(c.family, c.given);
        ASSERT_TRUE(j.contains("charHints"));
        const nlohmann::json& last = j["charHints"].back();
        EXPECT_EQ(last["fitForName"], c.fit);
        EXPECT_EQ(last["reviewed"], c.reviewed);
        EXPECT_EQ(last["meaning"].get<std::string>().rfind(c.meaningStart, 0), 0u) << last["meaning"];
        EXPECT_EQ(j["nameWarning"], c.warning);
        EXPECT_TRUE(j["soundWarnings"].empty());
    }
    const nlohmann::json joke = scoreJson("杜", "子腾");
    EXPECT_EQ(joke["soundWarnings"], nlohmann::json({"谐音“肚子疼”"}));
    EXPECT_EQ(joke["nameWarning"], true);
}

// The report's pinyin cells and 平仄 line read a given name as names are read.
TEST_F(NameWarnings, PolyphonesInTheReport)
{
    struct Case {
        const char* family;
        const char* given;
        std::vector<const char*> pinyin; // given-name characters
        const char* levels;
    };
    const Case cases[] = {
        {"王", "长乐", {"cháng", "lè"}, "平平仄"}, {"张", "倩地", {"qiàn", "dì"}, "平仄仄"},
        {"李", "乐章", {"yuè", "zhāng"}, "仄仄平"}, {"王", "重阳", {"chóng", "yáng"}, "平平平"},
        {"林", "朝阳", {"zhāo", "yáng"}, "平平平"}, {"曾", "参", {"shēn"}, "平平"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + c.given);
        std::optional<NameAnalysis> a = analyzeName(*db_, gbk(c.family), gbk(c.given));
        ASSERT_TRUE(a);
        const std::string page = gbkToUtf8(nameReportPage(*db_, *a));
        for (size_t i = 0; i < c.pinyin.size(); ++i) {
            EXPECT_EQ(gbkToUtf8(a->chars[GivenFirst + i].pinyin), c.pinyin[i]);
            EXPECT_NE(page.find(std::string("<td class=\"grey\">") + c.pinyin[i] + "</td>"), std::string::npos);
        }
        EXPECT_NE(page.find(std::string("平仄：") + c.levels), std::string::npos);
    }
}

// Characters whose element the rule once gave otherwise than the common
// naming references, and their kin by the same cause.
TEST_F(NameWarnings, ElementsTheReferencesGive)
{
    const std::pair<const char*, const char*> cases[] = {
        {"珍", "火"}, {"香", "水"}, {"利", "火"}, {"峰", "水"}, {"振", "火"}, {"昌", "金"}, {"青", "金"}, {"紫", "金"},
        {"志", "火"}, {"章", "火"}, {"照", "火"}, // the initial 章 as a tongue sound
        {"真", "金"}, {"正", "金"}, {"周", "金"}, // its characters the references count with the teeth
        {"春", "金"}, {"明", "水"}, {"峻", "土"}, {"晴", "火"}, // radicals passed over or kept
    };
    for (const auto& [c, element] : cases) {
        std::optional<NameAnalysis> a = analyzeName(*db_, gbk("王"), gbk(c));
        ASSERT_TRUE(a);
        EXPECT_EQ(gbkToUtf8(a->chars[GivenFirst].element), element) << c;
    }
}

} // namespace
