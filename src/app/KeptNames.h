#pragma once

#include "numerology/ListedName.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quelmo {

// One kept name as the settings file stores it: the texts of columns 1 to 7
// of its row (GBK). Column 1 is the family name, "\r\n" and the given name;
// columns 2 to 7 are the simplified and traditional stroke totals, the
// elements, the five grids, the three talents and the score, copied from the
// list the name was kept from. The row number (column 0) is not stored.
struct KeptNameRecord {
    std::array<std::string, 7> columns;
    bool operator==(const KeptNameRecord&) const = default;
};

// The user's shortlist ("起名记录"), in the order the names were kept. A row
// is numbered by its place (the first is 1), so the numbers stay 1 to n
// whatever is removed: a removal renumbers every row after it.
class KeptNames {
public:
    // What a start reads back of the list, and so the most it takes.
    static constexpr std::size_t maxNames = 10000;

    // The key of the list in the settings section, GBK.
    static const std::string& settingsKey();

    KeptNames() = default;

    // The list a stored value holds: its first maxNames records; `more`
    // tells whether the value held more. A record's column that is not GBK
    // text (a damaged file) reads as empty.
    static KeptNames decode(const std::string& value, bool* more = nullptr);
    // The stored value of the list (see encodeKeptNames).
    std::string encode() const;

    enum class Keep { Kept, AlreadyKept, Full };
    // Appends the name with the six copied columns (2 to 7 of the row it was
    // kept from), unless a kept row reads as the same full name (family and
    // given name may be cut elsewhere: 王小 + 明 is 王 + 小明) or the list
    // holds maxNames already. wouldKeep tells beforehand what keep will do.
    Keep keep(const ListedName& name, const std::array<std::string, 6>& copied);
    Keep wouldKeep(const ListedName& name) const;
    // Whether a row's name, its line breaks left out, is fullName.
    bool holds(std::string_view fullName) const;

    // Appends a record as it is, without the checks of keep (a list given
    // whole, as a restore gives it).
    void append(KeptNameRecord record);
    // Replaces the record at index; false when there is none.
    bool replace(std::size_t index, KeptNameRecord record);
    // "删除记录": removes the record at index. False, and nothing removed,
    // when there is none or its name (column 1) is empty (removable).
    bool remove(std::size_t index);
    bool removable(std::size_t index) const;
    void clear() { records_.clear(); }

    std::size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }
    const std::vector<KeptNameRecord>& records() const { return records_; }

    // The number the row at index shows: index + 1 in decimal.
    static std::string rowNumber(std::size_t index);
    // The name of the row at index, split at its line break, and the same
    // name as one text with every line break left out; empty when there is
    // no such row.
    ListedName name(std::size_t index) const;
    std::string fullName(std::size_t index) const;

private:
    std::vector<KeptNameRecord> records_;
};

// The name a stored name stands for ("王\r\n明" is 王明): the text with every
// line break "\r\n" left out. A plain name stays as it is.
std::string storedFullName(std::string_view storedName);

// The value of "名字记录" for the rows: per row, column 1, then ";" and each
// of columns 2 to 7, then "|", every line break of a column stored as one
// blank. An empty list gives an empty value.
std::string encodeKeptNames(const std::vector<KeptNameRecord>& rows);
// The rows back from a value, every blank read as "\r\n" (so a blank of any
// column comes back as a line break): at most `limit` of them, `more` telling
// whether the value held more. Separators are found at character boundaries
// only; a final "|" ends the last record, "||" holds an empty one; a record
// keeps its first seven ";"-separated pieces and leaves missing ones empty.
std::vector<KeptNameRecord> decodeKeptNames(const std::string& value, std::size_t limit = KeptNames::maxNames,
                                            bool* more = nullptr);

} // namespace quelmo
