#include "WordSources.h"

#include "SourceFiles.h"
#include "Utf8.h"

#include <nlohmann/json.hpp>

#include <regex>

namespace namedata {

bool loadWubi(BuildContext& ctx, WubiTable& table)
{
    std::filesystem::path path = ctx.inputs.rimeDir / "wubi86.dict.yaml";
    std::string text, error;
    if (!readTextFile(path, text, error)) {
        ctx.fail(error + " (the rime-data-wubi package provides it)");
        return false;
    }
    struct Best {
        std::string code;
        long long weight = -1;
    };
    std::unordered_map<char32_t, Best> best;
    bool inBody = false;
    size_t entries = 0;
    forEachLine(text, [&](std::string_view line) {
        if (!inBody) {
            inBody = line == "...";
            return;
        }
        if (line.empty() || line[0] == '#')
            return;
        std::vector<std::string_view> cols = splitOn(line, '\t');
        if (cols.size() < 2)
            return;
        std::string_view code = cols[1];
        // z is Wubi's wildcard key: those entries are lookup aids, not codes.
        if (code.empty() || code[0] == 'z')
            return;
        long long weight = 0;
        if (cols.size() >= 3) {
            try {
                weight = std::stoll(std::string(cols[2]));
            } catch (...) {
                weight = 0;
            }
        }
        std::vector<char32_t> cps = codePoints(cols[0]);
        ++entries;
        if (cps.size() == 1) {
            // The full code is the longest; short codes are abbreviations.
            // Between full codes of equal length the more used one wins, then
            // the alphabetically first, so the choice never depends on order.
            Best& b = best[cps[0]];
            bool better = code.size() > b.code.size()
                || (code.size() == b.code.size() && (weight > b.weight || (weight == b.weight && code < b.code)));
            if (better) {
                b.code = std::string(code);
                b.weight = weight;
            }
        } else if (cps.size() >= 2) {
            long long& w = table.wordWeights[std::string(cols[0])];
            if (weight > w)
                w = weight;
        }
    });
    for (auto& [cp, b] : best)
        table.codes.emplace(cp, b.code);
    ctx.note("read " + path.string() + " (" + std::to_string(entries) + " entries: "
             + std::to_string(table.codes.size()) + " character codes, " + std::to_string(table.wordWeights.size())
             + " words)");
    return true;
}

bool WordExplanations::available() const
{
    return std::filesystem::is_directory(dir_);
}

std::vector<WordExplanation> WordExplanations::wordsStartingWith(const std::string& ch, BuildContext& ctx) const
{
    std::vector<WordExplanation> words;
    std::filesystem::path path = dir_ / (ch + ".json");
    if (!std::filesystem::is_regular_file(path))
        return words;
    std::string text, error;
    if (!readTextFile(path, text, error)) {
        ctx.warn(error);
        return words;
    }
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        ctx.warn("not a JSON object: " + path.string());
        return words;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (!it.value().is_string())
            continue;
        const std::string& word = it.key();
        if (word.size() <= ch.size() || word.compare(0, ch.size(), ch) != 0)
            continue;
        words.push_back({word, it.value().get<std::string>()});
    }
    return words;
}

std::string firstSense(const std::string& explanation)
{
    std::string_view text = explanation;
    size_t nl = text.find('\n');
    if (nl != std::string_view::npos)
        text = text.substr(0, nl);
    text = trim(text);
    // Drop the sense number "1." (or "1、").
    size_t i = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    if (i > 0 && i < text.size() && text[i] == '.')
        text = text.substr(i + 1);
    else if (i > 0 && text.substr(i).rfind("、", 0) == 0)
        text = text.substr(i + std::string_view("、").size());
    // Some entries number their senses ①②③ on one line.
    static const std::string_view first = "①", second = "②";
    if (text.substr(0, first.size()) == first)
        text = text.substr(first.size());
    size_t next = text.find(second);
    if (next != std::string_view::npos)
        text = text.substr(0, next);
    return std::string(trim(text));
}


std::string nthSense(const std::string& explanation, int n)
{
    if (n == 1)
        return firstSense(explanation);
    static const char* const circled[] = {"①", "②", "③", "④", "⑤", "⑥", "⑦", "⑧", "⑨", "⑩"};
    std::string text = explanation;
    if (n >= 2 && n <= 10 && text.find(circled[0]) != std::string::npos) {
        size_t at = text.find(circled[n - 1]);
        if (at == std::string::npos)
            return {};
        text = text.substr(at + std::string_view(circled[n - 1]).size());
        size_t next = n < 10 ? text.find(circled[n]) : std::string::npos;
        return std::string(trim(text.substr(0, next)));
    }
    // "1.… \n2.… 3.…": a number and a dot at the start or after a blank.
    std::regex mark("(^|\\s)" + std::to_string(n) + "\\.");
    std::smatch m;
    if (!std::regex_search(text, m, mark))
        return {};
    std::string rest = m.suffix().str();
    std::regex following("(^|\\s)" + std::to_string(n + 1) + "\\.");
    std::smatch f;
    if (std::regex_search(rest, f, following))
        rest = rest.substr(0, f.position(0));
    size_t nl = rest.find('\n');
    return std::string(trim(rest.substr(0, nl)));
}

} // namespace namedata
