// A name data file made from the test fixture by any SQL (the input, UTF-8):
// schema and values changed at will, writable_schema included, then loaded
// as the program loads its file. Whatever the file holds, the load either
// succeeds or fails with exactly one message, leaves the file and anything
// beside it as they were, and a loaded database serves a name and its report.
//
// The SQL runs on a copy of the fixture under bounds of its own (a few
// megabytes of file, a million steps, no other file, no pragma but
// writable_schema), so that making the file stays quick and never writes
// elsewhere; the load has its own bounds, which are what is tested.

#include "db/NameDatabase.h"
#include "numerology/GradeTable.h"
#include "numerology/NameAnalysis.h"
#include "numerology/NameReport.h"
#include "text/Gbk.h"

#include "support/FixtureDb.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

using namespace quelmo;
namespace fs = std::filesystem;

namespace {

std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The fixture file, made once; each input works on a copy of it.
const std::string& fixtureFile()
{
    static test::TempDir dir("quelmo-dbfuzz-" + std::to_string(::getpid()));
    static const std::string path = test::makeFixtureDb(dir.path());
    if (path.empty())
        std::abort();
    return path;
}

// Only writable_schema among the pragmas, and no other database file. No
// printf either: it builds a long text by reallocating it again and again,
// which takes minutes under AddressSanitizer (hex(zeroblob(n)) is quick).
int authorize(void*, int action, const char* arg1, const char* arg2, const char*, const char*)
{
    if (action == SQLITE_ATTACH || action == SQLITE_DETACH)
        return SQLITE_DENY;
    if (action == SQLITE_PRAGMA)
        return arg1 && std::string(arg1) == "writable_schema" ? SQLITE_OK : SQLITE_DENY;
    if (action == SQLITE_FUNCTION && arg2)
        return std::string(arg2) == "printf" || std::string(arg2) == "format" ? SQLITE_DENY : SQLITE_OK;
    return SQLITE_OK;
}

int stepsLeft(void* counter)
{
    return --*static_cast<long*>(counter) < 0 ? 1 : 0;
}

// Runs sql on the file under the bounds above; errors only mean that some
// of it did not run.
void mutate(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return;
    }
    sqlite3_exec(db, "PRAGMA synchronous=OFF; PRAGMA journal_mode=MEMORY; PRAGMA max_page_count=2048",
                 nullptr, nullptr, nullptr);
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, 2 * 1000 * 1000);
    sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
    sqlite3_set_authorizer(db, authorize, nullptr);
    long steps = 1000 * 1000 / 100;
    sqlite3_progress_handler(db, 100, stepsLeft, &steps);
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    std::string sql(reinterpret_cast<const char*>(data), size);
    std::string lower = sql;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // VACUUM INTO writes a file of its own choosing.
    if (sql.find('\0') != std::string::npos || lower.find("vacuum") != std::string::npos)
        return 0;

    const std::string& fixture = fixtureFile();
    const std::string path = fs::path(fixture).parent_path() / "mutated.db";
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        fs::remove(path + suffix);
    fs::copy_file(fixture, path);
    mutate(path, sql);
    const std::string before = bytesOf(path);
    const bool journalBefore = fs::exists(path + "-journal"), walBefore = fs::exists(path + "-wal");

    NameDatabase db;
    int messages = 0;
    const bool loaded = db.load(path, [&](const std::string&) { ++messages; });
    if (loaded ? messages != 0 || !db.isLoaded() : messages != 1 || db.isOpen())
        std::abort();
    // The file is data to the load: never written, rolled back or removed.
    if (bytesOf(path) != before || fs::exists(path + "-journal") != journalBefore
        || fs::exists(path + "-wal") != walBefore)
        std::abort();
    if (loaded) {
        GradeTable::read(db);
        if (std::optional<NameAnalysis> a = analyzeName(db, gbk("王"), gbk("小明")))
            nameReportPage(db, *a);
    }
    return 0;
}
