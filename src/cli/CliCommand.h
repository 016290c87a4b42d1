#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace quelmo {
class NameDatabase;
}

namespace quelmo::cli {

struct CliCommand;

// What every command gets: its own arguments (after the command name, UTF-8
// as typed) and the global options that came before the command.
struct CliContext {
    std::vector<std::string> args;
    std::string dbPath; // --db FILE, else $QUELMO_DB, else the program's data/namedata.db
};

// One operand of a command, as its --help lists it.
struct CliOperand {
    std::string name; // "FAMILY"
    std::string help;
};

// One option of a command. names is in CLI11's form ("-o,--output",
// "--json"); value is what the option takes as --help shows it ("FILE"),
// empty for a flag.
struct CliOption {
    std::string names;
    std::string value;
    std::string help;
};

// A command's arguments after parsing: its operands in the order typed and
// the values of its options under their first long name ("--seed"), or the
// short one for an option without a long name.
class CliArgs {
public:
    std::vector<std::string> operands;

    bool flag(const std::string& name) const { return values_.count(name) != 0; }
    // The value of an option given once; nothing when it was not given.
    std::optional<std::string> value(const std::string& name) const;

    bool help = false;
    // What stops the command before it runs (see CliCommand::strayArguments),
    // the reason as the usage error prints it; empty when nothing does.
    std::string problem;

private:
    friend CliArgs parseCliArgs(const CliCommand&, const std::vector<std::string>&);
    std::map<std::string, std::string> values_;
};

using CliHandler = std::function<int(CliContext&, const CliArgs&)>;

struct CliCommand {
    std::string name;
    // Its line in quelmo-cli --help, e.g. "score FAMILY GIVEN [--json]". The
    // lines are part of the interface and stay as they are.
    std::string usage;
    // The line a usage error of the command ends with, as it always has.
    std::string usageLine;
    // Its own --help: the forms of the command after "quelmo-cli [--db FILE] ",
    // one per line, a description, the operands and the options.
    std::vector<std::string> synopsis;
    std::string description;
    std::vector<CliOperand> operands;
    std::vector<CliOption> options;
    // How an argument the command cannot use is reported. Operands: the
    // command takes operands, so only an unknown long option (--x) is an
    // error of its own, named; the operands are counted and checked by the
    // command. Unexpected: the command takes no operands, and every argument
    // it cannot use, options included, is "unexpected argument 'X'" (as
    // generate has always said). Ignored: the command reads no argument.
    enum class StrayArguments { Operands, Unexpected, Ignored };
    StrayArguments strayArguments = StrayArguments::Operands;
    CliHandler handler;

    // Parses ctx.args, prints the command's help or its usage error, or runs
    // the handler; the exit code. Used by main() and by the fuzz targets.
    int run(CliContext& ctx) const;
};

// Each command file registers itself with a static CliRegistration object.
std::vector<CliCommand>& cliCommands();
const CliCommand* findCliCommand(const std::string& name);

struct CliRegistration {
    explicit CliRegistration(CliCommand command) { cliCommands().push_back(std::move(command)); }
};

// The CLI11 parser of a command's options: every option takes its value as
// the next argument or after '=' (--seed=4, -oFILE), an option given twice
// or a flag given a value is kept for the check of parseCliArgs, anything
// else goes to the remaining arguments in order.
std::unique_ptr<CLI::App> commandParser(const CliCommand& command);
// Parses a command's arguments (after its name) with commandParser.
CliArgs parseCliArgs(const CliCommand& command, const std::vector<std::string>& args);

// The command's --help: usage, description, operands and options, wrapped at
// 80 columns, one option per line.
std::string commandHelp(const CliCommand& command);
// Prints "quelmo-cli COMMAND: WHY" and the command's usage line on stderr;
// returns 2, the exit code of a usage error.
int usageError(const CliCommand& command, const std::string& why);

// Text wrapped to width columns (a Chinese character takes two), each line
// after the first starting with indent spaces; lines end with '\n'.
std::string wrapText(const std::string& text, size_t width, size_t indent);

// Helpers shared by the commands.
// Loads the database as the application does; load messages go to stderr (UTF-8).
bool loadDatabase(NameDatabase& db, const CliContext& ctx);
// An argument as a message may echo it: control characters (C0, DEL and the
// C1 controls in their UTF-8 form) written as \xNN, so that no argument can
// steer the terminal the message is printed to.
std::string printable(const std::string& argument);

} // namespace quelmo::cli
