// quelmo-cli's command line, run as the program it is: the list of commands,
// --version, each command's own help, the forms an option's value may take,
// and the usage errors that name what is wrong.

#include "support/FixtureDb.h"
#include "support/RunProcess.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using quelmo::test::outputLines;
using quelmo::test::ProcessResult;
using quelmo::test::runCli;

namespace {

// Columns a line takes on a terminal; a Chinese character takes two.
size_t columns(const std::string& line)
{
    size_t n = 0;
    for (unsigned char c : line)
        if ((c & 0xC0) != 0x80)
            n += c >= 0xE0 ? 2 : 1;
    return n;
}

bool exists(const std::string& path)
{
    return std::ifstream(path).good();
}

class CommandLine : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = new quelmo::test::TempDir("cli-line");
        db_ = quelmo::test::makeFixtureDb(dir_->path());
    }
    static void TearDownTestSuite()
    {
        delete dir_;
        dir_ = nullptr;
    }
    static ProcessResult cli(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"--db", db_});
        return runCli(args);
    }

    static quelmo::test::TempDir* dir_;
    static std::string db_;
};

quelmo::test::TempDir* CommandLine::dir_ = nullptr;
std::string CommandLine::db_;

} // namespace

// The list of commands is an interface of its own: scripts read it.
TEST_F(CommandLine, TheListOfCommandsStaysAsItWas)
{
    const std::string help =
        "Usage: quelmo-cli [--db FILE] COMMAND [ARGS]\n\nCommands:\n"
        "  chart YYYY-MM-DD HOUR [--json] | chart --batch  (birth chart; batch reads stdin, lines of at most "
        "4096 bytes, and exits 1 when a line fails)\n"
        "  generate --mode high|super|classic|combination|poetry|pet|english --family F --sex 男|女 "
        "[--length 1|2] [--second X | --third X] [--filter-second ELEMENTS] [--filter-third ELEMENTS] "
        "[--require ELEMENTS] [--exclude ELEMENTS] [--given-elements ELEMENTS] [--chars TEXT] "
        "[--poem-chars TEXT --ticked TEXT] [--pattern AA|小A|A儿|阿A] [--given NAME] [--style 1|2|3] [--seed N] "
        "[--all-chars] [--json]\n"
        "  lookup TEXT [--json]\n  report FAMILY GIVEN [-o FILE]\n  score FAMILY GIVEN [--json]\n  tables\n"
        "  terms YEAR  (the year's 24 solar terms, China Standard Time)\n"
        "\nThe database defaults to $QUELMO_DB, else data/namedata.db beside the program.\n";
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--help"}, {"-h"}, {"--help", "score"}, {"--help", "--db"}}) {
        SCOPED_TRACE(args.front());
        ProcessResult r = runCli(args);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.out, help);
        EXPECT_EQ(r.err, "");
    }
    // Without a command: the list on stderr, a usage error. "--db --help"
    // names a database file "--help".
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{{}, {"--db", "--help"}}) {
        ProcessResult r = runCli(args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err, help);
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(CommandLine, VersionIsTheProjectVersion)
{
    ProcessResult r = runCli({"--version"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "quelmo-cli " QUELMO_VERSION "\n");
    EXPECT_EQ(r.err, "");
    // After the command it is no option of the command's.
    ProcessResult after = cli({"terms", "2024", "--version"});
    EXPECT_EQ(after.exitCode, 2);
    EXPECT_EQ(after.err, "quelmo-cli terms: --version goes before the command\nusage: quelmo-cli terms YEAR\n");
}

// Each command has a help of its own: its usage first, then one line per
// option that begins with the option, no line wider than a terminal.
TEST_F(CommandLine, EachCommandHasItsOwnHelp)
{
    struct Case {
        const char* command;
        std::vector<std::string> options;
    };
    const Case cases[] = {
        {"chart", {"--json", "--batch", "--help"}},
        {"generate", {"--mode MODE", "--family F", "--sex 男|女", "--length 1|2", "--second X", "--third X",
                      "--filter-second ELEMENTS", "--filter-third ELEMENTS", "--require ELEMENTS",
                      "--exclude ELEMENTS", "--given-elements ELEMENTS", "--chars TEXT", "--poem-chars TEXT",
                      "--ticked TEXT", "--pattern AA|小A|A儿|阿A", "--given NAME", "--style 1|2|3", "--seed N",
                      "--all-chars", "--json", "--help"}},
        {"lookup", {"--json", "--help"}},
        {"report", {"-o, --output FILE", "--help"}},
        {"score", {"--json", "--hints", "--help"}},
        {"tables", {"--help"}},
        {"terms", {"--help"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        ProcessResult r = runCli({c.command, "--help"});
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.err, "");
        const std::vector<std::string> lines = outputLines(r.out);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front().rfind(std::string("Usage: quelmo-cli [--db FILE] ") + c.command, 0), 0u)
            << lines.front();
        for (const std::string& line : lines)
            EXPECT_LE(columns(line), 80u) << line;
        for (const std::string& option : c.options) {
            size_t found = 0;
            for (const std::string& line : lines)
                found += line.rfind("  " + option + "  ", 0) == 0 || line == "  " + option ? 1 : 0;
            EXPECT_EQ(found, 1u) << option;
        }
    }
    // --help anywhere among the arguments, even after a wrong one.
    ProcessResult late = cli({"score", "王", "--bogus", "--help"});
    EXPECT_EQ(late.exitCode, 0);
    EXPECT_EQ(late.out.rfind("Usage: quelmo-cli [--db FILE] score ", 0), 0u);
}

// "--opt=value" and "--opt value" are one thing, as are "-o FILE", "-oFILE",
// "-o=FILE" and "--output FILE".
TEST_F(CommandLine, AValueAfterAnEqualsSign)
{
    const std::vector<std::string> spaced = {"generate", "--mode", "high", "--family", "王", "--sex", "男", "--seed", "4"};
    const std::vector<std::string> joined = {"generate", "--mode=high", "--family=王", "--sex=男", "--seed=4"};
    ProcessResult a = cli(spaced), b = cli(joined);
    ASSERT_EQ(a.exitCode, 0) << a.err;
    EXPECT_FALSE(a.out.empty());
    EXPECT_EQ(b.exitCode, 0) << b.err;
    EXPECT_EQ(b.out, a.out);

    ProcessResult tables = runCli({"--db=" + db_, "tables"});
    EXPECT_EQ(tables.exitCode, 0) << tables.err;
    EXPECT_EQ(tables.out, cli({"tables"}).out);

    const std::string d = dir_->path() + "/";
    struct Form {
        std::vector<std::string> option;
        std::string file;
    };
    const Form forms[] = {
        {{"-o", d + "a.html"}, d + "a.html"},       {{"-o" + d + "b.html"}, d + "b.html"},
        {{"-o=" + d + "c.html"}, d + "c.html"},     {{"--output", d + "d.html"}, d + "d.html"},
        {{"--output=" + d + "e.html"}, d + "e.html"},
    };
    for (const Form& f : forms) {
        SCOPED_TRACE(f.option.front());
        std::vector<std::string> args = {"report", "王", "小明"};
        args.insert(args.end(), f.option.begin(), f.option.end());
        ProcessResult r = cli(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, f.file + "\n");
        EXPECT_TRUE(exists(f.file));
    }
}

// An argument a command cannot use is named in its usage error, which ends
// with the usage line the command has always printed; the exit code is 2.
TEST_F(CommandLine, WrongArgumentsAreNamed)
{
    struct Case {
        std::vector<std::string> args;
        const char* err;
    };
    const Case cases[] = {
        {{"score", "王", "明", "--jsn"}, "quelmo-cli score: unknown option '--jsn'\nUsage: quelmo-cli score FAMILY GIVEN [--json]\n"},
        {{"score", "王", "明", "--json", "--json"},
         "quelmo-cli score: --json is given more than once\nUsage: quelmo-cli score FAMILY GIVEN [--json]\n"},
        {{"score", "王", "明", "--db", "x"}, "quelmo-cli score: --db goes before the command\nUsage: quelmo-cli score FAMILY GIVEN [--json]\n"},
        {{"lookup", "华", "--json=1"}, "quelmo-cli lookup: --json takes no value\nUsage: quelmo-cli lookup TEXT [--json]\n"},
        {{"lookup", "华", "--json="}, "quelmo-cli lookup: --json takes no value\nUsage: quelmo-cli lookup TEXT [--json]\n"},
        {{"report", "王", "明", "-o"}, "quelmo-cli report: -o needs a value\nUsage: quelmo-cli report FAMILY GIVEN [-o FILE]\n"},
        {{"report", "王", "明", "-o", "a", "--output", "b"},
         "quelmo-cli report: --output is given more than once\nUsage: quelmo-cli report FAMILY GIVEN [-o FILE]\n"},
        {{"chart", "2013-01-01", "5", "--bogus\x1b[2J"},
         "quelmo-cli chart: unknown option '--bogus\\x1B[2J'\nusage: quelmo-cli chart YYYY-MM-DD HOUR [--json] | chart --batch\n"},
        {{"chart", "--batch=yes"}, "quelmo-cli chart: --batch takes no value\nusage: quelmo-cli chart YYYY-MM-DD HOUR [--json] | chart --batch\n"},
        {{"terms", "--year=2024"}, "quelmo-cli terms: unknown option '--year=2024'\nusage: quelmo-cli terms YEAR\n"},
        // What is no option stays an operand, checked as it always was.
        {{"score", "王", "-明"}, "quelmo-cli score: 名字的第1个字符“-”（U+002D）不是汉字！\n"},
        {{"terms", "-5"}, "usage: quelmo-cli terms YEAR\n"},
        {{"score", "王", "明", "华"}, "Usage: quelmo-cli score FAMILY GIVEN [--json]\n"},
        // Before the command, the first argument that is no option of the
        // program's is taken for the command.
        {{"--bogus", "--help"}, "quelmo-cli: unknown command \"--bogus\" (see quelmo-cli --help)\n"},
        {{"--", "tables"}, "quelmo-cli: unknown command \"--\" (see quelmo-cli --help)\n"},
        {{"--json", "score", "王", "明"}, "quelmo-cli: unknown command \"--json\" (see quelmo-cli --help)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        ProcessResult r = cli(c.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
    ProcessResult noFile = runCli({"--db"});
    EXPECT_EQ(noFile.exitCode, 2);
    EXPECT_EQ(noFile.err, "quelmo-cli: --db needs a file name\n");

    // generate keeps its own words for every argument it cannot use.
    ProcessResult g = cli({"generate", "--mode", "high", "--family", "王", "--sex", "男", "--seed"});
    EXPECT_EQ(g.exitCode, 2);
    EXPECT_EQ(outputLines(g.err).front(), "quelmo-cli generate: unexpected argument '--seed'");
    EXPECT_EQ(outputLines(g.err).back().rfind("Usage: quelmo-cli generate --mode high|super|", 0), 0u);
}

// After "--" every argument is an operand, even one that looks like an
// option; the commands that read no operand still name it.
TEST_F(CommandLine, DoubleDashEndsTheOptions)
{
    ProcessResult plain = cli({"score", "王", "明"});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_EQ(cli({"score", "--", "王", "明"}).out, plain.out);
    ProcessResult json = cli({"lookup", "--", "--json"});
    EXPECT_EQ(json.exitCode, 2);
    EXPECT_EQ(json.err, "quelmo-cli lookup: 要查询的文字的第1个字符“-”（U+002D）不是汉字！\n");
    // tables reads no argument and has always run whatever followed it.
    ProcessResult tables = cli({"tables", "--bogus", "x"});
    EXPECT_EQ(tables.exitCode, 0);
    EXPECT_EQ(tables.out, cli({"tables"}).out);
}
