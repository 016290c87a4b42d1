// The name-likeness files: every row of our reviewed files parses and every
// reviewed name character is rated; the parsers turn bad lines away; the
// everyday words are chosen by their rule.

#include "CharacterMeanings.h"
#include "NameLikeness.h"
#include "SourceFiles.h"
#include "Utf8.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace namedata {
namespace {

namespace fs = std::filesystem;

const fs::path kDir = fs::path(QUELMO_SOURCE_DIR) / "data" / "characters" / "name_likeness";

std::string fileText(const fs::path& path)
{
    std::string text, error;
    EXPECT_TRUE(readOwnTextFile(path, text, error)) << error;
    return text;
}

TEST(NameLikenessFiles, EveryRowOfEveryFileParses)
{
    std::vector<LikenessRow> likeness;
    size_t files = 0;
    for (const auto& e : fs::directory_iterator(kDir)) {
        const std::string name = e.path().filename().string();
        if (e.path().extension() != ".tsv" || name.rfind("pet_", 0) == 0)
            continue;
        ++files;
        const size_t before = likeness.size();
        EXPECT_EQ(parseLikeness(fileText(e.path()), likeness), std::vector<std::string>{}) << name;
        EXPECT_GT(likeness.size(), before) << name;
    }
    EXPECT_GE(files, 3u);

    std::vector<PetNameRow> petNames;
    EXPECT_EQ(parsePetNames(fileText(kDir / "pet_names.tsv"), petNames), std::vector<std::string>{});
    EXPECT_GT(petNames.size(), 300u);
    std::vector<PetAvoidRow> avoid;
    EXPECT_EQ(parsePetAvoid(fileText(kDir / "pet_aa_avoid.tsv"), avoid), std::vector<std::string>{});
    EXPECT_GT(avoid.size(), 100u);

    // A pet name is never the doubling the other file rules out.
    std::set<std::string> avoided;
    for (const PetAvoidRow& r : avoid)
        avoided.insert(r.doubled);
    for (const PetNameRow& r : petNames)
        EXPECT_FALSE(avoided.count(r.name)) << r.name;

    // Every character of the reviewed meanings (all pool and list characters)
    // has its likeness; one rated 不宜 is rated 0 everywhere.
    std::map<std::string, const LikenessRow*> rated;
    for (const LikenessRow& r : likeness)
        rated[r.character] = &r;
    CharacterMeanings meanings;
    for (const auto& e : fs::directory_iterator(kDir.parent_path() / "meanings"))
        if (e.path().extension() == ".tsv")
            meanings.addFile(fileText(e.path()));
    ASSERT_GT(meanings.all().size(), 2000u);
    for (const auto& [cp, m] : meanings.all()) {
        auto r = rated.find(toUtf8(cp));
        ASSERT_NE(r, rated.end()) << toUtf8(cp);
        if (!m.suitsName) {
            EXPECT_EQ(r->second->first + r->second->second + r->second->single, 0) << toUtf8(cp);
        }
    }
}

TEST(NameLikenessFiles, BadLinesAreReported)
{
    const std::string head = "# comment\n字\t首字\t次字\t单名\t性别\t备注\n";
    struct Case {
        const char* line;
        bool good;
    };
    const Case cases[] = {
        {"明\t3\t2\t1\t0\t", true},
        {"明\t3\t2\t1\t0", true},         // no note at all
        {"明\t3\t2\t1\t-2\t女名多用", true},
        {"明\t4\t2\t1\t0\t", false},      // a level above 3
        {"明\t3\t2\t1\t3\t", false},      // a lean beyond 2
        {"明\t3\t2\t\t0\t", false},       // a level missing
        {"明亮\t3\t2\t1\t0\t", false},    // two characters
        {"m\t3\t2\t1\t0\t", false},       // not Chinese
        {"明\t3\t2\t1\t0\t\t", false},    // seven columns
    };
    for (const Case& c : cases) {
        std::vector<LikenessRow> rows;
        const std::vector<std::string> problems = parseLikeness(head + c.line + "\n", rows);
        EXPECT_EQ(problems.empty(), c.good) << c.line;
        EXPECT_EQ(rows.size(), c.good ? 1u : 0u) << c.line;
    }
    std::vector<LikenessRow> rows;
    EXPECT_FALSE(parseLikeness(head + "明\t3\t2\t1\t0\t\n明\t1\t1\t1\t0\t\n", rows).empty()); // twice
    EXPECT_FALSE(parseLikeness("明\t3\t2\t1\t0\t\n", rows).empty());                          // no header

    std::vector<PetNameRow> pets;
    EXPECT_FALSE(parsePetNames("小名\t常用\t性别\t备注\n乐\t3\t0\t\n", pets).empty()); // one character
    EXPECT_FALSE(parsePetNames("小名\t常用\t性别\t备注\n乐乐\t0\t0\t\n", pets).empty()); // commonness 0
    std::vector<PetAvoidRow> avoid;
    EXPECT_FALSE(parsePetAvoid("字\t叠词\t理由\n哥\t哥弟\t称呼\n", avoid).empty()); // not a doubling
    EXPECT_FALSE(parsePetAvoid("字\t叠词\t理由\n哥\t哥哥\t\n", avoid).empty());     // no reason
}

TEST(NameLikenessFiles, EverydayWordsByTheirRule)
{
    PlainWordInputs in;
    in.nameChars = {"代", "数", "浩", "然", "招", "标", "明", "白"};
    in.dictionaryWords = {"代数", "浩然", "招标", "明白", "数代", "代码"};
    in.weights = {{"代数", 3150000}, {"浩然", 2990000}, {"招标", 34600000}, {"明白", 900000}, {"代码", 9000000}};
    in.classicNames = {"浩然"};
    const std::map<std::string, long long> expected = {{"代数", 3150000}, {"招标", 34600000}};
    // 浩然: a classic name; 明白: too rare a weight; 数代: no weight; 代码:
    // 码 is no name character.
    EXPECT_EQ(selectPlainWords(in), expected);
}

} // namespace
} // namespace namedata
