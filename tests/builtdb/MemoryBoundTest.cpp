// The largest input the combination mode accepts runs under a 1.5 GB address
// space limit, with the real character data (every pair usable), and the
// heaviest output (JSON); one character more is refused before any work.

#include "BuiltDatabase.h"
#include "support/RunProcess.h"
#include "text/Gbk.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using quelmo::test::ProcessResult;

// The first n characters of GB2312, as UTF-8.
std::string gb2312Chars(size_t n)
{
    std::string gbkText;
    for (size_t i = 0; i < n; ++i) {
        gbkText += static_cast<char>(0xB0 + i / 94);
        gbkText += static_cast<char>(0xA1 + i % 94);
    }
    return quelmo::gbkToUtf8(gbkText);
}

ProcessResult combineUnderLimit(const std::string& chars)
{
    const std::vector<std::string> args = {
        "-c", "ulimit -v 1500000 && exec \"$0\" \"$@\"", std::string(QUELMO_BINARY_DIR) + "/quelmo-cli",
        "--db", builtdb::kPath, "generate", "--mode", "combination", "--family", "王", "--chars", chars, "--json"};
    return quelmo::test::runProcess("/bin/sh", args);
}

TEST(MemoryBound, LargestCombinationRunsUnderTheLimitAndALargerOneIsRefused)
{
    ProcessResult largest = combineUnderLimit(gb2312Chars(600));
    ASSERT_EQ(largest.exitCode, 0) << largest.err.substr(0, 2000);
    // 601 characters, all pairs but those holding 王 (not among the 600).
    EXPECT_EQ(std::count(largest.out.begin(), largest.out.end(), '{'), 600 * 600);

    ProcessResult larger = combineUnderLimit(gb2312Chars(601));
    EXPECT_EQ(larger.exitCode, 2);
    EXPECT_NE(larger.err.find("组合的字最多600个"), std::string::npos) << larger.err;
    EXPECT_EQ(larger.out, "");
}

} // namespace
