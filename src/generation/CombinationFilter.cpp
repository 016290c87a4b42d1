#include "generation/CombinationFilter.h"

namespace quelmo {

std::string keepGb2312Hanzi(std::string_view text)
{
    std::string noSpaces;
    noSpaces.reserve(text.size());
    for (char c : text)
        if (c != ' ')
            noSpaces += c;
    std::string kept;
    for (size_t i = 0; i < noSpaces.size();) {
        const auto lead = static_cast<unsigned char>(noSpaces[i]);
        if (lead < 128) {
            ++i;
            continue;
        }
        if (i + 1 < noSpaces.size()) {
            const auto trail = static_cast<unsigned char>(noSpaces[i + 1]);
            if (lead >= 176 && lead <= 247 && trail >= 161 && trail <= 254)
                kept.append(noSpaces, i, 2);
        }
        i += 2;
    }
    return kept;
}

} // namespace quelmo
