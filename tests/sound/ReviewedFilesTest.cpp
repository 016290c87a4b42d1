// Our reviewed tables of sounds, readings and unfit characters, as they are
// in the source tree: every row must be usable (its fields, its pinyin, its
// category, a reason), since a row the program cannot read is a judgement
// silently lost.

#include "numerology/SurnameReading.h"
#include "sound/NameReadings.h"
#include "sound/ReviewedTable.h"
#include "sound/SoundCheck.h"
#include "text/Gbk.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace quelmo {
namespace {

std::string sourceFile(const std::string& path)
{
    std::ifstream in(std::string(QUELMO_SOURCE_DIR) + "/data/" + path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    EXPECT_FALSE(out.str().empty()) << path;
    return out.str();
}

// Lines that are neither comments nor blank, less the header.
size_t dataRows(const std::string& text)
{
    size_t n = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line != "\r" && line[0] != '#')
            ++n;
    return n == 0 ? 0 : n - 1;
}

TEST(ReviewedFiles, SoundListsEveryRowUsable)
{
    const std::string jokes = sourceFile("sound/joke_names.tsv");
    const std::string words = sourceFile("sound/negative_words.tsv");
    const std::string taboo = sourceFile("sound/taboo_syllables.tsv");
    const SoundLists lists = SoundLists::parse(jokes, words, taboo);
    for (const std::string& line : lists.unusedLines())
        ADD_FAILURE() << "not usable: " << line;
    EXPECT_EQ(lists.jokeNames().size(), dataRows(jokes));
    EXPECT_EQ(lists.negativeWords().size(), dataRows(words));
    EXPECT_EQ(lists.tabooSyllables().size(), dataRows(taboo));
    EXPECT_GT(lists.jokeNames().size(), 100u);
    EXPECT_GT(lists.negativeWords().size(), 400u);

    // The built-in copy is the same table.
    EXPECT_EQ(SoundLists::builtin().jokeNames().size(), lists.jokeNames().size());
    EXPECT_TRUE(SoundLists::builtin().unusedLines().empty());

    // A joke name's family name is read as the family-name table reads it.
    for (const JokeName& j : lists.jokeNames()) {
        for (size_t n : {4u, 2u}) {
            const std::vector<std::string>& family = surnameReading(j.name.substr(0, n));
            for (size_t i = 0; i < family.size() && i < j.reading.size(); ++i)
                EXPECT_EQ(j.reading[i], syllableOfMarkedPinyin(family[i])) << gbkToUtf8(j.name);
        }
    }
}

TEST(ReviewedFiles, NameReadingsEveryRowUsable)
{
    const std::string text = sourceFile("characters/name_readings.tsv");
    const NameReadings table = NameReadings::parse(text);
    for (const std::string& line : table.unusedLines())
        ADD_FAILURE() << "not usable: " << line;
    EXPECT_EQ(table.rows().size(), dataRows(text));
    // Each character has its one reading in names, and words only beside it.
    std::map<std::string, int> usual;
    for (const NameReadingRow& r : table.rows())
        usual[r.character] += r.words.empty() ? 1 : 0;
    for (const auto& [c, n] : usual)
        EXPECT_EQ(n, 1) << gbkToUtf8(c) << ": rows without words";
}

TEST(ReviewedFiles, UnfitCharactersEveryRowUsable)
{
    const std::set<std::string_view> categories = {"死亡丧葬", "排泄污秽", "疾病伤残", "性",
                                                   "辱骂贬损", "罪恶刑罚", "凶恶灾祸", "非名用字"};
    std::set<std::string> seen;
    for (const char* file : {"characters/unfit/a.tsv", "characters/unfit/b.tsv"}) {
        SCOPED_TRACE(file);
        const std::string text = sourceFile(file);
        size_t rows = 0;
        const std::vector<std::string> unused =
            readReviewedTable(text, {"字", "类别", "理由"}, [&](const std::vector<std::string_view>& f) {
                // One character, which GBK may lack (䏝, 㸆): counted in UTF-8.
                size_t codePoints = 0;
                for (unsigned char b : f[0])
                    codePoints += (b & 0xC0) != 0x80 ? 1 : 0;
                if (codePoints != 1 || static_cast<unsigned char>(f[0][0]) < 0xE0 || !categories.count(f[1])
                    || f[2].empty())
                    return false;
                EXPECT_TRUE(seen.insert(std::string(f[0])).second) << f[0] << " listed twice";
                ++rows;
                return true;
            });
        for (const std::string& line : unused)
            ADD_FAILURE() << "not usable: " << line;
        EXPECT_EQ(rows, dataRows(text));
    }
    EXPECT_GT(seen.size(), 1000u);
}

// What the reader refuses, one fault per row.
TEST(ReviewedFiles, RowsTheReadersRefuse)
{
    const std::string jokeHeader = "# comment\n名字\t拼音\t谐音\t说明\n";
    const std::string wordHeader = "词\t拼音\t类别\t声调\t说明\n";
    const std::string tabooHeader = "拼音\t例字\t说明\n";
    const SoundLists lists = SoundLists::parse(
        jokeHeader + "杜子腾\tdu4 zi3 teng2\t肚子疼\t谐音\n"   // good
            + "杜子\tdu4 zi3 teng2\t肚子\t三个音\n"          // syllables and characters differ
            + "杜子腾\tdu4 zi3 teng\t肚子疼\t无声调\n"        // no tone
            + "杜子腾\tdu4 zi3 tong2\t肚子疼\t\n"            // no reason
            + "范统\tfan4  tong3\t饭桶\t双空格\n"             // two blanks
            + "范统\tfan4 tong3\t饭桶\t多一列\t!\n",         // a field too many
        wordHeader + "王八\twang2 ba1\t辱骂\t不论\t骂人\n"   // good
            + "王八\twang2 ba1\t骂人\t不论\t类别不对\n"
            + "王八\twang2 ba1\t辱骂\t有时\t声调栏不对\n"
            + "王八\twang2 bv1\t辱骂\t不论\t不是音节\n",
        tabooHeader + "si3\t死\t同音\n" + "si5\t死\t轻声\n" + "si3\t死亡\t两个字\n" + "si3\t死\t\n");
    EXPECT_EQ(lists.jokeNames().size(), 1u);
    EXPECT_EQ(lists.negativeWords().size(), 1u);
    EXPECT_EQ(lists.tabooSyllables().size(), 1u);
    EXPECT_EQ(lists.unusedLines().size(), 5u + 3u + 3u);

    const SoundLists wrongHeader = SoundLists::parse("名字\t拼音\t说明\n杜子腾\tdu4 zi3 teng2\t谐音\n", "", "");
    EXPECT_TRUE(wrongHeader.jokeNames().empty());
    EXPECT_EQ(wrongHeader.unusedLines().size(), 2u) << "the header line and the row under it";

    const NameReadings readings = NameReadings::parse("字\t读音\t搭配\t理由\n"
                                                      "乐\tle4\t\t快乐\n"        // good
                                                      "乐\tyue4\t乐章,雅乐\t音乐\n" // good
                                                      "乐\tyue4\t章节\t词里没有乐\n"
                                                      "乐\tyue4\t乐章,\t末尾逗号\n"
                                                      "乐乐\tle4\t\t两个字\n"
                                                      "乐\tle4 yue4\t\t两个音\n"
                                                      "乐\tle4\t\t\n");
    EXPECT_EQ(readings.rows().size(), 2u);
    EXPECT_EQ(readings.unusedLines().size(), 5u);
}

} // namespace
} // namespace quelmo
