// The two built-in lists of ready-made two-character given names, checked
// against the built name database: the classic mode writes every entry as it
// stands, so an entry with a character the numerology cannot use, a missing
// separator or a stray byte would reach the user unnoticed.

#include "BuiltDatabase.h"
#include "text/Gbk.h"
#include "text/Resources.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

struct ClassicList {
    const char* resource;
    size_t entries;
    size_t repeats;
    std::vector<std::string> firstEntries;
};

const ClassicList kLists[] = {
    {"lists/classic_double_male.txt", 2910, 32,
     {"博涛", "鑫磊", "靖琪", "越泽", "浩南", "晟棋", "泰宇", "伟诚", "伟宸", "伟泽", "建辉", "韵舟"}},
    {"lists/classic_double_female.txt", 2134, 43,
     {"梦璐", "熙雯", "莉姿", "煜婷", "丹华", "素芬", "幽兰", "傲蕾", "檀雅", "晓萱", "璟雯", "倩雪"}},
};

// Splits at "," as the classic mode does: the trailing "," ends the last
// entry and yields no empty one; an empty entry elsewhere is kept so that a
// doubled separator shows up as a fault.
std::vector<std::string> splitEntries(std::string_view text)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) {
            out.emplace_back(text.substr(start));
            break;
        }
        out.emplace_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return out;
}

// The usable rule of the program, applied to the first row per character as
// the character lookup reads it: the row exists, 五行属性 is not empty and
// 简体笔画数 is not 0. The file has no index, so all rows are read once.
std::map<std::string, bool> usableCharacters(sqlite3* db)
{
    std::map<std::string, bool> out;
    builtdb::forEachRow(db, "select 汉字, 五行属性, 简体笔画数 from ND_CNWord order by Id", [&](sqlite3_stmt* st) {
        const unsigned char* ch = sqlite3_column_text(st, 0);
        const unsigned char* element = sqlite3_column_text(st, 1);
        if (!ch)
            return;
        bool usable = element && *element && sqlite3_column_int(st, 2) != 0;
        out.emplace(reinterpret_cast<const char*>(ch), usable); // first row wins
    });
    return out;
}

class ClassicLists : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (builtdb::Connection db = builtdb::open()) {
            usable_ = usableCharacters(db.get());
            opened_ = true;
        }
    }
    static void TearDownTestSuite() { usable_.clear(); }
    void SetUp() override { ASSERT_TRUE(opened_) << builtdb::missingMessage(); }

    static inline bool opened_ = false;
    static inline std::map<std::string, bool> usable_;
};

TEST_F(ClassicLists, CountsRepeatsAndFirstEntries)
{
    for (const ClassicList& list : kLists) {
        SCOPED_TRACE(list.resource);
        std::string_view text = quelmo::builtinResource(list.resource);
        ASSERT_FALSE(text.empty()) << "the list is not built in";
        EXPECT_EQ(text.back(), ',') << "the last entry has no trailing separator";

        std::vector<std::string> entries = splitEntries(text);
        EXPECT_EQ(entries.size(), list.entries);

        std::set<std::string> seen;
        size_t repeats = 0;
        for (const std::string& e : entries)
            if (!seen.insert(e).second)
                ++repeats;
        EXPECT_EQ(repeats, list.repeats);

        ASSERT_GE(entries.size(), list.firstEntries.size());
        std::vector<std::string> head(entries.begin(), entries.begin() + list.firstEntries.size());
        EXPECT_EQ(head, list.firstEntries);
    }
}

TEST_F(ClassicLists, EveryEntryIsTwoUsableCharacters)
{
    ASSERT_FALSE(usable_.empty());
    for (const ClassicList& list : kLists) {
        SCOPED_TRACE(list.resource);
        std::string malformed, unusable;
        for (const std::string& entry : splitEntries(quelmo::builtinResource(list.resource))) {
            // The classic mode writes GBK: two characters are four bytes,
            // each pair starting with a lead byte.
            std::string gbk = quelmo::utf8ToGbk(entry);
            std::vector<std::string> chars = builtdb::utf8Chars(entry);
            if (chars.size() != 2 || gbk.size() != 4 || !quelmo::isGbkLeadByte(gbk[0])
                || !quelmo::isGbkLeadByte(gbk[2]) || quelmo::gbkToUtf8(gbk) != entry) {
                malformed += "[" + entry + "]";
                continue;
            }
            for (const std::string& ch : chars) {
                auto it = usable_.find(ch);
                if (it == usable_.end() || !it->second)
                    unusable += entry + ":" + ch + " ";
            }
        }
        EXPECT_EQ(malformed, "");
        EXPECT_EQ(unusable, "");
    }
}

} // namespace
