#include "TableWriter.h"

#include "BuildContext.h"

#include <sqlite3.h>

namespace namedata {

TableWriter::TableWriter(sqlite3* db, const std::string& tableUtf8, int columns) : db_(db), columns_(columns)
{
    std::string sql = "insert into \"" + tableUtf8 + "\" values (";
    for (int i = 0; i < columns; ++i)
        sql += i == 0 ? "?" : ",?";
    sql += ")";
    if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK) {
        error_ = sqlite3_errmsg(db_);
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

TableWriter::~TableWriter()
{
    sqlite3_finalize(stmt_);
}

bool TableWriter::insert(const std::vector<CellValue>& row)
{
    if (!stmt_)
        return false;
    if (static_cast<int>(row.size()) != columns_) {
        error_ = "row has " + std::to_string(row.size()) + " values, table has " + std::to_string(columns_)
            + " columns";
        return false;
    }
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    for (int i = 0; i < columns_; ++i) {
        if (const auto* n = std::get_if<std::int64_t>(&row[i]))
            sqlite3_bind_int64(stmt_, i + 1, *n);
        else {
            const std::string& s = std::get<std::string>(row[i]);
            sqlite3_bind_text(stmt_, i + 1, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
    }
    if (sqlite3_step(stmt_) != SQLITE_DONE) {
        error_ = sqlite3_errmsg(db_);
        return false;
    }
    ++rows_;
    return true;
}

TableImport::TableImport(BuildContext& ctx, const std::string& tableUtf8, int columns)
    : ctx_(ctx), table_(tableUtf8), writer_(ctx.db, tableUtf8, columns)
{
    std::string error;
    if (!writer_.ok() || !execSql(ctx_.db, "BEGIN", error)) {
        ctx_.fail("cannot write " + table_ + ": " + writer_.error() + error);
        return;
    }
    began_ = true;
}

bool TableImport::insert(const std::vector<CellValue>& row)
{
    if (!began_)
        return false;
    if (!writer_.insert(row)) {
        ctx_.fail("cannot write " + table_ + ": " + writer_.error());
        return false;
    }
    return true;
}

bool TableImport::commit()
{
    if (!began_)
        return false;
    std::string error;
    if (!execSql(ctx_.db, "COMMIT", error)) {
        ctx_.fail("cannot commit " + table_ + ": " + error);
        return false;
    }
    ctx_.setRowCount(table_, writer_.rows());
    return true;
}

bool writeTable(BuildContext& ctx, const std::string& tableUtf8, int columns,
                const std::vector<std::vector<CellValue>>& rows)
{
    TableImport table(ctx, tableUtf8, columns);
    if (!table.ok())
        return false;
    for (const auto& row : rows) {
        if (!table.insert(row))
            return false;
    }
    return table.commit();
}

bool execSql(sqlite3* db, const std::string& sqlUtf8, std::string& error)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sqlUtf8.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        error = message ? message : "unknown SQLite error";
        sqlite3_free(message);
        return false;
    }
    return true;
}

} // namespace namedata
