#include "PoemStandards.h"

#include "SourceFiles.h"
#include "Utf8.h"

#include <algorithm>

namespace namedata {
namespace {

bool isOpenNote(char32_t c) { return c == U'(' || c == U'（'; }
bool isCloseNote(char32_t c) { return c == U')' || c == U'）'; }

bool isBlank(char32_t c) { return c == U' ' || c == U'\u3000' || c == U'\t'; }

bool isChineseNumeral(char32_t c)
{
    static const std::u32string numerals = U"一二三四五六七八九十百";
    return numerals.find(c) != std::u32string::npos;
}

// Quotation marks never belong in a title; the collection keeps a few left
// over from the sources' markup.
bool isQuote(char32_t c)
{
    static const std::u32string quotes = U"\"'“”‘’「」『』";
    return quotes.find(c) != std::u32string::npos;
}

std::vector<char32_t> hanOnly(const std::string& utf8)
{
    std::vector<char32_t> out;
    for (char32_t c : codePoints(withoutNotes(utf8))) {
        if (isHan(c))
            out.push_back(c);
    }
    return out;
}

std::vector<char32_t> trimmed(std::vector<char32_t> cps)
{
    while (!cps.empty() && isBlank(cps.back()))
        cps.pop_back();
    size_t start = 0;
    while (start < cps.size() && isBlank(cps[start]))
        ++start;
    cps.erase(cps.begin(), cps.begin() + static_cast<std::ptrdiff_t>(start));
    return cps;
}

// Removes every bracket of the pair open/close that has no partner.
void dropUnpaired(std::vector<char32_t>& cps, char32_t open, char32_t close)
{
    std::vector<size_t> openAt, stray;
    for (size_t i = 0; i < cps.size(); ++i) {
        if (cps[i] == open) {
            openAt.push_back(i);
        } else if (cps[i] == close) {
            if (openAt.empty())
                stray.push_back(i);
            else
                openAt.pop_back();
        }
    }
    stray.insert(stray.end(), openAt.begin(), openAt.end());
    std::sort(stray.rbegin(), stray.rend());
    for (size_t i : stray)
        cps.erase(cps.begin() + static_cast<std::ptrdiff_t>(i));
}

} // namespace

std::string withoutNotes(const std::string& utf8)
{
    std::vector<char32_t> cps = codePoints(utf8);
    std::vector<char32_t> out;
    out.reserve(cps.size());
    for (size_t i = 0; i < cps.size(); ++i) {
        if (isOpenNote(cps[i])) {
            auto close = std::find_if(cps.begin() + static_cast<std::ptrdiff_t>(i), cps.end(), isCloseNote);
            if (close != cps.end()) {
                while (!out.empty() && isBlank(out.back()))
                    out.pop_back();
                i = static_cast<size_t>(close - cps.begin());
                continue;
            }
        }
        out.push_back(cps[i]);
    }
    return toUtf8(trimmed(std::move(out)));
}

double textAgreement(const std::string& a, const std::string& b)
{
    std::vector<char32_t> x = hanOnly(a), y = hanOnly(b);
    size_t longer = std::max(x.size(), y.size());
    if (longer == 0)
        return 0;
    size_t same = 0;
    for (size_t i = 0; i < std::min(x.size(), y.size()); ++i)
        same += x[i] == y[i] ? 1 : 0;
    return static_cast<double>(same) / static_cast<double>(longer);
}

std::string withRecordPunctuation(const std::string& standard, const std::string& record)
{
    std::vector<char32_t> s = codePoints(standard), r = codePoints(record);
    if (s.size() != r.size())
        return standard;
    for (size_t i = 0; i < s.size(); ++i) {
        if (isHan(s[i]) != isHan(r[i]))
            return standard;
    }
    for (size_t i = 0; i < s.size(); ++i) {
        if (!isHan(s[i]))
            s[i] = r[i];
    }
    return toUtf8(s);
}

std::string cleanTitle(const std::string& utf8)
{
    std::vector<char32_t> cps;
    for (char32_t c : codePoints(utf8)) {
        if (!isQuote(c))
            cps.push_back(c);
    }
    dropUnpaired(cps, U'（', U'）');
    dropUnpaired(cps, U'(', U')');
    dropUnpaired(cps, U'《', U'》');
    dropUnpaired(cps, U'【', U'】');
    dropUnpaired(cps, U'[', U']');
    cps = trimmed(std::move(cps));

    // "<title> <numeral>" names one part: written "<title> 其<numeral>".
    size_t end = cps.size(), start = end;
    while (start > 0 && isChineseNumeral(cps[start - 1]))
        --start;
    if (start < end && start >= 2 && isBlank(cps[start - 1])) {
        size_t titleEnd = start - 1;
        while (titleEnd > 0 && isBlank(cps[titleEnd - 1]))
            --titleEnd;
        if (titleEnd > 0) {
            std::vector<char32_t> out(cps.begin(), cps.begin() + static_cast<std::ptrdiff_t>(titleEnd));
            out.push_back(U' ');
            out.push_back(U'其');
            out.insert(out.end(), cps.begin() + static_cast<std::ptrdiff_t>(start), cps.end());
            return toUtf8(out);
        }
    }
    return toUtf8(cps);
}

std::vector<std::string> titleVariants(const std::string& chapter, const std::string& subchapter)
{
    std::vector<std::string> out;
    auto add = [&](const std::string& name) {
        std::string t(trim(name));
        if (!t.empty() && std::find(out.begin(), out.end(), t) == out.end())
            out.push_back(t);
    };
    for (const std::string& field : {chapter, subchapter}) {
        size_t from = 0;
        while (from <= field.size()) {
            size_t bar = field.find('/', from);
            std::string name = field.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
            add(name);
            size_t dot = name.find("·");
            if (dot != std::string::npos)
                add(name.substr(0, dot));
            if (bar == std::string::npos)
                break;
            from = bar + 1;
        }
    }
    return out;
}

bool isUnknownPoet(const std::string& utf8)
{
    for (const char* mark : {"无名", "無名", "佚名", "失名", "阙名", "闕名"}) {
        if (utf8.find(mark) != std::string::npos)
            return true;
    }
    return false;
}

std::vector<std::vector<std::string>> readPoemTable(const std::string& text, size_t columns, std::vector<size_t>& bad)
{
    std::vector<std::vector<std::string>> rows;
    bool header = true;
    size_t lineNo = 0;
    forEachLine(text, [&](std::string_view line) {
        ++lineNo;
        if (trim(line).empty() || line.front() == '#')
            return;
        if (header) {
            header = false;
            return;
        }
        std::vector<std::string_view> cells = splitOn(line, '\t');
        if (cells.size() != columns) {
            bad.push_back(lineNo);
            return;
        }
        std::vector<std::string> row;
        for (std::string_view c : cells)
            row.emplace_back(trim(c));
        rows.push_back(std::move(row));
    });
    return rows;
}

} // namespace namedata
