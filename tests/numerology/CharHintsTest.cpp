// 用字提示: tones and 平仄 from the pinyin, the notes on them, the warnings
// of a given name, and the section of the report page.

#include "support/FixtureDb.h"

#include "numerology/CharFacts.h"
#include "numerology/NameAnalysis.h"
#include "numerology/NameReport.h"
#include "text/Gbk.h"

#include <gtest/gtest.h>

#include <sstream>

namespace quelmo {
namespace {

// The words of a text separated by blanks, as GBK.
std::vector<std::string> words(const char* utf8)
{
    std::vector<std::string> out;
    std::istringstream in(utf8);
    for (std::string w; in >> w;)
        out.push_back(gbk(w));
    return out;
}

TEST(CharHints, TonesOfPinyin)
{
    const std::pair<const char*, int> cases[] = {
        {"wáng", 2}, {"xiǎo", 3}, {"sī", 1}, {"lì", 4}, {"lǜ", 4}, {"nǚ", 3}, {"ma", 0}, {"", 0}, {"ê", 0},
    };
    for (const auto& [pinyin, tone] : cases)
        EXPECT_EQ(toneOfPinyin(gbk(pinyin)), tone) << pinyin;
}

TEST(CharHints, LevelsAndToneNotes)
{
    struct Case {
        std::vector<std::string> chars, pinyins;
        size_t familyCount;
        const char* levels;
        bool sameTone, lastThird;
    };
    const Case cases[] = {
        {words("王 小 明"), words("wáng xiǎo míng"), 1, "平仄平", false, false},
        {words("李 思 思"), words("lǐ sī sī"), 1, "仄平平", false, false},
        {words("王 明 华"), words("wáng míng huá"), 1, "平平平", true, false},
        {words("李 小 雨"), words("lǐ xiǎo yǔ"), 1, "仄仄仄", true, true},
        {words("欧 阳 美"), words("ōu yáng měi"), 2, "平平仄", false, true},
        // A syllable without a tone mark breaks "one tone throughout".
        {words("王 龘"), words("wáng "), 1, "平轻", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(gbkToUtf8(c.chars[0] + c.chars[1]));
        NameHints h = nameHints(c.chars, c.pinyins, c.familyCount, {});
        EXPECT_EQ(gbkToUtf8(h.levels), c.levels);
        EXPECT_EQ(h.sameTone, c.sameTone);
        EXPECT_EQ(h.lastGivenThird, c.lastThird);
        EXPECT_EQ(sameToneNote(h).empty(), !c.sameTone);
        EXPECT_EQ(thirdToneNote(h).empty(), !c.lastThird);
    }
}

// Only the given name earns a warning; a character without facts is rare.
TEST(CharHints, GivenNameWarnings)
{
    CharFacts facts;
    facts.add(gbk("明"), CharFact{1, true, gbk("寓意光明。"), SexLean::Neutral});
    facts.add(gbk("奴"), CharFact{1, false, gbk("有卑贱之意。"), SexLean::Neutral});
    facts.add(gbk("龘"), CharFact{0, true, "", SexLean::Neutral});
    facts.add(gbk("燊"), CharFact{3, true, "", SexLean::Male});
    const std::pair<const char*, const char*> cases[] = {
        {"明", ""},
        {"燊明", ""},
        {"奴", "奴：不宜取名，有卑贱之意。"},
        {"龘", "龘：生僻字：不在《通用规范汉字表》中，身份证、银行、学校等系统可能无法录入。"},
        {"丨", "丨：生僻字：不在《通用规范汉字表》中，身份证、银行、学校等系统可能无法录入。"},
        {"明奴", "奴：不宜取名，有卑贱之意。"},
    };
    for (const auto& [given, warning] : cases)
        EXPECT_EQ(gbkToUtf8(givenNameWarning(facts, gbk(given))), warning) << given;

    const std::optional<CharFact> rare = *facts.find(gbk("龘")), common = *facts.find(gbk("明"));
    EXPECT_FALSE(nameHints(words("龘 明"), {}, 1, {rare, common}).warning) << "a rare family name is no warning";
    EXPECT_TRUE(nameHints(words("明 龘"), {}, 1, {common, rare}).warning);
}

// The 用字提示 section of a name's report page on a database file (UTF-8).
std::string reportSection(const std::string& dbPath, const char* family, const char* given)
{
    NameDatabase db;
    EXPECT_TRUE(db.load(dbPath, {}));
    std::optional<NameAnalysis> a = analyzeName(db, gbk(family), gbk(given));
    EXPECT_TRUE(a);
    const std::string page = gbkToUtf8(nameReportPage(db, *a));
    const size_t at = page.find("用字提示");
    EXPECT_NE(at, std::string::npos);
    EXPECT_EQ(page.find('{', at), std::string::npos) << "placeholder left";
    return at == std::string::npos ? "" : page.substr(at, page.find("</td>", at) - at);
}

TEST(CharHints, ReportSection)
{
    test::TempDir dir("hints");
    const std::string readings = "UPDATE ND_CNWord SET 拼音2=拼音1 WHERE 拼音1<>'';"
                                 "INSERT INTO ND_CNWord VALUES (3001, 0, '思', '思', '思', 9, 9, 'sī', 'sī', 's', 'i', "
                                 "'心', '金', 'lnu', '想。', '想念。');";
    const std::string withFacts = test::makeFixtureDb(dir.path(), readings);
    test::FixtureOptions old;
    old.fileName = "old.db";
    old.extraSql = readings;
    old.omitTable = "ND_取名用字";
    const std::string withoutFacts = test::makeFixtureDb(dir.path(), old);

    const std::string plain = reportSection(withFacts, "李", "思思");
    EXPECT_NE(plain.find("<b>思</b>：通用规范汉字表一级字（常用字）；取名寓意：寓意深思熟虑。"), std::string::npos) << plain;
    EXPECT_NE(plain.find("声调：李（3）思（1）思（1），平仄：仄平平"), std::string::npos) << plain;
    EXPECT_EQ(plain.find("生僻字"), std::string::npos);

    const std::string flat = reportSection(withFacts, "王", "明华");
    EXPECT_NE(flat.find("平仄：平平平"), std::string::npos) << flat;
    EXPECT_NE(flat.find("全名各字同为第2声"), std::string::npos) << flat;

    const std::string rare = reportSection(withFacts, "王", "龘奴");
    EXPECT_NE(rare.find("<b>龘</b>：<span class=\"fontcolor3\">生僻字"), std::string::npos) << rare;
    EXPECT_NE(rare.find("不宜取名：有卑贱受役使之意。"), std::string::npos) << rare;

    // A file without facts: tones only, no rare-character alarm for everything.
    const std::string older = reportSection(withoutFacts, "王", "龘");
    EXPECT_EQ(older.find("生僻字"), std::string::npos) << older;
    EXPECT_NE(older.find("平仄：平平"), std::string::npos) << older;
}

} // namespace
} // namespace quelmo
