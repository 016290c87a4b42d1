#include "CedictNames.h"

#include "SourceFiles.h"
#include "Transliteration.h"
#include "Utf8.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <tuple>

namespace namedata {
namespace {

bool isNameWord(std::string_view w)
{
    if (w.size() < 2 || w[0] < 'A' || w[0] > 'Z')
        return false;
    return std::all_of(w.begin() + 1, w.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// "Mary or Marie", "Mike; Michael", "William, Bill" → the words, or nothing
// when one part is not a single name.
std::vector<std::string> splitNames(std::string_view text)
{
    std::vector<std::string> out;
    std::string s(text);
    for (const char* sep : {" or ", ";", ","}) {
        size_t at;
        while ((at = s.find(sep)) != std::string::npos)
            s.replace(at, std::string_view(sep).size(), "|");
    }
    for (std::string_view part : splitOn(s, '|')) {
        part = trim(part);
        if (!isNameWord(part))
            return {};
        out.emplace_back(part);
    }
    return out;
}

bool isNameParenthesis(std::string_view p, bool& biblical)
{
    biblical = false;
    if (p == "name" || p == "surname" || p == "given name" || p == "male name" || p == "female name"
        || p == "person name" || p == "personal name" || p == "first name" || p.rfind("name,", 0) == 0)
        return true;
    if (p == "biblical name") {
        biblical = true;
        return true;
    }
    // "Russian name", "Spanish given name"; names of Asian languages are not
    // English given names even when spelt alike.
    for (std::string_view suffix : {" given name", " name"}) {
        if (p.size() > suffix.size() && p.compare(p.size() - suffix.size(), suffix.size(), suffix) == 0) {
            std::string_view lang = p.substr(0, p.size() - suffix.size());
            if (!isNameWord(lang))
                return false;
            for (std::string_view asian : {"Japanese", "Korean", "Chinese", "Vietnamese", "Manchu", "Mongolian", "Thai"})
                if (lang == asian)
                    return false;
            return true;
        }
    }
    return false;
}

// "Zhan1 mu3 si1" → zhan mu si.
std::vector<std::string> tonelessSyllables(std::string_view pinyin)
{
    std::vector<std::string> out;
    for (std::string_view part : splitOn(pinyin, ' ')) {
        std::string s;
        for (char c : part)
            if (std::isalpha(static_cast<unsigned char>(c)))
                s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (!s.empty())
            out.push_back(s);
    }
    return out;
}

} // namespace

GlossNames namesInGloss(const std::string& glossIn)
{
    GlossNames result;
    std::string_view g = trim(glossIn);
    bool nameTag = false, regional = false, religious = false;
    while (!g.empty() && g[0] == '(') {
        size_t close = g.find(')');
        if (close == std::string_view::npos)
            return {};
        std::string_view tag = g.substr(1, close - 1);
        if (tag == "name")
            nameTag = true;
        else if (tag == "Tw" || tag == "HK" || tag == "Taiwan")
            regional = true;
        else if (tag == "Protestantism" || tag == "Catholicism" || tag == "Bible")
            religious = true;
        else
            return {};
        g = trim(g.substr(close + 1));
    }
    if (nameTag) {
        result.names = splitNames(g);
    } else if (!g.empty() && g.back() == ')') {
        size_t open = g.rfind(" (");
        if (open == std::string_view::npos)
            return {};
        bool biblical = false;
        if (!isNameParenthesis(g.substr(open + 2, g.size() - open - 3), biblical))
            return {};
        religious = religious || biblical;
        result.names = splitNames(g.substr(0, open));
    } else if (religious || regional) {
        result.names = splitNames(g);
    } else if (isNameWord(g)) {
        result.names = {std::string(g)};
        result.tier = 3;
        return result;
    }
    result.tier = religious ? 2 : regional ? 1 : 0;
    return result;
}

bool CedictNames::load(const std::filesystem::path& allJs, const std::set<std::string>& names, std::string& error)
{
    candidates_.clear();
    properNames_.clear();
    readings_.clear();
    std::string text;
    if (!readTextFile(allJs, text, error))
        return false;
    size_t brace = text.find('{');
    nlohmann::json root = nlohmann::json::parse(brace == std::string::npos ? std::string_view() : std::string_view(text).substr(brace),
                                                nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("all") || !root["all"].is_array()) {
        error = allJs.string() + " is not the CC-CEDICT data of the cc-cedict package";
        return false;
    }
    const std::u32string& tableChars = transliterationCharacters();
    const auto& all = root["all"];
    for (size_t index = 0; index < all.size(); ++index) {
        const auto& e = all[index];
        if (!e.is_array() || e.size() < 4 || !e[1].is_string() || !e[2].is_string())
            continue;
        const std::string& simplified = e[1].get_ref<const std::string&>();
        const std::string& pinyin = e[2].get_ref<const std::string&>();
        std::vector<std::string> glosses;
        if (e[3].is_string())
            glosses.push_back(e[3].get<std::string>());
        else if (e[3].is_array())
            for (const auto& g : e[3])
                if (g.is_string())
                    glosses.push_back(g.get<std::string>());
        std::vector<char32_t> cps = codePoints(simplified);
        bool properNoun = !pinyin.empty() && pinyin[0] >= 'A' && pinyin[0] <= 'Z';
        if (properNoun)
            properNames_.push_back(simplified);
        if (cps.size() == 1 && !properNoun && !readings_.count(cps[0])) {
            std::vector<std::string> syllables = tonelessSyllables(pinyin);
            if (syllables.size() == 1)
                readings_.emplace(cps[0], syllables[0]);
        }
        bool allHan = cps.size() >= 2 && std::all_of(cps.begin(), cps.end(), isHan);
        if (!allHan)
            continue;
        for (const std::string& gloss : glosses) {
            GlossNames found = namesInGloss(gloss);
            if (found.names.empty())
                continue;
            if (found.tier == 3) {
                // A bare gloss ("Nancy", but also "Jordan" for the country):
                // only a proper noun written in transliteration characters.
                bool looksTransliterated = std::all_of(cps.begin(), cps.end(), [&](char32_t cp) {
                    return tableChars.find(cp) != std::u32string::npos;
                });
                if (!properNoun || !looksTransliterated)
                    continue;
            }
            for (const std::string& name : found.names) {
                std::string lower;
                for (char c : name)
                    lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
                if (!names.count(lower))
                    continue;
                auto& list = candidates_[lower];
                auto same = std::find_if(list.begin(), list.end(),
                                         [&](const Candidate& c) { return c.simplified == simplified; });
                Candidate c{simplified, tonelessSyllables(pinyin), found.tier, static_cast<int>(found.names.size()), index};
                if (same == list.end())
                    list.push_back(c);
                else if (std::tie(c.tier, c.namesInGloss) < std::tie(same->tier, same->namesInGloss))
                    *same = c;
            }
        }
    }
    return true;
}

std::string CedictNames::best(const std::string& lowerName, const std::string& tableForm) const
{
    auto it = candidates_.find(lowerName);
    if (it == candidates_.end() || it->second.empty())
        return {};
    const auto& list = it->second;
    if (list.size() == 1)
        return list.front().simplified;
    std::vector<char32_t> table = codePoints(tableForm);
    std::vector<std::string> tableSyllables;
    for (char32_t cp : table)
        if (auto r = readings_.find(cp); r != readings_.end())
            tableSyllables.push_back(r->second);
    struct Ranked {
        int tier;
        int sharedSyllables;
        int sharedChars;
        long long uses;
        int namesInGloss;
        size_t index;
        const std::string* text;
    };
    std::vector<Ranked> ranked;
    for (const Candidate& c : list) {
        std::vector<std::string> rest = tableSyllables;
        int sharedSyllables = 0;
        for (const std::string& s : c.syllables) {
            if (auto at = std::find(rest.begin(), rest.end(), s); at != rest.end()) {
                rest.erase(at);
                ++sharedSyllables;
            }
        }
        int sharedChars = 0;
        for (char32_t cp : codePoints(c.simplified))
            sharedChars += std::count(table.begin(), table.end(), cp) > 0 ? 1 : 0;
        long long uses = 0;
        for (const std::string& w : properNames_)
            if (w.find(c.simplified) != std::string::npos)
                ++uses;
        ranked.push_back({c.tier, sharedSyllables, sharedChars, uses, c.namesInGloss, c.index, &c.simplified});
    }
    auto key = [](const Ranked& r) {
        return std::make_tuple(r.tier, -r.sharedSyllables, -r.sharedChars, -r.uses, r.namesInGloss, r.index);
    };
    auto winner = std::min_element(ranked.begin(), ranked.end(),
                                   [&](const Ranked& a, const Ranked& b) { return key(a) < key(b); });
    return *winner->text;
}

} // namespace namedata
