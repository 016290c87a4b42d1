/*
 * Parses the reviewed table of name readings into rows and picks, for one character of a name, the
 * reading that fits its neighbours. parse checks each row's character, single syllable, words and
 * reason through readReviewedTable, and records row positions by character in byChar_. readingAt
 * then looks only at that character's rows, in file order.
 */
#include "sound/NameReadings.h"

#include "sound/ReviewedTable.h"
#include "text/Gbk.h"
#include "text/Resources.h"

namespace quelmo {
namespace {

// "乐章,雅乐": the words of the 搭配 column, each holding the character.
bool parseWords(std::string_view utf8, const std::string& character, std::vector<std::string>& out)
{
    // An empty column returns true with no words, which makes the row the character's usual
    // reading. Each word must have two or more characters that include the character: 乐章,雅乐 for 乐
    // gives {乐章, 雅乐}, while 章 alone or 雅章 fails the row.
    out.clear();
    while (!utf8.empty()) {
        const size_t comma = utf8.find(',');
        std::vector<std::string> chars;
        if (!splitGbkChars(utf8ToGbk(utf8.substr(0, comma)), chars) || chars.size() < 2)
            return false;
        bool holds = false;
        std::string word;
        for (const std::string& c : chars) {
            holds = holds || c == character;
            word += c;
        }
        if (!holds)
            return false;
        out.push_back(std::move(word));
        // Splits on the ASCII comma only. An empty piece between commas fails splitGbkChars, and a
        // trailing comma leaves an empty rest, which is refused below.
        utf8 = comma == std::string_view::npos ? std::string_view() : utf8.substr(comma + 1);
        if (comma != std::string_view::npos && utf8.empty())
            return false; // a trailing comma
    }
    return true;
}

} // namespace

NameReadings NameReadings::parse(std::string_view utf8)
{
    NameReadings t;
    t.unused_ = readReviewedTable(utf8, {"字", "读音", "搭配", "理由"}, [&](const std::vector<std::string_view>& f) {
        NameReadingRow row;
        std::vector<std::string> chars;
        std::vector<Syllable> reading;
        if (!splitGbkChars(utf8ToGbk(f[0]), chars) || chars.size() != 1 || !parseSyllables(f[1], reading)
            || reading.size() != 1 || f[3].empty())
            return false;
        row.character = chars[0];
        row.reading = reading[0];
        if (!parseWords(f[2], row.character, row.words))
            return false;
        row.reason = utf8ToGbk(f[3]);
        // Recorded before the push, so rows_.size() is the new row's index.
        t.byChar_[row.character].push_back(t.rows_.size());
        t.rows_.push_back(std::move(row));
        return true;
    });
    return t;
}

const NameReadings& NameReadings::builtin()
{
    static const NameReadings table = parse(builtinResource("characters/name_readings.tsv"));
    return table;
}

std::optional<Syllable> NameReadings::readingAt(const std::vector<std::string>& chars, size_t index) const
{
    if (index >= chars.size())
        return std::nullopt;
    const auto it = byChar_.find(chars[index]);
    if (it == byChar_.end())
        return std::nullopt;
    // Does the word stand in the name so that one of its characters is this one?
    auto standsHere = [&](const std::string& word) {
        const size_t n = word.size() / 2;
        // k is the character's offset inside the word, and the window starting at index - k must
        // fit in the name. Example: name 王乐章, index 1, word 乐章 (n 2): k 0 gives start 1 and window
        // 乐章, which matches.
        for (size_t k = 0; k < n && k <= index; ++k) {
            const size_t start = index - k;
            if (start + n > chars.size())
                continue;
            bool same = true;
            for (size_t j = 0; same && j < n; ++j)
                same = word.compare(2 * j, 2, chars[start + j]) == 0;
            if (same)
                return true;
        }
        return false;
    };
    // The first wordless row is kept as the fallback, but the first row in file order with a word
    // standing here wins over it.
    const NameReadingRow* usual = nullptr;
    for (size_t r : it->second) {
        const NameReadingRow& row = rows_[r];
        if (row.words.empty()) {
            if (!usual)
                usual = &row;
            continue;
        }
        for (const std::string& word : row.words)
            if (standsHere(word))
                return row.reading;
    }
    if (usual)
        return usual->reading;
    return std::nullopt;
}

} // namespace quelmo
