#include "numerology/CharCache.h"

#include <cstdint>

namespace quelmo {

size_t CharCache::Hash::operator()(std::string_view s) const noexcept
{
    // Keys are one or two GBK characters: a small FNV-1a beats std::hash's
    // general-purpose mixing here.
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return static_cast<size_t>(h ^ (h >> 29));
}

void CharCache::add(CachedChar entry)
{
    firstIndex_.try_emplace(entry.character, entries_.size());
    entries_.push_back(std::move(entry));
}

void CharCache::add(const CharRecord& record)
{
    add(CachedChar{record.character, record.simplifiedStrokes, record.traditionalStrokes, record.element});
}

void CharCache::clear()
{
    entries_.clear();
    firstIndex_.clear();
}

void CharCache::reserve(size_t n)
{
    entries_.reserve(n);
    firstIndex_.reserve(n);
}

const CachedChar* CharCache::find(std::string_view text) const
{
    auto it = firstIndex_.find(text);
    return it == firstIndex_.end() ? nullptr : &entries_[it->second];
}

CharRecord findInCache(const CharCache& cache, std::string_view text)
{
    CharRecord r;
    const CachedChar* c = cache.find(text);
    if (!c)
        return r;
    r.character = c->character;
    r.simplifiedStrokes = c->simplifiedStrokes;
    r.traditionalStrokes = c->traditionalStrokes;
    r.element = c->element;
    r.usable = isUsableChar(r.element, r.simplifiedStrokes);
    return r;
}

} // namespace quelmo
