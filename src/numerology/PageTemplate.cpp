#include "numerology/PageTemplate.h"

#include "db/PrivateFiles.h"
#include "text/Gbk.h"
#include "text/Resources.h"

#include <map>
#include <mutex>

namespace quelmo {
namespace {

std::string toGbkCrlf(std::string_view raw)
{
    std::string crlf;
    crlf.reserve(raw.size() + raw.size() / 16);
    for (char c : raw) {
        if (c == '\r')
            continue;
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    return utf8ToGbk(crlf);
}

} // namespace

const std::string& pageTemplate(std::string_view builtinPath)
{
    // Pages are built on the window thread and by the command-line tool;
    // the lock keeps the cache sound should two threads ever ask at once.
    static std::mutex mutex;
    static std::map<std::string, std::string, std::less<>> cache;
    std::lock_guard lock(mutex);
    auto it = cache.find(builtinPath);
    if (it == cache.end())
        it = cache.emplace(std::string(builtinPath), toGbkCrlf(builtinResource(builtinPath))).first;
    return it->second;
}

void replaceAll(std::string& text, const std::string& placeholder, const std::string& value)
{
    if (placeholder.empty())
        return;
    size_t pos = 0;
    while ((pos = text.find(placeholder, pos)) != std::string::npos) {
        text.replace(pos, placeholder.size(), value);
        pos += value.size();
    }
}

bool writePageFile(const std::string& path, const std::string& page)
{
    // The page holds the names the user typed: the owner's alone.
    return writePrivateFile(path, page);
}

} // namespace quelmo
