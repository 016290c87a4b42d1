#include "cli/CliCommand.h"
#include "db/NameDatabase.h"
#include "db/Schema.h"
#include "text/Gbk.h"

#include <iostream>

namespace quelmo::cli {
namespace {

int runTables(CliContext& ctx)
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

const CliRegistration registration{
    {"tables", "tables", runTables}};

} // namespace
} // namespace quelmo::cli
