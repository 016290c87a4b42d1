/*
 * Reads the tab-separated reviewed tables line by line and provides the splitting helpers that the
 * tables' row callbacks share. readReviewedTable hands each data row to the caller's callback and
 * gathers every line that it or the callback could not use.
 */
#include "sound/ReviewedTable.h"

#include "text/Gbk.h"

namespace quelmo {
namespace {

std::vector<std::string_view> splitTabs(std::string_view line)
{
    std::vector<std::string_view> fields;
    for (;;) {
        const size_t tab = line.find('\t');
        // There is one field more than there are tabs: an empty line gives one empty field, and
        // "a\t" gives "a" and an empty field.
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos)
            return fields;
        line.remove_prefix(tab + 1);
    }
}

} // namespace

std::vector<std::string> readReviewedTable(std::string_view utf8, const std::vector<std::string_view>& header,
                                           const std::function<bool(const std::vector<std::string_view>&)>& row)
{
    std::vector<std::string> unused;
    bool headerSeen = false;
    while (!utf8.empty()) {
        const size_t nl = utf8.find('\n');
        std::string_view line = utf8.substr(0, nl);
        utf8 = nl == std::string_view::npos ? std::string_view() : utf8.substr(nl + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        std::vector<std::string_view> fields = splitTabs(line);
        if (!headerSeen) {
            // The first non-comment line counts as the header even when it differs. In that case
            // it is kept as unused, and the lines after it are still read as rows.
            headerSeen = true;
            if (fields != header)
                unused.emplace_back(line);
            continue;
        }
        if (fields.size() > header.size()) {
            unused.emplace_back(line);
            continue;
        }
        // Pads short rows with empty views so the callback can index every column.
        fields.resize(header.size());
        if (!row(fields))
            unused.emplace_back(line);
    }
    return unused;
}

bool parseSyllables(std::string_view text, std::vector<Syllable>& out)
{
    out.clear();
    while (!text.empty()) {
        // A doubled or leading blank makes an empty word, which parseNumberedSyllable refuses. A
        // trailing blank just ends the loop.
        const size_t blank = text.find(' ');
        const std::string_view word = text.substr(0, blank);
        text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
        std::optional<Syllable> s = parseNumberedSyllable(word);
        if (!s || !isMandarinSyllable(s->letters))
            return false;
        out.push_back(std::move(*s));
    }
    return !out.empty();
}

bool splitGbkChars(std::string_view gbkText, std::vector<std::string>& out)
{
    out.clear();
    for (size_t i = 0; i < gbkText.size(); i += 2) {
        // Only the lead byte is checked. An ASCII byte or an odd trailing byte fails the whole
        // text.
        if (i + 1 >= gbkText.size() || !isGbkLeadByte(static_cast<unsigned char>(gbkText[i])))
            return false;
        out.emplace_back(gbkText.substr(i, 2));
    }
    return !out.empty();
}

} // namespace quelmo
