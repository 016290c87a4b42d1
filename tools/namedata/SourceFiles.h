#pragma once

// Reading the public data files the builder starts from. Every reader returns
// false with a message instead of throwing, so a missing package is reported
// by name.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace namedata {

bool readTextFile(const std::filesystem::path& path, std::string& out, std::string& error);

// Our own files under data/ (TSV tables, articles): as readTextFile, less a
// UTF-8 byte-order mark that an editor may have put in front.
bool readOwnTextFile(const std::filesystem::path& path, std::string& out, std::string& error);

// Unihan ships bzip2-compressed; the bzip2 program (always beside the data on
// Debian) decompresses it, which spares the build a library dependency.
bool readBzip2File(const std::filesystem::path& path, std::string& out, std::string& error);

// OpenCC's dictionaries are binary (marisa tries); opencc_dict turns one into
// its plain text form "key<TAB>candidate candidate ...".
bool dumpOpenccDictionary(const std::filesystem::path& ocd2, const std::filesystem::path& textOut,
                          std::string& error);

// Calls fn for each line without its line ending ("\n" or "\r\n").
void forEachLine(std::string_view text, const std::function<void(std::string_view)>& fn);

std::vector<std::string_view> splitOn(std::string_view text, char separator);

std::string_view trim(std::string_view text);

} // namespace namedata
