#include "numerology/SurnameReading.h"

#include "text/Gbk.h"
#include "text/Resources.h"

#include <map>

namespace quelmo {

std::vector<std::pair<std::string, std::vector<std::string>>> parseSurnameReadings(std::string_view utf8)
{
    std::vector<std::pair<std::string, std::vector<std::string>>> out;
    while (!utf8.empty()) {
        size_t nl = utf8.find('\n');
        std::string_view line = utf8.substr(0, nl);
        utf8 = nl == std::string_view::npos ? std::string_view() : utf8.substr(nl + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        size_t tab = line.find('\t');
        if (line.empty() || line[0] == '#' || tab == std::string_view::npos || tab == 0)
            continue;
        std::string name = utf8ToGbk(line.substr(0, tab));
        std::string_view rest = line.substr(tab + 1);
        rest = rest.substr(0, rest.find('\t'));
        std::vector<std::string> syllables;
        size_t start = 0;
        while (start <= rest.size()) {
            size_t blank = rest.find(' ', start);
            std::string_view s = rest.substr(start, blank == std::string_view::npos ? std::string_view::npos : blank - start);
            if (!s.empty())
                syllables.push_back(utf8ToGbk(s));
            if (blank == std::string_view::npos)
                break;
            start = blank + 1;
        }
        // Every GBK character is two bytes; a line whose reading does not
        // give each character one syllable is a slip of the table.
        if (name.size() % 2 != 0 || syllables.size() != name.size() / 2)
            continue;
        out.emplace_back(std::move(name), std::move(syllables));
    }
    return out;
}

const std::vector<std::string>& surnameReading(std::string_view familyNameGbk)
{
    static const std::map<std::string, std::vector<std::string>, std::less<>> table = [] {
        std::map<std::string, std::vector<std::string>, std::less<>> t;
        for (auto& [name, syllables] : parseSurnameReadings(builtinResource("characters/surname_readings.tsv")))
            t.emplace(std::move(name), std::move(syllables));
        return t;
    }();
    static const std::vector<std::string> none;
    auto it = table.find(familyNameGbk);
    return it == table.end() ? none : it->second;
}

} // namespace quelmo
