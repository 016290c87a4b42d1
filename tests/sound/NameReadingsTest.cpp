// The reading of a character in a given name: the reviewed word that stands
// over it, otherwise the character's usual reading in names, otherwise none
// (the caller then takes the character's main reading).

#include "sound/NameReadings.h"
#include "text/Gbk.h"

#include <gtest/gtest.h>

#include <sstream>

namespace quelmo {
namespace {

std::vector<std::string> chars(const char* blankSeparated)
{
    std::vector<std::string> out;
    std::istringstream in(blankSeparated);
    for (std::string w; in >> w;)
        out.push_back(gbk(w));
    return out;
}

std::string readingAt(const NameReadings& table, const char* name, size_t index)
{
    std::optional<Syllable> s = table.readingAt(chars(name), index);
    return s ? numberedPinyin(*s) : "-";
}

TEST(NameReadings, WordsOverTheCharacterThenItsUsualReading)
{
    const NameReadings table = NameReadings::parse("字\t读音\t搭配\t理由\n"
                                                   "乐\tle4\t\t快乐\n"
                                                   "乐\tyue4\t乐章,雅乐\t音乐\n"
                                                   "参\tcan1\t\t参与\n"
                                                   "参\tshen1\t曾参\t人名\n"
                                                   "宿\txiu4\t星宿\t星宿\n");
    ASSERT_TRUE(table.unusedLines().empty());
    struct Case {
        const char* name;
        size_t index;
        const char* reading;
    };
    const Case cases[] = {
        {"王 乐 乐", 1, "le4"},   {"王 乐 章", 1, "yue4"}, {"王 雅 乐", 2, "yue4"},
        {"王 章 乐", 2, "le4"},   // the word must stand over the character, in its order
        {"曾 参", 1, "shen1"},    // a word across family and given name
        {"王 参", 1, "can1"},     {"王 明", 1, "-"},       // not in the table
        {"王 宿", 1, "-"},        // only a reading in a word, and no word here
        {"王 星 宿", 2, "xiu4"},  {"王 乐", 5, "-"},       // past the end
    };
    for (const Case& c : cases)
        EXPECT_EQ(readingAt(table, c.name, c.index), c.reading) << c.name << " " << c.index;
}

TEST(NameReadings, TheReviewedTable)
{
    const NameReadings& table = NameReadings::builtin();
    const std::pair<const char*, const char*> cases[] = {
        {"王 长 乐", "chang2 le4"}, {"李 乐 章", "yue4 -"},  {"张 倩 地", "- di4"},
        {"王 重 阳", "chong2 -"},  {"王 重 远", "zhong4 -"}, {"王 朝 阳", "zhao1 -"},
        {"王 行 知", "xing2 -"},    {"李 觉 晓", "jue2 -"},  {"王 曾 参", "ceng2 shen1"},
    };
    for (const auto& [name, readings] : cases) {
        std::string got;
        for (size_t i = 1; i < chars(name).size(); ++i)
            got += (i > 1 ? " " : "") + readingAt(table, name, i);
        EXPECT_EQ(got, readings) << name;
    }
}

} // namespace
} // namespace quelmo
