/*
 * Entry point of the command-line tool. Leading options pick the database file or print help, the
 * first other argument names the command, and all later arguments go to that command unparsed. The
 * command is found by name among the registered ones and run with the shared context.
 */
#include "cli/CliCommand.h"
#include "db/NameDatabase.h"
#include "db/ProgramPaths.h"
#include "text/Gbk.h"

#include <algorithm>
#include <iostream>
#include <new>

namespace {

void printHelp(std::ostream& out)
{
    out << "Usage: quelmo-cli [--db FILE] COMMAND [ARGS]\n\nCommands:\n";
    // Sorts a copy, so the listing is alphabetical whatever order the commands were registered in.
    auto commands = quelmo::cli::cliCommands();
    std::sort(commands.begin(), commands.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    for (const auto& c : commands)
        out << "  " << c.usage << '\n';
    out << "\nThe database defaults to $QUELMO_DB, else data/namedata.db beside the program.\n";
}

} // namespace

int main(int argc, char** argv)
{
    using namespace quelmo::cli;
    CliContext ctx;
    ctx.dbPath = quelmo::defaultDatabasePath();
    int i = 1;
    for (; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            printHelp(std::cout);
            return 0;
        }
        if (a == "--db") {
            if (i + 1 >= argc) {
                std::cerr << "quelmo-cli: --db needs a file name\n";
                return 2;
            }
            ctx.dbPath = argv[++i];
            continue;
        }
        // Options stop at the first other argument: in "quelmo-cli terms --db x" the --db goes to
        // the command.
        break;
    }
    if (i >= argc) {
        printHelp(std::cerr);
        return 2;
    }
    std::string name = argv[i++];
    for (; i < argc; ++i)
        ctx.args.emplace_back(argv[i]);
    for (const auto& c : cliCommands()) {
        if (c.name == name) {
            // Any "--help" among the command's arguments, even where an operand would be, prints
            // the command's usage instead of running it.
            if (std::find(ctx.args.begin(), ctx.args.end(), "--help") != ctx.args.end()) {
                std::cout << "Usage: quelmo-cli [--db FILE] " << c.usage << '\n';
                return 0;
            }
            try {
                return c.run(ctx);
            } catch (const std::bad_alloc&) {
                std::cerr << "quelmo-cli: out of memory\n";
                return 1;
            }
        }
    }
    std::cerr << "quelmo-cli: unknown command \"" << printable(name) << "\" (see quelmo-cli --help)\n";
    return 2;
}
