#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quelmo {
class NameDatabase;
}

namespace quelmo::cli {

// What every command gets: its own arguments (after the command name, UTF-8
// as typed) and the global options that came before the command.
struct CliContext {
    std::vector<std::string> args;
    std::string dbPath; // --db FILE, else $QUELMO_DB, else the program's data/namedata.db
};

using CliHandler = std::function<int(CliContext&)>;

struct CliCommand {
    std::string name;
    std::string usage;   // one line for --help, e.g. "score FAMILY GIVEN [--json]"
    CliHandler run;
};

// Each command file registers itself with a static CliRegistration object.
std::vector<CliCommand>& cliCommands();

struct CliRegistration {
    explicit CliRegistration(CliCommand command) { cliCommands().push_back(std::move(command)); }
};

// Helpers shared by the commands.
// Loads the database as the application does; load messages go to stderr (UTF-8).
bool loadDatabase(NameDatabase& db, const CliContext& ctx);
// True when args holds the flag; the flag is removed.
bool takeFlag(std::vector<std::string>& args, const std::string& flag);
// The value after an option (--seed 3); removed with its option. Empty when absent.
bool takeOption(std::vector<std::string>& args, const std::string& option, std::string& value);
// An argument as a message may echo it: control characters (C0, DEL and the
// C1 controls in their UTF-8 form) written as \xNN, so that no argument can
// steer the terminal the message is printed to.
std::string printable(const std::string& argument);

} // namespace quelmo::cli
