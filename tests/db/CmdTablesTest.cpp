#include "support/FixtureDb.h"
#include "support/RunProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace quelmo {
namespace {

using test::ProcessResult;
using test::runCli;

TEST(CliTables, PrintsRowCountsInLoadOrder)
{
    test::TempDir dir("quelmo-cli");
    const std::string path = test::makeFixtureDb(dir.path());
    ASSERT_FALSE(path.empty());
    ProcessResult r = runCli({"--db", path, "tables"});
    EXPECT_EQ(r.exitCode, 0);
    const std::vector<int> counts = test::fixtureRowCounts();
    ASSERT_EQ(counts.size(), 9u);
    const char* names[] = {"ND_CNWord", "ND_三才配置", "ND_八一灵动数", "ND_EName", "ND_Poet",
                           "ND_全唐诗", "ND_育儿百科", "ND_算命风水", "ND_百家姓"};
    std::string expected;
    for (int i = 0; i < 9; ++i)
        expected += std::string(names[i]) + "\t" + std::to_string(counts[i]) + "\n";
    EXPECT_EQ(r.out, expected);
}

TEST(CliTables, DatabaseFromEnvironmentAndHelp)
{
    test::TempDir dir("quelmo-cli");
    const std::string path = test::makeFixtureDb(dir.path());
    // The child inherits the environment of the test.
    ::setenv("QUELMO_DB", path.c_str(), 1);
    ProcessResult r = runCli({"tables"});
    ::unsetenv("QUELMO_DB");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
              "ND_CNWord\t" + std::to_string(test::fixtureRowCounts().at(0)));

    ProcessResult help = runCli({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("  tables\n"), std::string::npos) << help.out;
}

TEST(CliTables, LoadFailurePrintsTheMessageOnStderrAndExitsOne)
{
    test::TempDir dir("quelmo-cli");
    const std::string missing = dir.file("namedata.db");
    ProcessResult r = runCli({"--db", missing, "tables"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err.rfind("将磁盘数据库附加到内存数据库失败！ (unable to open database: ", 0), 0u) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(std::filesystem::exists(missing));

    const std::string broken = test::makeFixtureDbWithoutTable(dir.path(), "ND_Poet");
    ProcessResult b = runCli({"--db", broken, "tables"});
    EXPECT_EQ(b.exitCode, 1);
    EXPECT_EQ(b.err, "no such table: new_db.ND_Poet\n");
    EXPECT_EQ(b.out, "");
}

} // namespace
} // namespace quelmo
