#pragma once

// Test support: small name database files built from tests/fixtures/namedata.sql,
// intact or broken on purpose, and a loaded database on top of them.

#include "db/NameDatabase.h"

#include <string>
#include <vector>

namespace quelmo::test {

// A fresh directory below the system's temporary directory, removed with
// everything in it when the object goes away.
class TempDir {
public:
    explicit TempDir(const std::string& tag = "quelmo");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// How a fixture file departs from the intact one. Table names are UTF-8 with
// their ND_ prefix, e.g. "ND_Poet".
struct FixtureOptions {
    std::string fileName = "namedata.db";
    std::string extraSql;          // UTF-8 SQL run after the fixture rows
    bool includeFixtureRows = true;
    std::string omitTable;         // this table is not in the file
    std::string extraColumnTable;  // this table has one column more
    std::string missingColumnTable;// this table lacks its last column
    bool renameColumns = false;    // every column is named c0, c1, ... (order kept)
};

// The fixture SQL file in the source tree.
std::string fixtureSqlPath();

// Writes <dir>/<fileName> and returns its path; empty (with a note on
// stderr) when the file cannot be made.
std::string makeFixtureDb(const std::string& dir, const std::string& extraSql = "");
std::string makeFixtureDb(const std::string& dir, const FixtureOptions& options);
std::string makeFixtureDbWithoutTable(const std::string& dir, const std::string& utf8Table);
std::string makeFixtureDbWithExtraColumn(const std::string& dir, const std::string& utf8Table);

// Rows per table that the fixture SQL (plus extraSql) holds, in load order,
// counted on a plain SQLite connection of its own: the expected result of a
// load that tests may compare against without knowing the file's contents.
std::vector<int> fixtureRowCounts(const std::string& extraSql = "");

// Runs UTF-8 SQL on a database file (for tests that poke at a fixture file).
bool execOnFile(const std::string& path, const std::string& utf8Sql);

// A database loaded from the fixture rows plus extraSql, for tests that read.
class FixtureDatabase {
public:
    explicit FixtureDatabase(const std::string& extraSql = "");
    NameDatabase& db() { return db_; }
    bool loaded() const { return loaded_; }
    // Failure messages of the load, in GBK (empty after a good load).
    const std::vector<std::string>& messages() const { return messages_; }

private:
    TempDir dir_;
    NameDatabase db_;
    std::vector<std::string> messages_;
    bool loaded_ = false;
};

} // namespace quelmo::test
