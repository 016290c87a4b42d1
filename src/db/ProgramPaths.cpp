#include "db/ProgramPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace quelmo {

namespace fs = std::filesystem;

namespace {

bool present(const fs::path& p)
{
    std::error_code ec;
    return fs::exists(p, ec);
}

// True when the program may write "data/..." below dir: its own folder (the
// database lies there) whose data/ it may write into.
bool canWriteBelow(const fs::path& dir)
{
    const fs::path data = dir / "data";
    return present(data / "namedata.db") && ::access(data.c_str(), W_OK | X_OK) == 0;
}

std::string userDataHome()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return xdg;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share";
    // No environment (a service, a stripped-down sudo): the user's entry.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir
        && *found->pw_dir == '/')
        return std::string(found->pw_dir) + "/.local/share";
    return {};
}

} // namespace

std::string programDirectory()
{
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return fs::current_path(ec).string();
    return exe.parent_path().string();
}

std::string resourceDirectoryFor(const std::string& programDir)
{
    const fs::path dir(programDir);
    // A database beside the program wins: the build tree, or a folder the
    // user copied the program into.
    if (present(dir / "data" / "namedata.db"))
        return programDir;
    const fs::path installed = dir.parent_path() / "share" / "quelmo";
    if (dir.filename() == "bin" && present(installed))
        return installed.string();
    return programDir;
}

std::string outputDirectoryFor(const std::string& programDir, const std::string& dataHome)
{
    if (canWriteBelow(programDir) || dataHome.empty())
        return programDir;
    return (fs::path(dataHome) / "quelmo").string();
}

std::string resourceDirectory()
{
    return resourceDirectoryFor(programDirectory());
}

std::string outputDirectory()
{
    return outputDirectoryFor(programDirectory(), userDataHome());
}

std::string programDataDirectory()
{
    return outputDirectory() + "/data";
}

std::string defaultDatabasePath()
{
    if (const char* env = std::getenv("QUELMO_DB"); env && *env)
        return env;
    return resourceDirectory() + "/data/namedata.db";
}

} // namespace quelmo
