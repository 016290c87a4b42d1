#include "TextRules.h"

#include "Utf8.h"

#include "text/Gbk.h"

#include <unordered_map>

namespace namedata {

bool gbkEncodable(char32_t cp)
{
    if (cp < 0x80)
        return true;
    static std::unordered_map<char32_t, bool> cache;
    auto it = cache.find(cp);
    if (it != cache.end())
        return it->second;
    std::string g = quelmo::utf8ToGbk(toUtf8(cp));
    bool ok = g.size() == 2 && g != "??";
    cache.emplace(cp, ok);
    return ok;
}

std::string gbkSafe(const std::string& utf8)
{
    std::string out;
    for (char32_t cp : codePoints(utf8)) {
        if (cp != 0xFFFD && gbkEncodable(cp))
            out += toUtf8(cp);
    }
    return out;
}

std::string htmlEscape(const std::string& utf8)
{
    std::string out;
    for (char c : utf8) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

size_t charCount(const std::string& utf8)
{
    return codePoints(utf8).size();
}

std::string truncateChars(const std::string& utf8, size_t maxChars)
{
    std::vector<char32_t> cps = codePoints(utf8);
    if (cps.size() <= maxChars)
        return utf8;
    cps.resize(maxChars > 0 ? maxChars - 1 : 0);
    return toUtf8(cps) + "…";
}

} // namespace namedata
