/*
 * Converts syllables between the tables' numbered spelling and the tone-marked GBK spelling, and
 * checks that a toneless spelling is a Mandarin syllable. The kMarked table serves both
 * directions: syllableOfMarkedPinyin matches its UTF-8 forms to recover letter and tone, and
 * markedPinyin picks from it the form for a given vowel and tone. GBK text is converted to UTF-8
 * before matching, and the marked result is converted back to GBK.
 */
#include "sound/Syllable.h"

#include "text/Gbk.h"

#include <array>
#include <set>

namespace quelmo {
namespace {

// letter is the ASCII letter the form stands for (v for ü). Tone 0 marks a form that carries no
// tone.
struct MarkedVowel {
    std::string_view utf8;
    char letter;
    int tone;
};

// The vowels with tone marks, and the plain ü and ê, in UTF-8.
constexpr std::array<MarkedVowel, 34> kMarked = {{
    {"ā", 'a', 1}, {"á", 'a', 2}, {"ǎ", 'a', 3}, {"à", 'a', 4},
    {"ē", 'e', 1}, {"é", 'e', 2}, {"ě", 'e', 3}, {"è", 'e', 4},
    {"ī", 'i', 1}, {"í", 'i', 2}, {"ǐ", 'i', 3}, {"ì", 'i', 4},
    {"ō", 'o', 1}, {"ó", 'o', 2}, {"ǒ", 'o', 3}, {"ò", 'o', 4},
    {"ū", 'u', 1}, {"ú", 'u', 2}, {"ǔ", 'u', 3}, {"ù", 'u', 4},
    {"ǖ", 'v', 1}, {"ǘ", 'v', 2}, {"ǚ", 'v', 3}, {"ǜ", 'v', 4},
    {"ń", 'n', 2}, {"ň", 'n', 3}, {"ǹ", 'n', 4}, {"ḿ", 'm', 2},
    {"ü", 'v', 0}, {"ê", 'e', 0}, {"ế", 'e', 2}, {"ề", 'e', 4},
    {"ɡ", 'g', 0}, {"ɑ", 'a', 0},
}};

bool isVowel(char c)
{
    return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'v';
}

// Which vowel of the letters carries the mark: a or e when there is one, the
// o of ou, otherwise the last vowel (the i of ui, the u of iu).
size_t markPosition(const std::string& letters)
{
    // Examples: hao gives a, lve gives e, gou gives the o of ou, liu gives u, and gui gives i. A
    // spelling without any vowel gives npos and no mark.
    for (char c : {'a', 'e'}) {
        const size_t at = letters.find(c);
        if (at != std::string::npos)
            return at;
    }
    const size_t ou = letters.find("ou");
    if (ou != std::string::npos)
        return ou;
    for (size_t i = letters.size(); i-- > 0;)
        if (isVowel(letters[i]))
            return i;
    return std::string::npos;
}

} // namespace

std::optional<Syllable> parseNumberedSyllable(std::string_view text)
{
    // Needs at least one letter before the digit, so "3" and "" fail. Uppercase letters, ü and any
    // other byte outside a-z are refused, not converted.
    if (text.size() < 2)
        return std::nullopt;
    const char digit = text.back();
    if (digit < '1' || digit > '5')
        return std::nullopt;
    Syllable s;
    s.tone = digit - '0';
    for (char c : text.substr(0, text.size() - 1)) {
        if (c < 'a' || c > 'z')
            return std::nullopt;
        s.letters += c;
    }
    return s;
}

Syllable syllableOfMarkedPinyin(std::string_view gbkPinyin)
{
    // kMarked is UTF-8, so the GBK input is converted first. Text that is not GBK gives an empty
    // string and therefore an empty syllable.
    const std::string utf8 = gbkToUtf8(gbkPinyin);
    Syllable s;
    int tone = 0;
    for (size_t i = 0; i < utf8.size();) {
        const char c = utf8[i];
        if (c >= 'a' && c <= 'z') {
            s.letters += c;
            ++i;
            continue;
        }
        if (c >= 'A' && c <= 'Z') {
            s.letters += static_cast<char>(c - 'A' + 'a');
            ++i;
            continue;
        }
        bool known = false;
        for (const MarkedVowel& m : kMarked) {
            // Entries are tried in table order, and the first whose bytes match at i is taken.
            if (utf8.compare(i, m.utf8.size(), m.utf8) == 0) {
                s.letters += m.letter;
                // A later marked vowel overwrites an earlier tone, while tone-0 forms keep any
                // tone already found. Example: lǜ gives letters lv and tone 4.
                tone = m.tone ? m.tone : tone;
                i += m.utf8.size();
                known = true;
                break;
            }
        }
        if (!known)
            ++i; // a byte of something else: skipped
    }
    if (!s.letters.empty())
        s.tone = tone ? tone : 5;
    return s;
}

std::string markedPinyin(const Syllable& s)
{
    // Only the vowel at markPosition gets a mark, and isVowel keeps the n and m forms of kMarked
    // out of this lookup. Examples: gou with tone 3 gives at 1 and gǒu; lv with tone 4 gives lǜ.
    const size_t at = s.tone >= 1 && s.tone <= 4 ? markPosition(s.letters) : std::string::npos;
    std::string utf8;
    for (size_t i = 0; i < s.letters.size(); ++i) {
        const char c = s.letters[i];
        std::string_view mark;
        if (i == at)
            for (const MarkedVowel& m : kMarked)
                if (m.letter == c && m.tone == s.tone && isVowel(c)) {
                    mark = m.utf8;
                    break;
                }
        // An unmarked v is written ü, so lv with tone 0 gives lü.
        if (!mark.empty())
            utf8 += mark;
        else if (c == 'v')
            utf8 += "ü";
        else
            utf8 += c;
    }
    return utf8ToGbk(utf8);
}

std::string numberedPinyin(const Syllable& s)
{
    return s.tone ? s.letters + std::to_string(s.tone) : s.letters;
}

bool isMandarinSyllable(std::string_view letters)
{
    // Finals by the group of the initial they follow, as the syllables of
    // standard Mandarin combine them (a little wider than the real table:
    // a misspelling, a stray tone digit or a wrong initial is what it
    // catches).
    static const std::set<std::string_view> labial = {"a", "o", "e", "ai", "ei", "ao", "ou", "an", "en", "ang",
                                                      "eng", "i", "ie", "iao", "iu", "ian", "in", "ing", "u"};
    static const std::set<std::string_view> dental = {"a",  "e",  "ai",  "ei", "ao", "ou",  "an", "en",
                                                      "ang", "eng", "ong", "i", "ia", "ie", "iao", "iu",
                                                      "ian", "in", "iang", "ing", "u", "uo", "ui", "uan", "un"};
    static const std::set<std::string_view> umlaut = {"v", "ve"};
    static const std::set<std::string_view> velar = {"a",  "e",  "ai", "ei",  "ao",  "ou", "an", "en", "ang",
                                                     "eng", "ong", "u", "ua", "uo", "uai", "ui", "uan", "un", "uang"};
    static const std::set<std::string_view> palatal = {"i",  "ia", "ie",  "iao", "iu", "ian", "in",
                                                       "iang", "ing", "iong", "u", "ue", "uan", "un"};
    static const std::set<std::string_view> sibilant = {"a",  "e",  "ai", "ei", "ao", "ou", "an", "en", "ang", "eng",
                                                        "ong", "i", "u", "ua", "uo", "uai", "ui", "uan", "un", "uang"};
    static const std::set<std::string_view> withY = {"a",  "o",   "e",  "ao", "ou", "an", "in", "ang",
                                                     "ing", "ong", "i", "u", "ue", "uan", "un"};
    static const std::set<std::string_view> withW = {"a", "o", "ai", "ei", "an", "en", "ang", "eng", "u"};
    static const std::set<std::string_view> alone = {"a", "o", "e", "ai", "ei", "ao", "ou", "an", "en", "ang", "eng", "er"};

    // starts compares a prefix, and substr clips on short letters. It therefore works on an empty
    // string, which is why the zh/ch/sh test can run before the empty check.
    auto starts = [&](std::string_view initial) { return letters.substr(0, initial.size()) == initial; };
    for (std::string_view initial : {"zh", "ch", "sh"})
        if (starts(initial))
            return sibilant.count(letters.substr(2)) > 0 && letters != "shong";
    if (letters.empty())
        return false;
    // For single-letter initials, the rest after the first letter is looked up in the group's
    // finals. Example: lv has rest v, which is in umlaut, so it is true; bing3 has rest ing3,
    // which is in no set, so it is false.
    const std::string_view rest = letters.substr(1);
    switch (letters.front()) {
    case 'b': case 'p': case 'm': case 'f': return labial.count(rest) > 0;
    case 'd': case 't': return dental.count(rest) > 0;
    case 'n': case 'l': return dental.count(rest) > 0 || umlaut.count(rest) > 0;
    case 'g': case 'k': case 'h': return velar.count(rest) > 0;
    case 'j': case 'q': case 'x': return palatal.count(rest) > 0;
    case 'r': case 'z': case 'c': case 's': return sibilant.count(rest) > 0;
    case 'y': return withY.count(rest) > 0;
    case 'w': return withW.count(rest) > 0;
    // Any other first letter, such as a vowel starting a syllable with no initial, is checked as a
    // whole against alone, as er is.
    default: return alone.count(letters) > 0;
    }
}

} // namespace quelmo
