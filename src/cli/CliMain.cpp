// quelmo-cli [--db FILE] [--help] [--version] COMMAND [ARGS]: the options
// before the command, then the command itself (see CliCommand.h).

#include "cli/CliMain.h"

#include "cli/CliCommand.h"
#include "db/ProgramPaths.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>
#include <new>

#ifndef QUELMO_VERSION
#define QUELMO_VERSION "unknown"
#endif

namespace quelmo::cli {
namespace {

void printHelp(std::ostream& out)
{
    out << "Usage: quelmo-cli [--db FILE] COMMAND [ARGS]\n\nCommands:\n";
    auto commands = cliCommands();
    std::sort(commands.begin(), commands.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    for (const auto& c : commands)
        out << "  " << c.usage << '\n';
    out << "\nThe database defaults to $QUELMO_DB, else data/namedata.db beside the program.\n";
}

} // namespace

std::unique_ptr<CLI::App> globalParser(GlobalOptions& into)
{
    auto app = std::make_unique<CLI::App>("Chinese baby names, numerology scores and birth charts", "quelmo-cli");
    app->set_help_flag();
    // An option counts only before anything unknown: the first argument the
    // parser does not know is taken for the command (an unknown one, if it
    // looks like an option), and what follows it is that command's.
    CLI::App* self = app.get();
    auto beforeCommand = [self] { return self->remaining_size() == 0; };
    app->add_option_function<std::string>(
           "--db",
           [&into, beforeCommand](const std::string& file) {
               if (beforeCommand()) {
                   into.dbGiven = true;
                   into.dbPath = file;
               }
           },
           "the name database to read")
        ->option_text("FILE")
        ->trigger_on_parse();
    app->add_flag_callback(
           "-h,--help",
           [&into, beforeCommand] {
               if (beforeCommand() && into.action == GlobalOptions::Action::Run)
                   into.action = GlobalOptions::Action::Help;
           },
           "print the list of commands and exit")
        ->trigger_on_parse();
    app->add_flag_callback(
           "--version",
           [&into, beforeCommand] {
               if (beforeCommand() && into.action == GlobalOptions::Action::Run)
                   into.action = GlobalOptions::Action::Version;
           },
           "print the version and exit")
        ->trigger_on_parse();
    // The first argument that is not an option is the command, and stops
    // the parse: the rest belongs to it.
    app->prefix_command();
    return app;
}

int cliMain(const std::vector<std::string>& args)
{
    CliContext ctx;
    ctx.dbPath = defaultDatabasePath();
    GlobalOptions global;
    std::unique_ptr<CLI::App> app = globalParser(global);
    // "--db=" names an empty file, as "--db ''" does, where CLI11 would take
    // the next argument for the file. Only before the command: what follows
    // it is the command's, as typed.
    std::vector<std::string> words;
    bool beforeCommand = true;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (beforeCommand && a == "--db=") {
            words.insert(words.end(), {"--db", ""});
            continue;
        }
        words.push_back(a);
        if (!beforeCommand)
            continue;
        if (a == "--db" && i + 1 < args.size())
            words.push_back(args[++i]);
        else
            beforeCommand = a == "-h" || a == "--help" || a == "--version" || a.rfind("--db=", 0) == 0;
    }
    std::vector<std::string> reversed(words.rbegin(), words.rend());
    std::string parseError;
    try {
        app->parse(reversed);
    } catch (const CLI::ArgumentMismatch&) {
        parseError = "--db needs a file name";
    } catch (const CLI::ParseError& e) {
        parseError = printable(e.what());
    }
    const std::vector<std::string> rest = app->remaining();
    // What came first decides: a help request, the version, an unknown
    // command, a parse error.
    if (global.action == GlobalOptions::Action::Help) {
        printHelp(std::cout);
        return 0;
    }
    if (global.action == GlobalOptions::Action::Version) {
        std::cout << "quelmo-cli " << QUELMO_VERSION << '\n';
        return 0;
    }
    if (rest.empty() && !parseError.empty()) {
        std::cerr << "quelmo-cli: " << parseError << '\n';
        return 2;
    }
    if (rest.empty()) {
        printHelp(std::cerr);
        return 2;
    }
    if (global.dbGiven)
        ctx.dbPath = global.dbPath;
    const std::string& name = rest.front();
    ctx.args.assign(rest.begin() + 1, rest.end());
    const CliCommand* command = findCliCommand(name);
    if (!command) {
        std::cerr << "quelmo-cli: unknown command \"" << printable(name) << "\" (see quelmo-cli --help)\n";
        return 2;
    }
    try {
        return command->run(ctx);
    } catch (const std::bad_alloc&) {
        std::cerr << "quelmo-cli: out of memory\n";
        return 1;
    }
}

} // namespace quelmo::cli
