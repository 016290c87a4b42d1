#include "reading/Pronunciation.h"

#include <algorithm>

namespace quelmo {

std::string cutBetween(const std::string& text, const std::string& startMarker, const std::string& endMarker)
{
    if (startMarker.empty())
        return {};
    const size_t start = text.find(startMarker);
    if (start == std::string::npos)
        return {};
    const size_t from = start + startMarker.size();
    size_t to = text.find(startMarker, from);
    if (to == std::string::npos)
        to = text.size();
    const std::string piece = text.substr(from, to - from);
    if (endMarker.empty())
        return piece;
    return piece.substr(0, piece.find(endMarker));
}

std::string pronunciationPageAddress(const std::string& host, const std::string& name)
{
    auto blank = [](unsigned char c) { return c == ' ' || c == '\t'; };
    std::string base = host;
    while (!base.empty() && blank(base.back()))
        base.pop_back();
    base.erase(base.begin(), std::find_if(base.begin(), base.end(), [&](unsigned char c) { return !blank(c); }));
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    if (base.empty() || name.empty())
        return {};
    const bool plain = std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '\'';
    });
    if (!plain)
        return {};
    if (base.find("://") == std::string::npos)
        base = "http://" + base;
    return base + "/s?wd=" + name;
}

std::string recordingAddress(const std::string& pageUtf8)
{
    const std::string start = pronunciationStartMarker;
    if (pageUtf8.find(start) == std::string::npos)
        return {};
    const std::string cut = cutBetween(pageUtf8, start, pronunciationEndMarker);
    if (cut.empty())
        return {};
    return cut + pronunciationEndMarker;
}

} // namespace quelmo
