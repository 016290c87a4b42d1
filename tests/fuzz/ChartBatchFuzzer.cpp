// The lines of "quelmo-cli chart --batch" as any bytes, through the command
// itself: parsing, the chart of every date that parses, the JSON lines.

#include "cli/CliCommand.cpp"
#include "cli/CmdChart.cpp"

#include <cstdint>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out, err;
    std::streambuf* oldIn = std::cin.rdbuf(in.rdbuf());
    std::streambuf* oldOut = std::cout.rdbuf(out.rdbuf());
    std::streambuf* oldErr = std::cerr.rdbuf(err.rdbuf());
    quelmo::cli::CliContext ctx;
    ctx.args = {"--batch"};
    for (const quelmo::cli::CliCommand& c : quelmo::cli::cliCommands())
        if (c.name == "chart")
            c.run(ctx);
    std::cin.rdbuf(oldIn);
    std::cout.rdbuf(oldOut);
    std::cerr.rdbuf(oldErr);
    return 0;
}
