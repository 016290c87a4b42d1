#include "Pinyin.h"

#include "SourceFiles.h"
#include "Utf8.h"

#include <algorithm>
#include <map>

namespace namedata {
namespace {

void addUnique(std::vector<std::string>& list, std::string_view reading)
{
    reading = trim(reading);
    if (reading.empty())
        return;
    if (std::find(list.begin(), list.end(), reading) == list.end())
        list.emplace_back(reading);
}

// "21491.080:míng,mèng 21521.030:zēng" -> míng, mèng, zēng
void addIndexedReadings(std::vector<std::string>& list, std::string_view value)
{
    for (std::string_view item : splitOn(value, ' ')) {
        size_t colon = item.find(':');
        if (colon == std::string_view::npos)
            continue;
        for (std::string_view r : splitOn(item.substr(colon + 1), ','))
            addUnique(list, r);
    }
}

} // namespace

const std::vector<std::pair<char32_t, std::string>>& nameReadingTable()
{
    // Characters that are almost only family names, whose family-name reading
    // is not the one Unihan puts first: their rows show it. Characters with
    // an everyday word besides the family name (曾 céng, 单 dān, 解 jiě) keep
    // their main reading; a family name shows its own reading from
    // data/characters/surname_readings.tsv. The choice is used only when
    // Unihan lists that reading for the character.
    static const std::vector<std::pair<char32_t, std::string>> table = {
        {U'翟', "zhái"}, // family name Zhai; dí "pheasant plumes" is literary
        {U'缪', "miào"}, // family name Miao; móu only in 未雨绸缪
        {U'繆', "miào"}, // traditional form of the same family name
        {U'覃', "qín"},  // family name Qin; tán "deep" is literary
    };
    return table;
}

std::vector<std::string> listedReadings(const UnihanEntry& entry)
{
    std::vector<std::string> list;
    for (std::string_view r : splitOn(entry.mandarin, ' '))
        addUnique(list, r);
    addIndexedReadings(list, entry.hanyuPinyin);
    addIndexedReadings(list, entry.xhc1983);
    addIndexedReadings(list, entry.tghz2013);
    return list;
}

std::string nameReading(char32_t cp, const UnihanEntry& entry)
{
    std::vector<std::string> listed = listedReadings(entry);
    if (listed.empty())
        return {};
    for (const auto& [c, reading] : nameReadingTable()) {
        if (c == cp && std::find(listed.begin(), listed.end(), reading) != listed.end())
            return reading;
    }
    // kMandarin is not always the standard reading (罗 luō, 子 zi, 迹 jī):
    // where the 2013 standard dictionary (kTGHZ2013) lists the character but
    // not kMandarin's reading, its first reading is taken instead.
    std::vector<std::string> standard;
    addIndexedReadings(standard, entry.tghz2013);
    if (!standard.empty() && std::find(standard.begin(), standard.end(), listed.front()) == standard.end())
        return standard.front();
    return listed.front();
}

std::string withoutTones(const std::string& syllable)
{
    static const std::map<char32_t, const char*> plain = {
        {U'ā', "a"}, {U'á', "a"}, {U'ǎ', "a"}, {U'à', "a"},
        {U'ē', "e"}, {U'é', "e"}, {U'ě', "e"}, {U'è', "e"},
        {U'ī', "i"}, {U'í', "i"}, {U'ǐ', "i"}, {U'ì', "i"},
        {U'ō', "o"}, {U'ó', "o"}, {U'ǒ', "o"}, {U'ò', "o"},
        {U'ū', "u"}, {U'ú', "u"}, {U'ǔ', "u"}, {U'ù', "u"},
        {U'ǖ', "ü"}, {U'ǘ', "ü"}, {U'ǚ', "ü"}, {U'ǜ', "ü"},
        {U'ń', "n"}, {U'ň', "n"}, {U'ǹ', "n"}, {U'ḿ', "m"},
    };
    std::string out;
    for (char32_t cp : codePoints(syllable)) {
        if (cp >= 0x0300 && cp <= 0x036F)
            continue; // a combining tone mark (as in ê̄)
        auto it = plain.find(cp);
        out += it != plain.end() ? std::string(it->second) : toUtf8(cp);
    }
    return out;
}

// The initial is the written consonant at the start: zh, ch, sh before the
// single letters. y and w are taken as the initial they are written as (the
// way schools teach the 23 initials), so 杨 yang gives y + ang and 王 wang
// gives w + ang. A syllable that starts with a vowel (安 an, 欧 ou, 儿 er) has
// no initial and is its own final; so do the vowel-less interjections m, n,
// ng, hm and hng.
SyllableParts splitSyllable(const std::string& toneless)
{
    SyllableParts parts;
    static const char* const nasalOnly[] = {"m", "n", "ng", "hm", "hng"};
    for (const char* s : nasalOnly) {
        if (toneless == s) {
            parts.final = toneless;
            return parts;
        }
    }
    static const char* const initials[] = {"zh", "ch", "sh", "b", "p", "m", "f", "d", "t", "n", "l", "g",
                                           "k",  "h",  "j",  "q", "x", "r", "z", "c", "s", "y", "w"};
    for (const char* ini : initials) {
        std::string_view i(ini);
        if (toneless.size() > i.size() && toneless.compare(0, i.size(), i) == 0) {
            parts.initial = std::string(i);
            parts.final = toneless.substr(i.size());
            return parts;
        }
    }
    parts.final = toneless;
    return parts;
}

} // namespace namedata
