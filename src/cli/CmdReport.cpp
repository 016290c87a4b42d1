#include "cli/CliCommand.h"
#include "db/NameDatabase.h"
#include "numerology/NameReport.h"
#include "numerology/SplitChars.h"
#include "text/Gbk.h"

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
    const std::string family = utf8ToGbk(ctx.args[0]);
    const std::string given = utf8ToGbk(ctx.args[1]);
    if (splitChars(family).empty() || splitChars(given).empty()) {
        std::cerr << "quelmo-cli report: the family name and the given name must not be empty "
                     "(nor be invalid UTF-8)\n";
        return 2;
    }
    NameDatabase db;
    if (!loadDatabase(db, ctx))
        return 1;
    std::optional<NameAnalysis> a = analyzeName(db, family, given);
    if (!a)
        return 2;
    // The application does not report a failed write; on the command line
    // the caller needs to know.
    if (!writeReportPage(output, nameReportPage(db, *a))) {
        std::cerr << "quelmo-cli report: cannot write " << output << '\n';
        return 1;
    }
    std::cout << output << '\n';
    return 0;
}

const CliRegistration registration{{"report", "report FAMILY GIVEN [-o FILE]", runReport}};

} // namespace
} // namespace quelmo::cli
