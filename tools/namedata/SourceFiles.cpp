#include "SourceFiles.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace namedata {
namespace {

// Single-quoted for /bin/sh; a quote inside the path is closed, escaped and reopened.
std::string shellQuote(const std::string& text)
{
    std::string out = "'";
    for (char c : text) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    out += '\'';
    return out;
}

bool exitedCleanly(int status)
{
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

bool readTextFile(const std::filesystem::path& path, std::string& out, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path.string();
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        error = "cannot read " + path.string();
        return false;
    }
    out = buffer.str();
    return true;
}

bool readOwnTextFile(const std::filesystem::path& path, std::string& out, std::string& error)
{
    if (!readTextFile(path, out, error))
        return false;
    if (out.rfind("\xEF\xBB\xBF", 0) == 0)
        out.erase(0, 3);
    return true;
}

bool readBzip2File(const std::filesystem::path& path, std::string& out, std::string& error)
{
    if (!std::filesystem::is_regular_file(path)) {
        error = "missing " + path.string();
        return false;
    }
    std::string command = "bzip2 -dc " + shellQuote(path.string()) + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        error = "cannot run bzip2 for " + path.string();
        return false;
    }
    out.clear();
    char buffer[1 << 16];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    int status = pclose(pipe);
    if (!exitedCleanly(status) || out.empty()) {
        error = "bzip2 could not decompress " + path.string() + " (is bzip2 installed?)";
        return false;
    }
    return true;
}

bool dumpOpenccDictionary(const std::filesystem::path& ocd2, const std::filesystem::path& textOut,
                          std::string& error)
{
    if (!std::filesystem::is_regular_file(ocd2)) {
        error = "missing " + ocd2.string();
        return false;
    }
    std::string command = "opencc_dict -i " + shellQuote(ocd2.string()) + " -f ocd2 -t text -o "
        + shellQuote(textOut.string()) + " >/dev/null 2>&1";
    if (!exitedCleanly(std::system(command.c_str())) || !std::filesystem::is_regular_file(textOut)) {
        error = "opencc_dict could not dump " + ocd2.string() + " (is the opencc package installed?)";
        return false;
    }
    return true;
}

void forEachLine(std::string_view text, const std::function<void(std::string_view)>& fn)
{
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        fn(line);
        pos = end + 1;
    }
}

std::vector<std::string_view> splitOn(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    size_t pos = 0;
    while (true) {
        size_t end = text.find(separator, pos);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(pos));
            return parts;
        }
        parts.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
}

std::string_view trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

} // namespace namedata
