#include "app/SettingsStore.h"

#include "text/Gbk.h"

#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quelmo {
namespace {

// A settings file larger than this is not a settings file: reading it would
// only waste memory, so it reads as missing.
constexpr std::uintmax_t maxFileSize = 64u * 1024u * 1024u;

bool readFile(const std::string& path, std::string& bytes)
{
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec || size > maxFileSize)
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad())
        return false;
    bytes = ss.str();
    return true;
}

// The file as lines, split at "\n"; each line keeps a trailing "\r", so that
// joining the lines with "\n" gives the file back byte for byte.
std::vector<std::string> splitLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= bytes.size()) {
        size_t nl = bytes.find('\n', start);
        if (nl == std::string::npos) {
            lines.push_back(bytes.substr(start));
            break;
        }
        lines.push_back(bytes.substr(start, nl - start));
        start = nl + 1;
    }
    return lines;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string trimmed(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

// Case-insensitive for ASCII letters only, walking GBK characters as a whole:
// a trail byte may lie in the ASCII letter range and must not be folded.
bool sameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (isGbkLeadByte(x) && i + 1 < a.size()) {
            if (x != y || a[i + 1] != b[i + 1])
                return false;
            ++i;
            continue;
        }
        if (x >= 'A' && x <= 'Z')
            x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

// The section name of a header line "[name]", or false for any other line.
bool sectionHeader(const std::string& line, std::string& name)
{
    std::string t = trimmed(line);
    if (t.size() < 2 || t.front() != '[')
        return false;
    size_t close = t.find(']');
    if (close == std::string::npos)
        return false;
    name = trimmed(t.substr(1, close - 1));
    return true;
}

// Key and raw value of a "key=value" line; comments and other lines give false.
bool keyLine(const std::string& line, std::string& key, std::string& value)
{
    std::string t = trimmed(line);
    if (t.empty() || t[0] == ';' || t[0] == '[')
        return false;
    size_t eq = t.find('=');
    if (eq == std::string::npos)
        return false;
    key = trimmed(t.substr(0, eq));
    value = t.substr(eq + 1);
    return true;
}

std::string unquoted(const std::string& raw)
{
    std::string v = trimmed(raw);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return v;
}

// Cuts at most `limit` bytes without splitting a double-byte character, so
// the cut value still converts.
std::string cutAtCharacter(const std::string& s, size_t limit)
{
    if (s.size() <= limit)
        return s;
    size_t i = 0;
    while (i < limit) {
        size_t step = isGbkLeadByte(static_cast<unsigned char>(s[i])) ? 2 : 1;
        if (i + step > limit)
            break;
        i += step;
    }
    return s.substr(0, i);
}

std::vector<std::string> splitAtSeparator(const std::string& s, char sep)
{
    std::vector<std::string> pieces;
    std::string cur;
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (isGbkLeadByte(c) && i + 1 < s.size()) {
            cur.push_back(s[i]);
            cur.push_back(s[++i]);
            continue;
        }
        if (s[i] == sep) {
            pieces.push_back(std::move(cur));
            cur.clear();
            continue;
        }
        cur.push_back(s[i]);
    }
    pieces.push_back(std::move(cur));
    return pieces;
}

// Every "\r\n", "\r" and "\n" replaced by one blank.
std::string withoutLineBreaks(const std::string& text)
{
    if (text.find_first_of("\r\n") == std::string::npos)
        return text;
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        out += (text[i] == '\r' || text[i] == '\n') ? ' ' : text[i];
    }
    return out;
}

// The file a save really replaces: the final target of a symbolic link (the
// link itself stays, pointing where it pointed), or the path itself.
std::filesystem::path saveTarget(const std::string& path)
{
    std::filesystem::path target(path);
    std::error_code ec;
    for (int hops = 0; hops < 40 && std::filesystem::is_symlink(target, ec); ++hops) {
        std::filesystem::path next = std::filesystem::read_symlink(target, ec);
        if (ec)
            break;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target;
}

const std::string tmpInfix = ".tmp";

bool writeFileAtomically(const std::string& path, const std::string& bytes)
{
    std::error_code ec;
    const std::filesystem::path target = saveTarget(path);
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path(), ec);
    // The file holds the family name and the kept names: a new one is
    // readable by its owner only, an existing one keeps the mode it has.
    mode_t mode = S_IRUSR | S_IWUSR;
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0)
        mode = st.st_mode & 07777;
    const std::string tmp = target.string() + tmpInfix + std::to_string(::getpid());
    std::remove(tmp.c_str());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return false;
    FILE* f = ::fdopen(fd, "wb");
    if (!f) {
        ::close(fd);
        std::remove(tmp.c_str());
        return false;
    }
    bool ok = ::fchmod(fd, mode) == 0;
    ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && ok;
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(fd) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (ok)
        ok = std::rename(tmp.c_str(), target.c_str()) == 0;
    if (!ok)
        std::remove(tmp.c_str());
    return ok;
}

} // namespace

std::string SettingsStore::defaultPath()
{
    if (const char* env = std::getenv("QUELMO_CONFIG"); env && *env)
        return env;
    std::string base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/.config";
    else
        base = ".config";
    return base + "/quelmo/config.dat";
}

std::string SettingsStore::readValue(const std::string& path, const std::string& section,
                                     const std::string& key, const std::string& defaultValue)
{
    std::string bytes;
    if (!readFile(path, bytes))
        return defaultValue;
    bool inSection = false;
    for (const std::string& line : splitLines(bytes)) {
        std::string name, k, v;
        if (sectionHeader(line, name)) {
            inSection = sameName(name, section);
            continue;
        }
        if (!inSection || !keyLine(line, k, v) || !sameName(k, key))
            continue;
        std::string value = unquoted(v);
        // The kept names grow without bound; cutting them would lose names
        // at every start, so that one value is read whole.
        if (key == gbk("名字记录"))
            return value;
        return cutAtCharacter(value, valueLimit);
    }
    return defaultValue;
}

namespace {

// The lines of a settings file being edited, as writeValue found them.
struct EditedFile {
    std::vector<std::string> lines;
    std::string eol; // "\r" when the file uses "\r\n", else empty
};

// Reads the file for editing; a missing file edits as empty. False when an
// existing file could not be read: it must never be replaced then.
bool openForEdit(const std::string& path, EditedFile& file)
{
    std::string bytes;
    std::error_code ec;
    if (std::filesystem::exists(path, ec) && !readFile(path, bytes))
        return false;
    if (!bytes.empty())
        file.lines = splitLines(bytes);
    // A file that ended with a line break leaves an empty last piece; drop it
    // while editing: joining ends the file with one.
    if (!bytes.empty() && bytes.back() == '\n')
        file.lines.pop_back();
    const bool crlf = bytes.empty() || bytes.find("\r\n") != std::string::npos;
    file.eol = crlf ? "\r" : "";
    return true;
}

// Sets one key in the edited lines; false for a section, key or value that
// could not be read back as written (nothing is changed then).
bool setValue(EditedFile& file, const std::string& section, const std::string& key, const std::string& rawValue)
{
    // A name with a line break, a key with "=" or a section with "]" could
    // never be read back as written: refuse it rather than damage the file.
    // Reading trims names, so a name with surrounding blanks, or one of
    // blanks only, would never be found again either.
    if (section.find_first_of("\r\n]") != std::string::npos || trimmed(section) != section
        || key.empty() || key.front() == '[' || key.front() == ';' || trimmed(key) != key
        || key.find_first_of("\r\n=") != std::string::npos)
        return false;
    // A line break inside a value would end it there and turn the rest into
    // lines of their own (even a section header or another key): each break
    // is stored as one blank, as the kept names store theirs.
    std::string value = withoutLineBreaks(rawValue);
    // Reading drops surrounding blanks and one pair of enclosing quotes; a
    // value that has either is put between quotes so that it reads back as
    // written.
    if (!value.empty()
        && (isBlank(value.front()) || isBlank(value.back())
            || (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())))
        value = '"' + value + '"';
    std::vector<std::string>& lines = file.lines;
    const std::string newLine = key + "=" + value + file.eol;

    bool inSection = false;
    long sectionStart = -1, lastEntry = -1, keyAt = -1;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string name, k, v;
        if (sectionHeader(lines[i], name)) {
            if (inSection)
                break;
            if (sameName(name, section)) {
                inSection = true;
                sectionStart = lastEntry = static_cast<long>(i);
            }
            continue;
        }
        if (!inSection)
            continue;
        if (keyLine(lines[i], k, v) && sameName(k, key)) {
            keyAt = static_cast<long>(i);
            break;
        }
        if (!trimmed(lines[i]).empty())
            lastEntry = static_cast<long>(i);
    }
    if (keyAt >= 0) {
        lines[keyAt] = newLine;
    } else if (sectionStart >= 0) {
        lines.insert(lines.begin() + lastEntry + 1, newLine);
    } else {
        if (!lines.empty() && !trimmed(lines.back()).empty())
            lines.push_back(file.eol);
        lines.push_back("[" + section + "]" + file.eol);
        lines.push_back(newLine);
    }
    return true;
}

bool saveEdited(const std::string& path, const EditedFile& file)
{
    std::string out;
    for (size_t i = 0; i < file.lines.size(); ++i) {
        out += file.lines[i];
        if (i + 1 < file.lines.size())
            out += '\n';
    }
    out += '\n';
    return writeFileAtomically(path, out);
}

} // namespace

bool SettingsStore::writeValue(const std::string& path, const std::string& section,
                               const std::string& key, const std::string& rawValue)
{
    return writeValues(path, section, {{key, rawValue}});
}

bool SettingsStore::writeValues(const std::string& path, const std::string& section,
                                const std::vector<std::pair<std::string, std::string>>& values)
{
    EditedFile file;
    if (!openForEdit(path, file))
        return false; // never replace a file we could not read
    bool all = true, any = false;
    for (const auto& [key, value] : values) {
        const bool set = setValue(file, section, key, value);
        all = all && set;
        any = any || set;
    }
    // Nothing accepted: the file stays as it is.
    if (!any)
        return false;
    return saveEdited(path, file) && all;
}

std::string encodeKeptNames(const std::vector<KeptNameRecord>& rows)
{
    std::string value;
    // Column 1 holds family name, "\r\n" and given name; a break in any
    // column, stored as it is, would end the value in the file, so every
    // break becomes the blank that restoring turns back into "\r\n".
    for (const KeptNameRecord& row : rows) {
        value += withoutLineBreaks(row.columns[0]);
        for (size_t c = 1; c < row.columns.size(); ++c) {
            value += ';';
            value += withoutLineBreaks(row.columns[c]);
        }
        value += '|';
    }
    return value;
}

std::vector<KeptNameRecord> decodeKeptNames(const std::string& value)
{
    std::vector<KeptNameRecord> rows;
    if (value.empty())
        return rows;
    std::string text;
    text.reserve(value.size() + value.size() / 8);
    for (char c : value) {
        if (c == ' ')
            text += "\r\n";
        else
            text += c;
    }
    std::vector<std::string> records = splitAtSeparator(text, '|');
    if (!records.empty() && records.back().empty())
        records.pop_back();
    for (const std::string& record : records) {
        KeptNameRecord row;
        std::vector<std::string> pieces = splitAtSeparator(record, ';');
        for (size_t c = 0; c < row.columns.size() && c < pieces.size(); ++c)
            row.columns[c] = pieces[c];
        rows.push_back(std::move(row));
    }
    return rows;
}

double settingsNumber(const std::string& value)
{
    std::string t = trimmed(value);
    if (t.empty())
        return 0;
    // Decimal only: "0x10", "inf" and "nan" are not numbers here.
    const char* first = t.data();
    const char* last = t.data() + t.size();
    const bool plus = *first == '+';
    if (plus)
        ++first;
    if (first == last || !(std::isdigit(static_cast<unsigned char>(*first)) || *first == '.' || (*first == '-' && !plus)))
        return 0;
    double d = 0;
    auto [ptr, ec] = std::from_chars(first, last, d, std::chars_format::general);
    if (ec != std::errc() || !std::isfinite(d))
        return 0;
    return d;
}

void SettingsStore::removeLeftovers(const std::string& path)
{
    // A save killed between writing its temporary file and renaming it
    // leaves "<file>.tmp<pid>" behind; only one instance runs, so every
    // such file but our own is a leftover.
    const std::filesystem::path target = saveTarget(path);
    const std::string prefix = target.filename().string() + tmpInfix;
    const std::string own = prefix + std::to_string(::getpid());
    std::error_code ec;
    std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0 || name == own)
            continue;
        if (name.find_first_not_of("0123456789", prefix.size()) != std::string::npos)
            continue;
        std::error_code removeError;
        if (it->is_regular_file(removeError))
            std::filesystem::remove(it->path(), removeError);
    }
}

} // namespace quelmo
