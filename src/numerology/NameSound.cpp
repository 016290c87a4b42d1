#include "numerology/NameSound.h"

#include "db/NameDatabase.h"
#include "numerology/NameAnalysis.h"
#include "numerology/SplitChars.h"
#include "numerology/SurnameReading.h"
#include "sound/NameReadings.h"
#include "text/Gbk.h"

#include <map>
#include <mutex>

namespace quelmo {

namespace {

// The family-name readings as syllables. Parsing a reading converts it to
// UTF-8 through iconv, which the ranking of a run would otherwise do for
// every candidate it checks; the few family names a process meets are
// parsed once and kept.
const std::vector<Syllable>& familySyllables(std::string_view familyName)
{
    static std::mutex mutex;
    static std::map<std::string, std::vector<Syllable>, std::less<>> parsed;
    std::lock_guard lock(mutex);
    if (auto it = parsed.find(familyName); it != parsed.end())
        return it->second;
    std::vector<Syllable> syllables;
    for (const std::string& reading : surnameReading(familyName))
        syllables.push_back(syllableOfMarkedPinyin(reading));
    // A map never moves its values: the reference stays good.
    return parsed.emplace(std::string(familyName), std::move(syllables)).first->second;
}

} // namespace

NameSyllables readNameAloud(std::string_view familyName, std::string_view givenName,
                            const std::function<Syllable(const std::string&)>& mainReading)
{
    NameSyllables name;
    name.chars = splitChars(familyName);
    name.familyCount = name.chars.size();
    for (std::string& c : splitChars(givenName))
        name.chars.push_back(std::move(c));
    const std::vector<Syllable>& family = familySyllables(familyName);
    for (size_t i = 0; i < name.chars.size(); ++i) {
        if (i < name.familyCount && family.size() == name.familyCount) {
            name.readings.push_back(family[i]);
        } else if (std::optional<Syllable> r = i >= name.familyCount
                                                   ? NameReadings::builtin().readingAt(name.chars, i)
                                                   : std::nullopt) {
            name.readings.push_back(std::move(*r));
        } else {
            name.readings.push_back(mainReading(name.chars[i]));
        }
    }
    return name;
}

Syllable NameSounds::mainReading(const std::string& character) const
{
    {
        std::lock_guard lock(mutex_);
        if (auto it = readings_.find(character); it != readings_.end())
            return it->second;
    }
    static const std::string sql = gbk("select 拼音2 from ND_CNWord where 汉字=?");
    DbStatement st = db_.query(sql, {character});
    if (st.absent())
        return {}; // no database (not loaded, or closed): ask again next time
    Syllable reading = syllableOfMarkedPinyin(db_.columnText(st, 0));
    db_.finalize(st);
    std::lock_guard lock(mutex_);
    return readings_.emplace(character, std::move(reading)).first->second;
}

std::vector<std::string> soundWarnings(const NameSounds& sounds, std::string_view familyName,
                                       std::string_view givenName)
{
    const NameSyllables name = readNameAloud(familyName, givenName,
                                             [&sounds](const std::string& c) { return sounds.mainReading(c); });
    return SoundLists::builtin().warnings(name);
}

std::vector<std::string> soundWarnings(const NameAnalysis& a)
{
    NameSyllables name;
    name.familyCount = 0;
    for (int i = FamilyFirst; i <= GivenSecond; ++i) {
        if (!a.hasChar(i))
            continue;
        if (i < GivenFirst)
            ++name.familyCount;
        name.chars.push_back(a.chars[i].character);
        name.readings.push_back(syllableOfMarkedPinyin(a.chars[i].pinyin));
    }
    return SoundLists::builtin().warnings(name);
}

} // namespace quelmo
