#pragma once

#include <memory>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace quelmo::cli {

// What the options before the command asked for, in the order typed: the
// first of --help and --version is the one done.
struct GlobalOptions {
    enum class Action { Run, Help, Version };
    Action action = Action::Run;
    bool dbGiven = false;
    std::string dbPath;
};

// The parser of the options before the command (--db FILE, --help,
// --version); the command and everything after it are its remaining
// arguments. The options fill into as they are met.
std::unique_ptr<CLI::App> globalParser(GlobalOptions& into);

// The whole program: args are the arguments after the program name.
int cliMain(const std::vector<std::string>& args);

} // namespace quelmo::cli
