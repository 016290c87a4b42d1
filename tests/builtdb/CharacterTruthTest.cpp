// The name characters as a parent meets them in the built file: elements as
// naming references give them, Chinese senses with what a character brings to
// a name, clean word lists, family names read as family names, and the
// traditional forms names are counted in.

#include "BuiltDatabase.h"
#include "db/NameDatabase.h"
#include "numerology/NameAnalysis.h"
#include "text/Gbk.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

enum { Hanzi = 2, Simp, Trad, SimpStrokes, TradStrokes, Py1, Py2, Element = 12, Basic = 14, Detailed };

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The characters of a UTF-8 text that are not ASCII or line breaks.
std::vector<std::string> characters(const std::string& utf8)
{
    std::vector<std::string> out;
    for (size_t i = 0; i < utf8.size();) {
        unsigned char b = static_cast<unsigned char>(utf8[i]);
        size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        if (n == 3)
            out.push_back(utf8.substr(i, n));
        i += n;
    }
    return out;
}

class CharacterTruth : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        db_ = builtdb::open();
        if (!db_)
            return;
        for (auto& r : builtdb::rows(db_.get(), "select * from ND_CNWord"))
            byChar_.emplace(r[Hanzi], std::move(r));
        for (const char* list : {"high_score_male.txt", "high_score_female.txt"})
            for (const std::string& c : characters(readFile(std::string(QUELMO_SOURCE_DIR) + "/data/lists/" + list)))
                pool_.insert(c);
    }
    static void TearDownTestSuite() { db_.reset(); }
    void SetUp() override { ASSERT_NE(db_, nullptr) << builtdb::missingMessage(); }

    static const std::vector<std::string>& row(const std::string& ch)
    {
        static const std::vector<std::string> none;
        auto it = byChar_.find(ch);
        return it == byChar_.end() ? none : it->second;
    }
    static std::string element(const std::string& ch)
    {
        const auto& r = row(ch);
        return r.empty() ? "(no row)" : r[Element];
    }

    static inline builtdb::Connection db_;
    static inline std::map<std::string, std::vector<std::string>> byChar_;
    static inline std::set<std::string> pool_;
};

TEST_F(CharacterTruth, StemsAndBranchesByTradition)
{
    const std::map<std::string, std::string> tradition = {
        {"甲", "木"}, {"乙", "木"}, {"寅", "木"}, {"卯", "木"}, {"丙", "火"}, {"丁", "火"}, {"巳", "火"}, {"午", "火"},
        {"戊", "土"}, {"己", "土"}, {"辰", "土"}, {"戌", "土"}, {"丑", "土"}, {"未", "土"}, {"庚", "金"}, {"辛", "金"},
        {"申", "金"}, {"酉", "金"}, {"壬", "水"}, {"癸", "水"}, {"亥", "水"}, {"子", "水"},
    };
    for (const auto& [ch, e] : tradition)
        EXPECT_EQ(element(ch), e) << ch;
}

// Reviewed name characters of each element: the ones today's rule got wrong
// (by the modern initial or the radical) and the examples the 起名知识
// article gives.
TEST_F(CharacterTruth, ReviewedCharactersOfEachElement)
{
    const std::map<std::string, std::string> byElement = {
        {"木", "佳嘉杰玉林芳笙国建凯琪乔雅岳琳欣"},
        {"火", "德天丽炎煦晴达龙宁娜亮廷哲志俊"},
        {"水", "明文华辉慧弘泽霖江浩博斌美敏鹏"},
        {"金", "思瑞秀舒铭钰鑫锦小晨诗剑悦"}, // 晨 from 日 but reviewed
        {"土", "安王宇坤磊垚远怡阳"},
    };
    for (const auto& [e, chars] : byElement)
        for (const std::string& ch : characters(chars))
            EXPECT_EQ(element(ch), e) << ch;
}

TEST_F(CharacterTruth, NoElementAboveThirtyPercentOfThePool)
{
    ASSERT_GT(pool_.size(), 2000u);
    std::map<std::string, size_t> count;
    for (const std::string& c : pool_)
        ++count[element(c)];
    for (const auto& [e, n] : count) {
        EXPECT_LE(n * 100, pool_.size() * 30) << e << ": " << n << " of " << pool_.size();
        EXPECT_GE(n * 100, pool_.size() * 8) << e << ": " << n << " of " << pool_.size();
    }
}

TEST_F(CharacterTruth, EveryPoolCharacterHasAChineseMeaningAndWords)
{
    std::string noSense, noWords;
    for (const std::string& c : pool_) {
        const auto& r = row(c);
        ASSERT_FALSE(r.empty()) << c;
        const std::string& basic = r[Basic];
        // Our senses first, then what the character brings to a name (or why
        // it suits none), then the data lines.
        size_t sense = basic.find("①");
        size_t name = basic.find("<br>取名寓意：");
        if (name == std::string::npos)
            name = basic.find("<br>不宜取名：");
        size_t data = basic.find("<br>拼音：");
        if (sense != 0 || name == std::string::npos || data == std::string::npos || name > data)
            noSense += c;
        if (r[Detailed].find("【") == std::string::npos)
            noWords += c;
    }
    EXPECT_EQ(noSense, "");
    EXPECT_EQ(noWords, "");
    // The English gloss stays, labelled, after the Chinese.
    const std::string& zi = row("梓")[Basic];
    EXPECT_LT(zi.find("取名寓意"), zi.find("英文释义（Unihan）：Chinese catalpa"));
}

TEST_F(CharacterTruth, NoStopWordUnderAPoolCharacter)
{
    std::vector<std::string> stop;
    std::istringstream in(readFile(std::string(QUELMO_SOURCE_DIR) + "/data/characters/stopwords.txt"));
    for (std::string line; std::getline(in, line);) {
        line = line.substr(0, line.find('#'));
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
            line.pop_back();
        if (!line.empty())
            stop.push_back(line);
    }
    ASSERT_GT(stop.size(), 50u);
    // The words that stood under name characters before the list existed.
    const std::vector<std::pair<std::string, std::string>> known = {
        {"阳", "阳痿"}, {"王", "王八"}, {"强", "强奸"}, {"梅", "梅毒"}, {"姬", "妓"}, {"艺", "妓"}, {"秦", "妓"}, {"韦", "妓"},
    };
    for (const auto& [c, word] : known)
        EXPECT_EQ(row(c)[Detailed].find(word), std::string::npos) << word << " under " << c;
    int hits = 0;
    for (const std::string& c : pool_) {
        const std::string& detailed = row(c)[Detailed];
        for (const std::string& s : stop) {
            if (detailed.find(s) != std::string::npos && ++hits <= 10)
                ADD_FAILURE() << s << " under " << c;
        }
    }
    EXPECT_EQ(hits, 0);
}

TEST_F(CharacterTruth, CommonWordsShowTheirEverydaySense)
{
    EXPECT_NE(row("明")[Detailed].find("【明天】今天的下一天。"), std::string::npos);
    EXPECT_NE(row("阳")[Detailed].find("【阳光】日光。"), std::string::npos);
    // A bare "亦作…" says nothing: the next sense is shown.
    EXPECT_NE(row("强")[Detailed].find("【强大】谓力量坚强雄厚。"), std::string::npos);
}

TEST_F(CharacterTruth, RowsKeepTheMainReadingUnlessAlmostOnlyAFamilyName)
{
    const std::map<std::string, std::string> readings = {
        {"翟", "zhái"}, {"覃", "qín"}, {"缪", "miào"},                 // almost only family names
        {"任", "rèn"},  {"曾", "céng"}, {"单", "dān"}, {"解", "jiě"}, {"薄", "báo"}, // everyday words too
    };
    for (const auto& [ch, py] : readings)
        EXPECT_EQ(row(ch)[Py2], py) << ch;
}

TEST_F(CharacterTruth, FamilyNamesReadAsFamilyNamesInTheAnalysis)
{
    quelmo::NameDatabase nd;
    std::string failure;
    ASSERT_TRUE(nd.load(builtdb::kPath, [&](const std::string& m) { failure = quelmo::gbkToUtf8(m); })) << failure;
    struct Case {
        const char* family;
        const char* given;
        const char* first;
        const char* second;
        const char* givenFirst;
    };
    const Case cases[] = {
        {"翟", "明", "zhái", "", "míng"},  {"任", "小明", "rén", "", "xiǎo"}, {"薄", "明", "bó", "", "míng"},
        {"单", "明", "shàn", "", "míng"},  {"解", "明", "xiè", "", "míng"},   {"区", "明", "ōu", "", "míng"},
        {"仇", "明", "qiú", "", "míng"},   {"朴", "明", "piáo", "", "míng"},  {"查", "明", "zhā", "", "míng"},
        {"曾", "明", "zēng", "", "míng"},  {"尉迟", "明", "yù", "chí", "míng"}, {"万俟", "明", "mò", "qí", "míng"},
        {"肖", "明", "xiāo", "", "míng"},  {"拓跋", "明", "tuò", "bá", "míng"},
        {"明", "任", "míng", "", "rèn"},   // a given name keeps the everyday reading
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + c.given);
        auto a = quelmo::analyzeName(nd, quelmo::gbk(c.family), quelmo::gbk(c.given));
        ASSERT_TRUE(a.has_value());
        EXPECT_EQ(quelmo::gbkToUtf8(a->chars[0].pinyin), c.first);
        EXPECT_EQ(quelmo::gbkToUtf8(a->chars[1].pinyin), c.second);
        EXPECT_EQ(quelmo::gbkToUtf8(a->chars[2].pinyin), c.givenFirst);
    }
}

// Every family name of the 百家姓 and of our surname tables has a usable row.
TEST_F(CharacterTruth, EveryFamilyNameCharacterIsUsable)
{
    std::string bad;
    for (const auto& r : builtdb::rows(db_.get(), "select 姓 from ND_百家姓"))
        for (const std::string& c : characters(r[0]))
            if (row(c).empty() || row(c)[Element].empty() || row(c)[Py2].empty())
                bad += c;
    EXPECT_EQ(bad, "");
}

TEST_F(CharacterTruth, TraditionalFormOfTheWordNamesUse)
{
    struct Case {
        const char* ch;
        const char* trad;
        int strokes;
    };
    const Case cases[] = {
        {"栗", "栗", 10}, {"游", "游", 13}, {"斗", "斗", 4}, {"采", "采", 8}, {"里", "里", 7},
        {"台", "台", 5},  {"占", "占", 5},  {"杠", "杠", 7}, {"姹", "姹", 9}, {"丑", "丑", 4},
        {"征", "征", 8},
        // unchanged: the traditional form is the name's word
        {"云", "雲", 12}, {"发", "發", 12}, {"于", "於", 8}, {"华", "華", 14},
    };
    for (const Case& c : cases) {
        const auto& r = row(c.ch);
        ASSERT_FALSE(r.empty()) << c.ch;
        EXPECT_EQ(r[Trad], c.trad) << c.ch;
        EXPECT_EQ(std::stoi(r[TradStrokes]), c.strokes) << c.ch;
    }
}

} // namespace
