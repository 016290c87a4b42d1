#include "app/SettingsStore.h"

#include "db/PrivateFiles.h"
#include "text/Gbk.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quelmo {
namespace {

// Reads the file, at most SettingsStore::maxFileBytes of it; `cut` tells
// whether there was more. Only a regular file is read (a link is followed):
// a FIFO or a device would block the start or never end. A cut file ends
// after the last kept-name record or line that fits, so that no half record
// is read as a name.
bool readFile(const std::string& path, std::string& bytes, bool* cut = nullptr)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    const std::size_t limit = SettingsStore::maxFileBytes;
    std::string read(std::min<std::size_t>(std::size_t(st.st_size), limit), '\0');
    std::size_t got = 0;
    while (got < read.size()) {
        const ssize_t n = ::read(fd, read.data() + got, read.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        got += std::size_t(n);
    }
    // A file that grew since fstat is cut too.
    char probe = 0;
    const bool more = got == limit && ::read(fd, &probe, 1) == 1;
    ::close(fd);
    read.resize(got);
    if (more) {
        const std::size_t end = read.find_last_of("|\n");
        if (end != std::string::npos)
            read.resize(end + 1);
    }
    if (cut)
        *cut = more;
    bytes = std::move(read);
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

std::string_view trimmed(std::string_view s)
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
bool sameName(std::string_view a, std::string_view b)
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
bool sectionHeader(std::string_view line, std::string_view& name)
{
    std::string_view t = trimmed(line);
    if (t.size() < 2 || t.front() != '[')
        return false;
    size_t close = t.find(']');
    if (close == std::string_view::npos)
        return false;
    name = trimmed(t.substr(1, close - 1));
    return true;
}

// Key and raw value of a "key=value" line; comments and other lines give false.
bool keyLine(std::string_view line, std::string_view& key, std::string_view& value)
{
    std::string_view t = trimmed(line);
    if (t.empty() || t[0] == ';' || t[0] == '[')
        return false;
    size_t eq = t.find('=');
    if (eq == std::string_view::npos)
        return false;
    key = trimmed(t.substr(0, eq));
    value = t.substr(eq + 1);
    return true;
}

std::string_view unquoted(std::string_view raw)
{
    std::string_view v = trimmed(raw);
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

// Where a save goes, as resolveSave finds it.
struct SaveTarget {
    std::filesystem::path file; // the file replaced: the path, or the final target of its link
    bool exists = false;
    mode_t mode = S_IRUSR | S_IWUSR;
    std::string refusal;        // why nothing may be written (UTF-8); empty when it may
};

std::string inQuotes(const std::filesystem::path& p)
{
    return "\"" + p.string() + "\"";
}

// Follows a symbolic link at `path` to the file it finally names. A save may
// go through a link only to a regular file owned by the user running the
// program: the program may run as root with a settings folder another user
// can write to, and a link planted there must not make it write into a file
// of theirs (or into /etc). A loop and a link to nothing are refused, rather
// than replaced by a file or followed into folders made for them.
SaveTarget resolveSave(const std::string& path)
{
    SaveTarget t;
    const std::string shown = inQuotes(path);
    std::filesystem::path current(path);
    struct stat st {};
    bool linked = false;
    for (int hops = 0;; ++hops) {
        if (::lstat(current.c_str(), &st) != 0) {
            const int error = errno;
            if (error == ENOENT && !linked) {
                t.file = current; // a new file, the usual first save
                return t;
            }
            if (error == ENOENT)
                t.refusal = "设置文件 " + shown + " 是指向不存在的 " + inQuotes(current) + " 的符号链接，设置无法保存。";
            else if (error == ELOOP)
                t.refusal = "设置文件 " + shown + " 的路径中有循环的符号链接，设置无法保存。";
            else
                t.refusal = "设置文件 " + shown + " 无法访问：" + std::strerror(error) + "。";
            return t;
        }
        if (!S_ISLNK(st.st_mode))
            break;
        // As the system counts: more links than it follows in a path is a loop.
        if (hops == 40) {
            t.refusal = "设置文件 " + shown + " 是循环的符号链接，设置无法保存。";
            return t;
        }
        std::error_code ec;
        const std::filesystem::path next = std::filesystem::read_symlink(current, ec);
        if (ec) {
            t.refusal = "设置文件 " + shown + " 的符号链接无法读取：" + ec.message() + "。";
            return t;
        }
        current = next.is_absolute() ? next : current.parent_path() / next;
        linked = true;
    }
    if (!S_ISREG(st.st_mode)) {
        t.refusal = linked ? "设置文件 " + shown + " 链接到的 " + inQuotes(current) + " 不是普通文件，设置无法保存。"
                           : "设置文件 " + shown + " 不是普通文件，设置无法保存。";
        return t;
    }
    if (linked && st.st_uid != ::geteuid()) {
        t.refusal = "设置文件 " + shown + " 链接到的 " + inQuotes(current)
            + " 不属于运行本程序的用户，设置不会写入那里。";
        return t;
    }
    t.file = current;
    t.exists = true;
    t.mode = st.st_mode & 07777;
    return t;
}

const std::string tmpInfix = ".tmp";
const std::string backupSuffix = ".bak";

// Makes "<file>.bak" the file as it is now: a second name of the same file
// (the save then gives <file> a new one), or a copy where the file system has
// no second names. The old .bak is replaced in one step. Failing to keep it
// does not stop the save.
void keepBackup(const std::filesystem::path& file)
{
    const std::string backup = file.string() + backupSuffix;
    const std::string tmp = backup + tmpInfix + std::to_string(::getpid());
    std::remove(tmp.c_str());
    bool made = ::link(file.c_str(), tmp.c_str()) == 0;
    if (!made) {
        std::error_code ec;
        made = std::filesystem::copy_file(file, tmp, ec) && !ec;
    }
    // The second name goes whatever happened: a rename between two names
    // of one file (a .bak left by a save that failed later) keeps both.
    if (made)
        std::rename(tmp.c_str(), backup.c_str());
    std::remove(tmp.c_str());
}

// Flushes the folder, so that the rename of the save reaches the disk too.
void syncFolder(const std::filesystem::path& file)
{
    const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

bool writeFileAtomically(const std::string& path, const std::string& bytes)
{
    const SaveTarget target = resolveSave(path);
    if (!target.refusal.empty())
        return false;
    // A new file's folder (the user's config folder on a first start) is
    // made for its owner only. A link's target is never given folders.
    if (!target.exists && target.file.has_parent_path() && !makePrivateDirectories(target.file.parent_path().string()))
        return false;
    const std::string tmp = target.file.string() + tmpInfix + std::to_string(::getpid());
    std::remove(tmp.c_str());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return false;
    FILE* f = ::fdopen(fd, "wb");
    if (!f) {
        ::close(fd);
        std::remove(tmp.c_str());
        return false;
    }
    // The file holds the family name and the kept names: a new one is
    // readable by its owner only, an existing one keeps the mode it has.
    bool ok = ::fchmod(fd, target.mode) == 0;
    ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && ok;
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(fd) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (ok && target.exists)
        keepBackup(target.file);
    if (ok)
        ok = std::rename(tmp.c_str(), target.file.c_str()) == 0;
    if (!ok) {
        std::remove(tmp.c_str());
        return false;
    }
    syncFolder(target.file);
    return true;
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

std::string SettingsStore::saveRefusal(const std::string& path)
{
    return resolveSave(path).refusal;
}

std::string SettingsStore::readValue(const std::string& path, const std::string& section,
                                     const std::string& key, const std::string& defaultValue)
{
    return readValues(path, section, {key}).front().value_or(defaultValue);
}

std::vector<std::optional<std::string>> SettingsStore::readValues(const std::string& path, const std::string& section,
                                                                  const std::vector<std::string>& keys, bool* cut)
{
    std::vector<std::optional<std::string>> values(keys.size());
    if (cut)
        *cut = false;
    std::string bytes;
    if (!readFile(path, bytes, cut))
        return values;
    // One pass over the file's lines, seen in place: a file of several
    // megabytes is not copied line by line, once per key.
    bool inSection = false;
    for (size_t start = 0; start <= bytes.size();) {
        size_t nl = bytes.find('\n', start);
        if (nl == std::string::npos)
            nl = bytes.size();
        const std::string_view line(bytes.data() + start, nl - start);
        start = nl + 1;
        std::string_view name, k, v;
        if (sectionHeader(line, name)) {
            inSection = sameName(name, section);
            continue;
        }
        if (!inSection || !keyLine(line, k, v))
            continue;
        for (size_t i = 0; i < keys.size(); ++i) {
            if (values[i] || !sameName(k, keys[i]))
                continue;
            // Cutting the kept names at the value limit would lose names at
            // every start: that one value is read whole (the file's own
            // limit and the kept-name limit bound it).
            const std::string_view value = unquoted(v);
            values[i] = keys[i] == KeptNames::settingsKey() ? std::string(value)
                                                    : cutAtCharacter(std::string(value.substr(0, valueLimit + 1)), valueLimit);
        }
    }
    return values;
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
        std::string_view name, k, v;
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

double settingsNumber(const std::string& value)
{
    const std::string t(trimmed(value));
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
    // leaves "<file>.tmp<pid>" (or "<file>.bak.tmp<pid>") behind; only one
    // instance runs, so every such file but our own is a leftover. Nothing
    // is removed beside a file the program would not save to.
    const SaveTarget target = resolveSave(path);
    if (!target.refusal.empty())
        return;
    const std::string name = target.file.filename().string();
    const std::string prefixes[] = {name + tmpInfix, name + backupSuffix + tmpInfix};
    const std::string ownSuffix = std::to_string(::getpid());
    std::error_code ec;
    std::filesystem::path dir = target.file.has_parent_path() ? target.file.parent_path() : std::filesystem::path(".");
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string found = it->path().filename().string();
        for (const std::string& prefix : prefixes) {
            if (found.size() <= prefix.size() || found.compare(0, prefix.size(), prefix) != 0
                || found.compare(prefix.size(), std::string::npos, ownSuffix) == 0)
                continue;
            if (found.find_first_not_of("0123456789", prefix.size()) != std::string::npos)
                continue;
            std::error_code removeError;
            if (it->is_regular_file(removeError))
                std::filesystem::remove(it->path(), removeError);
        }
    }
}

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

} // namespace quelmo
