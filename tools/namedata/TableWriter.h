#pragma once

// Inserting rows into one table of the output database by column position,
// and the transaction an importer fills one table in.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace namedata {

class BuildContext;

using CellValue = std::variant<std::int64_t, std::string>; // integer or UTF-8 text

class TableWriter {
public:
    // tableUtf8: the table name; columns: how many values each row has.
    TableWriter(sqlite3* db, const std::string& tableUtf8, int columns);
    ~TableWriter();
    TableWriter(const TableWriter&) = delete;
    TableWriter& operator=(const TableWriter&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    bool insert(const std::vector<CellValue>& row);
    long long rows() const { return rows_; }
    const std::string& error() const { return error_; }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    int columns_;
    long long rows_ = 0;
    std::string error_;
};

// One table of the build, filled in a single transaction (a row at a time
// would cost a disk sync each). Every failure is reported to the context as
// it happens, so an importer that sees false only has to stop: the build then
// throws the whole file away, and with it the open transaction.
class TableImport {
public:
    TableImport(BuildContext& ctx, const std::string& tableUtf8, int columns);
    TableImport(const TableImport&) = delete;
    TableImport& operator=(const TableImport&) = delete;

    bool ok() const { return began_; }
    bool insert(const std::vector<CellValue>& row);
    // Ends the transaction and records the table's row count in the context.
    bool commit();
    long long rows() const { return writer_.rows(); }

private:
    BuildContext& ctx_;
    std::string table_;
    TableWriter writer_;
    bool began_ = false;
};

// A whole table made in memory first, written through a TableImport.
bool writeTable(BuildContext& ctx, const std::string& tableUtf8, int columns,
                const std::vector<std::vector<CellValue>>& rows);

bool execSql(sqlite3* db, const std::string& sqlUtf8, std::string& error);

} // namespace namedata
