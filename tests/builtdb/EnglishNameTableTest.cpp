// ND_EName in the built database: the popular US names with their index
// letters, sex, Chinese form and our Chinese meanings of the most popular.

#include "BuiltDatabase.h"
#include "generation/EnglishNameMode.h"
#include "text/Gbk.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ENameRow {
    long long id = 0;
    std::string eIndex, eIndex2, name, nameLength;
    long long sex = 0;
    std::string cnword, morphology, language, mean;
};

class EnglishNameTable : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (builtdb::Connection db = builtdb::open()) {
            // Positional, the way the program copies the table.
            builtdb::forEachRow(db.get(), "select * from ND_EName order by Id", [](sqlite3_stmt* st) {
                auto text = [&](int c) { return builtdb::columnText(st, c); };
                if (sqlite3_column_count(st) == 10)
                    rows_.push_back({sqlite3_column_int64(st, 0), text(1), text(2), text(3), text(4),
                                     sqlite3_column_int64(st, 5), text(6), text(7), text(8), text(9)});
            });
        }
        for (const ENameRow& r : rows_)
            byName_.emplace(r.name, r);
    }
    void SetUp() override
    {
        ASSERT_FALSE(rows_.empty()) << "no ND_EName rows in " << builtdb::kPath
                                    << ": build the namedata_db target (and run scripts/fetch-data) first";
    }
    static const ENameRow* find(const std::string& name)
    {
        auto it = byName_.find(name);
        return it == byName_.end() ? nullptr : &it->second;
    }

    static std::vector<ENameRow> rows_;
    static std::map<std::string, ENameRow> byName_;
};

std::vector<ENameRow> EnglishNameTable::rows_;
std::map<std::string, ENameRow> EnglishNameTable::byName_;

bool isHanOnly(const std::string& utf8)
{
    // Every character three bytes long and in the CJK ideograph block.
    if (utf8.empty() || utf8.size() % 3 != 0)
        return false;
    for (size_t i = 0; i < utf8.size(); i += 3) {
        unsigned char a = utf8[i], b = utf8[i + 1], c = utf8[i + 2];
        char32_t cp = ((a & 0x0F) << 12) | ((b & 0x3F) << 6) | (c & 0x3F);
        if ((a & 0xF0) != 0xE0 || cp < 0x4E00 || cp > 0x9FFF)
            return false;
    }
    return true;
}

TEST_F(EnglishNameTable, EnoughDistinctNamesNumberedInOrder)
{
    EXPECT_GE(rows_.size(), 2000u);
    EXPECT_EQ(byName_.size(), rows_.size()) << "a name appears twice";
    for (size_t i = 0; i < rows_.size(); ++i)
        ASSERT_EQ(rows_[i].id, static_cast<long long>(i + 1));
}

TEST_F(EnglishNameTable, IndexLettersLengthAndSexFollowTheName)
{
    std::map<long long, int> bySex;
    for (const ENameRow& r : rows_) {
        SCOPED_TRACE(r.name);
        ASSERT_FALSE(r.name.empty());
        EXPECT_TRUE(r.name[0] >= 'A' && r.name[0] <= 'Z');
        std::string lower;
        for (char c : r.name) {
            ASSERT_TRUE(std::isalpha(static_cast<unsigned char>(c)));
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        EXPECT_EQ(r.eIndex, lower.substr(0, 1));
        std::string two = lower.substr(0, 2);
        bool pair = two == "ch" || two == "sh" || two == "th" || two == "zh";
        EXPECT_EQ(r.eIndex2, pair ? two : "");
        EXPECT_EQ(r.nameLength, std::to_string(lower.size()));
        EXPECT_TRUE(r.sex >= 1 && r.sex <= 3);
        ++bySex[r.sex];
    }
    // Plenty of each sex style, unisex names the fewest.
    EXPECT_GT(bySex[1], 500);
    EXPECT_GT(bySex[2], 500);
    EXPECT_GT(bySex[3], 50);
    EXPECT_LT(bySex[3], bySex[1]);
}

TEST_F(EnglishNameTable, TwoLetterIndexesServeTheMappedInitials)
{
    // Chinese initials k/q map to "ch", x to "sh", z to "th": each needs names
    // of both sexes.
    for (const std::string key : {"ch", "sh", "th"}) {
        std::set<long long> sexes;
        for (const ENameRow& r : rows_)
            if (r.eIndex2 == key)
                sexes.insert(r.sex);
        EXPECT_TRUE(sexes.count(1) && sexes.count(2)) << key;
    }
}

// The English page lists the rows whose EIndex2 (else EIndex) equals the key
// of the given name's pinyin initial and whose Sex equals the chosen style:
// every key an initial leads to needs names of every style, or names such as
// 志明 (zh) or 子轩 (z → th) with "中性化" would list nothing.
TEST_F(EnglishNameTable, EveryKeyOfAPinyinInitialListsNamesOfEachSexStyle)
{
    std::map<std::pair<std::string, long long>, int> perKeyAndStyle;
    for (const ENameRow& r : rows_)
        ++perKeyAndStyle[{r.eIndex2.empty() ? r.eIndex : r.eIndex2, r.sex}];
    for (const char* initial : {"b", "p", "m", "f", "d", "t", "n", "l", "g", "k", "h", "j", "q", "x", "zh", "ch",
                                "sh", "r", "z", "c", "s", "y", "w", "a", "o", "e"}) {
        const std::string key = quelmo::englishKeyOfInitial(initial);
        for (long long style : {1, 2, 3}) {
            // The US records have only two unisex names that begin with Zh.
            int wanted = style == 3 && key == "zh" ? 2 : 3;
            EXPECT_GE((perKeyAndStyle[{key, style}]), wanted) << "initial " << initial << ", key " << key
                                                              << ", style " << style;
        }
    }
}

TEST_F(EnglishNameTable, NoPlaceholderOfTheBirthRecords)
{
    for (const char* placeholder : {"Unknown", "Baby", "Infant", "Unnamed", "Notnamed", "Boy", "Girl", "Male", "Female"})
        EXPECT_EQ(find(placeholder), nullptr) << placeholder;
}

TEST_F(EnglishNameTable, EveryTextFitsGbkAndEveryChineseFormIsHan)
{
    for (const ENameRow& r : rows_) {
        SCOPED_TRACE(r.name);
        EXPECT_TRUE(isHanOnly(r.cnword)) << r.cnword;
        for (const std::string* text : {&r.name, &r.cnword, &r.morphology, &r.language, &r.mean})
            EXPECT_EQ(quelmo::gbkToUtf8(quelmo::utf8ToGbk(*text)), *text);
    }
}

TEST_F(EnglishNameTable, EveryNameHasItsReviewedChineseTexts)
{
    // data/english/names.tsv reviews every name of the table; its texts are
    // the row's, and every meaning and language is in Chinese.
    std::ifstream in(std::string(QUELMO_SOURCE_DIR) + "/data/english/names.tsv");
    ASSERT_TRUE(in) << "data/english/names.tsv missing";
    std::string line;
    std::getline(in, line);
    std::set<std::string> listed;
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::stringstream ss(line);
        for (std::string cell; std::getline(ss, cell, '\t');)
            f.push_back(cell);
        f.resize(5); // an empty Morphology ends the line with a tab
        listed.insert(f[0]);
        const ENameRow* r = find(f[0]);
        ASSERT_NE(r, nullptr) << f[0];
        EXPECT_EQ(r->cnword, f[1]) << f[0];
        EXPECT_EQ(r->language, f[2]) << f[0];
        EXPECT_EQ(r->mean, f[3]) << f[0];
        EXPECT_EQ(r->morphology, f[4]) << f[0];
    }
    EXPECT_EQ(listed.size(), rows_.size());
    for (const ENameRow& r : rows_) {
        SCOPED_TRACE(r.name);
        EXPECT_TRUE(listed.count(r.name));
        EXPECT_FALSE(r.cnword.empty());
        for (const std::string* text : {&r.language, &r.mean}) {
            EXPECT_FALSE(text->empty());
            EXPECT_TRUE(std::none_of(text->begin(), text->end(),
                                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }))
                << *text;
        }
    }
}

TEST_F(EnglishNameTable, SpotChecks)
{
    struct Case {
        const char* name;
        long long sex;
        const char* cnword; // "" = not checked
        const char* eIndex2;
    };
    const Case cases[] = {
        {"Michael", 1, "迈克尔", ""},    // CC-CEDICT, chosen over 麦克 and 米高
        {"David", 1, "大卫", ""},
        {"Jonathan", 1, "乔纳森", ""},
        {"Mary", 2, "玛丽", ""},         // the name gloss, not the biblical 玛利亚
        {"Elizabeth", 2, "伊丽莎白", ""},
        {"Taylor", 3, "泰勒", ""},
        {"Jordan", 3, "乔丹", ""},
        {"Charles", 1, "查尔斯", "ch"},
        {"Thomas", 1, "托马斯", "th"},
        {"Sharon", 2, "", "sh"},
        {"Jessica", 2, "杰西卡", ""},
        {"Samantha", 2, "", ""},
        // customary and Xinhua-style forms of the review
        {"Emma", 2, "埃玛", ""},
        {"Olivia", 2, "奥利维娅", ""},
        {"Christopher", 1, "克里斯托弗", "ch"},
        {"Isabella", 2, "伊莎贝拉", ""},
        {"Lily", 2, "莉莉", ""},
        {"Houston", 1, "休斯敦", ""},
        {"Dawn", 2, "唐", ""},
    };
    for (const Case& c : cases) {
        const ENameRow* r = find(c.name);
        ASSERT_NE(r, nullptr) << c.name;
        EXPECT_EQ(r->sex, c.sex) << c.name;
        if (*c.cnword)
            EXPECT_EQ(r->cnword, c.cnword) << c.name;
        EXPECT_EQ(r->eIndex2, c.eIndex2) << c.name;
    }
    const ENameRow* lisa = find("Lisa");
    ASSERT_NE(lisa, nullptr);
    EXPECT_EQ(lisa->morphology, "Elizabeth 的昵称");
}

} // namespace
