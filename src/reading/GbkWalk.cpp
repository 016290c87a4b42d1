#include "reading/GbkWalk.h"

#include "text/Gbk.h"

namespace quelmo {

namespace {

// Length of the character that starts at text[i].
size_t characterLength(std::string_view text, size_t i)
{
    return isGbkLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
}

} // namespace

std::vector<std::string_view> gbkCharacters(std::string_view text)
{
    std::vector<std::string_view> out;
    for (size_t i = 0; i < text.size();) {
        const size_t n = characterLength(text, i);
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

bool isGbkHanzi(std::string_view character)
{
    if (character.size() != 2)
        return false;
    const auto lead = static_cast<unsigned char>(character[0]);
    const auto trail = static_cast<unsigned char>(character[1]);
    if (trail == 0x7F || trail < 0x40 || trail == 0xFF)
        return false;
    if (lead >= 0xB0 && lead <= 0xF7 && trail >= 0xA1) // GB2312 level 1 and 2
        return true;
    if (lead >= 0x81 && lead <= 0xA0) // GBK/3
        return true;
    if (lead >= 0xAA && lead <= 0xFE && trail <= 0xA0) // GBK/4
        return true;
    return false;
}

bool containsWholeCharacters(std::string_view text, std::string_view needle)
{
    if (needle.empty())
        return true;
    for (size_t i = 0; i < text.size(); i += characterLength(text, i)) {
        if (text.compare(i, needle.size(), needle) == 0)
            return true;
    }
    return false;
}

std::string replaceWholeCharacters(std::string_view text, std::string_view from, std::string_view to)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (!from.empty() && text.compare(i, from.size(), from) == 0) {
            out.append(to);
            i += from.size();
            continue;
        }
        const size_t n = characterLength(text, i);
        out.append(text.substr(i, n));
        i += n;
    }
    return out;
}

} // namespace quelmo
