// The bash completion of quelmo-cli (packaging/quelmo-cli.bash), run by bash
// itself: it offers the commands, the program's options and each command's
// options as the parser knows them, and the fixed values of some options.

#include "ParserOptions.h"
#include "cli/CliCommand.h"
#include "cli/CliMain.h"
#include "support/RunProcess.h"

#include <CLI/CLI.hpp>

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using quelmo::test::optionsOf;

// What the completion offers for a command line whose last word is being
// typed, one word per set element.
std::set<std::string> complete(const std::vector<std::string>& words)
{
    std::string script = "source '" QUELMO_SOURCE_DIR "/packaging/quelmo-cli.bash' || exit 3\nCOMP_WORDS=(";
    for (const std::string& w : words)
        script += " '" + w + "'";
    script += " )\nCOMP_CWORD=" + std::to_string(words.size() - 1)
              + "\n_quelmo_cli || exit 4\nprintf '%s\\n' \"${COMPREPLY[@]}\"\n";
    quelmo::test::ProcessResult r = quelmo::test::runProcess("/bin/bash", {"--norc", "-c", script});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::set<std::string> out;
    for (const std::string& line : quelmo::test::outputLines(r.out))
        if (!line.empty())
            out.insert(line);
    return out;
}

} // namespace

TEST(Completion, OffersWhatTheParserKnows)
{
    std::set<std::string> commands;
    for (const quelmo::cli::CliCommand& c : quelmo::cli::cliCommands())
        commands.insert(c.name);
    EXPECT_EQ(complete({"quelmo-cli", ""}), commands);
    EXPECT_EQ(complete({"quelmo-cli", "--db", "x.db", ""}), commands);

    quelmo::cli::GlobalOptions global;
    EXPECT_EQ(complete({"quelmo-cli", "-"}), optionsOf(*quelmo::cli::globalParser(global)));

    for (const quelmo::cli::CliCommand& c : quelmo::cli::cliCommands()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(complete({"quelmo-cli", c.name, "-"}), optionsOf(*quelmo::cli::commandParser(c)));
        EXPECT_EQ(complete({"quelmo-cli", "--db", "x.db", c.name, "x", "-"}),
                  optionsOf(*quelmo::cli::commandParser(c)));
    }
}

TEST(Completion, OffersTheValuesOfAnOption)
{
    struct Case {
        std::vector<std::string> words;
        std::set<std::string> offered;
    };
    const Case cases[] = {
        {{"quelmo-cli", "generate", "--mode", ""}, {"high", "super", "classic", "combination", "poetry", "pet", "english"}},
        {{"quelmo-cli", "generate", "--mode", "p"}, {"poetry", "pet"}},
        // bash parts "--mode=p" at the '='.
        {{"quelmo-cli", "generate", "--mode", "=", "p"}, {"poetry", "pet"}},
        {{"quelmo-cli", "generate", "--sex", ""}, {"男", "女"}},
        {{"quelmo-cli", "generate", "--pattern", ""}, {"AA", "小A", "A儿", "阿A"}},
        {{"quelmo-cli", "generate", "--style", ""}, {"1", "2", "3"}},
        {{"quelmo-cli", "generate", "--length", ""}, {"1", "2"}},
        // Free text, names and dates: nothing to offer.
        {{"quelmo-cli", "generate", "--family", ""}, {}},
        {{"quelmo-cli", "score", "王", ""}, {}},
        {{"quelmo-cli", "chart", ""}, {}},
        // A file: the files whose names begin so.
        {{"quelmo-cli", "--db", QUELMO_SOURCE_DIR "/packaging/quelmo-cli.1"}, {QUELMO_SOURCE_DIR "/packaging/quelmo-cli.1"}},
        {{"quelmo-cli", "report", "王", "明", "-o", QUELMO_SOURCE_DIR "/packaging/quelmo-cli.b"},
         {QUELMO_SOURCE_DIR "/packaging/quelmo-cli.bash"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.words));
        EXPECT_EQ(complete(c.words), c.offered);
    }
}
