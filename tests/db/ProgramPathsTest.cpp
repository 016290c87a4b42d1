// Where the program finds its database and manual, and where it writes its
// pages and exports: beside itself in the build tree, under <prefix>/share
// when installed, in the user's data folder when it may not write beside
// itself.

#include "db/ProgramPaths.h"
#include "support/FixtureDb.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

void touch(const fs::path& p)
{
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "x";
}

TEST(ProgramPaths, ResourcesBesideTheProgramOrUnderTheInstallPrefix)
{
    quelmo::test::TempDir tmp;
    const fs::path root(tmp.path());

    // Build tree: the database beside the program.
    touch(root / "build" / "data" / "namedata.db");
    EXPECT_EQ(quelmo::resourceDirectoryFor((root / "build").string()), (root / "build").string());

    // Installed: <prefix>/bin and <prefix>/share/quelmo.
    fs::create_directories(root / "usr" / "bin");
    touch(root / "usr" / "share" / "quelmo" / "data" / "namedata.db");
    EXPECT_EQ(quelmo::resourceDirectoryFor((root / "usr" / "bin").string()),
              (root / "usr" / "share" / "quelmo").string());

    // A copy of the program with its data beside it wins over an install.
    touch(root / "usr" / "bin" / "data" / "namedata.db");
    EXPECT_EQ(quelmo::resourceDirectoryFor((root / "usr" / "bin").string()), (root / "usr" / "bin").string());

    // Neither: the program directory, where the load then names the file
    // it could not open.
    fs::create_directories(root / "elsewhere");
    EXPECT_EQ(quelmo::resourceDirectoryFor((root / "elsewhere").string()), (root / "elsewhere").string());
}

// Beside the program only in its own folder (its database beside it) that
// it may write to; an installed program, even run by root who may write
// into <prefix>/bin, writes in the user's data folder.
TEST(ProgramPaths, OutputBesideTheProgramOnlyInItsOwnFolder)
{
    quelmo::test::TempDir tmp;
    const fs::path root(tmp.path());
    const std::string home = (root / "home" / ".local" / "share").string();
    const std::string userFolder = (root / "home" / ".local" / "share" / "quelmo").string();

    touch(root / "build" / "data" / "namedata.db");
    fs::create_directories(root / "usr" / "bin");
    touch(root / "usr" / "share" / "quelmo" / "data" / "namedata.db");
    fs::create_directories(root / "bare");
    // A "program directory" in which nothing can be made, even by root: a
    // regular file stands where the folder would be.
    touch(root / "blocked");
    struct Case {
        const char* what;
        fs::path programDir;
        std::string dataHome;
        std::string output;
    };
    const Case cases[] = {
        {"the build tree", root / "build", home, (root / "build").string()},
        {"installed", root / "usr" / "bin", home, userFolder},
        {"a writable folder without the database", root / "bare", home, userFolder},
        {"nowhere to write", root / "blocked", home, userFolder},
        // With no user folder known, the program directory is all there is.
        {"no user folder", root / "blocked", "", (root / "blocked").string()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quelmo::outputDirectoryFor(c.programDir.string(), c.dataHome), c.output) << c.what;
}

} // namespace
