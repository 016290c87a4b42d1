#pragma once

#include "app/KeptNames.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace quelmo {

// What the main window keeps of its inputs from one run to the next, as the
// settings file's section "设置" holds it (texts GBK): read once at the start
// and written once at the end, every key in one replacement of the file
// (SettingsStore reads and writes the file itself).
struct StoredInputs {
    // The section, GBK.
    static const std::string& section();

    // 姓氏, 组合的字, 英文名字, 评分名字: the boxes' texts. Reading gives each
    // a value, empty text for a missing key; when saving, none leaves the
    // value stored before as it is (a box whose text the file cannot hold).
    std::optional<std::string> familyName;
    std::optional<std::string> combinationChars;
    std::optional<std::string> englishGivenName;
    std::optional<std::string> scoringGivenName;

    // 性别 (0 boy, 1 girl) and 名字个数 (0 one character, 1 two), stored as
    // the index in decimal and read back by sexIndex and nameLengthIndex.
    int sex = 0;
    int nameLength = 0;

    // The "只用常用好字" boxes of the pages that draw on the built-in pools,
    // in the order of goodCharsPages, each under "常用好字_" and its page:
    // ticked unless stored as "0".
    static constexpr std::size_t goodCharsCount = 4;
    static constexpr std::array<const char*, goodCharsCount> goodCharsPages{"高分", "超吉", "小名", "经典"}; // UTF-8
    std::array<bool, goodCharsCount> goodChars{true, true, true, true};

    // 出生年, 出生月, 出生日, 出生时, 出生分: the texts the birth-date
    // selectors showed. None when the key is missing (files of earlier
    // versions have none); when saving, none is not written.
    static constexpr std::size_t birthDateCount = 5;
    std::array<std::optional<std::string>, birthDateCount> birthDate;

    // 名字记录.
    KeptNames keptNames;

    // After read: the file, or the kept names in it, held more than is read
    // (SettingsStore::maxFileBytes, KeptNames::maxNames); a save then keeps
    // only what was read.
    bool partlyRead = false;

    // The keys, GBK.
    static std::string goodCharsKey(std::size_t page);
    static std::string birthDateKey(std::size_t part);

    // The number rules of the two selectors: the stored text as a decimal
    // number (0 when it is none); 性别 is 1 unless that number lies within
    // 1e-7 of 0, 名字个数 is 1 only when it lies within 1e-7 of 1.
    static int sexIndex(const std::string& stored);
    static int nameLengthIndex(const std::string& stored);

    // Everything from one reading of the file. A missing, unreadable or
    // damaged file gives the values of a first start.
    static StoredInputs read(const std::string& path);
    // Writes every key in one replacement of the file, in a fixed order (new
    // keys are added to the section in that order); the kept names are
    // written also when the list is empty. False when the file could not be
    // written: nothing of it was changed then.
    bool write(const std::string& path) const;
};

} // namespace quelmo
