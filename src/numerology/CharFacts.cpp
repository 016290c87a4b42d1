/*
 * Loads the per-character naming facts table into CharFacts, either whole or for a chosen set of
 * characters, and records which read characters the table lacks. It also builds the hints for one
 * full name: tones from the pinyin tone marks, a 平仄 string, and warning flags. From these it
 * produces the warning lines, tooltips and the HTML "用字提示" section. analyzeHints queries each
 * character of an analysed name in turn and passes the results to nameHints. nameHintsHtml then
 * renders the hints and calls thirdToneNote and toneNotes to add the notes.
 */
#include "numerology/CharFacts.h"

#include "db/NameDatabase.h"
#include "db/Schema.h"
#include "numerology/NameAnalysis.h"
#include "numerology/PageTemplate.h"
#include "numerology/NameSound.h"
#include "numerology/SplitChars.h"
#include "text/Gbk.h"

#include <algorithm>

namespace quelmo {
namespace {

CharFact factOfRow(NameDatabase& db, const DbStatement& st)
{
    namespace C = CharFactsColumn;
    static const std::string unfit = gbk("不宜"), male = gbk("男"), female = gbk("女");
    CharFact f;
    f.level = db.columnInt(st, C::Level);
    // Only the exact text 不宜 marks a character unfit. Any other value, empty included, counts as
    // fit. Likewise, a sex value other than 男 or 女 reads as neutral.
    f.fit = db.columnText(st, C::Fit) != unfit;
    f.meaning = db.columnText(st, C::Meaning);
    const std::string sex = db.columnText(st, C::Sex);
    f.sex = sex == male ? SexLean::Male : sex == female ? SexLean::Female : SexLean::Neutral;
    f.reviewed = db.columnInt(st, C::Reviewed) != 0;
    return f;
}

// The warning line of one given-name character; empty when there is none.
std::string charWarning(const std::string& c, const CharFact* f)
{
    // The checks are ordered so that a character with no row or level 0 gets the rare warning even
    // if it is also unfit. Unfit comes before unreviewed.
    if (!f || f->level == 0)
        return c + gbk("：") + rareCharWarning();
    if (!f->fit)
        return c + gbk("：不宜取名，") + f->meaning;
    if (!f->reviewed)
        return c + gbk("：") + unreviewedCharWarning();
    return {};
}

// All characters are 平 (tones 1 and 2) or all 仄 (3 and 4), in a name of
// three characters or more.
bool allOneLevel(const NameHints& h, const std::string& level)
{
    const size_t n = h.chars.size();
    // levels holds one two-byte GBK character per name character, so a mismatch in size means the
    // string does not line up. For example, "平平仄" is 6 bytes for 3 characters and fails at offset
    // 4. A 轻 entry fails both the 平 and the 仄 check.
    if (n < 3 || h.levels.size() != 2 * n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (h.levels.compare(2 * i, 2, level) != 0)
            return false;
    return true;
}

} // namespace

std::optional<CharFacts> CharFacts::read(NameDatabase& db)
{
    const std::string sql = "select * from " + charFactsTable().name;
    DbStatement st = db.query(sql);
    if (st.absent())
        return std::nullopt;
    CharFacts facts;
    // add assigns into the map, so a later row of the same character replaces an earlier one, and
    // the last row wins.
    for (; st.hasRow(); db.next(st))
        facts.add(db.columnText(st, CharFactsColumn::Hanzi), factOfRow(db, st));
    db.finalize(st);
    return facts;
}

std::optional<CharFacts> CharFacts::read(NameDatabase& db, const std::vector<std::string>& characters)
{
    // The statement text is always the same, so that the database keeps it
    // prepared: a short last group repeats its last character, which the
    // "in" list takes once.
    constexpr size_t kGroup = 64;
    static const std::string sql = [] {
        std::string s = "select * from " + charFactsTable().name + gbk(" where 汉字 in (?");
        for (size_t i = 1; i < kGroup; ++i)
            s += ",?";
        return s + ")";
    }();
    static const std::string probe = "select * from " + charFactsTable().name + " limit 0";
    // A zero-row query tells whether the table exists before any grouped reads start.
    DbStatement st = db.query(probe);
    const bool noTable = st.absent();
    db.finalize(st);
    if (noTable)
        return std::nullopt;

    CharFacts facts;
    facts.whole_ = false;
    std::vector<std::string> wanted;
    wanted.reserve(characters.size());
    {
        std::unordered_set<std::string> seen;
        // Duplicates are dropped while first-seen order is kept, so each character is bound once
        // and groups stay full.
        for (const std::string& c : characters)
            if (seen.insert(c).second)
                wanted.push_back(c);
    }
    // Rows in the order of their key, those of one character in table order,
    // so that, as in the whole read, the last row of a character is its own.
    auto readRows = [&](DbStatement& rows) {
        for (; rows.hasRow(); db.next(rows))
            facts.add(db.columnText(rows, CharFactsColumn::Hanzi), factOfRow(db, rows));
        db.finalize(rows);
    };
    for (size_t from = 0; from < wanted.size(); from += kGroup) {
        const size_t end = std::min(wanted.size(), from + kGroup);
        std::vector<DbValue> values(wanted.begin() + std::ptrdiff_t(from), wanted.begin() + std::ptrdiff_t(end));
        // The padding repeats the group's last character. For example, 70 wanted characters give
        // groups 0..63 and 64..69, and the second group is padded with wanted[69] 58 times.
        values.resize(kGroup, values.back());
        DbStatement group = db.query(sql, values);
        if (!group.absent()) {
            readRows(group);
            continue;
        }
        // A text that is not GBK binds to nothing: the others of its group
        // are read one by one.
        static const std::string one = "select * from " + charFactsTable().name + gbk(" where 汉字=?");
        for (size_t i = from; i < end; ++i) {
            DbStatement single = db.query(one, {wanted[i]});
            readRows(single);
        }
    }
    // Any deduplicated character that produced no row is recorded as lacking, so knows() answers
    // true for it while find() returns null. Moving out of wanted is fine because wanted is not
    // used afterwards.
    for (std::string& c : wanted)
        if (!facts.facts_.count(c))
            facts.lacking_.insert(std::move(c));
    return facts;
}

bool CharFacts::knows(const std::string& character) const
{
    // After a whole-table read, every character is known, including those the table lacks.
    return whole_ || facts_.count(character) || lacking_.count(character);
}

void CharFacts::merge(const CharFacts& other)
{
    // The other object's rows overwrite ours, and a character that now has a row stops being
    // lacking.
    for (const auto& [c, fact] : other.facts_) {
        facts_[c] = fact;
        lacking_.erase(c);
    }
    if (other.whole_) {
        whole_ = true;
        lacking_.clear();
        return;
    }
    // A character is only added as lacking if neither read found a row for it.
    for (const std::string& c : other.lacking_)
        if (!facts_.count(c))
            lacking_.insert(c);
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
    // Only the first matching row is taken.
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
    // The first tone-marked vowel in the syllable decides the tone. The marks run tone 1 to 4
    // within each group of four, so index i gives tone i%4+1. For example, the third mark of the
    // first group (index 2) gives tone 3, and index 19 gives 19%4+1 = 4.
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
        // facts and pinyins may be shorter than chars. Missing facts leave found false, and a
        // missing pinyin gives tone 0.
        if (i < facts.size() && facts[i]) {
            c.found = true;
            c.fact = *facts[i];
        }
        c.tone = i < pinyins.size() ? toneOfPinyin(pinyins[i]) : 0;
        h.levels += c.tone == 1 || c.tone == 2 ? ping : c.tone == 3 || c.tone == 4 ? ze : light;
        // Only given-name characters set the warning. Family characters never raise it.
        if (i >= familyCount && !charWarning(c.character, c.found ? &c.fact : nullptr).empty())
            h.warning = true;
        h.chars.push_back(std::move(c));
    }
    if (h.chars.size() > 1) {
        // An untoned first character keeps sameTone false. For example, tones 2,2,2 give true,
        // while 0,0 give false.
        h.sameTone = h.chars.front().tone != 0;
        for (const CharHint& c : h.chars)
            h.sameTone = h.sameTone && c.tone == h.chars.front().tone;
    }
    // This needs at least one given character after the family characters.
    h.lastGivenThird = h.chars.size() > familyCount && h.chars.back().tone == 3;
    return h;
}

const std::string& rareCharWarning()
{
    static const std::string text =
        gbk("生僻字：不在《通用规范汉字表》中，身份证、银行、学校等系统可能无法录入。");
    return text;
}

const std::string& unreviewedCharWarning()
{
    static const std::string text = gbk("未收录于取名用字表，此字是否宜于取名未经审阅，用前请先查明字义。");
    return text;
}

std::string givenNameWarning(const CharFacts& facts, std::string_view gbkGivenName)
{
    std::string text;
    // A character that find() cannot return, including one never read, gets the rare warning. The
    // lines are joined with newlines.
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

std::string charHintWarning(const CharHint& c)
{
    return charWarning(c.character, c.found ? &c.fact : nullptr);
}

std::string nameWarning(const CharFacts* facts, const NameSounds& sounds, std::string_view family,
                        std::string_view given)
{
    // Without facts, only the sound warnings are shown.
    std::string text = facts ? givenNameWarning(*facts, given) : std::string();
    for (const std::string& w : soundWarnings(sounds, family, given)) {
        if (!text.empty())
            text += "\n";
        text += gbk("谐音提示：") + w;
    }
    return text;
}

NameHints analyzeHints(NameDatabase& db, const NameAnalysis& a)
{
    std::vector<std::string> chars, pinyins;
    std::vector<std::optional<CharFact>> facts;
    size_t familyCount = 0;
    // Positions without a character are skipped. Those before GivenFirst count as family
    // characters, so familyCount matches the order of chars.
    for (int i = FamilyFirst; i <= GivenSecond; ++i) {
        if (!a.hasChar(i))
            continue;
        if (i < GivenFirst)
            ++familyCount;
        chars.push_back(a.chars[i].character);
        pinyins.push_back(a.chars[i].pinyin);
        // Each character costs its own database query.
        facts.push_back(lookupCharFact(db, a.chars[i].character));
    }
    NameHints h = nameHints(chars, pinyins, familyCount, facts);
    // The sound warnings alone can also mark the name.
    h.soundWarnings = soundWarnings(a);
    h.warning = h.warning || !h.soundWarnings.empty();
    return h;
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
    // At the end of a name the third tone is said in full: it dips and rises
    // again. Before another third tone it turns into a rising tone.
    std::string note = gbk("名字末字为第三声（上声），在末尾读完整的上声，先降后升，尾音上扬而稍长。");
    const size_t n = h.chars.size();
    // The character before the last one may be a family character, so a family name ending in tone
    // 3 also adds the sandhi sentence.
    if (n >= 2 && h.chars[n - 2].tone == 3)
        note += gbk("前一字也是第三声，连读时前字变读近似第二声（如“") + h.chars[n - 2].character + gbk("”读如阳平）。");
    return note;
}

std::vector<std::string> toneNotes(const NameHints& h)
{
    std::vector<std::string> notes;
    if (std::string note = sameToneNote(h); !note.empty())
        notes.push_back(std::move(note));
    // One tone throughout already says all: the levels are then one as well.
    if (!h.sameTone && allOneLevel(h, gbk("平")))
        notes.push_back(gbk("全名皆为平声（平平平），声调少起伏，读来偏平，宜配一个仄声字使声调有抑扬。"));
    if (!h.sameTone && allOneLevel(h, gbk("仄")))
        notes.push_back(gbk("全名皆为仄声（仄仄仄），读来急促拗口，宜配一个平声字使声调有起伏。"));
    if (std::string note = thirdToneNote(h); !note.empty())
        notes.push_back(std::move(note));
    return notes;
}

std::string nameHintsHtml(const NameHints& h)
{
    // Every literal goes through gbk, so the HTML is GBK throughout, like the texts joined into
    // it.
    auto u = [](const char* utf8) { return gbk(utf8); };
    auto red = [&u](const std::string& text) { return u("<span class=\"fontcolor3\">") + text + u("</span>"); };
    bool anyFacts = false;
    for (const CharHint& c : h.chars)
        anyFacts = anyFacts || c.found;
    std::string html;
    // With no facts at all, the per-character lines are left out and only the sound warnings and
    // tones are shown.
    if (anyFacts) {
        for (size_t i = 0; i < h.chars.size(); ++i) {
            const CharHint& c = h.chars[i];
            html += u("<b>") + htmlEscape(c.character) + u("</b>：");
            // A missing row and a level-0 row both get the rare warning in place of a level.
            if (!c.found || c.fact.level == 0) {
                html += red(rareCharWarning());
            } else {
                html += u("通用规范汉字表") + std::string(c.fact.level == 1 ? u("一级字（常用字）")
                                                           : c.fact.level == 2 ? u("二级字")
                                                                               : u("三级字（姓名、地名等用字）"));
                if (!c.fact.fit)
                    html += u("；") + red(u("不宜取名：") + htmlEscape(c.fact.meaning));
                else if (!c.fact.meaning.empty())
                    html += u("；取名寓意：") + htmlEscape(c.fact.meaning);
            }
            // The rare-character warning ends a sentence; the others do not.
            if (c.found && c.fact.fit && !c.fact.reviewed)
                html += (c.fact.level == 0 ? std::string() : u("；")) + red(unreviewedCharWarning());
            html += u("<br>\r\n");
        }
    }
    if (!h.soundWarnings.empty()) {
        std::string joined;
        for (const std::string& w : h.soundWarnings)
            joined += (joined.empty() ? std::string() : u("；")) + w;
        html += red(u("谐音提示：") + joined + u("。")) + u("<br>\r\n");
    }
    html += u("声调：");
    for (size_t i = 0; i < h.chars.size(); ++i) {
        const int tone = h.chars[i].tone;
        // A tone of 0 is shown as 轻.
        html += htmlEscape(h.chars[i].character) + u("（") + (tone ? std::to_string(tone) : u("轻")) + u("）");
    }
    html += u("，平仄：") + htmlEscape(h.levels);
    const std::string third = thirdToneNote(h);
    for (const std::string& note : toneNotes(h))
        html += u("<br>\r\n") + (note == third ? htmlEscape(note) : red(htmlEscape(note)));
    return html;
}

} // namespace quelmo
