#pragma once

// The sound check of a full name with the readings a name is read with:
// the family name by its family-name reading (surname_readings.tsv: 曾 zēng),
// each given-name character by its reading in names (name_readings.tsv:
// 长 cháng, 乐章 yuè zhāng), any other character by its main reading
// (ND_CNWord 拼音2). The lists and the matching are in sound/SoundCheck.h.

#include "sound/SoundCheck.h"

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quelmo {

class NameDatabase;
struct NameAnalysis;

// The characters and readings of family + given name (GBK). mainReading
// gives a character's main reading (an empty syllable when unknown).
NameSyllables readNameAloud(std::string_view familyName, std::string_view givenName,
                            const std::function<Syllable(const std::string&)>& mainReading);

// The main readings of characters, looked up in the database the first time
// each is asked for and kept. Safe to use from several threads at once; the
// database must stay loaded while it is used.
class NameSounds {
public:
    explicit NameSounds(NameDatabase& db) : db_(db) {}
    NameSounds(const NameSounds&) = delete;
    NameSounds& operator=(const NameSounds&) = delete;

    // An empty syllable for a character without a row.
    Syllable mainReading(const std::string& character) const;

private:
    NameDatabase& db_;
    mutable std::mutex mutex_;
    mutable std::unordered_map<std::string, Syllable> readings_;
};

// The sound warnings of a full name (GBK texts in, short GBK reasons out, such
// as 谐音“肚子疼”); empty when it has none, which is nearly every name.
// Cheap enough for every name of a short list: after the first few hundred
// characters have been looked up, a call makes no query and takes a few
// microseconds. The generation ranking calls this to lower such names.
std::vector<std::string> soundWarnings(const NameSounds& sounds, std::string_view familyName,
                                       std::string_view givenName);

// The same for an analysed name, from the readings its report shows.
std::vector<std::string> soundWarnings(const NameAnalysis& analysis);

} // namespace quelmo
