// Checks ND_百家姓 in the built database: the surnames of the 百家姓 text in
// its order and in simplified writing, compound surnames as one row, the
// modern surnames the text lacks, and the texts of the family-name page.

#include "BuiltDatabase.h"
#include "text/Gbk.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

enum { Id, Surname, Origin, Regions, People };

struct SurnameRecord {
    long long id = 0;
    std::string texts[5];
};

class SurnameTable : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        builtdb::Connection db = builtdb::open();
        if (!db)
            return;
        builtdb::forEachRow(db.get(), "select * from ND_百家姓 order by Id", [](sqlite3_stmt* st) {
            SurnameRecord r;
            r.id = sqlite3_column_int64(st, Id);
            for (int c = Id; c <= People; ++c)
                r.texts[c] = builtdb::columnText(st, c);
            rows_.push_back(r);
        });
        builtdb::forEachRow(db.get(), "select 汉字, 简体 from ND_CNWord", [](sqlite3_stmt* st) {
            const unsigned char* a = sqlite3_column_text(st, 0);
            const unsigned char* b = sqlite3_column_text(st, 1);
            if (a && b)
                simplified_[reinterpret_cast<const char*>(a)] = reinterpret_cast<const char*>(b);
        });
        opened_ = true;
    }
    void SetUp() override
    {
        ASSERT_TRUE(opened_) << builtdb::missingMessage();
        ASSERT_FALSE(rows_.empty()) << "ND_百家姓 is empty";
    }

    static const SurnameRecord* find(const std::string& surname)
    {
        for (const auto& r : rows_) {
            if (r.texts[Surname] == surname)
                return &r;
        }
        return nullptr;
    }

    static bool opened_;
    static std::vector<SurnameRecord> rows_;
    static std::map<std::string, std::string> simplified_;
};

bool SurnameTable::opened_ = false;
std::vector<SurnameRecord> SurnameTable::rows_;
std::map<std::string, std::string> SurnameTable::simplified_;

// The hundred most common surnames of today's household registers.
const char* const kCommonSurnames[] = {
    "王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周", "徐", "孙", "马", "朱", "胡", "郭", "何",
    "林", "高", "罗", "郑", "梁", "谢", "宋", "唐", "许", "韩", "邓", "冯", "曹", "彭", "曾", "肖", "田",
    "董", "潘", "袁", "蔡", "蒋", "余", "于", "杜", "叶", "程", "魏", "苏", "吕", "丁", "任", "卢", "姚",
    "沈", "钟", "姜", "崔", "谭", "陆", "范", "汪", "廖", "石", "金", "韦", "贾", "夏", "付", "方", "邹",
    "熊", "白", "孟", "秦", "邱", "侯", "江", "尹", "薛", "闫", "段", "雷", "龙", "黎", "史", "陶", "贺",
    "毛", "郝", "顾", "龚", "邵", "万", "覃", "武", "钱", "戴", "严", "莫", "孔", "向", "常",
};

TEST_F(SurnameTable, TheTextInItsOrderWithCompoundSurnamesAsOneRow)
{
    const std::vector<std::string> opening = {"赵", "钱", "孙", "李", "周", "吴", "郑", "王"};
    for (size_t i = 0; i < opening.size(); ++i) {
        ASSERT_GT(rows_.size(), i);
        EXPECT_EQ(rows_[i].id, static_cast<long long>(i + 1));
        EXPECT_EQ(rows_[i].texts[Surname], opening[i]);
    }
    // Each pair: the compound name and the single surname written right
    // before it in the text (桓公 ends the single surnames, 万俟 begins the
    // compound ones; 南宫 follows 伯赏, both two-character).
    const std::vector<std::pair<std::string, std::string>> neighbours = {
        {"万俟", "公"}, {"欧阳", "上官"}, {"诸葛", "夏侯"}, {"司马", "万俟"}, {"段干", "钦"}, {"南宫", "伯赏"},
        {"第五", "佟"},
    };
    for (const auto& [compound, before] : neighbours) {
        SCOPED_TRACE(compound);
        const SurnameRecord* c = find(compound);
        const SurnameRecord* b = find(before);
        ASSERT_NE(c, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(c->id, b->id + 1);
    }
    // The closing words 百家姓终 are no surnames (终 is one, from 廖庾终暨);
    // 阳 and 欧 are, each in its own place of the text.
    EXPECT_EQ(find("姓"), nullptr);
    EXPECT_EQ(find("百"), nullptr);
    EXPECT_LT(find("终")->id, find("万俟")->id);
    EXPECT_NE(find("葛"), nullptr); // a single surname too (苏潘葛奚)
    EXPECT_NE(find("欧"), nullptr);
    EXPECT_LT(find("欧")->id, find("欧阳")->id);
    EXPECT_GT(find("阳")->id, find("欧阳")->id);
}

TEST_F(SurnameTable, IdsCountFromOneAndEverySurnameOnceInSimplifiedWriting)
{
    std::set<std::string> seen;
    long long expectedId = 0;
    for (const auto& r : rows_) {
        const std::string& name = r.texts[Surname];
        SCOPED_TRACE(name);
        EXPECT_EQ(r.id, ++expectedId);
        EXPECT_TRUE(seen.insert(name).second) << "repeated";
        std::vector<std::string> chars = builtdb::utf8Chars(name);
        EXPECT_TRUE(chars.size() == 1 || chars.size() == 2);
        for (const std::string& ch : chars) {
            auto it = simplified_.find(ch);
            ASSERT_NE(it, simplified_.end()) << ch << " is not in ND_CNWord";
            EXPECT_EQ(it->second, ch) << "traditional form";
        }
    }
    // Traditional forms of the source text and the two characters that fold
    // into one simplified form (鬱 → 郁, 後 → 后).
    for (const char* traditional : {"趙", "錢", "孫", "鄭", "歐陽", "諸葛", "鍾離", "鬱"})
        EXPECT_EQ(find(traditional), nullptr) << traditional;
    for (const char* kept : {"郁", "后", "於", "于", "曲", "钟离", "闫", "阎"})
        EXPECT_NE(find(kept), nullptr) << kept;
}

TEST_F(SurnameTable, CommonModernSurnamesFollowTheText)
{
    const SurnameRecord* last = find("福"); // the last surname of the text
    ASSERT_NE(last, nullptr);
    for (const char* modern : {"肖", "付", "覃", "兰", "冼", "丘"}) {
        SCOPED_TRACE(modern);
        const SurnameRecord* r = find(modern);
        ASSERT_NE(r, nullptr);
        EXPECT_GT(r->id, last->id);
    }
    // Surnames the text has keep their place there.
    EXPECT_LT(find("萧")->id, last->id);
    EXPECT_LT(find("邱")->id, last->id);
}

TEST_F(SurnameTable, EverySurnameHasAllThreeTexts)
{
    for (const char* name : kCommonSurnames)
        EXPECT_NE(find(name), nullptr) << name;
    for (const auto& r : rows_) {
        SCOPED_TRACE(r.texts[Surname]);
        EXPECT_GE(builtdb::utf8Chars(r.texts[Origin]).size(), 20u);
        EXPECT_GE(builtdb::utf8Chars(r.texts[Regions]).size(), 8u);
        // Our own text comes first; the builder's list of Tang poets may
        // follow it, but never stands alone.
        EXPECT_FALSE(r.texts[People].empty());
        EXPECT_NE(r.texts[People].rfind("<br>唐代诗人：", 0), 0u) << r.texts[People];
    }
}

TEST_F(SurnameTable, TextsSurviveTheGbkBoundaryAndFitTheirColumns)
{
    for (const auto& r : rows_) {
        SCOPED_TRACE(r.texts[Surname]);
        for (int c = Surname; c <= People; ++c) {
            const std::string& text = r.texts[c];
            std::string gbk = quelmo::utf8ToGbk(text);
            EXPECT_EQ(quelmo::gbkToUtf8(gbk), text) << "column " << c;
            EXPECT_LE(builtdb::utf8Chars(text).size(), c == Surname ? 8u : 1000u) << "column " << c;
            EXPECT_EQ(text.find('\t'), std::string::npos);
        }
    }
}

TEST_F(SurnameTable, SpotChecksOfTheFamilyPages)
{
    struct Case {
        const char* surname;
        int column;
        const char* contains;
    };
    const Case cases[] = {
        {"王", Regions, "太原"},
        {"王", People, "王羲之"},
        {"李", Origin, "老子"},
        {"李", People, "李白"},
        {"陈", Regions, "颍川"},
        {"杜", People, "杜甫"},
        {"肖", Origin, "萧"},
        // The 百家姓's rarer names have texts of their own, 郡望 included.
        {"褚", Regions, "河南"},
        {"诸葛", Regions, "琅琊"},
        {"诸葛", People, "诸葛亮（"},
        {"窦", Regions, "扶风"},
        // Tang poets of ND_Poet: compound surnames take theirs first.
        {"欧阳", People, "唐代诗人："},
        {"欧阳", People, "欧阳詹"},
        {"司空", People, "司空图"},
        {"张", People, "唐代诗人："},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.surname) + " " + c.contains);
        const SurnameRecord* r = find(c.surname);
        ASSERT_NE(r, nullptr);
        EXPECT_NE(r->texts[c.column].find(c.contains), std::string::npos) << r->texts[c.column];
    }

    // A poet goes to one family only, and monks, whose names are religious
    // names, to none: 齐己 was born a Hu.
    const Case absent[] = {
        {"欧", People, "欧阳"},
        {"司", People, "司空图"},
        {"齐", People, "齐己"},
        {"李", People, "李白、李白"},
    };
    for (const Case& c : absent) {
        SCOPED_TRACE(std::string(c.surname) + " " + c.contains);
        const SurnameRecord* r = find(c.surname);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->texts[c.column].find(c.contains), std::string::npos) << r->texts[c.column];
    }
    // Our own list names 李白 already; the poets line does not repeat him.
    const std::string& li = find("李")->texts[People];
    EXPECT_EQ(li.find("李白"), li.rfind("李白"));
}

} // namespace
