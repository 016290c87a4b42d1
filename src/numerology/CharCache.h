#pragma once

#include "numerology/CharRecord.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quelmo {

// The reduced record a generation run keeps per element of its character list.
struct CachedChar {
    std::string character;
    int simplifiedStrokes = 0;
    int traditionalStrokes = 0;
    std::string element;
};

// The per-run character list of generation. Entries keep their order; a
// search returns the first entry whose text equals the sought text byte for
// byte. Filled once by the generation driver, then only read: const members
// are safe to call from several threads at once.
class CharCache {
public:
    // Adds an entry at the end. A later entry with the same text is kept in
    // the list but never found, as the first match wins.
    void add(CachedChar entry);
    void add(const CharRecord& record);
    void clear();
    void reserve(size_t n);

    // The first entry with this exact text, or nullptr.
    const CachedChar* find(std::string_view text) const
    {
        // Scoring seeks one GBK character (two bytes) at a time: its key is
        // built without the general packing loop and the probe inlines.
        if (text.size() == 2 && !slots_.empty()) {
            const std::uint64_t key = std::uint64_t(static_cast<unsigned char>(text[0]))
                                      | std::uint64_t(static_cast<unsigned char>(text[1])) << 8
                                      | kLengthTwo;
            return findPacked(key);
        }
        return findAny(text);
    }

    const std::vector<CachedChar>& entries() const { return entries_; }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

private:
    // Scoring searches the cache four times per candidate, so the search is
    // an open-addressing table over texts of up to seven bytes (every
    // character, and the pairs of a compound family name) packed into one
    // word; longer texts, which the numerology never seeks, go to a map.
    struct Slot {
        std::uint64_t key = 0; // 0: empty
        std::uint32_t index = 0;
    };
    static bool packKey(std::string_view text, std::uint64_t& key);
    static constexpr std::uint64_t kMarker = 1ull << 63;
    static constexpr std::uint64_t kLengthTwo = (std::uint64_t(2) << 56) | kMarker;
    static constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15ull;
    const CachedChar* findPacked(std::uint64_t key) const
    {
        const size_t mask = slots_.size() - 1;
        for (size_t i = static_cast<size_t>((key * kGolden) >> shift_);; i = (i + 1) & mask) {
            const Slot& s = slots_[i];
            if (s.key == key)
                return &entries_[s.index];
            if (s.key == 0)
                return nullptr;
        }
    }
    const CachedChar* findAny(std::string_view text) const;
    void insertSlot(std::uint64_t key, std::uint32_t index);
    void growSlots();

    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept;
    };
    std::vector<CachedChar> entries_;
    std::vector<Slot> slots_;
    size_t slotCount_ = 0;
    unsigned shift_ = 64;
    std::unordered_map<std::string, size_t, Hash, std::equal_to<>> longTexts_;
};

// The cache path of the character data: the entry's character, strokes and
// element (the usable flag tells whether they pass the usable rule); an empty
// record when no entry matches.
CharRecord findInCache(const CharCache& cache, std::string_view text);

} // namespace quelmo
