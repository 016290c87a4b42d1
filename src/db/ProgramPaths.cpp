#include "db/ProgramPaths.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace quelmo {

namespace fs = std::filesystem;

namespace {

bool present(const fs::path& p)
{
    std::error_code ec;
    return fs::exists(p, ec);
}

// True when the program may write "data/..." below dir: data/ is writable,
// or does not exist yet and dir is writable.
bool canWriteBelow(const fs::path& dir)
{
    std::error_code ec;
    if (!fs::is_directory(dir, ec))
        return false;
    const fs::path data = dir / "data";
    if (present(data))
        return ::access(data.c_str(), W_OK | X_OK) == 0;
    return ::access(dir.c_str(), W_OK | X_OK) == 0;
}

std::string userDataHome()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return xdg;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share";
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
