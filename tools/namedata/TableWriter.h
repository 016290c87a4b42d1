#pragma once

// Inserting rows into one table of the output database by column position.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace namedata {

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

bool execSql(sqlite3* db, const std::string& sqlUtf8, std::string& error);

} // namespace namedata
