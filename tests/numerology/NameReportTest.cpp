#include "support/SharedFixture.h"

#include "numerology/NameReport.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

using namespace quelmo;
using quelmo::test::fixtureDb;
using quelmo::test::TempDir;

namespace {

std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The page written for a name, as UTF-8 for easy matching.
std::string reportOf(const char* family, const char* given, std::optional<NameAnalysis>* analysis = nullptr)
{
    TempDir dir("num-report");
    const std::string path = dir.file("data/temp.html");  // data/ does not exist yet
    auto a = buildNameReport(fixtureDb(), gbk(family), gbk(given), path);
    if (analysis)
        *analysis = a;
    std::string bytes = readBytes(path);
    std::string utf8 = gbkToUtf8(bytes);
    EXPECT_FALSE(bytes.empty());
    EXPECT_FALSE(utf8.empty()) << "the page is not valid GBK";
    return utf8;
}

std::string row(const char* simplified, const char* traditional, const char* pinyin, const char* sStrokes,
                const char* tStrokes, const char* element)
{
    return std::string("<td class=\"fontcolor1\">") + simplified + "</td><td class=\"grey\">" + traditional
        + "</td><td class=\"grey\">" + pinyin + "</td><td>" + sStrokes + "</td><td>" + tStrokes + "</td><td>"
        + element + "</td>";
}

const std::string kEmptyRow = row("", "", "", "", "", "");

// Each text must appear, in this order.
void expectInOrder(const std::string& page, const std::vector<std::string>& texts)
{
    size_t pos = 0;
    for (const std::string& t : texts) {
        size_t at = page.find(t, pos);
        ASSERT_NE(at, std::string::npos) << "missing or out of order: " << t;
        pos = at + t.size();
    }
}

} // namespace

TEST(NameReport, PageOfAOneCharacterFamilyName)
{
    std::optional<NameAnalysis> a;
    std::string page = reportOf("王", "小明", &a);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->score, 90);
    expectInOrder(page, {
        "charset=gb2312", "<title>名字评分</title>",
        "繁体", "拼音", "简体笔划", "康熙笔划", "字意五行",
        row("王", "王", "wàng", "4", "4", "土"),
        kEmptyRow,  // no second family character
        row("小", "小", "", "3", "3", "金"),
        row("明", "明", "", "8", "8", "火"),
        "天格-&gt; 5（土）", "人格-&gt; 7（金）", "地格-&gt; 11（木）",
        "外格-&gt; 9（水）", "总格-&gt; 15（土）",
        "说明：五格剖象法所用字的笔划以《康熙字典》为准，不能按", "个别“名人”的名字", "命理的限制。而分数高，",
        "切勿影响生活！",
        "[ 结果来源于： Quelmo ]",
        "天格5的解析：", "天格数是先祖留传下来的，其数理对人影响不大。（由于姓是固定的，所以天格也是固定的，不论凶吉都无法改）",
        "福禄长寿之数（阴阳调和，福寿绵长。）", "（<span class=\"fontcolor3\">大吉</span>）", " → 详细解释：",
        "人格7的解析：", "人格数又称主运，是整个姓名的中心点，影响人的一生命运。",
        "7数顺遂之象（）（<span class=\"fontcolor3\">吉</span>）",
        "第7数<BR>基业：基业顺遂<BR>家庭：家运顺遂<BR>健康：体况顺遂<BR>含义：含7之义",
        "地格11的解析：", "地格数又称前运，影响人中年（36岁）以前的活动力。",
        "总格15的解析：", "总格又称后运，影响人中年（36岁）以后的命运。",
        "外格9的解析：", "外格又称变格，影响人的社交能力、智慧等，其数理不用重点去看。",
        "对三才数理的影响：", "您的姓名三才配置为：土金木。它具有如下数理诱导力，据此会对人生产生一定的影响。",
        "土金木配置，多阻。（<span class=\"fontcolor3\">凶</span>）",
        "1、总论：总论多阻<BR>2、性格：性格多阻", "12、老运：老运多阻",
        "对基础运的影响", "基础运多阻", "对成功运的影响", "成功运多阻",
        "对人际关系的影响", "人际多阻", "对性格的影响", "性格影响多阻",
        "天格5有以下数理暗示", "人格7有以下数理暗示", "顺遂<BR>宜自省",
        "地格11有以下数理暗示", "总格15有以下数理暗示", "東<BR>西<BR>南", "外格9有以下数理暗示",
        "总评及建议：", "&nbsp;&nbsp;你的名字取得非常棒，", "姓名五格评分：", ">90</span> 分",
    });
    EXPECT_FALSE(std::regex_search(page, std::regex("\\{[^{}\\s;:]+\\}"))) << "a placeholder is left";
}

// The Chinese text of the page uses full-width punctuation: no ASCII comma,
// period, colon, parenthesis or exclamation mark next to a Chinese character
// outside the markup.
TEST(NameReport, ChineseTextHasFullWidthPunctuation)
{
    for (const auto& [family, given] : {std::pair{"王", "小明"}, std::pair{"龘", "龘龘"}, std::pair{"李", "华"}}) {
        const std::string text = std::regex_replace(reportOf(family, given), std::regex("<[^>]*>"), " ");
        // Code points of the UTF-8 text; a Chinese character is U+4E00 to U+9FFF.
        std::u32string cps;
        for (size_t i = 0; i < text.size();) {
            const unsigned char b = static_cast<unsigned char>(text[i]);
            const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
            char32_t cp = n == 1 ? b : b & (0x3F >> (n - 1));
            for (int k = 1; k < n && i + k < text.size(); ++k)
                cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
            cps.push_back(cp);
            i += static_cast<size_t>(n);
        }
        auto han = [](char32_t c) { return c >= 0x4E00 && c <= 0x9FFF; };
        auto ascii = [](char32_t c) { return c == ',' || c == '.' || c == ':' || c == '(' || c == ')' || c == '!'; };
        for (size_t i = 1; i < cps.size(); ++i)
            EXPECT_FALSE((han(cps[i - 1]) && ascii(cps[i])) || (ascii(cps[i - 1]) && han(cps[i])))
                << family << given << " at code point " << i << ": " << static_cast<char>(ascii(cps[i]) ? cps[i] : cps[i - 1]);
    }
}

TEST(NameReport, FileIsGbkWithCrLfLines)
{
    TempDir dir("num-report");
    const std::string path = dir.file("temp.html");
    ASSERT_TRUE(buildNameReport(fixtureDb(), gbk("王"), gbk("小明"), path));
    std::string bytes = readBytes(path);
    ASSERT_GT(bytes.size(), 3u);
    EXPECT_NE(bytes.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(bytes.find(gbk("名字评分")), std::string::npos);
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare LF at " << i;
        }
    }
    // A second report replaces the first.
    ASSERT_TRUE(buildNameReport(fixtureDb(), gbk("李"), gbk("华"), path));
    std::string second = gbkToUtf8(readBytes(path));
    EXPECT_NE(second.find(row("李", "李", "", "7", "7", "木")), std::string::npos);
    EXPECT_EQ(second.find(row("王", "王", "wàng", "4", "4", "土")), std::string::npos);
}

TEST(NameReport, SpecialPositionsAndGrades)
{
    struct Case { const char* family; const char* given; std::vector<std::string> texts; };
    const std::vector<Case> cases = {
        // The family name 于 shows its simplified count in both stroke columns.
        {"于", "小明", {row("于", "於", "", "3", "3", "土"), kEmptyRow, "天格-&gt; 4（火）"}},
        // Compound family name: both rows filled, 于 with its traditional count.
        {"淳于", "小明", {row("淳", "淳", "chún", "11", "12", "水"), row("于", "於", "", "3", "8", "土")}},
        // An existing but unusable second position shows 0; an absent one nothing.
        {"王", "小丨", {row("小", "小", "", "3", "3", "金"), row("丨", "", "", "0", "0", "")}},
        // A given name shows the name reading: huá, though this row says huà.
        {"王", "华", {row("华", "華", "huá", "6", "14", "水"), kEmptyRow}},
        // 89.75 is shown as 89 with the second comment.
        {"王", "明华", {"你的名字取得不错", ">89</span> 分"}},
        // A person grid above the table: number, empty grade, bare texts.
        {"龘", "龘龘", {"人格-&gt; 96（土）", "人格96的解析：",
                         "（）（<span class=\"fontcolor3\"></span>）",
                         "<br><BR>基业：<BR>家庭：<BR>健康：<BR>含义：</td>", ">12</span> 分"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + c.given);
        std::string page = reportOf(c.family, c.given);
        expectInOrder(page, c.texts);
    }
}

TEST(NameReport, TableTextsMeetOnlyTheLaterReplacements)
{
    // The 含义 of 17 holds "{人格}" and "{评分总分}": details are filled after
    // the grid numbers and before the score, so only the score is put in.
    std::optional<NameAnalysis> a;
    std::string page = reportOf("王", "琳", &a);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->grids.person, 17);
    EXPECT_NE(page.find("含义：人格{人格}，总分" + std::to_string(a->score)), std::string::npos);
}

TEST(NameReport, EmptyNamesAndUnwritableFiles)
{
    TempDir dir("num-report");
    const std::string path = dir.file("temp.html");
    {
        std::ofstream keep(path, std::ios::binary);
        keep << "earlier page";
    }
    EXPECT_FALSE(buildNameReport(fixtureDb(), "", gbk("小明"), path));
    EXPECT_FALSE(buildNameReport(fixtureDb(), gbk("王"), " ", path));
    EXPECT_EQ(readBytes(path), "earlier page");

    // A folder where the file should be: the write fails quietly, the
    // analysis still comes back.
    const std::string blocked = dir.file("blocked");
    std::filesystem::create_directories(blocked);
    auto a = buildNameReport(fixtureDb(), gbk("王"), gbk("小明"), blocked);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->score, 90);
    // A path below a plain file cannot be created either.
    auto b = buildNameReport(fixtureDb(), gbk("王"), gbk("小明"), path + "/sub/temp.html");
    ASSERT_TRUE(b);
    EXPECT_EQ(readBytes(path), "earlier page");
}

TEST(NameReport, DefaultPathIsBesideTheProgram)
{
    std::string p = defaultReportPath();
    EXPECT_EQ(std::filesystem::path(p).filename(), "temp.html");
    EXPECT_EQ(std::filesystem::path(p).parent_path().filename(), "data");
}

TEST(NameReport, GivenCharactersAgainstTheBirthChartsWish)
{
    // 王小明: 小 金, 明 火 in the fixture.
    std::optional<NameAnalysis> a = analyzeName(fixtureDb(), gbk("王"), gbk("小明"));
    ASSERT_TRUE(a);
    struct Case {
        const char* useful;
        const char* favourable;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"金", "火", {"八字喜用神：用神金，喜神火", "<b>小</b>：五行属金，正是用神", "<b>明</b>：五行属火，是喜神"}},
        {"水", "", {"八字喜用神：用神水，喜神无", "<b>小</b>：五行属金，不是用神或喜神",
                    "<b>明</b>：五行属火，不是用神或喜神"}},
    };
    for (const Case& c : cases) {
        const ChartWish wish{gbk(c.useful), gbk(c.favourable)};
        const std::string page = gbkToUtf8(nameReportPage(fixtureDb(), *a, &wish));
        size_t at = 0;
        for (const std::string& part : c.expected) {
            at = page.find(part, at);
            ASSERT_NE(at, std::string::npos) << c.useful << ": " << part;
        }
    }
    // Without a wish the report has no such line.
    EXPECT_EQ(gbkToUtf8(nameReportPage(fixtureDb(), *a)).find("八字喜用神"), std::string::npos);
}
