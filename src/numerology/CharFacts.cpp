#include "numerology/CharFacts.h"

#include "db/NameDatabase.h"
#include "db/Schema.h"
#include "numerology/NameAnalysis.h"
#include "numerology/PageTemplate.h"
#include "numerology/SplitChars.h"
#include "text/Gbk.h"

namespace quelmo {
namespace {

CharFact factOfRow(NameDatabase& db, const DbStatement& st)
{
    namespace C = CharFactsColumn;
    static const std::string unfit = gbk("不宜"), male = gbk("男"), female = gbk("女");
    CharFact f;
    f.level = db.columnInt(st, C::Level);
    f.fit = db.columnText(st, C::Fit) != unfit;
    f.meaning = db.columnText(st, C::Meaning);
    const std::string sex = db.columnText(st, C::Sex);
    f.sex = sex == male ? SexLean::Male : sex == female ? SexLean::Female : SexLean::Neutral;
    return f;
}

// The warning line of one given-name character; empty when there is none.
std::string charWarning(const std::string& c, const CharFact* f)
{
    if (!f || f->level == 0)
        return c + gbk("：") + rareCharWarning();
    if (!f->fit)
        return c + gbk("：不宜取名，") + f->meaning;
    return {};
}

} // namespace

std::optional<CharFacts> CharFacts::read(NameDatabase& db)
{
    const std::string sql = "select * from " + charFactsTable().name;
    DbStatement st = db.query(sql);
    if (st.absent())
        return std::nullopt;
    CharFacts facts;
    for (; st.hasRow(); db.next(st))
        facts.add(db.columnText(st, CharFactsColumn::Hanzi), factOfRow(db, st));
    db.finalize(st);
    return facts;
}

const CharFact* CharFacts::find(const std::string& character) const
{
    auto i = facts_.find(character);
    return i == facts_.end() ? nullptr : &i->second;
}

std::optional<CharFact> lookupCharFact(NameDatabase& db, std::string_view character)
{
    static const std::string sql = "select * from " + charFactsTable().name + gbk(" where 汉字=?");
    DbStatement st = db.query(sql, {std::string(character)});
    std::optional<CharFact> fact;
    if (st.hasRow())
        fact = factOfRow(db, st);
    db.finalize(st);
    return fact;
}

int toneOfPinyin(std::string_view gbkPinyin)
{
    // The tone-marked vowels, tone 1 to 4 in each group of four.
    static const std::vector<std::string> marks = [] {
        std::vector<std::string> v;
        for (const char* group : {"āáǎà", "ēéěè", "īíǐì", "ōóǒò", "ūúǔù", "ǖǘǚǜ"})
            for (std::string& c : splitChars(gbk(group)))
                v.push_back(std::move(c));
        return v;
    }();
    for (const std::string& c : splitChars(std::string(gbkPinyin)))
        for (size_t i = 0; i < marks.size(); ++i)
            if (c == marks[i])
                return static_cast<int>(i % 4) + 1;
    return 0;
}

NameHints nameHints(const std::vector<std::string>& chars, const std::vector<std::string>& pinyins,
                    size_t familyCount, const std::vector<std::optional<CharFact>>& facts)
{
    static const std::string ping = gbk("平"), ze = gbk("仄"), light = gbk("轻");
    NameHints h;
    h.familyCount = familyCount;
    for (size_t i = 0; i < chars.size(); ++i) {
        CharHint c;
        c.character = chars[i];
        if (i < facts.size() && facts[i]) {
            c.found = true;
            c.fact = *facts[i];
        }
        c.tone = i < pinyins.size() ? toneOfPinyin(pinyins[i]) : 0;
        h.levels += c.tone == 1 || c.tone == 2 ? ping : c.tone == 3 || c.tone == 4 ? ze : light;
        if (i >= familyCount && !charWarning(c.character, c.found ? &c.fact : nullptr).empty())
            h.warning = true;
        h.chars.push_back(std::move(c));
    }
    if (h.chars.size() > 1) {
        h.sameTone = h.chars.front().tone != 0;
        for (const CharHint& c : h.chars)
            h.sameTone = h.sameTone && c.tone == h.chars.front().tone;
    }
    h.lastGivenThird = h.chars.size() > familyCount && h.chars.back().tone == 3;
    return h;
}

const std::string& rareCharWarning()
{
    static const std::string text =
        gbk("生僻字：不在《通用规范汉字表》中，身份证、银行、学校等系统可能无法录入。");
    return text;
}

std::string givenNameWarning(const CharFacts& facts, std::string_view gbkGivenName)
{
    std::string text;
    for (const std::string& c : splitChars(std::string(gbkGivenName))) {
        const std::string line = charWarning(c, facts.find(c));
        if (line.empty())
            continue;
        if (!text.empty())
            text += "\n";
        text += line;
    }
    return text;
}

NameHints analyzeHints(NameDatabase& db, const NameAnalysis& a)
{
    std::vector<std::string> chars, pinyins;
    std::vector<std::optional<CharFact>> facts;
    size_t familyCount = 0;
    for (int i = FamilyFirst; i <= GivenSecond; ++i) {
        if (!a.hasChar(i))
            continue;
        if (i < GivenFirst)
            ++familyCount;
        chars.push_back(a.chars[i].character);
        pinyins.push_back(a.chars[i].pinyin);
        facts.push_back(lookupCharFact(db, a.chars[i].character));
    }
    return nameHints(chars, pinyins, familyCount, facts);
}

std::string sameToneNote(const NameHints& h)
{
    if (!h.sameTone)
        return {};
    return gbk("全名各字同为第") + std::to_string(h.chars.front().tone) + gbk("声，读来平板，宜换一字使声调有起伏。");
}

std::string thirdToneNote(const NameHints& h)
{
    if (!h.lastGivenThird)
        return {};
    return gbk("名字末字为第三声（上声），单念时尾音下沉，不够响亮。");
}

std::string nameHintsHtml(const NameHints& h)
{
    auto u = [](const char* utf8) { return gbk(utf8); };
    bool anyFacts = false;
    for (const CharHint& c : h.chars)
        anyFacts = anyFacts || c.found;
    std::string html;
    if (anyFacts) {
        for (size_t i = 0; i < h.chars.size(); ++i) {
            const CharHint& c = h.chars[i];
            html += u("<b>") + htmlEscape(c.character) + u("</b>：");
            if (!c.found || c.fact.level == 0) {
                html += u("<span class=\"fontcolor3\">") + rareCharWarning() + u("</span>");
            } else {
                html += u("通用规范汉字表") + std::string(c.fact.level == 1 ? u("一级字（常用字）")
                                                           : c.fact.level == 2 ? u("二级字")
                                                                               : u("三级字（姓名、地名等用字）"));
                if (!c.fact.fit)
                    html += u("；<span class=\"fontcolor3\">不宜取名：") + htmlEscape(c.fact.meaning) + u("</span>");
                else if (!c.fact.meaning.empty())
                    html += u("；取名寓意：") + htmlEscape(c.fact.meaning);
            }
            html += u("<br>\r\n");
        }
    }
    html += u("声调：");
    for (size_t i = 0; i < h.chars.size(); ++i) {
        const int tone = h.chars[i].tone;
        html += htmlEscape(h.chars[i].character) + "(" + (tone ? std::to_string(tone) : u("轻")) + ")";
    }
    html += u("，平仄：") + htmlEscape(h.levels);
    for (const std::string& note : {sameToneNote(h), thirdToneNote(h)})
        if (!note.empty())
            html += u("<br>\r\n<span class=\"fontcolor3\">") + htmlEscape(note) + u("</span>");
    return html;
}

} // namespace quelmo
