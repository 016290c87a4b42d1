#pragma once

#include <string>

namespace quelmo {

// The directory that holds the running executable (no trailing slash).
std::string programDirectory();

// <program directory>/data, where the database, the report pages and the
// exports live.
std::string programDataDirectory();

// The database file: $QUELMO_DB when set, else <program directory>/data/namedata.db.
std::string defaultDatabasePath();

} // namespace quelmo
