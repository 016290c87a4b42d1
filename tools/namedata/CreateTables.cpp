#include "Importers.h"

#include "TableWriter.h"

#include "db/Schema.h"
#include "text/Gbk.h"

namespace namedata {

bool createTables(BuildContext& ctx)
{
    // The same definitions the program creates its in-memory copy from, so
    // the file's column count and order cannot drift from what it copies into.
    for (const quelmo::TableDef& table : quelmo::nameTables()) {
        std::string error;
        std::string sql = quelmo::gbkToUtf8(quelmo::createTableSql(table));
        if (!execSql(ctx.db, sql, error)) {
            ctx.fail("cannot create " + quelmo::gbkToUtf8(table.name) + ": " + error);
            return false;
        }
        ctx.setRowCount(quelmo::gbkToUtf8(table.name), 0);
    }
    return true;
}

} // namespace namedata
