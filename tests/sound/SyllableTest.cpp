// Syllables as the sound check compares them: the tables' numbered spelling,
// the tone-marked spelling of the database and the report, and the check
// that a spelling is a Mandarin syllable at all.

#include "sound/Syllable.h"
#include "text/Gbk.h"

#include <gtest/gtest.h>

namespace quelmo {
namespace {

TEST(Syllable, NumberedSpelling)
{
    struct Case {
        const char* text;
        bool ok;
        const char* letters;
        int tone;
    };
    const Case cases[] = {
        {"zhang1", true, "zhang", 1}, {"lv4", true, "lv", 4},   {"zi5", true, "zi", 5},
        {"er2", true, "er", 2},       {"zhang", false, "", 0},  {"zhang6", false, "", 0},
        {"zhang0", false, "", 0},     {"Zhang1", false, "", 0}, {"1", false, "", 0},
        {"", false, "", 0},           {"zh ang1", false, "", 0},
    };
    for (const Case& c : cases) {
        std::optional<Syllable> s = parseNumberedSyllable(c.text);
        ASSERT_EQ(s.has_value(), c.ok) << c.text;
        if (s) {
            EXPECT_EQ(s->letters, c.letters) << c.text;
            EXPECT_EQ(s->tone, c.tone) << c.text;
        }
    }
}

TEST(Syllable, MarkedSpellingReadAndWritten)
{
    struct Case {
        const char* marked;
        const char* letters;
        int tone;
    };
    // Read from the tone marks; written back the same way (the mark on a or
    // e, on the o of ou, otherwise on the last vowel).
    const Case cases[] = {
        {"cháng", "chang", 2}, {"lè", "le", 4},   {"yuè", "yue", 4}, {"liú", "liu", 2},
        {"guī", "gui", 1},     {"lǜ", "lv", 4},   {"nǚ", "nv", 3},   {"xiǎo", "xiao", 3},
        {"ér", "er", 2},       {"zhōu", "zhou", 1}, {"lüè", "lve", 4}, {"dì", "di", 4},
    };
    for (const Case& c : cases) {
        const Syllable s = syllableOfMarkedPinyin(gbk(c.marked));
        EXPECT_EQ(s.letters, c.letters) << c.marked;
        EXPECT_EQ(s.tone, c.tone) << c.marked;
        EXPECT_EQ(gbkToUtf8(markedPinyin(s)), c.marked) << c.marked;
    }
    // No mark: the neutral tone, written without one; nothing: no syllable.
    EXPECT_EQ(syllableOfMarkedPinyin(gbk("de")), (Syllable{"de", 5}));
    EXPECT_EQ(gbkToUtf8(markedPinyin(Syllable{"de", 5})), "de");
    EXPECT_EQ(syllableOfMarkedPinyin(""), (Syllable{"", 0}));
    EXPECT_EQ(gbkToUtf8(markedPinyin(Syllable{"lv", 0})), "lü");
    EXPECT_EQ(numberedPinyin(Syllable{"lv", 3}), "lv3");
}

TEST(Syllable, MandarinSyllables)
{
    for (const char* good : {"a", "er", "ang", "zhang", "chuang", "shui", "ri", "zi", "ci", "si", "lv", "nve", "lve",
                             "ju", "que", "xuan", "jiong", "ya", "yong", "yue", "yun", "wa", "weng", "wu", "bo",
                             "fo", "miu", "diu", "dia", "gei", "kuang", "huo", "nuan", "lia", "yo"})
        EXPECT_TRUE(isMandarinSyllable(good)) << good;
    for (const char* bad : {"", "zhv", "jv", "bv", "guan1", "gi", "ki", "hi", "ziang", "jang", "qa", "xong",
                            "fong", "bue", "wi", "yi1", "yv", "shong", "ngai", "zh", "x"})
        EXPECT_FALSE(isMandarinSyllable(bad)) << bad;
}

} // namespace
} // namespace quelmo
