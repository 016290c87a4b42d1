#include "numerology/SplitChars.h"

namespace quelmo {
namespace {

bool blankText(std::string_view text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == ' ')
            continue;
        // The full-width space is the GBK pair A1 A1; a lone A1 is not blank.
        if (c == 0xA1 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xA1) {
            ++i;
            continue;
        }
        return false;
    }
    return true;
}

// Length of the element starting at i: ASCII letters and digits stand alone,
// everything above 'z' pairs with the following byte.
inline size_t elementLength(std::string_view text, size_t i)
{
    if (static_cast<unsigned char>(text[i]) > 122 && i + 1 < text.size())
        return 2;
    return 1;
}

} // namespace

std::vector<std::string> splitChars(std::string_view text)
{
    std::vector<std::string> result;
    if (blankText(text))
        return result;
    for (size_t i = 0; i < text.size();) {
        size_t n = elementLength(text, i);
        result.emplace_back(text.substr(i, n));
        i += n;
    }
    return result;
}

size_t splitFirstTwo(std::string_view text, std::string_view first[2])
{
    first[0] = first[1] = std::string_view();
    // One pass for the common case: a text without spaces is not blank.
    bool maybeBlank = true;
    size_t count = 0;
    for (size_t i = 0; i < text.size();) {
        size_t n = elementLength(text, i);
        if (maybeBlank && text[i] != ' '
            && !(n == 2 && text[i] == '\xA1' && text[i + 1] == '\xA1'))
            maybeBlank = false;
        if (count < 2)
            first[count] = text.substr(i, n);
        ++count;
        i += n;
    }
    // Walking by elements meets the spaces exactly where blankText() does.
    if (maybeBlank) {
        first[0] = first[1] = std::string_view();
        return 0;
    }
    return count;
}

} // namespace quelmo
