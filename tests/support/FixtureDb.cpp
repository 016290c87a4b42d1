#include "support/FixtureDb.h"

#include "db/Schema.h"
#include "text/Gbk.h"

#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace quelmo::test {
namespace fs = std::filesystem;

TempDir::TempDir(const std::string& tag)
{
    static std::atomic<int> counter{0};
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec)
        base = "/tmp";
    for (;;) {
        fs::path candidate = base / (tag + "-" + std::to_string(::getpid()) + "-"
                                     + std::to_string(counter++));
        if (fs::create_directories(candidate, ec)) {
            path_ = candidate.string();
            return;
        }
        if (ec && !fs::exists(candidate)) {
            std::cerr << "TempDir: cannot create " << candidate << ": " << ec.message() << '\n';
            return;
        }
    }
}

TempDir::~TempDir()
{
    if (!path_.empty()) {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
}

std::string fixtureSqlPath()
{
    return std::string(QUELMO_SOURCE_DIR) + "/tests/fixtures/namedata.sql";
}

namespace {

bool runSql(sqlite3* db, const std::string& sql, const std::string& what)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::cerr << "fixture: " << what << ": " << (error ? error : "?") << '\n';
        sqlite3_free(error);
        return false;
    }
    return true;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string tableSql(const TableDef& table, bool renameColumns)
{
    if (!renameColumns)
        return gbkToUtf8(createTableSql(table));
    std::vector<FieldDef> fields = table.fields;
    for (size_t i = 0; i < fields.size(); ++i)
        fields[i].name = "c" + std::to_string(i);
    return gbkToUtf8(createTableSql(table.name, fields));
}

// The nine tables and the character facts beside them, which the fixture
// rows fill too.
const std::vector<TableDef>& fixtureTables()
{
    static const std::vector<TableDef> tables = [] {
        std::vector<TableDef> t = nameTables();
        t.push_back(charFactsTable());
        return t;
    }();
    return tables;
}

} // namespace

std::string makeFixtureDb(const std::string& dir, const std::string& extraSql)
{
    FixtureOptions options;
    options.extraSql = extraSql;
    return makeFixtureDb(dir, options);
}

std::string makeFixtureDb(const std::string& dir, const FixtureOptions& options)
{
    const std::string path = dir + "/" + options.fileName;
    std::error_code ec;
    fs::remove(path, ec);

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK) {
        std::cerr << "fixture: cannot create " << path << '\n';
        sqlite3_close(db);
        return {};
    }

    bool ok = runSql(db, "BEGIN", "begin");
    for (const TableDef& table : fixtureTables())
        ok = ok && runSql(db, tableSql(table, options.renameColumns), "create table");
    if (ok && options.includeFixtureRows) {
        const std::string rows = readFile(fixtureSqlPath());
        if (rows.empty()) {
            std::cerr << "fixture: cannot read " << fixtureSqlPath() << '\n';
            ok = false;
        }
        ok = ok && runSql(db, rows, "fixture rows");
    }
    if (ok && !options.extraSql.empty())
        ok = runSql(db, options.extraSql, "extra SQL");
    if (ok && !options.omitTable.empty())
        ok = runSql(db, "DROP TABLE " + options.omitTable, "drop table");
    if (ok && !options.extraColumnTable.empty())
        ok = runSql(db, "ALTER TABLE " + options.extraColumnTable + " ADD COLUMN Extra Integer",
                    "add column");
    if (ok && !options.missingColumnTable.empty()) {
        std::string lastColumn;
        for (const TableDef& table : fixtureTables())
            if (gbkToUtf8(table.name) == options.missingColumnTable)
                lastColumn = options.renameColumns
                                 ? "c" + std::to_string(table.fields.size() - 1)
                                 : gbkToUtf8(table.fields.back().name);
        ok = runSql(db, "ALTER TABLE " + options.missingColumnTable + " DROP COLUMN " + lastColumn,
                    "drop column");
    }
    ok = ok && runSql(db, "COMMIT", "commit");
    sqlite3_close(db);
    if (!ok) {
        fs::remove(path, ec);
        return {};
    }
    return path;
}

std::string makeFixtureDbWithoutTable(const std::string& dir, const std::string& utf8Table)
{
    FixtureOptions options;
    options.omitTable = utf8Table;
    return makeFixtureDb(dir, options);
}

std::string makeFixtureDbWithExtraColumn(const std::string& dir, const std::string& utf8Table)
{
    FixtureOptions options;
    options.extraColumnTable = utf8Table;
    return makeFixtureDb(dir, options);
}

std::vector<int> fixtureRowCounts(const std::string& extraSql)
{
    std::vector<int> counts;
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK) {
        sqlite3_close(db);
        return counts;
    }
    bool ok = true;
    for (const TableDef& table : fixtureTables())
        ok = ok && runSql(db, tableSql(table, false), "create table");
    ok = ok && runSql(db, readFile(fixtureSqlPath()), "fixture rows");
    if (ok && !extraSql.empty())
        ok = runSql(db, extraSql, "extra SQL");
    for (const TableDef& table : nameTables()) {
        if (!ok)
            break;
        sqlite3_stmt* stmt = nullptr;
        const std::string sql = "select count(*) from " + gbkToUtf8(table.name);
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK
            && sqlite3_step(stmt) == SQLITE_ROW)
            counts.push_back(sqlite3_column_int(stmt, 0));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return counts;
}

bool execOnFile(const std::string& path, const std::string& utf8Sql)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    const bool ok = runSql(db, utf8Sql, "exec");
    sqlite3_close(db);
    return ok;
}

FixtureDatabase::FixtureDatabase(const std::string& extraSql) : dir_("quelmo-fixture")
{
    const std::string path = makeFixtureDb(dir_.path(), extraSql);
    if (path.empty())
        return;
    loaded_ = db_.load(path, [this](const std::string& message) { messages_.push_back(message); });
}

} // namespace quelmo::test
