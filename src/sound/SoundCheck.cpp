/*
 * Loads the three sound tables and checks a full name against them. parse hands each table to
 * readReviewedTable and keeps refused lines tagged with their file. It then calls index, which
 * builds the toneless-letter keys and the joke-name map that warnings depends on, so index must
 * run after all rows are in. warnings checks joke names first, then negative-word runs from
 * longest to shortest, then taboo syllables of the given name. A word already named suppresses any
 * later word it contains.
 */
#include "sound/SoundCheck.h"

#include "sound/ReviewedTable.h"
#include "text/Gbk.h"
#include "text/Resources.h"

#include <algorithm>
#include <set>

namespace quelmo {
namespace {

// "du zi teng": the letters of syllables first..last-1, blank-separated;
// empty when one of them has no reading.
std::string lettersKey(const std::vector<Syllable>& s, size_t first, size_t last)
{
    std::string key;
    for (size_t i = first; i < last; ++i) {
        // Table rows come from parseSyllables, whose letters are never empty, so the index holds
        // no empty key and a name with an unknown reading finds nothing.
        if (s[i].letters.empty())
            return {};
        if (i > first)
            key += ' ';
        key += s[i].letters;
    }
    return key;
}

// A name is never read in the neutral tone, so a 5 in the list matches
// whatever tone the name's syllable has.
bool tonesAgree(const std::vector<Syllable>& listed, const std::vector<Syllable>& name, size_t first)
{
    for (size_t i = 0; i < listed.size(); ++i)
        if (listed[i].tone != 5 && listed[i].tone != name[first + i].tone)
            return false;
    return true;
}

// One table's rows of GBK characters and their syllables, one per character.
bool charsWithReading(std::string_view utf8Chars, std::string_view utf8Reading, std::string& gbkText,
                      std::vector<Syllable>& reading, size_t& count)
{
    std::vector<std::string> chars;
    gbkText = utf8ToGbk(utf8Chars);
    // The reading must have as many syllables as the text has characters, which lets lettersKey
    // and tonesAgree pair them by position later.
    if (!splitGbkChars(gbkText, chars) || !parseSyllables(utf8Reading, reading) || reading.size() != chars.size())
        return false;
    count = chars.size();
    return true;
}

// True when the GBK text holds the word at a character boundary.
bool holdsWord(const std::string& text, const std::string& word)
{
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        if (at % 2 == 0)
            return true;
    return false;
}

void keepUnused(std::vector<std::string>& out, const char* file, const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        out.push_back(std::string(file) + ": " + line);
}

} // namespace

SoundLists SoundLists::parse(std::string_view jokeNames, std::string_view negativeWords, std::string_view tabooSyllables)
{
    SoundLists t;
    keepUnused(t.unused_, "joke_names.tsv",
               readReviewedTable(jokeNames, {"名字", "拼音", "谐音", "说明"}, [&](const std::vector<std::string_view>& f) {
                   JokeName j;
                   size_t n = 0;
                   if (!charsWithReading(f[0], f[1], j.name, j.reading, n) || n < 2 || f[2].empty() || f[3].empty())
                       return false;
                   j.recalls = utf8ToGbk(f[2]);
                   j.note = utf8ToGbk(f[3]);
                   t.jokes_.push_back(std::move(j));
                   return true;
               }));

    static const std::set<std::string_view> categories = {"粗俗", "辱骂", "疾病", "死亡", "排泄",
                                                          "性",   "罪恶", "灾祸", "其他"};
    keepUnused(t.unused_, "negative_words.tsv",
               readReviewedTable(negativeWords, {"词", "拼音", "类别", "声调", "说明"},
                                 [&](const std::vector<std::string_view>& f) {
                                     NegativeWord w;
                                     size_t n = 0;
                                     if (!charsWithReading(f[0], f[1], w.word, w.reading, n) || n < 2
                                         || !categories.count(f[2]) || (f[3] != "同调" && f[3] != "不论")
                                         || f[4].empty())
                                         return false;
                                     w.category = utf8ToGbk(f[2]);
                                     w.anyTone = f[3] == "不论";
                                     w.note = utf8ToGbk(f[4]);
                                     t.words_.push_back(std::move(w));
                                     return true;
                                 }));

    keepUnused(t.unused_, "taboo_syllables.tsv",
               readReviewedTable(tabooSyllables, {"拼音", "例字", "说明"}, [&](const std::vector<std::string_view>& f) {
                   TabooSyllable s;
                   std::vector<Syllable> one;
                   std::vector<std::string> chars;
                   // Tone 5 is refused because warnings compares the whole syllable, tone
                   // included, with operator==.
                   if (!parseSyllables(f[0], one) || one.size() != 1 || one[0].tone == 5
                       || !splitGbkChars(utf8ToGbk(f[1]), chars) || chars.size() != 1 || f[2].empty())
                       return false;
                   s.syllable = one[0];
                   s.word = chars[0];
                   s.note = utf8ToGbk(f[2]);
                   t.taboo_.push_back(std::move(s));
                   return true;
               }));
    t.index();
    return t;
}

const SoundLists& SoundLists::builtin()
{
    static const SoundLists lists = parse(builtinResource("sound/joke_names.tsv"),
                                          builtinResource("sound/negative_words.tsv"),
                                          builtinResource("sound/taboo_syllables.tsv"));
    return lists;
}

void SoundLists::index()
{
    for (size_t i = 0; i < jokes_.size(); ++i) {
        jokesByLetters_[lettersKey(jokes_[i].reading, 0, jokes_[i].reading.size())].push_back(i);
        // emplace keeps the first row when two jokes share a name.
        jokesByName_.emplace(jokes_[i].name, i);
    }
    for (size_t i = 0; i < words_.size(); ++i) {
        wordsByLetters_[lettersKey(words_[i].reading, 0, words_[i].reading.size())].push_back(i);
        // Caps the run length that warnings tries.
        longestWord_ = std::max(longestWord_, words_[i].reading.size());
    }
}

std::vector<std::string> SoundLists::warnings(const NameSyllables& name) const
{
    std::vector<std::string> out;
    const std::vector<Syllable>& s = name.readings;
    // Characters or readings beyond the shorter of the two lists are ignored.
    const size_t n = std::min(name.chars.size(), s.size());
    // The words already named, so that 神经 is not named beside 神经病.
    std::vector<const std::string*> named;
    // named points into jokes_ and words_, which do not change during this const call.
    auto alreadyNamed = [&](const std::string& word) {
        for (const std::string* w : named)
            if (holdsWord(*w, word))
                return true;
        return false;
    };

    // Joke names: the characters themselves, then anything read the same.
    std::string whole;
    for (size_t i = 0; i < n; ++i)
        whole += name.chars[i];
    auto addJoke = [&](const JokeName& j) {
        if (alreadyNamed(j.recalls))
            return;
        named.push_back(&j.recalls);
        out.push_back(j.note);
    };
    // A joke found both by its characters and by its reading is named only once, because its
    // recalled word holds itself.
    if (auto it = jokesByName_.find(whole); it != jokesByName_.end())
        addJoke(jokes_[it->second]);
    // Letters select the candidates, and then length and tones decide. An empty name gives an
    // empty key and no match.
    if (auto it = jokesByLetters_.find(lettersKey(s, 0, n)); n > 0 && it != jokesByLetters_.end())
        for (size_t j : it->second)
            if (jokes_[j].reading.size() == n && tonesAgree(jokes_[j].reading, s, 0))
                addJoke(jokes_[j]);

    // Negative words: every run of two or more syllables that reaches into
    // the given name (the family name alone is no one's choice), longest
    // runs first.
    for (size_t len = std::min(n, longestWord_); len >= 2; --len) {
        // len counts down from the longest listed word, so 神经病 is named before 神经 and alreadyNamed
        // then drops the shorter word. A name of fewer than two syllables runs no loop.
        for (size_t first = 0; first + len <= n; ++first) {
            // Skips runs lying wholly in the family name. With familyCount 1, the run over
            // characters 0..1 ends at 2 > 1 and is checked; with familyCount 2 it ends at 2 and is
            // skipped.
            if (first + len <= name.familyCount)
                continue;
            const std::string key = lettersKey(s, first, first + len);
            // A run containing an unknown reading gives an empty key and is skipped.
            auto it = key.empty() ? wordsByLetters_.end() : wordsByLetters_.find(key);
            if (it == wordsByLetters_.end())
                continue;
            for (size_t w : it->second) {
                const NegativeWord& word = words_[w];
                // 不论 rows match on letters alone. 同调 rows also need tonesAgree at this run's
                // offset.
                if ((!word.anyTone && !tonesAgree(word.reading, s, first)) || alreadyNamed(word.word))
                    continue;
                named.push_back(&word.word);
                out.push_back(gbk("谐音“") + word.word + gbk("”（") + word.note + gbk("）"));
            }
        }
    }

    // Taboo syllables, in the given name only. A character that is itself the
    // taboo word is the character's own warning, not one of sound.
    for (size_t i = name.familyCount; i < n; ++i) {
        for (const TabooSyllable& t : taboo_) {
            // operator== compares letters and tone. Each matching taboo row adds its own warning,
            // so one character can get several.
            if (s[i] == t.syllable && name.chars[i] != t.word)
                out.push_back(gbk("“") + name.chars[i] + gbk("”读") + markedPinyin(s[i]) + gbk("，") + t.note);
        }
    }
    return out;
}

} // namespace quelmo
