#include "cli/CliCommand.h"
#include "cli/NameArguments.h"
#include "db/NameDatabase.h"
#include "numerology/NameReport.h"
#include "numerology/PageTemplate.h"

#include <iostream>

namespace quelmo::cli {
namespace {

int runReport(CliContext& ctx)
{
    std::string output = defaultReportPath();
    takeOption(ctx.args, "-o", output);
    if (ctx.args.size() != 2 || output.empty()) {
        std::cerr << "Usage: quelmo-cli report FAMILY GIVEN [-o FILE]\n";
        return 2;
    }
    NameDatabase db;
    int exitCode = 0;
    std::optional<NameAnalysis> a = analyzeNameArguments("report", ctx, db, exitCode);
    if (!a)
        return exitCode;
    // The application does not report a failed write; on the command line
    // the caller needs to know.
    if (!writePageFile(output, nameReportPage(db, *a))) {
        std::cerr << "quelmo-cli report: cannot write " << output << '\n';
        return 1;
    }
    std::cout << output << '\n';
    return 0;
}

const CliRegistration registration{{"report", "report FAMILY GIVEN [-o FILE]", runReport}};

} // namespace
} // namespace quelmo::cli
