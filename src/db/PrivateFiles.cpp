#include "db/PrivateFiles.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quelmo {
namespace {

bool isDirectory(const std::filesystem::path& p)
{
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void tell(std::string* why, int error)
{
    if (why)
        *why = std::strerror(error);
}

} // namespace

bool makePrivateDirectories(const std::string& dir)
{
    if (dir.empty())
        return false;
    const std::filesystem::path target = std::filesystem::path(dir).lexically_normal();
    std::filesystem::path walked;
    for (const std::filesystem::path& part : target) {
        walked /= part;
        if (isDirectory(walked))
            continue;
        if (::mkdir(walked.c_str(), S_IRWXU) == 0) {
            // The mode asked for passes through the umask; a new folder is
            // exactly 0700 whatever the umask was.
            ::chmod(walked.c_str(), S_IRWXU);
            continue;
        }
        // Made by someone else in the meantime, or not makeable. A file
        // where a folder should be is told as such ("Not a directory"),
        // not as the "File exists" of mkdir.
        if (errno != EEXIST)
            return false;
        if (!isDirectory(walked)) {
            errno = ENOTDIR;
            return false;
        }
    }
    return isDirectory(target);
}

bool writePrivateFile(const std::string& path, std::string_view bytes, std::string* why)
{
    const std::filesystem::path file(path);
    if (file.has_parent_path() && !makePrivateDirectories(file.parent_path().string())) {
        tell(why, errno ? errno : ENOTDIR);
        return false;
    }
    // A name no other writer uses: the process and a count of our own.
    static std::atomic<unsigned> count{0};
    const std::string tmp = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(++count);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        tell(why, errno);
        return false;
    }
    int error = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 ? 0 : errno;
    for (size_t done = 0; error == 0 && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno != EINTR)
            error = errno;
        else if (n > 0)
            done += size_t(n);
    }
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(tmp.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(tmp.c_str());
        tell(why, error);
        return false;
    }
    return true;
}

} // namespace quelmo
