#pragma once

// Test support: running a built program as a child process, the way a user or
// a script would, and keeping what it wrote.

#include <string>
#include <vector>

namespace quelmo::test {

struct ProcessResult {
    int exitCode = -1; // -1 when the program could not be started or was killed by a signal
    std::string out;   // everything written to stdout
    std::string err;   // everything written to stderr
};

// Runs program with args (no shell in between, so no quoting), stdin reading
// input (an empty input reads as end of file at once), and waits for it.
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input = "");

// The quelmo-cli of this build, run with args.
ProcessResult runCli(const std::vector<std::string>& args, const std::string& input = "");

// Output cut at '\n', without the line ends; a last line without one counts.
std::vector<std::string> outputLines(const std::string& text);

} // namespace quelmo::test
