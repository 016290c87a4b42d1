// Checks ND_全唐诗 and ND_Poet of the built database: the poetry page lists
// poets by OrderId, finds poems by poet and title, breaks lines at "。" and
// ticks the characters of 首字母 — all of it in GBK.

#include "BuiltDatabase.h"
#include "text/Gbk.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

enum PoemCol { PId, PTitle, PAuthor, PContent, PInitials, PLength };
enum PoetCol { TId, TPoet, TPoemCount, TOrderId };

class PoemTables : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (builtdb::Connection db = builtdb::open()) {
            poems_ = builtdb::rows(db.get(), "select * from ND_全唐诗");
            poets_ = builtdb::rows(db.get(), "select * from ND_Poet order by OrderId");
            opened_ = true;
        }
    }
    void SetUp() override { ASSERT_TRUE(opened_) << builtdb::missingMessage(); }

    static std::vector<std::vector<std::string>> poemsBy(const std::string& author, const std::string& title)
    {
        std::vector<std::vector<std::string>> out;
        for (const auto& p : poems_) {
            if (p[PAuthor] == author && p[PTitle] == title)
                out.push_back(p);
        }
        return out;
    }

    // The characters of the two high-score pools.
    static std::set<std::string> pool()
    {
        std::set<std::string> out;
        for (const char* name : {"high_score_male.txt", "high_score_female.txt"}) {
            std::ifstream in(std::string(QUELMO_SOURCE_DIR) + "/data/lists/" + name, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            for (const std::string& c : builtdb::utf8Chars(text.str())) {
                if (c.size() > 1)
                    out.insert(c);
            }
        }
        return out;
    }

    static bool opened_;
    static std::vector<std::vector<std::string>> poems_, poets_;
};

bool PoemTables::opened_ = false;
std::vector<std::vector<std::string>> PoemTables::poems_, PoemTables::poets_;

TEST_F(PoemTables, EveryPoemOnceAndEveryPoetWithTheNumberOfTheirPoems)
{
    // The pinned package holds 57,607 poems; the few without text are left out.
    EXPECT_GE(poems_.size(), 57000u);
    EXPECT_LE(poems_.size(), 57607u);
    std::map<std::string, long long> perAuthor;
    for (size_t i = 0; i < poems_.size(); ++i) {
        ASSERT_EQ(poems_[i][PId], std::to_string(i + 1)) << "Ids run from 1 in table order";
        EXPECT_FALSE(poems_[i][PAuthor].empty()) << "poem " << i + 1;
        EXPECT_FALSE(poems_[i][PContent].empty()) << "poem " << i + 1;
        ++perAuthor[poems_[i][PAuthor]];
    }

    ASSERT_EQ(poets_.size(), perAuthor.size()) << "one poet per author of the poems, no poet without poems";
    std::set<std::string> ids;
    for (size_t i = 0; i < poets_.size(); ++i) {
        const auto& p = poets_[i];
        EXPECT_EQ(p[TOrderId], std::to_string(i + 1)) << p[TPoet];
        ids.insert(p[TId]);
        ASSERT_TRUE(perAuthor.count(p[TPoet])) << p[TPoet];
        EXPECT_EQ(p[TPoemCount], std::to_string(perAuthor[p[TPoet]])) << p[TPoet];
    }
    EXPECT_EQ(ids.size(), poets_.size()) << "poet Ids are distinct";
}

// The poem list shows titles and the poem is fetched by its title, so an empty
// title is a blank row that opens some other untitled poem; a text of nothing
// but "，" "。" (or the collection's "空" for a poem it does not reproduce)
// gives an empty page and no boxes.
TEST_F(PoemTables, EveryPoemHasATitleAndTextForBoxes)
{
    int problems = 0;
    for (const auto& p : poems_) {
        std::string rest;
        for (const std::string& c : builtdb::utf8Chars(p[PContent]))
            if (c != "，" && c != "。")
                rest += c;
        const char* fault = p[PTitle].empty() ? "no title" : rest.empty() || rest == "空" ? "no text" : nullptr;
        if (fault && ++problems <= 10)
            ADD_FAILURE() << "poem " << p[PId] << " (" << p[PAuthor] << " " << p[PTitle] << "): " << fault;
    }
    EXPECT_EQ(problems, 0);
    // The two untitled poems of the collection go by their first lines; the
    // untitled editor's notes on a poet's section are no poems.
    EXPECT_EQ(poemsBy("储光羲", "伊昔好观国").size(), 1u);
    EXPECT_EQ(poemsBy("于濆", "长闻乡人语").size(), 1u);
    for (const auto& p : poems_)
        EXPECT_NE(p[PContent].rfind("（《涉道诗》", 0), 0u) << "poem " << p[PId];
}

TEST_F(PoemTables, QuietNightThoughtInSimplifiedFormWithItsSentenceMarks)
{
    // The collection has the poem in its Tang wording (看月光, 山月), not the
    // later 明月光 of school books.
    auto found = poemsBy("李白", "静夜思");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0][PContent], "床前看月光，疑是地上霜。举头望山月，低头思故乡。");
    EXPECT_EQ(found[0][PLength], "24");
    EXPECT_EQ(found[0][PInitials], "前看月光地上霜举望山思故乡");

    auto first = poemsBy("太宗皇帝", "帝京篇十首 一");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0][PId], "1");
    EXPECT_EQ(first[0][PContent], "秦川雄帝宅，函谷壮皇居。绮殿千寻起，离宫百雉余。连甍遥接汉，飞观迥凌虚。云日隐层阙，风烟出绮疎。");
}

TEST_F(PoemTables, SimplifiedPhraseByPhrase)
{
    // Common traditional characters whose simplified forms GBK has must all
    // be converted; 乾坤 is a word whose 乾 stays 乾 (a per-character table
    // would write 干坤).
    const std::vector<std::string> traditional = {"無", "來", "時", "長", "門", "東", "風", "雲", "歸", "與", "爲", "國"};
    size_t withQianKun = 0;
    for (const auto& p : poems_) {
        const std::string text = p[PTitle] + p[PAuthor] + p[PContent];
        for (const std::string& t : traditional)
            ASSERT_EQ(text.find(t), std::string::npos) << t << " in poem " << p[PId];
        EXPECT_EQ(text.find("干坤"), std::string::npos) << "poem " << p[PId];
        withQianKun += text.find("乾坤") != std::string::npos ? 1 : 0;
    }
    EXPECT_GT(withQianKun, 100u);
}

TEST_F(PoemTables, LengthAndNameCharactersFollowTheText)
{
    const std::set<std::string> names = pool();
    ASSERT_GT(names.size(), 2000u);
    int problems = 0;
    for (const auto& p : poems_) {
        std::vector<std::string> text = builtdb::utf8Chars(p[PContent]);
        std::string fault;
        if (p[PLength] != std::to_string(text.size()))
            fault = "内容长度 " + p[PLength] + " for " + std::to_string(text.size()) + " characters";
        // 首字母: the pool characters of the poem in the order of their first
        // occurrence, each once.
        std::string expected;
        std::set<std::string> seen;
        for (const std::string& c : text) {
            if (names.count(c) && seen.insert(c).second)
                expected += c;
        }
        if (p[PInitials] != expected)
            fault += " 首字母 \"" + p[PInitials] + "\" instead of \"" + expected + "\"";
        if (!fault.empty() && ++problems <= 10)
            ADD_FAILURE() << "poem " << p[PId] << ": " << fault;
    }
    EXPECT_EQ(problems, 0);
}

TEST_F(PoemTables, EveryTextSurvivesTheGbkBoundary)
{
    int problems = 0;
    auto check = [&](const std::string& text, const std::string& where) {
        if (quelmo::gbkToUtf8(quelmo::utf8ToGbk(text)) != text && ++problems <= 10)
            ADD_FAILURE() << where << ": \"" << text << "\" has characters GBK cannot encode";
    };
    for (const auto& p : poems_) {
        for (int c : {PTitle, PAuthor, PContent, PInitials})
            check(p[c], "poem " + p[PId]);
    }
    for (const auto& p : poets_)
        check(p[TPoet], "poet " + p[TId]);
    EXPECT_EQ(problems, 0);

    // How characters GBK lacks are written, one case each:
    // - the simplified forms 䴔䴖 are outside GBK, the traditional 鵁鶄 stay;
    auto heron = poemsBy("李贺", "追赋画江潭苑四首 三");
    ASSERT_EQ(heron.size(), 1u);
    EXPECT_NE(heron[0][PContent].find("鵁鶄老湿沙"), std::string::npos) << heron[0][PContent];
    // - 䍦 has no GBK form at all and becomes the collection's own □;
    auto cap = poemsBy("杜甫", "陪郑广文游何将军山林十首 八");
    ASSERT_EQ(cap.size(), 1u);
    EXPECT_NE(cap[0][PContent].find("狂遗白接□。"), std::string::npos) << cap[0][PContent];
    // - a described character such as {𥫗/戢} is one character, one □.
    auto vow = poemsBy("乔知之", "杂曲歌辞 定情篇");
    ASSERT_EQ(vow.size(), 1u);
    EXPECT_NE(vow[0][PContent].find("妖韶援绿□。"), std::string::npos) << vow[0][PContent];
}

TEST_F(PoemTables, PoetsOrderedBySearchCounts)
{
    std::map<std::string, size_t> order;
    for (size_t i = 0; i < poets_.size(); ++i)
        order[poets_[i][TPoet]] = i + 1;
    for (const char* poet : {"李白", "杜甫", "白居易"}) {
        ASSERT_TRUE(order.count(poet)) << poet;
        EXPECT_LE(order[poet], 10u) << poet;
    }
    for (const char* poet : {"王维", "李商隐", "孟浩然", "杜牧"}) {
        ASSERT_TRUE(order.count(poet)) << poet;
        EXPECT_LE(order[poet], 200u) << poet;
    }
    // The rank data counts a search for a lost title ("□和") in billions;
    // such records must not lift a poet of one fragment to the top.
    ASSERT_TRUE(order.count("□同"));
    EXPECT_GT(order["□同"], 1000u);
}

} // namespace
