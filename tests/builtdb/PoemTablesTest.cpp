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

TEST_F(PoemTables, QuietNightThoughtInTheSchoolTextWithItsSentenceMarks)
{
    // The collection has the poem in its Tang wording (看月光, 山月); the
    // builder gives it the text of 唐诗三百首 that every parent knows, with
    // the collection's "。" after each couplet.
    auto found = poemsBy("李白", "静夜思");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0][PContent], "床前明月光，疑是地上霜。举头望明月，低头思故乡。");
    EXPECT_EQ(found[0][PLength], "24");
    EXPECT_EQ(found[0][PInitials], "前明月光地上霜举望思故乡");

    // The first record of the collection, under the emperor's own name.
    auto first = poemsBy("李世民", "帝京篇十首 其一");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0][PId], "1");
    EXPECT_EQ(first[0][PContent], "秦川雄帝宅，函谷壮皇居。绮殿千寻起，离宫百雉余。连甍遥接汉，飞观迥凌虚。云日隐层阙，风烟出绮疎。");
}

TEST_F(PoemTables, FamousPoemsUnderTheirKnownTitlesWithTheirStandardTexts)
{
    struct Case {
        const char* poet;
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        // misprint of the collection mended from 御定全唐诗 (绿映江), and the
        // title parents know instead of 江南春绝句
        {"杜牧", "江南春", "千里莺啼绿映红，水村山郭酒旗风。南朝四百八十寺，多少楼台烟雨中。"},
        // filed as 古风二首 in the collection
        {"李绅", "悯农 其一", "春种一粒粟，秋成万颗子。四海无闲田，农夫犹饿死。"},
        {"李绅", "悯农 其二", "锄禾日当午，汗滴禾下土。谁知盘中餐，粒粒皆辛苦。"},
        // school texts of 唐诗三百首 (江枫渔父, 白云去, 春光不度, 猨声 in the collection)
        {"张继", "枫桥夜泊", "月落乌啼霜满天，江枫渔火对愁眠。姑苏城外寒山寺，夜半钟声到客船。"},
        {"崔颢", "黄鹤楼",
         "昔人已乘黄鹤去，此地空余黄鹤楼。黄鹤一去不复返，白云千载空悠悠。晴川历历汉阳树，芳草萋萋鹦鹉洲。日暮乡关何处是，烟波江上使人愁。"},
        // the title lost its stray "”" and names its part
        {"王之涣", "凉州词二首 其一", "黄河远上白云间，一片孤城万仞山。羌笛何须怨杨柳，春风不度玉门关。"},
        {"李白", "早发白帝城", "朝辞白帝彩云间，千里江陵一日还。两岸猿声啼不住，轻舟已过万重山。"},
        // poems the collection already has right stay as they are
        {"王之涣", "登鹳雀楼", "白日依山尽，黄河入海流。欲穷千里目，更上一层楼。"},
        {"孟浩然", "春晓", "春眠不觉晓，处处闻啼鸟。夜来风雨声，花落知多少。"},
        {"王维", "相思", "红豆生南国，春来发几枝。愿君多采撷，此物最相思。"},
        {"孟郊", "游子吟", "慈母手中线，游子身上衣。临行密密缝，意恐迟迟归。谁言寸草心，报得三春晖。"},
        {"王翰", "凉州词二首 其一", "葡萄美酒夜光杯，欲饮琵琶马上催。醉卧沙场君莫笑，古来征战几人回。"},
    };
    for (const Case& c : cases) {
        auto found = poemsBy(c.poet, c.title);
        ASSERT_EQ(found.size(), 1u) << c.poet << " " << c.title;
        EXPECT_EQ(found[0][PContent], c.text) << c.poet << " " << c.title;
    }
    // Nobody looks for 古风二首 or 江南春绝句 any more.
    EXPECT_TRUE(poemsBy("李绅", "古风二首 其一").empty());
    EXPECT_TRUE(poemsBy("杜牧", "江南春绝句").empty());
}

TEST_F(PoemTables, TitlesHoldNoStrayQuotesOrBrackets)
{
    for (const auto& p : poems_) {
        const std::string& t = p[PTitle];
        for (const char* mark : {"\"", "“", "”", "「", "」", "『", "』"})
            EXPECT_EQ(t.find(mark), std::string::npos) << "poem " << p[PId] << ": " << t;
        auto count = [&](const char* mark) {
            size_t n = 0;
            for (size_t at = t.find(mark); at != std::string::npos; at = t.find(mark, at + 1))
                ++n;
            return n;
        };
        EXPECT_EQ(count("（"), count("）")) << "poem " << p[PId] << ": " << t;
        EXPECT_EQ(count("《"), count("》")) << "poem " << p[PId] << ": " << t;
    }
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
    auto heron = poemsBy("李贺", "追赋画江潭苑四首 其三");
    ASSERT_EQ(heron.size(), 1u);
    EXPECT_NE(heron[0][PContent].find("鵁鶄老湿沙"), std::string::npos) << heron[0][PContent];
    // - 䍦 has no GBK form at all and becomes the collection's own □;
    auto cap = poemsBy("杜甫", "陪郑广文游何将军山林十首 其八");
    ASSERT_EQ(cap.size(), 1u);
    EXPECT_NE(cap[0][PContent].find("狂遗白接□。"), std::string::npos) << cap[0][PContent];
    // - a described character such as {𥫗/戢} is one character, one □.
    auto vow = poemsBy("乔知之", "杂曲歌辞 定情篇");
    ASSERT_EQ(vow.size(), 1u);
    EXPECT_NE(vow[0][PContent].find("妖韶援绿□。"), std::string::npos) << vow[0][PContent];
}

TEST_F(PoemTables, PoetsParentsKnowComeFirstAndUnknownAuthorsLast)
{
    std::map<std::string, size_t> order;
    for (size_t i = 0; i < poets_.size(); ++i)
        order[poets_[i][TPoet]] = i + 1;
    for (const char* poet : {"李白", "杜甫", "白居易", "王维", "李商隐", "孟浩然", "杜牧", "王昌龄", "王之涣"}) {
        ASSERT_TRUE(order.count(poet)) << poet;
        EXPECT_LE(order[poet], 30u) << poet;
    }
    // 无名氏 (with 佚名 merged into it) and the other unknown authors close
    // the list.
    ASSERT_TRUE(order.count("无名氏"));
    for (const char* unknown : {"无名氏", "无名鬼", "无名僧"}) {
        ASSERT_TRUE(order.count(unknown)) << unknown;
        EXPECT_GT(order[unknown], poets_.size() - 10) << unknown;
    }
    // The rank data counts a search for a lost title ("□和") in billions;
    // such records must not lift a poet of one fragment to the top.
    ASSERT_TRUE(order.count("□同"));
    EXPECT_GT(order["□同"], 1000u);
}

TEST_F(PoemTables, OnePoetOneName)
{
    std::set<std::string> names;
    for (const auto& p : poets_)
        names.insert(p[TPoet]);
    // Each alias is gone, and its poems are under the poet's name.
    for (const char* alias : {"太宗皇帝", "太宗皇帝李世民", "明皇帝", "玄宗皇帝李隆基", "唐明皇", "郭元振", "佚名"})
        EXPECT_FALSE(names.count(alias)) << alias;
    for (const char* poet : {"李世民", "李隆基", "郭震", "无名氏"})
        EXPECT_TRUE(names.count(poet)) << poet;
    for (const auto& p : poems_)
        EXPECT_TRUE(names.count(p[PAuthor])) << "poem " << p[PId] << " by " << p[PAuthor];
}

} // namespace
