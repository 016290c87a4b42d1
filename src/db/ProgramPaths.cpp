#include "db/ProgramPaths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace quelmo {

std::string programDirectory()
{
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return std::filesystem::current_path(ec).string();
    return exe.parent_path().string();
}

std::string programDataDirectory()
{
    return programDirectory() + "/data";
}

std::string defaultDatabasePath()
{
    if (const char* env = std::getenv("QUELMO_DB"); env && *env)
        return env;
    return programDataDirectory() + "/namedata.db";
}

} // namespace quelmo
