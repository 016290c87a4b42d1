#include "generation/EnglishNameMode.h"

#include "db/NameDatabase.h"
#include "db/Schema.h"
#include "generation/Modes.h"
#include "generation/RunContext.h"
#include "numerology/SplitChars.h"
#include "text/Gbk.h"

#include <utility>
#include <vector>

namespace quelmo {
namespace {

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string asciiLower(std::string s)
{
    for (char& c : s)
        c = asciiLower(c);
    return s;
}

// The letter under a tone-marked pinyin vowel (GBK), or 0.
char plainLetterOf(const std::string& gbkChar)
{
    static const std::vector<std::pair<std::string, char>> marked = [] {
        std::vector<std::pair<std::string, char>> v;
        const std::pair<const char*, char> utf8[] = {
            {"āáǎàÀÁ", 'a'}, {"ēéěèÈÉÊ", 'e'}, {"īíǐìÌÍ", 'i'},
            {"ōóǒòÒÓ", 'o'}, {"ūúǔùÙÚ", 'u'}, {"ǖǘǚǜü", 'v'},
            {"ńňǹ", 'n'},   {"ḿ", 'm'},
        };
        for (const auto& [letters, plain] : utf8)
            for (const std::string& c : splitChars(gbk(letters)))
                if (c.size() == 2 && c != "?")
                    v.emplace_back(c, plain);
        return v;
    }();
    for (const auto& [c, plain] : marked)
        if (c == gbkChar)
            return plain;
    return 0;
}

bool sameIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    return true;
}

} // namespace

std::optional<GenerationMessage> englishInputProblem(const GenerationRequest& request)
{
    static const std::string title = gbk("提示");
    if (request.familyName.empty())
        return GenerationMessage{gbk("请输入姓氏"), title, MessageIcon::None};
    if (splitChars(request.englishGivenName).empty())
        return GenerationMessage{gbk("请输入名字"), title, MessageIcon::None};
    return std::nullopt;
}

std::string englishKeyOfInitial(const std::string& initial)
{
    static const std::pair<const char*, const char*> map[] = {
        {"a", "i"}, {"c", "s"}, {"j", "g"}, {"k", "ch"}, {"o", "a"},
        {"q", "ch"}, {"x", "sh"}, {"y", "e"}, {"z", "th"},
    };
    for (const auto& [from, to] : map)
        if (initial == from)
            return to;
    return initial;
}

std::string pinyinInitial(const std::string& gbkInitialColumn, const std::string& gbkPinyin1)
{
    std::string initial = asciiLower(gbkInitialColumn);
    if (!initial.empty())
        return initial;
    std::vector<std::string> letters = splitChars(gbkPinyin1);
    if (letters.empty())
        return {};
    const std::string& first = letters.front();
    if (first.size() == 2)
        if (char plain = plainLetterOf(first))
            return std::string(1, plain);
    return asciiLower(first);
}

bool runEnglishMode(RunContext& ctx)
{
    const GenerationRequest& req = ctx.request;
    if (std::optional<GenerationMessage> problem = englishInputProblem(req))
        return ctx.message(problem->text, problem->icon);

    NameDatabase& db = ctx.db;
    const std::string first = splitChars(req.englishGivenName).front();
    std::string key;
    {
        static const std::string sql = gbk("select * from ND_CNWord where 汉字=?");
        DbStatement st = db.query(sql, {first});
        key = englishKeyOfInitial(pinyinInitial(db.columnText(st, CNWordColumn::Initial),
                                                db.columnText(st, CNWordColumn::Pinyin1)));
        db.finalize(st);
    }
    if (!ctx.proceed())
        return false;

    // The matches are read completely before any is delivered, so that a
    // pause never halts the worker while it holds a statement.
    std::vector<EnglishNameRow> rows;
    {
        DbStatement st = db.query("select * from ND_EName");
        for (bool row = st.hasRow(); row; row = db.next(st)) {
            std::string index = db.columnText(st, ENameColumn::EIndex2);
            if (index.empty())
                index = db.columnText(st, ENameColumn::EIndex);
            if (!sameIgnoringCase(index, key) || db.columnInt(st, ENameColumn::Sex) != req.englishSexStyle)
                continue;
            EnglishNameRow r;
            r.number = static_cast<int>(rows.size()) + 1;
            r.name = db.columnText(st, ENameColumn::Name);
            r.cnword = db.columnText(st, ENameColumn::Cnword);
            r.mean = db.columnText(st, ENameColumn::Mean);
            rows.push_back(std::move(r));
        }
        db.finalize(st);
    }
    for (const EnglishNameRow& r : rows)
        if (!ctx.proceed() || !ctx.englishRow(r))
            return false;
    return true;
}

} // namespace quelmo
