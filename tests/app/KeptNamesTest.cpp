// The kept-names list without a window: keeping without duplicates, the
// limit, deleting and the row numbers, the family/given split and the stored
// value of the list.

#include "app/KeptNames.h"
#include "text/Gbk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quelmo;

namespace {

// The six columns a name is kept with (strokes, elements, grids, talents,
// score), as a generated row holds them.
std::array<std::string, 6> copied(const char* score = "95")
{
    return {"12", "15", gbk("土水火"), "5,15,10,14,4", gbk("土土土"), score};
}

ListedName name(const char* family, const char* given)
{
    return {gbk(family), gbk(given)};
}

KeptNameRecord record(const char* c1, const char* c2 = "")
{
    return KeptNameRecord{{gbk(c1), gbk(c2), "", "", "", "", ""}};
}

// The names of the list as one text each, "|" between family and given name.
std::vector<std::string> namesOf(const KeptNames& kept)
{
    std::vector<std::string> names;
    for (size_t i = 0; i < kept.size(); ++i)
        names.push_back(gbkToUtf8(kept.name(i).familyName) + "|" + gbkToUtf8(kept.name(i).givenName));
    return names;
}

} // namespace

TEST(KeptNamesList, KeepsEachFullNameOnce)
{
    KeptNames kept;
    struct Step {
        const char* family;
        const char* given;
        KeptNames::Keep result;
    };
    const Step steps[] = {
        {"王", "小明", KeptNames::Keep::Kept},
        {"王", "小明", KeptNames::Keep::AlreadyKept},
        {"王小", "明", KeptNames::Keep::AlreadyKept}, // the same full name, cut elsewhere
        {"李", "华", KeptNames::Keep::Kept},
        {"王", "小", KeptNames::Keep::Kept},          // a name inside another is not the same
    };
    for (const Step& s : steps) {
        EXPECT_EQ(kept.wouldKeep(name(s.family, s.given)), s.result) << s.family << s.given;
        EXPECT_EQ(kept.keep(name(s.family, s.given), copied()), s.result) << s.family << s.given;
    }
    EXPECT_EQ(namesOf(kept), (std::vector<std::string>{"王|小明", "李|华", "王|小"}));
    // Column 1 holds the break between the two parts; the rest is copied.
    EXPECT_EQ(kept.records()[0],
              (KeptNameRecord{{gbk("王\r\n小明"), "12", "15", gbk("土水火"), "5,15,10,14,4", gbk("土土土"), "95"}}));
    EXPECT_EQ(kept.encode(), gbk("王 小明;12;15;土水火;5,15,10,14,4;土土土;95|李 华;12;15;土水火;5,15,10,14,4;土土土;95|"
                                 "王 小;12;15;土水火;5,15,10,14,4;土土土;95|"));
}

TEST(KeptNamesList, RestoredNamesCountAsKept)
{
    // A restore turns every blank into a break, in the name too: 司马 相 如
    // comes back with two breaks and still reads as 司马相如.
    const KeptNames kept = KeptNames::decode(gbk("王 明;1|司马 相 如;2|"));
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_TRUE(kept.holds(gbk("王明")));
    EXPECT_TRUE(kept.holds(gbk("司马相如")));
    EXPECT_FALSE(kept.holds(gbk("王")));
    KeptNames more = kept;
    EXPECT_EQ(more.keep(name("司", "马相如"), copied()), KeptNames::Keep::AlreadyKept);
}

TEST(KeptNamesList, AFullListTakesNoMore)
{
    KeptNames kept;
    for (size_t i = 0; i < KeptNames::maxNames; ++i)
        kept.append(KeptNameRecord{{gbk("王\r\n明") + std::to_string(i), "", "", "", "", "", ""}});
    EXPECT_EQ(kept.keep(name("李", "华"), copied()), KeptNames::Keep::Full);
    // A name the list holds is said to be there, full or not.
    EXPECT_EQ(kept.keep(name("王", "明7"), copied()), KeptNames::Keep::AlreadyKept);
    EXPECT_EQ(kept.size(), 10000u);
    ASSERT_TRUE(kept.remove(0));
    EXPECT_EQ(kept.keep(name("李", "华"), copied()), KeptNames::Keep::Kept);
    EXPECT_EQ(kept.fullName(9999), gbk("李华"));
}

TEST(KeptNamesList, DeletingRenumbersTheRowsAfterIt)
{
    struct Case {
        const char* what;
        size_t removed;
        bool done;
        std::vector<std::string> left; // full names, UTF-8
    };
    const Case cases[] = {
        {"the middle row", 1, true, {"王明", "", "张三"}},
        {"the first row", 0, true, {"李华", "", "张三"}},
        {"a row without a name", 2, false, {"王明", "李华", "", "张三"}},
        {"past the end", 4, false, {"王明", "李华", "", "张三"}},
    };
    for (const Case& c : cases) {
        KeptNames kept = KeptNames::decode(gbk("王 明;1|李 华;2||张 三;4|"));
        ASSERT_EQ(kept.size(), 4u);
        EXPECT_EQ(kept.removable(c.removed), c.done) << c.what;
        EXPECT_EQ(kept.remove(c.removed), c.done) << c.what;
        std::vector<std::string> left;
        for (size_t i = 0; i < kept.size(); ++i)
            left.push_back(gbkToUtf8(kept.fullName(i)));
        EXPECT_EQ(left, c.left) << c.what;
    }
    // Rows are numbered by their place: after a deletion the rows after it
    // take the numbers one less, and the numbers stay 1 to n.
    KeptNames kept = KeptNames::decode(gbk("王 明;1|李 华;2|张 三;3|"));
    ASSERT_TRUE(kept.remove(1));
    EXPECT_EQ(kept.records()[1].columns[1], "3");
    EXPECT_EQ(KeptNames::rowNumber(0), "1");
    EXPECT_EQ(KeptNames::rowNumber(1), "2");
    EXPECT_EQ(KeptNames::rowNumber(9999), "10000");
}

TEST(KeptNamesList, SplitsTheStoredNameAtItsBreak)
{
    struct Case {
        const char* stored;
        const char* family;
        const char* given;
        const char* full;
    };
    const Case cases[] = {
        {"王\r\n明", "王", "明", "王明"},
        {"欧阳\r\n明华", "欧阳", "明华", "欧阳明华"},
        {"王明", "王明", "", "王明"},              // no break: all of it is the family name
        {"司马\r\n相\r\n如", "司马", "相\r\n如", "司马相如"}, // the first break splits, none is shown
        {"\r\n明", "", "明", "明"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        KeptNames kept;
        kept.append(record(c.stored));
        EXPECT_EQ(kept.name(0).familyName, gbk(c.family)) << c.stored;
        EXPECT_EQ(kept.name(0).givenName, gbk(c.given)) << c.stored;
        EXPECT_EQ(kept.fullName(0), gbk(c.full)) << c.stored;
        EXPECT_EQ(storedFullName(gbk(c.stored)), gbk(c.full)) << c.stored;
        EXPECT_EQ(kept.fullName(1), "");
        EXPECT_EQ(kept.name(1).fullName(), "");
    }
}

TEST(KeptNamesList, DamagedColumnsOfTheStoredValueReadAsEmpty)
{
    // 0xFF never starts a GBK character and 0xCD ";" is no character: such
    // columns could be neither shown nor saved back, the others stay.
    const std::string value = gbk("王 明;") + "\xFF" + "0;3|" + gbk("李 华;x") + "\xCD" + ";y;z|" + "\x80" + ";1|";
    const KeptNames kept = KeptNames::decode(value);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept.records()[0], (KeptNameRecord{{gbk("王\r\n明"), "", "3", "", "", "", ""}}));
    EXPECT_EQ(kept.records()[1], (KeptNameRecord{{gbk("李\r\n华"), "", "z", "", "", "", ""}}));
    EXPECT_EQ(kept.records()[2].columns[0], "\x80"); // the euro sign of code page 936
    EXPECT_EQ(kept.encode(), gbk("王 明;;3;;;;|李 华;;z;;;;|") + "\x80" + ";1;;;;;|");
}

TEST(KeptNamesList, ReadsAtMostTheLimitAndSaysSo)
{
    std::string value;
    for (size_t i = 0; i <= KeptNames::maxNames; ++i)
        value += "a" + std::to_string(i) + ";1|";
    bool more = false;
    KeptNames kept = KeptNames::decode(value, &more);
    EXPECT_TRUE(more);
    EXPECT_EQ(kept.size(), 10000u);
    EXPECT_EQ(kept.fullName(9999), "a9999");

    kept = KeptNames::decode(gbk("王 明;1|"), &more);
    EXPECT_FALSE(more);
    EXPECT_EQ(kept.size(), 1u);
    kept = KeptNames::decode("", &more);
    EXPECT_FALSE(more);
    EXPECT_TRUE(kept.empty());
    EXPECT_EQ(kept.encode(), "");
    EXPECT_EQ(KeptNames::settingsKey(), gbk("名字记录"));
}
