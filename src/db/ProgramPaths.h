#pragma once

#include <string>

namespace quelmo {

// The directory that holds the running executable (no trailing slash).
std::string programDirectory();

// Where the program's read-only files are: data/namedata.db and
// Help/用户手册.html below it. In the build tree (and a copied folder) that is
// the program directory; installed under a prefix, the program is in
// <prefix>/bin and its files in <prefix>/share/quelmo.
std::string resourceDirectory();

// Where the program writes what it shows or exports ("data/temp.html", the
// export lists below it): the program directory when it is the program's
// own folder (its database lies beside it, as in the build tree or a copied
// folder) and the program may write there; otherwise the per-user folder
// $XDG_DATA_HOME/quelmo (~/.local/share/quelmo). An installed program
// (<prefix>/bin, its files in <prefix>/share/quelmo) never writes beside
// itself, not even run by root, who may write there.
std::string outputDirectory();

// outputDirectory() + "/data": the report pages and the exports.
std::string programDataDirectory();

// The database file: $QUELMO_DB when set, else resourceDirectory()/data/namedata.db.
std::string defaultDatabasePath();

// The rules of the three functions above on given folders, for tests:
// the resource directory of a program in `programDir`, and the output
// directory given what lies in `programDir` and the user's data home (empty:
// none is known, and the program directory is all there is).
std::string resourceDirectoryFor(const std::string& programDir);
std::string outputDirectoryFor(const std::string& programDir, const std::string& userDataHome);

} // namespace quelmo
