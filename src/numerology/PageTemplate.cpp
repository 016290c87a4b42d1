#include "numerology/PageTemplate.h"

#include "db/PrivateFiles.h"
#include "text/Gbk.h"
#include "text/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// Appends c to out, escaped when it is one of the five characters that
// markup is made of.
void appendEscaped(std::string& out, char c)
{
    switch (c) {
    case '&': out += "&amp;"; break;
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    case '"': out += "&quot;"; break;
    case '\'': out += "&#39;"; break;
    default: out += c; break;
    }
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

std::string htmlEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (char c : text)
        appendEscaped(out, c);
    return out;
}

std::string htmlWithPlainTags(std::string_view text)
{
    static constexpr std::string_view kept[] = {
        "<br>", "<p>", "</p>", "<h3>", "</h3>", "<ul>", "</ul>", "<ol>", "</ol>",
        "<li>", "</li>", "<strong>", "</strong>", "<b>", "</b>",
    };
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            const std::string_view rest = text.substr(i);
            const std::string_view* tag = std::find_if(std::begin(kept), std::end(kept), [rest](std::string_view t) {
                return rest.substr(0, t.size()) == t;
            });
            if (tag != std::end(kept)) {
                out += *tag;
                i += tag->size();
                continue;
            }
        }
        appendEscaped(out, text[i]);
        ++i;
    }
    return out;
}

bool writePageFile(const std::string& path, const std::string& page)
{
    // The page holds the names the user typed: the owner's alone.
    return writePrivateFile(path, page);
}

} // namespace quelmo
