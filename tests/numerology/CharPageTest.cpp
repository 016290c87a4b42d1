// The character and family-name pages of the detail window, the split of a
// listed name into family and given name, and which characters get a page.

#include "support/SharedFixture.h"

#include "numerology/CharPage.h"
#include "numerology/ListedName.h"
#include "text/Gbk.h"

#include <fstream>
#include <sstream>

using namespace quelmo;
using quelmo::test::fixtureDb;
using quelmo::test::TempDir;

namespace {

std::string utf8(const std::string& gbkText)
{
    return gbkToUtf8(gbkText);
}

bool has(const std::string& haystack, const std::string& needle)
{
    return haystack.find(needle) != std::string::npos;
}

} // namespace

TEST(CharPage, ShowsTheRowAsStored)
{
    // 华: the strokes differ (6, 14) and the page's pinyin is the second
    // reading column (huà), not the first (huá).
    const std::string page = utf8(charPage(fixtureDb(), gbk("华")));
    for (const char* expected :
         {"<title>华</title>", ">huà<", ">6<", ">14<", ">十<", "美丽有光彩；精华；指中国。", "本义为花"})
        EXPECT_TRUE(has(page, expected)) << expected;
    EXPECT_FALSE(has(page, "huá"));
    EXPECT_FALSE(has(page, "{汉字}") || has(page, "{拼音}") || has(page, "{部首}")) << "a placeholder is left";
    EXPECT_TRUE(has(page, "charset=gb2312"));
}

TEST(CharPage, UnusableRowsAreShownToo)
{
    // 〇 has 0 simplified strokes (not usable for scoring): the page shows it.
    const std::string page = utf8(charPage(fixtureDb(), gbk("〇")));
    EXPECT_TRUE(has(page, "数字零。"));
    EXPECT_TRUE(has(page, ">0<"));
}

TEST(CharPage, TextWithoutARowGivesEmptyValues)
{
    // What the user types goes in as it is, several characters or a brace.
    for (const char* text : {"王王", "{拼音}", ""}) {
        const std::string page = utf8(charPage(fixtureDb(), gbk(text)));
        EXPECT_FALSE(has(page, "{基本解释}")) << text;
        EXPECT_FALSE(has(page, ">0<")) << text << ": no row shows no stroke count";
        EXPECT_TRUE(has(page, std::string("<title>") + text + "</title>")) << text;
    }
}

TEST(SurnamePage, FamilyNameRowOrEmpty)
{
    struct Case {
        const char* family;
        const char* origin; // empty: no row
    };
    const Case cases[] = {{"王", "以王为氏"}, {"欧阳", "越王后裔"}, {"赵", ""}};
    for (const Case& c : cases) {
        const std::string page = utf8(surnamePage(fixtureDb(), gbk(c.family)));
        EXPECT_TRUE(has(page, std::string("百家姓_") + c.family)) << c.family;
        EXPECT_TRUE(has(page, "姓氏起源")) << c.family;
        EXPECT_TRUE(has(page, "分布地域")) << c.family;
        EXPECT_TRUE(has(page, "历史名人")) << c.family;
        EXPECT_FALSE(has(page, "{姓氏") || has(page, "{聚集地}") || has(page, "{历史名人}")) << c.family;
        if (*c.origin)
            EXPECT_TRUE(has(page, c.origin)) << c.family;
    }
}

TEST(CharPage, WritesTheNamedFiles)
{
    TempDir dir("num-charpage");
    const std::string data = dir.file("data"); // made on the way
    const WrittenPage c = writeCharPage(fixtureDb(), gbk("明"), 3, data);
    const WrittenPage s = writeSurnamePage(fixtureDb(), gbk("王"), data);
    EXPECT_EQ(c.path, data + "/temp3.html");
    EXPECT_EQ(s.path, data + "/temp5.html");
    for (const WrittenPage* w : {&c, &s}) {
        ASSERT_TRUE(w->written) << w->path;
        std::ifstream in(w->path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        EXPECT_EQ(bytes.str(), w->page);
        EXPECT_NE(w->page.find("\r\n"), std::string::npos);
        EXPECT_NE(w->page.substr(0, 3), "\xEF\xBB\xBF");
    }
    // A folder that cannot be made: the page is built, not written.
    std::ofstream(dir.file("blocked")) << "a file";
    EXPECT_FALSE(writeCharPage(fixtureDb(), gbk("明"), 1, dir.file("blocked")).written);
}

TEST(ListedName, Splits)
{
    struct Case {
        const char* name;
        const char* rowFamily; // generated rows; nullptr: kept or scored
        const char* box;
        const char* family;
        const char* given;
    };
    const Case cases[] = {
        // The row remembers its family name: the box does not matter.
        {"王小明", "王", "欧阳", "王", "小明"},
        {"欧阳明", "欧阳", "王", "欧阳", "明"},
        // No family name remembered: the box's rule (2 or 4 bytes).
        {"王小明", "", "王", "王", "小明"},
        {"王小明", "", "欧阳", "欧阳", "明"},
        {"王", "", "欧阳", "欧阳", ""},
        // The stored form: split at the line break.
        {"王\r\n小明", nullptr, "", "王", "小明"},
        {"欧阳\r\n明", nullptr, "", "欧阳", "明"},
        {"王小明", nullptr, "", "王小明", ""},
    };
    for (const Case& c : cases) {
        const ListedName n = c.rowFamily ? splitGeneratedName(gbk(c.name), gbk(c.rowFamily), gbk(c.box))
                                         : splitStoredName(gbk(c.name));
        EXPECT_EQ(utf8(n.familyName), c.family) << c.name;
        EXPECT_EQ(utf8(n.givenName), c.given) << c.name;
    }
    EXPECT_EQ(storedName({gbk("王"), gbk("小明")}), gbk("王\r\n小明"));
}

TEST(ListedName, AtMostFourCharacterPages)
{
    struct Case {
        const char* family;
        const char* given;
        const char* pages;
    };
    const Case cases[] = {
        {"王", "明", "王明"},
        {"王", "小明", "王小明"},
        {"欧阳", "小明", "欧阳小明"},
        {"欧阳", "天小明", "欧阳天小"}, // the fifth page is the family name's
        {"王", "明明", "王明明"},       // a repeated character keeps both pages
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const std::string& ch : detailPageChars({gbk(c.family), gbk(c.given)}))
            joined += utf8(ch);
        EXPECT_EQ(joined, c.pages) << c.family << c.given;
    }
}
