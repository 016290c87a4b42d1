// The largest input the combination mode accepts runs under a 1.5 GB address
// space limit, with the real character data (every pair usable), and the
// heaviest output (JSON); one character more is refused before any work.

#include "BuiltDatabase.h"
#include "support/Gb2312Text.h"
#include "support/RunProcess.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using quelmo::test::firstGb2312Chars;
using quelmo::test::ProcessResult;

ProcessResult combineUnderLimit(const std::string& chars)
{
    const std::vector<std::string> args = {
        "-c", "ulimit -v 1500000 && exec \"$0\" \"$@\"", std::string(QUELMO_BINARY_DIR) + "/quelmo-cli",
        "--db", builtdb::kPath, "generate", "--mode", "combination", "--family", "王", "--chars", chars, "--json"};
    return quelmo::test::runProcess("/bin/sh", args);
}

TEST(MemoryBound, LargestCombinationRunsUnderTheLimitAndALargerOneIsRefused)
{
    ProcessResult largest = combineUnderLimit(firstGb2312Chars(600));
    ASSERT_EQ(largest.exitCode, 0) << largest.err.substr(0, 2000);
    // 601 characters, all pairs but those holding 王 (not among the 600).
    EXPECT_EQ(std::count(largest.out.begin(), largest.out.end(), '{'), 600 * 600);

    ProcessResult larger = combineUnderLimit(firstGb2312Chars(601));
    EXPECT_EQ(larger.exitCode, 2);
    EXPECT_NE(larger.err.find("组合的字最多600个"), std::string::npos) << larger.err;
    EXPECT_EQ(larger.out, "");
}

} // namespace
