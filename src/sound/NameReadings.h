#pragma once

// How a character with several readings is read in a given name (长 cháng,
// 乐 lè but yuè in 乐章), from our reviewed table
// data/characters/name_readings.tsv, which is compiled into the program.

#include "sound/Syllable.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quelmo {

// One row of the table, texts in GBK.
struct NameReadingRow {
    std::string character;
    Syllable reading;
    std::vector<std::string> words; // empty: the character's usual reading in a name
    std::string reason;
};

class NameReadings {
public:
    // Rows of the table's text (UTF-8); the lines it cannot use are kept in
    // unusedLines(): a row needs one character, one syllable, a reason, and
    // words (if any) that hold the character.
    static NameReadings parse(std::string_view utf8);
    // The built-in table, parsed at its first use.
    static const NameReadings& builtin();

    // The reading of chars[index] in a full name (family name first, one GBK
    // character per element): the reading of a row whose word stands in the
    // name over this character, otherwise the character's row without words;
    // nothing when the table does not list the character.
    std::optional<Syllable> readingAt(const std::vector<std::string>& chars, size_t index) const;

    const std::vector<NameReadingRow>& rows() const { return rows_; }
    const std::vector<std::string>& unusedLines() const { return unused_; }

private:
    std::vector<NameReadingRow> rows_;
    std::unordered_map<std::string, std::vector<size_t>> byChar_; // rows of each character
    std::vector<std::string> unused_;
};

} // namespace quelmo
