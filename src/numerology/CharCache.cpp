/*
 * Keeps a generation run's character entries in insertion order and finds the first entry whose
 * text matches byte for byte. Texts of up to seven bytes are packed into one 64-bit key and
 * indexed in an open-addressing table: its size is a power of two, it uses linear probing, and it
 * is kept at most half full. Longer texts are indexed by a string-keyed map instead. Both indexes
 * store positions into entries_. growSlots rebuilds the table from entries_ whenever it grows, and
 * findInCache turns a found entry into a CharRecord.
 */
#include "numerology/CharCache.h"

#include <bit>

namespace quelmo {

size_t CharCache::Hash::operator()(std::string_view s) const noexcept
{
    // A byte-wise multiply-xor hash over the text. The final xor folds the high bits into the low
    // ones, which the map's buckets use.
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return static_cast<size_t>(h ^ (h >> 29));
}

// Bytes in the low seven bytes, the length above them and a marker bit, so
// that no text packs to 0 (the empty slot) and texts of different lengths
// never collide.
bool CharCache::packKey(std::string_view text, std::uint64_t& key)
{
    // Eight bytes would leave no room for the length and marker, so such texts go to longTexts_.
    if (text.size() > 7)
        return false;
    std::uint64_t k = 0;
    for (size_t i = 0; i < text.size(); ++i)
        k |= std::uint64_t(static_cast<unsigned char>(text[i])) << (8 * i);
    key = k | (std::uint64_t(text.size()) << 56) | kMarker;
    return true;
}

void CharCache::insertSlot(std::uint64_t key, std::uint32_t index)
{
    const size_t mask = slots_.size() - 1;
    // The start slot is the top log2(size) bits of key*kGolden. For size 64, shift_ is 58 and the
    // start is in 0..63. The probe ends because the table is never full.
    for (size_t i = static_cast<size_t>((key * kGolden) >> shift_);; i = (i + 1) & mask) {
        // A duplicate does not raise slotCount_. Because growSlots reinserts in entries_ order,
        // the lowest index keeps the slot.
        if (slots_[i].key == key)
            return; // an earlier entry with this text wins
        if (slots_[i].key == 0) {
            slots_[i] = Slot{key, index};
            ++slotCount_;
            return;
        }
    }
}

void CharCache::growSlots()
{
    size_t size = slots_.empty() ? 64 : slots_.size() * 2;
    slots_.assign(size, Slot{});
    slotCount_ = 0;
    // For size 64, countr_zero is 6, so shift_ becomes 58. For 128 it becomes 57.
    shift_ = 64 - static_cast<unsigned>(std::countr_zero(size));
    for (size_t i = 0; i < entries_.size(); ++i) {
        std::uint64_t key;
        if (packKey(entries_[i].character, key))
            insertSlot(key, static_cast<std::uint32_t>(i));
    }
}

void CharCache::add(CachedChar entry)
{
    const size_t index = entries_.size();
    std::uint64_t key;
    const bool packed = packKey(entry.character, key);
    // This must run before the move below, which empties entry.character. try_emplace keeps the
    // first index for a repeated long text.
    if (!packed)
        longTexts_.try_emplace(entry.character, index);
    entries_.push_back(std::move(entry));
    if (packed) {
        // Keep the table at most half full, so that probes stay short.
        if ((slotCount_ + 1) * 2 > slots_.size())
            growSlots(); // reinserts every entry, this one included
        else
            insertSlot(key, static_cast<std::uint32_t>(index));
    }
}

void CharCache::add(const CharRecord& record)
{
    add(CachedChar{record.character, record.simplifiedStrokes, record.traditionalStrokes, record.element});
}

void CharCache::clear()
{
    entries_.clear();
    slots_.clear();
    slotCount_ = 0;
    // Resets to the empty state. Lookups check slots_.empty() before probing, since the mask would
    // wrap on size 0.
    shift_ = 64;
    longTexts_.clear();
}

void CharCache::reserve(size_t n)
{
    entries_.reserve(n);
}

const CachedChar* CharCache::findAny(std::string_view text) const
{
    std::uint64_t key;
    if (!packKey(text, key)) {
        auto it = longTexts_.find(text);
        return it == longTexts_.end() ? nullptr : &entries_[it->second];
    }
    return slots_.empty() ? nullptr : findPacked(key);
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
    // The usable flag is derived from element and simplified strokes, the same way lookupChar
    // derives it.
    r.usable = isUsableChar(r.element, r.simplifiedStrokes);
    return r;
}

} // namespace quelmo
