#include "cli/ScoreHints.h"

#include "numerology/CharFacts.h"
#include "text/Gbk.h"

#include <string_view>
#include <utility>

namespace quelmo::cli {
namespace {

// The text of one line of the section's markup: its tags dropped and the
// five escapes of htmlEscape read back. Works on GBK: no byte of a GBK
// character's second half is '<', '>' or '&'.
std::string plainText(std::string_view html)
{
    static const std::pair<std::string_view, char> escapes[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}};
    std::string out;
    for (size_t i = 0; i < html.size();) {
        if (html[i] == '<') {
            const size_t end = html.find('>', i);
            i = end == std::string_view::npos ? html.size() : end + 1;
            continue;
        }
        if (html[i] == '&') {
            bool replaced = false;
            for (const auto& [escape, c] : escapes) {
                if (html.substr(i, escape.size()) == escape) {
                    out += c;
                    i += escape.size();
                    replaced = true;
                    break;
                }
            }
            if (replaced)
                continue;
        }
        out += html[i++];
    }
    return out;
}

} // namespace

std::vector<std::string> hintLines(const NameHints& hints)
{
    // The lines of the section are parted by line breaks, each written as
    // "<br>" and a line end.
    const std::string html = nameHintsHtml(hints);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= html.size()) {
        size_t end = html.find("<br>", start);
        if (end == std::string::npos)
            end = html.size();
        std::string line = plainText(std::string_view(html).substr(start, end - start));
        while (!line.empty() && (line.front() == '\r' || line.front() == '\n'))
            line.erase(0, 1);
        if (!line.empty())
            lines.push_back(gbkToUtf8(line));
        start = end + 4;
    }
    return lines;
}

} // namespace quelmo::cli
