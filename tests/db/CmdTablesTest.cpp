#include "support/FixtureDb.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sys/wait.h>

namespace quelmo {
namespace {

struct RunResult {
    int exitCode = -1;
    std::string out;
};

// Runs quelmo-cli with the given arguments (already shell-quoted); stderr is
// redirected as the caller says.
RunResult runCli(const std::string& args, const std::string& envPrefix = "")
{
    const std::string command = envPrefix + "'" + QUELMO_BINARY_DIR + "/quelmo-cli' " + args;
    RunResult r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return r;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        r.out.append(buffer.data(), n);
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(CliTables, PrintsRowCountsInLoadOrder)
{
    test::TempDir dir("quelmo-cli");
    const std::string path = test::makeFixtureDb(dir.path());
    ASSERT_FALSE(path.empty());
    RunResult r = runCli("--db '" + path + "' tables 2>/dev/null");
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
    RunResult r = runCli("tables 2>/dev/null", "QUELMO_DB='" + path + "' ");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
              "ND_CNWord\t" + std::to_string(test::fixtureRowCounts().at(0)));

    RunResult help = runCli("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("  tables\n"), std::string::npos) << help.out;
}

TEST(CliTables, LoadFailurePrintsTheMessageOnStderrAndExitsOne)
{
    test::TempDir dir("quelmo-cli");
    const std::string missing = dir.file("namedata.db");
    RunResult r = runCli("--db '" + missing + "' tables 2>&1 >/dev/null");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "将磁盘数据库附加到内存数据库失败！\n");
    EXPECT_FALSE(std::filesystem::exists(missing));

    const std::string broken = test::makeFixtureDbWithoutTable(dir.path(), "ND_Poet");
    RunResult b = runCli("--db '" + broken + "' tables 2>&1 >/dev/null");
    EXPECT_EQ(b.exitCode, 1);
    EXPECT_EQ(b.out, "no such table: new_db.ND_Poet\n");
}

} // namespace
} // namespace quelmo
