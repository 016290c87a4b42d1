#pragma once

// Phrase-aware conversion between Chinese scripts through OpenCC. Character
// tables alone get words like 乾坤 or 於是 wrong; OpenCC's configurations
// first match the longest known phrase, then fall back to single characters.

#include <filesystem>
#include <string>

namespace namedata {

class OpenccConverter {
public:
    OpenccConverter() = default;
    ~OpenccConverter();
    OpenccConverter(const OpenccConverter&) = delete;
    OpenccConverter& operator=(const OpenccConverter&) = delete;

    // config: an OpenCC configuration file such as t2s.json; the dictionaries
    // it names are looked up beside it.
    bool open(const std::filesystem::path& config, std::string& error);
    bool isOpen() const { return handle_ != nullptr; }

    // Converts UTF-8 text. Line breaks are kept, and no phrase spans one, so
    // lines joined by "\n" convert exactly as they would one by one.
    bool convert(const std::string& utf8, std::string& out, std::string& error) const;

private:
    void* handle_ = nullptr;
};

} // namespace namedata
