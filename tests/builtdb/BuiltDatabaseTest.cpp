// Checks the database file the builder writes: its layout, the character
// dictionary rows the numerology depends on, and the two number tables.

#include "BuiltDatabase.h"
#include "db/NameDatabase.h"
#include "text/Gbk.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <cstdlib>
#include <unistd.h>

namespace {

class BuiltDatabase : public ::testing::Test {
protected:
    static void SetUpTestSuite() { db_ = builtdb::open(); }
    static void TearDownTestSuite() { db_.reset(); }
    void SetUp() override { ASSERT_NE(db_, nullptr) << builtdb::missingMessage(); }

    static std::vector<builtdb::Row> rows(const std::string& sql, const std::vector<std::string>& params = {})
    {
        return builtdb::rows(db_.get(), sql, params);
    }

    // The file has no index (the program adds its own after loading), so the
    // rows are looked up in memory.
    static std::vector<std::string> charRow(const std::string& ch)
    {
        if (byChar_.empty()) {
            for (auto& r : rows("select * from ND_CNWord"))
                byChar_.emplace(r[2], std::move(r));
        }
        auto it = byChar_.find(ch);
        return it == byChar_.end() ? std::vector<std::string>() : it->second;
    }

    static inline builtdb::Connection db_;
    static std::map<std::string, std::vector<std::string>> byChar_;
};

std::map<std::string, std::vector<std::string>> BuiltDatabase::byChar_;

// Positions of ND_CNWord as the program reads them.
enum { Id, Code, Hanzi, Simp, Trad, SimpStrokes, TradStrokes, Py1, Py2, Initial, Final, Radical, Element, Wubi,
       Basic, Detailed };

TEST_F(BuiltDatabase, NineTablesWithTheirColumnsInOrder)
{
    const std::map<std::string, std::vector<std::string>> expected = {
        {"ND_CNWord", {"Id", "code", "汉字", "简体", "繁体", "简体笔画数", "繁体笔画数", "拼音1", "拼音2", "声母", "韵母",
                       "部首", "五行属性", "五笔", "基本解释", "详细解释"}},
        {"ND_三才配置", {"Id", "三才", "吉凶", "解释一", "解释二", "总论", "性格", "意志", "事业", "家庭", "婚姻", "子女",
                         "社交", "精神", "财运", "健康", "老运", "对基础运的影响", "对成功运的影响", "对人际关系的影响",
                         "对性格的影响"}},
        {"ND_八一灵动数", {"Id", "吉凶", "解释一", "解释二", "解释三", "基业", "家庭", "健康", "含义", "数理暗示"}},
        {"ND_EName", {"Id", "EIndex", "EIndex2", "Name", "NameLength", "Sex", "Cnword", "Morphology", "Languag", "Mean"}},
        {"ND_Poet", {"Id", "Poet", "PoemCount", "OrderId"}},
        {"ND_全唐诗", {"Id", "标题", "作者", "内容", "首字母", "内容长度"}},
        {"ND_育儿百科", {"ID", "分类ID", "分类标题", "标题", "内容"}},
        {"ND_算命风水", {"ID", "分类ID", "分类标题", "标题", "内容"}},
        {"ND_百家姓", {"Id", "姓", "姓氏起源", "聚集地", "历史名人"}},
        // Beside the nine: the loader copies them when present.
        {"ND_取名用字", {"Id", "汉字", "规范级别", "规范序号", "宜名", "取名寓意", "性别", "已审"}},
        {"ND_名字常见度", {"Id", "汉字", "首字", "次字", "单名", "性别"}},
        {"ND_常用小名", {"Id", "小名", "常用", "性别"}},
        {"ND_叠字忌用", {"Id", "汉字", "叠词", "理由"}},
        {"ND_寻常词语", {"Id", "词语", "词频"}},
    };
    auto tables = rows("select name from sqlite_master where type='table' and name like 'ND_%' order by name");
    EXPECT_EQ(tables.size(), expected.size());
    for (const auto& [table, columns] : expected) {
        SCOPED_TRACE(table);
        auto info = rows("select name, type from pragma_table_info(?) order by cid", {table});
        std::vector<std::string> names;
        for (const auto& r : info) {
            names.push_back(r[0]);
            // Declared as the program declares its own copy: sized Integer or VarChar.
            EXPECT_TRUE(r[1].rfind("Integer(", 0) == 0 || r[1].rfind("VarChar(", 0) == 0) << r[0] << " " << r[1];
        }
        EXPECT_EQ(names, columns);
    }
}

// The program converts every text it reads to GBK; a character GBK lacks
// would show as "?". Every text value of every column of every table.
TEST_F(BuiltDatabase, EveryTextOfEveryTableSurvivesTheGbkBoundary)
{
    for (const auto& t : rows("select name from sqlite_master where type='table' order by name")) {
        SCOPED_TRACE(t[0]);
        int problems = 0;
        builtdb::forEachRow(db_.get(), "select * from \"" + t[0] + "\"", [&](sqlite3_stmt* st) {
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                if (sqlite3_column_type(st, c) == SQLITE_NULL) {
                    if (++problems <= 5)
                        ADD_FAILURE() << "NULL in column " << sqlite3_column_name(st, c);
                    continue;
                }
                std::string text = builtdb::columnText(st, c);
                if (quelmo::gbkToUtf8(quelmo::utf8ToGbk(text)) != text && ++problems <= 5)
                    ADD_FAILURE() << "column " << sqlite3_column_name(st, c) << ": \"" << text.substr(0, 200)
                                  << "\" has characters GBK cannot encode";
            }
        });
        EXPECT_EQ(problems, 0);
    }
}

// The file loaded by the program's own loader, read with the SQL texts the
// windows use (values joined in between double quotes) and read back as GBK.
TEST_F(BuiltDatabase, TheProgramLoadsTheFileAndItsQueriesFindTheirRows)
{
    using quelmo::gbk;
    quelmo::NameDatabase nd;
    std::string failure;
    ASSERT_TRUE(nd.load(builtdb::kPath, [&](const std::string& m) { failure = quelmo::gbkToUtf8(m); })) << failure;
    struct Case {
        const char* sql;
        int column;
        const char* first; // column text of the first row
    };
    const Case cases[] = {
        {"select * from ND_CNWord where 汉字=\"明\"", 8, "míng"},
        {"select * from ND_八一灵动数 where Id=11", 1, "大吉"},
        {"select * from ND_三才配置 where 三才=\"木土木\"", 1, "木土木"},
        {"select * from ND_百家姓 where 姓=\"王\"", 1, "王"},
        {"select * from ND_百家姓 where 姓=\"欧阳\"", 1, "欧阳"},
        {"select * from ND_百家姓 where 姓=\"诸葛\"", 1, "诸葛"},
        {"select * from ND_Poet order by OrderId ASC", 3, "1"},
        {"select * from ND_全唐诗 where 作者=\"李白\"", 2, "李白"},
        {"select * from ND_全唐诗 where 标题=\"静夜思\"", 3, "床前明月光，疑是地上霜。举头望明月，低头思故乡。"},
        {"select * from ND_育儿百科 where 分类标题=\"胎教\"", 2, "胎教"},
        {"select * from ND_算命风水 where 分类标题=\"起名知识\"", 2, "起名知识"},
        {"select * from ND_EName", 0, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        quelmo::DbStatement st = nd.query(gbk(c.sql));
        EXPECT_EQ(quelmo::gbkToUtf8(nd.columnText(st, c.column)), c.first);
        nd.finalize(st);
    }
    // An article found through its category is found again by its title.
    quelmo::DbStatement list = nd.query(gbk("select * from ND_育儿百科 where 分类标题=\"胎教\""));
    std::string title = nd.columnText(list, 3);
    nd.finalize(list);
    ASSERT_FALSE(title.empty());
    quelmo::DbStatement article = nd.query(gbk("select * from ND_育儿百科 where 标题=\"") + title + "\"");
    EXPECT_FALSE(nd.columnText(article, 4).empty());
    nd.finalize(article);
    nd.close();
}

TEST_F(BuiltDatabase, EveryPoolAndListCharacterIsUsable)
{
    for (const char* name : {"high_score_male.txt", "high_score_female.txt", "classic_single_male.txt",
                             "classic_single_female.txt"}) {
        SCOPED_TRACE(name);
        std::ifstream in(std::string(QUELMO_SOURCE_DIR) + "/data/lists/" + name, std::ios::binary);
        ASSERT_TRUE(in) << "missing list " << name;
        std::stringstream text;
        text << in.rdbuf();
        std::string unusable;
        size_t count = 0;
        for (const std::string& ch : builtdb::utf8Chars(text.str())) {
            ++count;
            auto r = charRow(ch);
            static const std::set<std::string> elements = {"金", "木", "水", "火", "土"};
            if (r.empty() || !elements.count(r[Element]) || std::stoi(r[SimpStrokes]) <= 0
                || std::stoi(r[TradStrokes]) <= 0)
                unusable += ch;
        }
        EXPECT_GT(count, 200u);
        EXPECT_EQ(unusable, "");
    }
}

TEST_F(BuiltDatabase, KangxiStrokeCounts)
{
    // The first line is the set of examples the counting rule was given with;
    // the rest are customary numerology counts of common family-name and
    // given-name characters (traditional form, full radicals).
    const char* table =
        "王4 李7 张11 刘15 陈16 杨13 黄12 郭15 罗20 郑19 涛18 琳13 泽17 华14 浩11 四4 于8 "
        "一1 二2 三3 五5 六6 七7 八8 九9 十10 百6 千3 万15 "
        "明8 宇6 轩10 文4 德15 志7 思9 恩10 慧15 怡9 情12 悦11 梓11 欣8 雨8 雪11 霖16 海11 洋10 江7 河9 "
        "清12 淑12 涵12 晨11 晓16 阳17 郁13 都16 邓19 孙10 周8 吴7 赵14 徐10 马10 朱6 胡11 林8 何7 高10 "
        "梁11 宋7 唐10 许11 韩17 冯12 曹11 彭12 曾12 萧18 田5 董15 潘16 袁10 蔡17 蒋17 杜7 程12 魏18 "
        "苏22 吕7 丁2 任6 沈8 姚9 卢16 姜9 崔11 谭19 陆16 汪8 金8 石5 廖14 贾13 夏10 韦9 傅12 方4 白5 "
        "邹17 孟8 熊14 秦10 邱12 尹4 薛19 段9 雷13 侯9 龙16 史5 陶16 黎15 贺12 顾21 毛4 郝14 龚22 邵12 "
        "钱16 严20 武8 戴18 莫13 孔4 向6 汤13 子3 睿14 博12 俊9 杰12 伟11 强11 磊15 鑫24 鹏19 丽19 "
        "娜10 静16 敏11 婷12 芳10 玉5 珍10 琪13 瑶15 萱15 雅12 诗13 梦14 亮9 辉15 飞9 云12 凤14 国11 "
        "建9 军9 平5 安6 福14 禄13 寿14 康11 宁14 天4 佑7 祥11 瑞14 荣14 耀20 豪14 骏17 腾20 毅15 诚14 "
        "信9 仁4 义13 礼18 智12 勇9 刚10 庆15 春9 秋9 冬5 花10 草12 兰23 菊14 梅11 竹6 松8 柏9 桐10 "
        "振11 扬13 裕13 性9 恒10 道16 达16 远17 连14 有6 朋8 服8 朝12 泰10 求7 紫12 冰6 添12 慕15 "
        "恭10 为12 无12 兆6 承8 鼎13 齐14 璧18 臣6 范11 余7";
    std::istringstream in(table);
    std::string token;
    int checked = 0;
    while (in >> token) {
        std::string ch = token.substr(0, 3);
        int want = std::stoi(token.substr(3));
        auto r = charRow(ch);
        ASSERT_FALSE(r.empty()) << ch;
        EXPECT_EQ(std::stoi(r[TradStrokes]), want) << ch << " (traditional form " << r[Trad] << ")";
        ++checked;
    }
    EXPECT_GT(checked, 200);
}

TEST_F(BuiltDatabase, CharacterRowExamples)
{
    struct Case {
        const char* ch;
        const char* simp;
        const char* trad;
        int simpStrokes;
        const char* py1;
        const char* py2;
        const char* initial;
        const char* final;
        const char* element;
    };
    const Case cases[] = {
        {"明", "明", "明", 8, "ming", "míng", "m", "ing", "水"},  // reviewed: its 明 initial, not the 日 radical
        {"江", "江", "江", 6, "jiang", "jiāng", "j", "iang", "水"}, // 氵
        {"冰", "冰", "冰", 6, "bing", "bīng", "b", "ing", "水"},    // 冫
        {"铭", "铭", "銘", 11, "ming", "míng", "m", "ing", "金"},   // 钅 = 金
        {"剑", "剑", "劍", 9, "jian", "jiàn", "j", "ian", "金"},    // 刀
        {"琳", "琳", "琳", 12, "lin", "lín", "l", "in", "木"},      // reviewed; 玉 is no element radical
        {"芳", "芳", "芳", 7, "fang", "fāng", "f", "ang", "木"},    // 艹
        {"笑", "笑", "笑", 10, "xiao", "xiào", "x", "iao", "木"},   // 竹
        {"磊", "磊", "磊", 15, "lei", "lěi", "l", "ei", "土"},      // 石
        {"崇", "崇", "崇", 11, "chong", "chóng", "ch", "ong", "金"}, // reviewed: its 崇 initial, not the 山 radical
        {"岚", "岚", "嵐", 7, "lan", "lán", "l", "an", "土"},      // 山 before the 來 initial
        {"张", "张", "張", 7, "zhang", "zhāng", "zh", "ang", "火"}, // by the old initial 知 (舌音)
        {"博", "博", "博", 12, "bo", "bó", "b", "o", "水"},         // b
        {"德", "德", "德", 15, "de", "dé", "d", "e", "火"},         // d
        {"国", "国", "國", 8, "guo", "guó", "g", "uo", "木"},       // g
        {"杨", "杨", "楊", 7, "yang", "yáng", "y", "ang", "木"},    // 木 radical before the y
        {"宇", "宇", "宇", 6, "yu", "yǔ", "y", "u", "土"},          // y
        {"文", "文", "文", 4, "wen", "wén", "w", "en", "水"},       // w from the old 明 initial
        {"安", "安", "安", 6, "an", "ān", "", "an", "土"},          // no initial
        {"绿", "绿", "綠", 11, "lü", "lǜ", "l", "ü", "木"},      // reviewed: the colour of plants
        {"罗", "罗", "羅", 8, "luo", "luó", "l", "uo", "火"},       // standard reading, not luō
        {"曾", "曾", "曾", 12, "ceng", "céng", "c", "eng", "金"},   // the row's main reading; a family name reads zēng
        {"華", "华", "華", 6, "hua", "huá", "h", "ua", "水"},       // a traditional character's row, reviewed as 华
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ch);
        auto r = charRow(c.ch);
        ASSERT_FALSE(r.empty());
        EXPECT_EQ(r[Simp], c.simp);
        EXPECT_EQ(r[Trad], c.trad);
        EXPECT_EQ(std::stoi(r[SimpStrokes]), c.simpStrokes);
        EXPECT_EQ(r[Py1], c.py1);
        EXPECT_EQ(r[Py2], c.py2);
        EXPECT_EQ(r[Initial], c.initial);
        EXPECT_EQ(r[Final], c.final);
        EXPECT_EQ(r[Element], c.element);
    }
    auto ming = charRow("明");
    EXPECT_EQ(ming[Code], "50167"); // GBK C3F7
    EXPECT_EQ(ming[Radical], "日");
    EXPECT_EQ(ming[Wubi], "jeg");
    EXPECT_NE(ming[Basic].find("英文释义"), std::string::npos);
    EXPECT_NE(ming[Basic].find("bright"), std::string::npos);
    EXPECT_NE(ming[Detailed].find("【明"), std::string::npos);
    // 于 keeps its traditional form 於 (8) so that the family-name rule,
    // which falls back to the simplified count, has an effect.
    auto yu = charRow("于");
    EXPECT_EQ(yu[Trad], "於");
    EXPECT_EQ(yu[SimpStrokes], "3");
    EXPECT_EQ(yu[TradStrokes], "8");
}

TEST_F(BuiltDatabase, EveryCharacterRowIsConsistent)
{
    static const std::set<std::string> elements = {"金", "木", "水", "火", "土"};
    static const std::set<std::string> initials = {"",  "b", "p", "m",  "f",  "d",  "t", "n", "l", "g", "k", "h",
                                                   "j", "q", "x", "zh", "ch", "sh", "r", "z", "c", "s", "y", "w"};
    auto all = rows("select * from ND_CNWord order by Id");
    ASSERT_GT(all.size(), 20000u);
    std::set<std::string> seen;
    long long expectedId = 0;
    int problems = 0;
    for (const auto& r : all) {
        ++expectedId;
        std::string fault;
        std::string g = quelmo::utf8ToGbk(r[Hanzi]);
        if (r[Id] != std::to_string(expectedId))
            fault = "Id not consecutive";
        else if (g.size() != 2
                 || std::to_string(static_cast<unsigned char>(g[0]) * 256 + static_cast<unsigned char>(g[1])) != r[Code])
            fault = "code is not the GBK code";
        else if (!seen.insert(r[Hanzi]).second)
            fault = "character twice";
        else if (!elements.count(r[Element]))
            fault = "no element";
        else if (std::stoi(r[SimpStrokes]) <= 0 || std::stoi(r[TradStrokes]) <= 0)
            fault = "no strokes";
        else if (!initials.count(r[Initial]) || r[Initial] + r[Final] != r[Py1] || r[Py1].empty())
            fault = "pinyin split";
        else {
            // Whatever the row holds must survive the program's GBK boundary.
            for (int c : {Simp, Trad, Py1, Py2, Radical, Basic, Detailed}) {
                if (quelmo::gbkToUtf8(quelmo::utf8ToGbk(r[c])) != r[c])
                    fault = "column " + std::to_string(c) + " is not GBK text";
            }
        }
        if (!fault.empty() && ++problems <= 10)
            ADD_FAILURE() << r[Hanzi] << ": " << fault;
    }
    EXPECT_EQ(problems, 0);
}

TEST_F(BuiltDatabase, EightyOneNumbers)
{
    static const std::set<std::string> grades = {"大吉", "吉", "中", "凶", "大凶"};
    auto all = rows("select * from ND_八一灵动数 order by Id");
    ASSERT_EQ(all.size(), 81u);
    for (size_t i = 0; i < all.size(); ++i) {
        const auto& r = all[i];
        SCOPED_TRACE(r[0]);
        EXPECT_EQ(r[0], std::to_string(i + 1));
        EXPECT_TRUE(grades.count(r[1])) << r[1];
        for (size_t c = 2; c < r.size(); ++c)
            EXPECT_FALSE(r[c].empty()) << "column " << c;
    }
}

TEST_F(BuiltDatabase, AllThreeTalentConfigurationsOnce)
{
    static const std::set<std::string> grades = {"大吉", "吉", "中", "凶", "大凶"};
    const std::vector<std::string> elements = {"木", "火", "土", "金", "水"};
    auto all = rows("select * from ND_三才配置");
    ASSERT_EQ(all.size(), 125u);
    std::set<std::string> keys;
    std::set<std::vector<std::string>> texts;
    for (const auto& r : all) {
        SCOPED_TRACE(r[1]);
        keys.insert(r[1]);
        EXPECT_TRUE(grades.count(r[2])) << r[2];
        for (size_t c = 3; c < r.size(); ++c)
            EXPECT_FALSE(r[c].empty()) << "column " << c;
        texts.insert(std::vector<std::string>(r.begin() + 2, r.end()));
    }
    for (const auto& a : elements)
        for (const auto& b : elements)
            for (const auto& c : elements)
                EXPECT_TRUE(keys.count(a + b + c)) << a + b + c;
    EXPECT_EQ(texts.size(), 125u) << "two configurations share every column";
}

// A build that cannot read its sources must fail and keep the previous file.
TEST(NameDataBuilder, FailedBuildKeepsThePreviousFile)
{
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("namedata-fail-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "empty");
    fs::path out = dir / "namedata.db";
    {
        std::ofstream(out) << "previous";
    }
    std::string empty = (dir / "empty").string();
    std::string command = std::string("\"") + NAMEDATA_BUILDER + "\" --out \"" + out.string() + "\" --data \""
        + QUELMO_SOURCE_DIR + "/data\" --packages \"" + empty + "\" --unicode \"" + empty + "\" --opencc \""
        + empty + "\" --rime \"" + empty + "\" --work \"" + (dir / "work").string() + "\" >/dev/null 2>&1";
    int status = std::system(command.c_str());
    EXPECT_NE(status, 0);
    std::ifstream in(out);
    std::string content;
    std::getline(in, content);
    EXPECT_EQ(content, "previous");
    EXPECT_FALSE(fs::exists(dir / "namedata.db.partial"));
    fs::remove_all(dir);
}

} // namespace
