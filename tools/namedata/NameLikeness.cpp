#include "NameLikeness.h"

#include "SourceFiles.h"
#include "Utf8.h"

#include <functional>

namespace namedata {
namespace {

// Walks the rows of one of our TSV files: comments, the header line (which
// must be `header`), then rows of `columns` fields; a row may leave out its
// last field (an empty note). fn gets the fields and a way to report a
// problem with the row.
using RowFn = std::function<void(const std::vector<std::string_view>& cols,
                                 const std::function<void(const std::string&)>& problem)>;

std::vector<std::string> forEachRow(std::string_view text, std::string_view header, size_t columns,
                                    bool lastOptional, const RowFn& fn)
{
    std::vector<std::string> problems;
    bool headerSeen = false;
    int lineNo = 0;
    forEachLine(text, [&](std::string_view line) {
        ++lineNo;
        if (line.empty() || line[0] == '#')
            return;
        auto problem = [&](const std::string& what) {
            problems.push_back("line " + std::to_string(lineNo) + ": " + what + ": " + std::string(line));
        };
        if (!headerSeen) {
            headerSeen = true;
            if (line != header)
                problem("not the header line");
            return;
        }
        std::vector<std::string_view> cols = splitOn(line, '\t');
        if (lastOptional && cols.size() + 1 == columns)
            cols.emplace_back();
        if (cols.size() != columns)
            return problem("not " + std::to_string(columns) + " columns");
        fn(cols, problem);
    });
    if (!headerSeen)
        problems.push_back("no header line");
    return problems;
}

// A whole number in [lo, hi]; false for anything else.
bool parseLevel(std::string_view text, int lo, int hi, int& out)
{
    text = trim(text);
    bool negative = !text.empty() && text[0] == '-';
    if (negative)
        text.remove_prefix(1);
    if (text.empty() || text.size() > 2)
        return false;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    v = negative ? -v : v;
    if (v < lo || v > hi)
        return false;
    out = v;
    return true;
}

// The text when it is exactly n Han characters; empty otherwise.
std::string hanText(std::string_view text, size_t n)
{
    text = trim(text);
    std::vector<char32_t> cps = codePoints(text);
    if (cps.size() != n)
        return {};
    for (char32_t cp : cps)
        if (!isHan(cp))
            return {};
    return std::string(text);
}

} // namespace

std::vector<std::string> parseLikeness(std::string_view text, std::vector<LikenessRow>& out)
{
    std::set<std::string> seen;
    for (const LikenessRow& r : out)
        seen.insert(r.character);
    return forEachRow(text, "字\t首字\t次字\t单名\t性别\t备注", 6, true, [&](const auto& cols, const auto& problem) {
        LikenessRow r;
        r.character = hanText(cols[0], 1);
        if (r.character.empty())
            return problem("not one character");
        if (!parseLevel(cols[1], 0, 3, r.first) || !parseLevel(cols[2], 0, 3, r.second)
            || !parseLevel(cols[3], 0, 3, r.single))
            return problem("a level is not 0 to 3");
        if (!parseLevel(cols[4], -2, 2, r.sex))
            return problem("性别 is not -2 to 2");
        if (!seen.insert(r.character).second)
            return problem("character listed twice");
        r.note = std::string(trim(cols[5]));
        out.push_back(std::move(r));
    });
}

std::vector<std::string> parsePetNames(std::string_view text, std::vector<PetNameRow>& out)
{
    std::set<std::string> seen;
    return forEachRow(text, "小名\t常用\t性别\t备注", 4, true, [&](const auto& cols, const auto& problem) {
        PetNameRow r;
        r.name = hanText(cols[0], 2);
        if (r.name.empty())
            return problem("not two characters");
        if (!parseLevel(cols[1], 1, 3, r.commonness))
            return problem("常用 is not 1 to 3");
        if (!parseLevel(cols[2], -2, 2, r.sex))
            return problem("性别 is not -2 to 2");
        if (!seen.insert(r.name).second)
            return problem("pet name listed twice");
        r.note = std::string(trim(cols[3]));
        out.push_back(std::move(r));
    });
}

std::vector<std::string> parsePetAvoid(std::string_view text, std::vector<PetAvoidRow>& out)
{
    std::set<std::string> seen;
    return forEachRow(text, "字\t叠词\t理由", 3, false, [&](const auto& cols, const auto& problem) {
        PetAvoidRow r;
        r.character = hanText(cols[0], 1);
        if (r.character.empty())
            return problem("not one character");
        r.doubled = std::string(trim(cols[1]));
        if (r.doubled != r.character + r.character)
            return problem("叠词 is not the character twice");
        r.reason = std::string(trim(cols[2]));
        if (r.reason.empty())
            return problem("no reason");
        if (!seen.insert(r.character).second)
            return problem("character listed twice");
        out.push_back(std::move(r));
    });
}

std::map<std::string, long long> selectPlainWords(const PlainWordInputs& in)
{
    std::map<std::string, long long> words;
    for (const std::string& w : in.dictionaryWords) {
        std::vector<char32_t> cps = codePoints(w);
        if (cps.size() != 2 || !in.nameChars.count(toUtf8(cps[0])) || !in.nameChars.count(toUtf8(cps[1])))
            continue;
        if (in.classicNames.count(w))
            continue;
        auto weight = in.weights.find(w);
        if (weight == in.weights.end() || weight->second < in.minWeight)
            continue;
        words.emplace(w, weight->second);
    }
    return words;
}

} // namespace namedata
