// The matching rules of the sound check on small lists of our own making:
// joke names by their characters and by their reading, negative words over
// runs of syllables, taboo syllables in the given name.

#include "sound/SoundCheck.h"
#include "text/Gbk.h"

#include <gtest/gtest.h>

#include <sstream>

namespace quelmo {
namespace {

const SoundLists& lists()
{
    static const SoundLists l = SoundLists::parse(
        "名字\t拼音\t谐音\t说明\n"
        "杜子腾\tdu4 zi3 teng2\t肚子疼\t谐音“肚子疼”\n"
        "王巴\twang2 ba1\t王八\t与“王八”同音\n"
        "沈京兵\tshen3 jing1 bing1\t神经病\t谐音“神经病”\n",
        "词\t拼音\t类别\t声调\t说明\n"
        "王八\twang2 ba1\t辱骂\t不论\t骂人的话\n"
        "神经病\tshen2 jing1 bing4\t疾病\t不论\t也用来骂人\n"
        "神经\tshen2 jing1\t疾病\t同调\t也用来骂人\n"
        "肚子疼\tdu4 zi5 teng2\t疾病\t不论\t腹痛\n"
        "死人\tsi3 ren2\t死亡\t同调\t死去的人\n"
        "欧阳\tou1 yang2\t其他\t同调\t只为试验\n",
        "拼音\t例字\t说明\n"
        "si3\t死\t与“死”同音\n"
        "gui3\t鬼\t与“鬼”同音\n");
    EXPECT_TRUE(l.unusedLines().empty());
    return l;
}

// "王 巴" and "wang2 ba1": blank-separated characters and readings; "-" for a
// character without a reading.
NameSyllables name(const char* chars, const char* readings, size_t familyCount)
{
    NameSyllables n;
    n.familyCount = familyCount;
    std::istringstream c(chars), r(readings);
    for (std::string w; c >> w;)
        n.chars.push_back(gbk(w));
    for (std::string w; r >> w;)
        n.readings.push_back(w == "-" ? Syllable{} : *parseNumberedSyllable(w));
    return n;
}

TEST(SoundCheck, Cases)
{
    struct Case {
        const char* what;
        NameSyllables name;
        std::vector<const char*> warnings;
    };
    const Case cases[] = {
        {"a joke name by its characters", name("杜 子 腾", "du4 zi3 teng2", 1), {"谐音“肚子疼”"}},
        {"a joke name by its reading", name("杜 紫 藤", "du4 zi3 teng2", 1), {"谐音“肚子疼”"}},
        {"another tone: no joke name, but a word of any tone",
         name("杜 梓 滕", "du4 zi3 teng4", 1), {"谐音“肚子疼”（腹痛）"}},
        {"the joke name says it; its word is not named again", name("王 巴", "wang2 ba1", 1), {"与“王八”同音"}},
        {"a word whatever the tones (不论)", name("王 霸", "wang2 ba4", 1), {"谐音“王八”（骂人的话）"}},
        {"the joke name covers its word and the word inside it",
         name("沈 晶 冰", "shen3 jing1 bing1", 1), {"谐音“神经病”"}},
        {"the longest word, not the one inside it", name("沈 静 兵", "shen2 jing1 bing4", 1),
         {"谐音“神经病”（也用来骂人）"}},
        {"a 同调 word in its tones", name("沈 晶", "shen2 jing1", 1), {"谐音“神经”（也用来骂人）"}},
        {"a 同调 word in other tones", name("申 晶", "shen1 jing1", 1), {}},
        {"思仁 is not 死人", name("王 思 仁", "wang2 si1 ren2", 1), {}},
        {"a taboo syllable in the given name", name("王 思", "wang2 si3", 1), {"“思”读sǐ，与“死”同音"}},
        {"the taboo word itself is the character's own warning", name("王 死", "wang2 si3", 1), {}},
        {"a taboo syllable in the family name is nobody's choice", name("桂 明", "gui3 ming2", 1), {}},
        {"a word inside the family name alone", name("欧 阳 明", "ou1 yang2 ming2", 2), {}},
        {"a word and a taboo syllable, in this order", name("王 巴 思", "wang2 ba1 si3", 1),
         {"谐音“王八”（骂人的话）", "“思”读sǐ，与“死”同音"}},
        {"a character without a reading takes part in nothing", name("王 龘 巴", "wang2 - ba1", 1), {}},
        {"an ordinary name", name("王 子 涵", "wang2 zi3 han2", 1), {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> expected;
        for (const char* w : c.warnings)
            expected.push_back(w);
        std::vector<std::string> got;
        for (const std::string& w : lists().warnings(c.name))
            got.push_back(gbkToUtf8(w));
        EXPECT_EQ(got, expected) << c.what;
    }
}

} // namespace
} // namespace quelmo
