#include "numerology/NameReport.h"

#include "db/ProgramPaths.h"
#include "numerology/CharFacts.h"
#include "numerology/NumberMeaning.h"
#include "numerology/PageTemplate.h"
#include "numerology/TalentMeaning.h"
#include "text/Gbk.h"

#include <vector>

namespace quelmo {
namespace {

struct Replacement {
    std::string placeholder; // GBK
    std::string value;       // GBK
    bool html = false;       // markup whose texts are escaped already; else text
};

// The twelve character placeholders of one name part, in replacement order.
void addPart(std::vector<Replacement>& r, const char* utf8Part, const NameAnalysis& a, int first)
{
    const std::string part = utf8Part; // 姓氏 or 名字
    const CharRecord& c1 = a.chars[first];
    const CharRecord& c2 = a.chars[first + 1];
    const bool two = a.hasChar(first + 1);
    auto second = [two](const std::string& v) { return two ? v : std::string(); };
    auto p = [](const std::string& utf8) { return gbk(utf8); };
    r.push_back({p("{简体" + part + "1}"), c1.character});
    r.push_back({p("{简体" + part + "2}"), second(c2.character)});
    r.push_back({p("{繁体" + part + "1}"), c1.traditionalForm});
    r.push_back({p("{繁体" + part + "2}"), second(c2.traditionalForm)});
    r.push_back({p("{简体" + part + "1笔划}"), std::to_string(c1.simplifiedStrokes)});
    r.push_back({p("{简体" + part + "2笔划}"), second(std::to_string(c2.simplifiedStrokes))});
    r.push_back({p("{繁体" + part + "1笔划}"), std::to_string(c1.traditionalStrokes)});
    r.push_back({p("{繁体" + part + "2笔划}"), second(std::to_string(c2.traditionalStrokes))});
    r.push_back({p("{" + part + "1五行}"), c1.element});
    r.push_back({p("{" + part + "2五行}"), second(c2.element)});
    r.push_back({p("{" + part + "1拼音}"), c1.pinyin});
    r.push_back({p("{" + part + "2拼音}"), second(c2.pinyin)});
}

} // namespace

std::string defaultReportPath()
{
    return programDataDirectory() + "/temp.html";
}

std::string chartWishHtml(const NameAnalysis& a, const ChartWish& wish)
{
    std::string html = gbk("<br>\r\n八字喜用神：用神") + wish.useful + gbk("，喜神") +
                       (wish.favourable.empty() ? gbk("无") : wish.favourable);
    for (int pos : {GivenFirst, GivenSecond}) {
        if (!a.hasChar(pos))
            continue;
        const CharRecord& c = a.chars[size_t(pos)];
        html += gbk("<br>\r\n<b>") + htmlEscape(c.character) + gbk("</b>：");
        if (c.element.empty()) {
            html += gbk("五行不详");
            continue;
        }
        html += gbk("五行属") + c.element;
        if (c.element == wish.useful)
            html += gbk("，正是用神");
        else if (!wish.favourable.empty() && c.element == wish.favourable)
            html += gbk("，是喜神");
        else
            html += gbk("，不是用神或喜神");
    }
    return html;
}

std::string nameReportPage(NameDatabase& db, const NameAnalysis& a, const ChartWish* wish)
{
    // Grids in the order the page is filled: person first.
    struct Grid { const char* name; int number; Element element; };
    const Grid grids[5] = {
        {"人格", a.grids.person, a.gridElements[1]},
        {"天格", a.grids.heaven, a.gridElements[0]},
        {"地格", a.grids.earth, a.gridElements[2]},
        {"总格", a.grids.total, a.gridElements[3]},
        {"外格", a.grids.outer, a.gridElements[4]},
    };
    NumberMeaning meanings[5];
    for (int i = 0; i < 5; ++i)
        meanings[i] = numberMeaning(db, grids[i].number);
    const std::string talents = a.talents.text();
    const TalentMeaning tm = talentMeaning(db, talents);

    std::vector<Replacement> r;
    addPart(r, "姓氏", a, FamilyFirst);
    addPart(r, "名字", a, GivenFirst);
    auto ph = [](const char* grid, const char* suffix) { return gbk(std::string("{") + grid + suffix + "}"); };
    for (const Grid& g : grids)
        r.push_back({ph(g.name, ""), std::to_string(g.number)});
    for (const Grid& g : grids)
        r.push_back({ph(g.name, "五行"), elementText(g.element)});
    for (int i = 0; i < 5; ++i)
        r.push_back({ph(grids[i].name, "吉凶"), meanings[i].grade});
    for (int i = 0; i < 5; ++i)
        r.push_back({ph(grids[i].name, "释义"), meanings[i].detail, true});
    for (int i = 0; i < 5; ++i)
        r.push_back({ph(grids[i].name, "总论"), meanings[i].overview});
    for (int i = 0; i < 5; ++i)
        r.push_back({ph(grids[i].name, "数理暗示"), meanings[i].hints, true});
    r.push_back({gbk("{三才}"), talents});
    r.push_back({gbk("{三才吉凶}"), tm.grade});
    r.push_back({gbk("{三才总论}"), tm.overview});
    r.push_back({gbk("{三才释义}"), tm.detail, true});
    r.push_back({gbk("{基础运}"), tm.basicLuck});
    r.push_back({gbk("{成功运}"), tm.successLuck});
    r.push_back({gbk("{人际关系}"), tm.relations});
    r.push_back({gbk("{性格}"), tm.personality});
    r.push_back({gbk("{总分建议}"), scoreComment(a.score)});
    r.push_back({gbk("{评分总分}"), std::to_string(a.score)});
    r.push_back({gbk("{用字提示}"), nameHintsHtml(analyzeHints(db, a)) + (wish ? chartWishHtml(a, *wish) : std::string()), true});

    std::string page = pageTemplate("templates/report.html");
    // Names, readings and the table's texts go in as text; the composed
    // meanings and the hints are markup of their own, which escapes the
    // texts it holds.
    for (const Replacement& x : r)
        replaceAll(page, x.placeholder, x.html ? x.value : htmlEscape(x.value));
    return page;
}

std::optional<BuiltReport> buildNameReportPage(NameDatabase& db, std::string_view familyName,
                                               std::string_view givenName, const std::string& outputPath,
                                               const ChartWish* wish)
{
    std::optional<NameAnalysis> a = analyzeName(db, familyName, givenName);
    if (!a)
        return std::nullopt;
    BuiltReport report{std::move(*a), {}, false};
    report.page = nameReportPage(db, report.analysis, wish);
    report.written = writePageFile(outputPath, report.page);
    return report;
}

std::optional<NameAnalysis> buildNameReport(NameDatabase& db, std::string_view familyName,
                                            std::string_view givenName, const std::string& outputPath)
{
    // The caller shows whatever the file holds; a failed write is not its
    // concern.
    std::optional<BuiltReport> report = buildNameReportPage(db, familyName, givenName, outputPath);
    if (!report)
        return std::nullopt;
    return std::move(report->analysis);
}

std::optional<NameAnalysis> buildNameReport(NameDatabase& db, std::string_view familyName,
                                            std::string_view givenName)
{
    return buildNameReport(db, familyName, givenName, defaultReportPath());
}

} // namespace quelmo
