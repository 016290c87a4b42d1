/*
 * Prepares and checks a run's character list. It drops repeats in place and shuffles with a seeded
 * generator. It also tests containment stepping one GBK character at a time, and records each
 * element's ND_CNWord data in the character cache.
 */
#include "generation/CharList.h"

#include "numerology/CharCache.h"
#include "numerology/CharLookup.h"

#include <chrono>
#include <random>
#include <unordered_set>
#include <utility>

namespace quelmo {

void dropRepeats(CharList& list)
{
    std::unordered_set<std::string> seen;
    std::erase_if(list, [&](const std::string& c) { return !seen.insert(c).second; });
}

void shuffle(CharList& list, std::optional<std::uint64_t> seed)
{
    if (list.size() < 2)
        return;
    const std::uint64_t s =
        seed ? *seed : static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    std::mt19937_64 generator(s);
    for (size_t i = 0; i + 1 < list.size(); ++i) {
        std::uniform_int_distribution<size_t> pick(i, list.size() - 1);
        std::swap(list[i], list[pick(generator)]);
    }
}

bool containsAtCharBoundary(std::string_view text, std::string_view needle)
{
    if (needle.empty())
        return true;
    for (size_t i = 0; i + needle.size() <= text.size();) {
        if (text.compare(i, needle.size(), needle) == 0)
            return true;
        // Advances a whole character at a time, so a match never starts on the second byte of a
        // two-byte character. For example, a needle made of one character's second byte and the
        // next character's first byte is not found.
        i += static_cast<unsigned char>(text[i]) >= 128 ? 2 : 1;
    }
    return false;
}

bool fillCacheEntry(NameDatabase& db, CharCache& cache, const std::string& text)
{
    CharRecord r = lookupChar(db, text);
    // The entry is added whether or not the character is usable; only the return value tells the
    // two cases apart.
    cache.add(CachedChar{text, r.simplifiedStrokes, r.traditionalStrokes, r.element});
    return isUsableChar(r.element, r.simplifiedStrokes);
}

} // namespace quelmo
