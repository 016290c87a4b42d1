// Read access to the database file the builder writes, shared by the tests of
// this folder. The file is read with plain SQLite, not through NameDatabase,
// so that a fault of the loader cannot hide a fault of the file.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace builtdb {

inline const std::string kPath = std::string(QUELMO_BINARY_DIR) + "/data/namedata.db";

// What a fixture reports when it has no file to read.
inline std::string missingMessage()
{
    return "the name database " + kPath + " is missing or unreadable: build the namedata_db target first";
}

struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Connection = std::unique_ptr<sqlite3, CloseDb>;

// The built file opened read-only; empty when it is missing or unreadable.
inline Connection open()
{
    if (!std::filesystem::is_regular_file(kPath))
        return {};
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(kPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return {};
    }
    return Connection(db);
}

// Column c of the current row; NULL reads as empty text.
inline std::string columnText(sqlite3_stmt* st, int c)
{
    const unsigned char* t = sqlite3_column_text(st, c);
    return t ? reinterpret_cast<const char*>(t) : "";
}

// Runs sql with params bound as text and hands every row to onRow. A query
// that does not prepare fails the current test rather than reading as empty.
template <class OnRow>
void forEachRow(sqlite3* db, const std::string& sql, OnRow&& onRow, const std::vector<std::string>& params = {})
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot run " << sql << ": " << sqlite3_errmsg(db);
        sqlite3_finalize(st);
        return;
    }
    for (size_t i = 0; i < params.size(); ++i)
        sqlite3_bind_text(st, static_cast<int>(i + 1), params[i].c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW)
        onRow(st);
    sqlite3_finalize(st);
}

using Row = std::vector<std::string>;

// All rows of a query in the order it gives them, every column as text.
inline std::vector<Row> rows(sqlite3* db, const std::string& sql, const std::vector<std::string>& params = {})
{
    std::vector<Row> out;
    forEachRow(
        db, sql,
        [&](sqlite3_stmt* st) {
            Row row;
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                row.push_back(columnText(st, c));
            out.push_back(std::move(row));
        },
        params);
    return out;
}

// UTF-8 text cut into its characters (the file stores UTF-8; the program
// converts to GBK as it reads).
inline std::vector<std::string> utf8Chars(const std::string& s)
{
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        out.push_back(s.substr(i, len));
        i += len;
    }
    return out;
}

} // namespace builtdb
