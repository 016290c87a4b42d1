// The manual page quelmo-cli(1) against the parser: every option the
// program and each command know is described in the page, in the section
// of its command, and the page describes no option they do not know.

#include "ParserOptions.h"
#include "cli/CliCommand.h"
#include "cli/CliMain.h"

#include <CLI/CLI.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

using quelmo::test::optionsOf;

std::string readPage()
{
    std::ifstream in(QUELMO_SOURCE_DIR "/packaging/quelmo-cli.1", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The text of a section of the page: from its heading line to the next
// heading of either level.
std::string section(const std::string& page, const std::string& heading)
{
    const size_t start = page.find("\n" + heading + "\n");
    if (start == std::string::npos)
        return {};
    size_t end = page.size();
    for (const char* next : {"\n.SS ", "\n.SH "})
        end = std::min(end, page.find(next, start + 1) == std::string::npos ? page.size() : page.find(next, start + 1));
    return page.substr(start, end - start);
}

// An option as roff writes it: every '-' as "\-".
std::string roff(const std::string& option)
{
    std::string out;
    for (char c : option)
        out += c == '-' ? std::string("\\-") : std::string(1, c);
    return out;
}

// Whether the text names the option, not only an option it begins
// (--given in --given-elements).
bool names(const std::string& text, const std::string& option)
{
    const std::string r = roff(option);
    for (size_t at = text.find(r); at != std::string::npos; at = text.find(r, at + 1)) {
        const size_t after = at + r.size();
        const bool longer = after < text.size() && (std::isalnum(static_cast<unsigned char>(text[after]))
                                                     || text.compare(after, 2, "\\-") == 0);
        if (!longer)
            return true;
    }
    return false;
}

// The options the ".TP" entries of a section describe: those on the line
// that follows each ".TP".
std::set<std::string> describedOptions(const std::string& text)
{
    std::set<std::string> out;
    static const std::regex option(R"(\\-(\\-)?[a-z](\w|\\-)*)");
    std::istringstream lines(text);
    std::string line;
    bool entry = false;
    while (std::getline(lines, line)) {
        if (entry) {
            for (std::sregex_iterator it(line.begin(), line.end(), option), end; it != end; ++it) {
                std::string o = it->str();
                std::string plain;
                for (size_t i = 0; i < o.size(); ++i)
                    if (o[i] != '\\')
                        plain += o[i];
                out.insert(plain);
            }
        }
        entry = line == ".TP";
    }
    return out;
}

} // namespace

TEST(ManPage, DescribesEveryOptionOfTheProgram)
{
    const std::string page = readPage();
    ASSERT_FALSE(page.empty());
    quelmo::cli::GlobalOptions global;
    const std::set<std::string> known = optionsOf(*quelmo::cli::globalParser(global));
    EXPECT_EQ(known, (std::set<std::string>{"--db", "--help", "-h", "--version"}));
    const std::string options = section(page, ".SH OPTIONS");
    for (const std::string& o : known)
        EXPECT_TRUE(names(options, o)) << o;
    EXPECT_EQ(describedOptions(options), known);
}

TEST(ManPage, DescribesEveryOptionOfEachCommand)
{
    const std::string page = readPage();
    ASSERT_FALSE(quelmo::cli::cliCommands().empty());
    for (const quelmo::cli::CliCommand& c : quelmo::cli::cliCommands()) {
        SCOPED_TRACE(c.name);
        const std::string text = section(page, ".SS " + c.name);
        ASSERT_FALSE(text.empty()) << "no section .SS " << c.name;
        std::set<std::string> known = optionsOf(*quelmo::cli::commandParser(c));
        // Every command's --help is described once, for all of them.
        ASSERT_EQ(known.erase("--help"), 1u);
        EXPECT_TRUE(names(section(page, ".SH COMMANDS"), "--help"));
        for (const std::string& o : known)
            EXPECT_TRUE(names(text, o)) << o;
        EXPECT_EQ(describedOptions(text), known);
    }
}
