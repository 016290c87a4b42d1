#include "support/RunProcess.h"

#include <cerrno>
#include <cstdio>
#include <memory>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quelmo::test {
namespace {

struct CloseFile {
    void operator()(FILE* f) const { std::fclose(f); }
};

void closeFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// Reads both pipes until the child has closed them. Reading only one at a
// time could block the child on a full pipe buffer of the other.
void drain(int outFd, int errFd, ProcessResult& r)
{
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string* sinks[2] = {&r.out, &r.err};
    int open = 2;
    char buffer[4096];
    while (open > 0) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                fds[i].fd = -1; // poll skips negative descriptors
                --open;
            }
        }
    }
}

} // namespace

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args, const std::string& input)
{
    ProcessResult r;

    // The input goes through an unnamed temporary file rather than a pipe, so
    // a child that never reads it cannot block the writer.
    std::unique_ptr<FILE, CloseFile> in(std::tmpfile());
    if (!in || (!input.empty() && std::fwrite(input.data(), 1, input.size(), in.get()) != input.size())
        || std::fflush(in.get()) != 0)
        return r;
    std::rewind(in.get());

    int outPipe[2] = {-1, -1};
    int errPipe[2] = {-1, -1};
    if (::pipe2(outPipe, O_CLOEXEC) != 0)
        return r;
    if (::pipe2(errPipe, O_CLOEXEC) != 0) {
        closeFd(outPipe[0]);
        closeFd(outPipe[1]);
        return r;
    }

    // Everything the child needs is made before fork: after it only
    // async-signal-safe calls are allowed.
    const int inFd = ::fileno(in.get());
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::dup2(inFd, STDIN_FILENO) < 0 || ::dup2(outPipe[1], STDOUT_FILENO) < 0
            || ::dup2(errPipe[1], STDERR_FILENO) < 0)
            ::_exit(127);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    closeFd(outPipe[1]);
    closeFd(errPipe[1]);
    if (pid > 0) {
        drain(outPipe[0], errPipe[0], r);
        int status = 0;
        pid_t waited;
        while ((waited = ::waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
        }
        if (waited == pid && WIFEXITED(status))
            r.exitCode = WEXITSTATUS(status);
    }
    closeFd(outPipe[0]);
    closeFd(errPipe[0]);
    return r;
}

ProcessResult runCli(const std::vector<std::string>& args, const std::string& input)
{
    return runProcess(std::string(QUELMO_BINARY_DIR) + "/quelmo-cli", args, input);
}

std::vector<std::string> outputLines(const std::string& text)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

} // namespace quelmo::test
