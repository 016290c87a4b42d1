#include "cli/CliCommand.h"
#include "db/NameDatabase.h"
#include "db/Schema.h"
#include "text/Gbk.h"

#include <iostream>

namespace quelmo::cli {
namespace {

int runTables(CliContext& ctx, const CliArgs&)
{
    NameDatabase db;
    if (!loadDatabase(db, ctx))
        return 1; // the load's message is already on stderr
    for (const TableDef& table : nameTables()) {
        DbStatement st = db.query("select count(*) from " + table.name);
        std::cout << gbkToUtf8(table.name) << '\t' << db.columnInt(st, 0) << '\n';
        db.finalize(st);
    }
    return 0;
}

CliCommand tablesCommand()
{
    CliCommand c;
    c.name = "tables";
    c.usage = "tables";
    c.usageLine = "Usage: quelmo-cli tables";
    c.synopsis = {"tables"};
    c.description = "Lists the tables of the name database, one per line: its name and its number of rows, "
                    "parted by a tab.";
    // It has always read no argument and run whatever followed it.
    c.strayArguments = CliCommand::StrayArguments::Ignored;
    c.handler = runTables;
    return c;
}

const CliRegistration registration{tablesCommand()};

} // namespace
} // namespace quelmo::cli
