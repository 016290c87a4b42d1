#pragma once

// The built name database (<build>/data/namedata.db, target namedata_db)
// that the benchmarks run on, loaded once per program.

#include "db/NameDatabase.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace quelmo::bench {

inline const std::string& realDbPath()
{
    static const std::string path = std::string(QUELMO_BINARY_DIR) + "/data/namedata.db";
    return path;
}

// Null when the built database is missing.
inline NameDatabase* realDb()
{
    static NameDatabase db;
    static const bool loaded =
        std::filesystem::exists(realDbPath()) && db.load(realDbPath(), [](const std::string&) {});
    return loaded ? &db : nullptr;
}

// Marks the benchmark skipped when the database is missing.
inline bool skipWithoutDb(benchmark::State& state)
{
    if (realDb())
        return false;
    state.SkipWithError(("no name database at " + realDbPath() + " (build the target namedata_db)").c_str());
    return true;
}

} // namespace quelmo::bench
