// Family names read as family names: the table's format, and the reading in
// the analysis and the report's family-name rows.

#include "support/FixtureDb.h"

#include "numerology/CharLookup.h"
#include "numerology/NameAnalysis.h"
#include "numerology/NameReport.h"
#include "numerology/SurnameReading.h"
#include "text/Gbk.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace quelmo;

namespace {

TEST(SurnameReading, TableLines)
{
    auto lines = parseSurnameReadings("# comment\n翟\tzhái\r\n尉迟\tyù chí\t# note\n\n任\trén rèn\n单于\tchán\n\tzhāng\n解 xiè\n");
    ASSERT_EQ(lines.size(), 2u); // 任 and 单于 do not give one syllable a character; no family; no tab
    EXPECT_EQ(lines[0].first, gbk("翟"));
    EXPECT_EQ(lines[0].second, std::vector<std::string>{gbk("zhái")});
    EXPECT_EQ(lines[1].first, gbk("尉迟"));
    EXPECT_EQ(lines[1].second, (std::vector<std::string>{gbk("yù"), gbk("chí")}));
}

TEST(SurnameReading, TheBuiltInTable)
{
    struct Case {
        const char* family;
        std::vector<const char*> reading;
    };
    const Case cases[] = {
        {"翟", {"zhái"}}, {"任", {"rén"}},  {"薄", {"bó"}},       {"单", {"shàn"}},
        {"曾", {"zēng"}}, {"区", {"ōu"}},   {"尉迟", {"yù", "chí"}}, {"万俟", {"mò", "qí"}},
        {"王", {}},       {"欧阳", {}},     {"迟", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> expected;
        for (const char* s : c.reading)
            expected.push_back(gbk(s));
        EXPECT_EQ(surnameReading(gbk(c.family)), expected) << c.family;
    }
}

// Rows with the everyday readings, as the characters' own rows have them.
const char* const extraRows =
    "INSERT INTO ND_CNWord VALUES (101, 51406, '任', '任', '任', 6, 6, 'ren', 'rèn', 'r', 'en', '亻', '金', 'wtfg', '', '');\n"
    "INSERT INTO ND_CNWord VALUES (102, 46548, '翟', '翟', '翟', 14, 14, 'di', 'dí', 'd', 'i', '羽', '火', 'nwyf', '', '');\n"
    "INSERT INTO ND_CNWord VALUES (103, 52926, '尉', '尉', '尉', 11, 11, 'wei', 'wèi', 'w', 'ei', '寸', '土', 'nfif', '', '');\n"
    "INSERT INTO ND_CNWord VALUES (104, 46041, '迟', '迟', '遲', 7, 19, 'chi', 'chí', 'ch', 'i', '辶', '火', 'nypi', '', '');\n";

class SurnameReadingInNames : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fixture_ = new test::FixtureDatabase(extraRows); }
    static void TearDownTestSuite()
    {
        delete fixture_;
        fixture_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(fixture_->loaded()); }
    static NameDatabase& db() { return fixture_->db(); }
    static inline test::FixtureDatabase* fixture_ = nullptr;
};

TEST_F(SurnameReadingInNames, FamilyRowsShowTheFamilyReading)
{
    struct Case {
        const char* family;
        const char* given;
        const char* familyPinyin[2]; // "" for none
    };
    const Case cases[] = {
        {"任", "小明", {"rén", ""}},
        {"翟", "明", {"zhái", ""}},
        {"尉迟", "小明", {"yù", "chí"}},
        {"尉", "明", {"wèi", ""}},  // the single family name keeps its row
        {"迟", "任", {"chí", ""}},  // and a given 任 its everyday reading
        {"覃", "明", {"", ""}},     // no row: no reading, whatever the table says
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + c.given);
        auto a = analyzeName(db(), gbk(c.family), gbk(c.given));
        ASSERT_TRUE(a.has_value());
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(gbkToUtf8(a->chars[i].pinyin), c.familyPinyin[i]) << "family position " << i;
        for (int i = 2; i < 4; ++i) // the given name reads as its rows do
            EXPECT_EQ(a->chars[i].pinyin, lookupChar(db(), a->chars[i].character).pinyin);
    }
    EXPECT_EQ(gbkToUtf8(lookupChar(db(), gbk("任")).pinyin), "rèn");
}

TEST_F(SurnameReadingInNames, TheReportPageReadsTheFamilyNameSo)
{
    test::TempDir dir("surname-reading");
    const std::string path = dir.file("temp.html");
    ASSERT_TRUE(buildNameReport(db(), gbk("任"), gbk("小明"), path).has_value());
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string page = gbkToUtf8(bytes.str());
    EXPECT_NE(page.find(">rén<"), std::string::npos);
    EXPECT_EQ(page.find(">rèn<"), std::string::npos);
}

} // namespace
