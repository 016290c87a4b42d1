#pragma once

#include "app/KeptNames.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quelmo {

// The INI-format settings file (GBK) with Windows profile-file behaviour:
// section and key names match case-insensitively, everything the program does
// not write is kept as it was, and values lose surrounding blanks and one pair
// of enclosing quotes when read.
class SettingsStore {
public:
    // Values longer than this are cut when read, except the kept names.
    static constexpr std::size_t valueLimit = 10239;
    // Of a larger file only the first maxFileBytes are read (cut after the
    // last record or line that fits), and of the kept names the first
    // maxKeptNames: start and exit stay quick whatever the file holds.
    static constexpr std::size_t maxFileBytes = std::size_t(4) << 20;
    static constexpr std::size_t maxKeptNames = KeptNames::maxNames;

    // $QUELMO_CONFIG, else $XDG_CONFIG_HOME/quelmo/config.dat, else
    // ~/.config/quelmo/config.dat.
    static std::string defaultPath();

    // Section, key and values are GBK. A missing file, section or key gives
    // the default; an unreadable or damaged file, or anything but a regular
    // file, reads as missing.
    static std::string readValue(const std::string& path, const std::string& section,
                                 const std::string& key, const std::string& defaultValue);
    // Several keys of one section from one reading of the file, in the
    // order asked, each by readValue's rules (none: missing). `cut` tells
    // whether the file was larger than what is read of it.
    static std::vector<std::optional<std::string>> readValues(const std::string& path, const std::string& section,
                                                              const std::vector<std::string>& keys,
                                                              bool* cut = nullptr);
    // Creates the file (and its directory), section and key as needed; the
    // file is replaced atomically. A line break in the value is stored as one
    // blank; a value with surrounding blanks or quotes is stored quoted, so
    // that it reads back unchanged. Returns false when it could not be written, or for a section or
    // key that could not be read back (line break, "]" in a section, "=" in
    // a key, surrounding blanks).
    // A symbolic link is saved through to its target only when that is a
    // regular file of the user running the program (see saveRefusal); an
    // existing file keeps its mode, a new one is made readable by its owner
    // only, in folders made for the owner only. The file as it was before
    // the save is kept beside it as "<file>.bak", and the folder is flushed
    // to the disk after the file is replaced.
    static bool writeValue(const std::string& path, const std::string& section,
                           const std::string& key, const std::string& value);
    // Several keys of one section, by writeValue's rules, in one replacement
    // of the file (one flush to the disk instead of one per key). A refused
    // key leaves the others written; false when any was refused or the file
    // could not be written.
    static bool writeValues(const std::string& path, const std::string& section,
                            const std::vector<std::pair<std::string, std::string>>& values);
    // Removes the temporary files that saves of earlier runs, killed half-way,
    // left beside the file. Called at start.
    static void removeLeftovers(const std::string& path);

    // Why a save to path is refused before anything is written, in words
    // that name the file (UTF-8, as the path is): a symbolic link that
    // loops, leads to nothing, or leads to something other than a regular
    // file of the user running the program; or a path that holds something
    // other than a regular file. Empty when nothing is in the way.
    static std::string saveRefusal(const std::string& path);
};

// The numeric reading of a stored value: decimal text, 0 when not a number.
double settingsNumber(const std::string& value);

// The text with every "\r\n", "\r" and "\n" as one blank: a stored value
// ends at the line's end, so a break kept as it is would cut it.
std::string withoutLineBreaks(const std::string& text);

} // namespace quelmo
