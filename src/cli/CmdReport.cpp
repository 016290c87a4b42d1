/*
 * Implements the report command. analyzeNameArguments analyzes FAMILY and GIVEN against the
 * database it loads and sets the exit code when it fails. The report page built from that database
 * and analysis is then written to the output file, and the file's path is printed.
 */
#include "cli/CliCommand.h"
#include "cli/NameArguments.h"
#include "db/NameDatabase.h"
#include "numerology/NameReport.h"
#include "numerology/PageTemplate.h"

#include <iostream>

namespace quelmo::cli {
namespace {

int runReport(CliContext& ctx, const CliArgs& args)
{
    // An explicitly empty --output is refused with the usage line, as is any number of operands
    // other than two.
    const std::string output = args.value("--output").value_or(defaultReportPath());
    if (args.operands.size() != 2 || output.empty()) {
        std::cerr << "Usage: quelmo-cli report FAMILY GIVEN [-o FILE]\n";
        return 2;
    }
    NameDatabase db;
    int exitCode = 0;
    std::optional<NameAnalysis> a = analyzeNameArguments("report", args.operands, ctx, db, exitCode);
    if (!a)
        return exitCode;
    // The application does not report a failed write; on the command line
    // the caller needs to know.
    if (!writePageFile(output, nameReportPage(db, *a))) {
        std::cerr << "quelmo-cli report: cannot write " << output << '\n';
        return 1;
    }
    // Printed only after a successful write, so the path on stdout names a file that was written.
    std::cout << output << '\n';
    return 0;
}

CliCommand reportCommand()
{
    CliCommand c;
    c.name = "report";
    c.usage = "report FAMILY GIVEN [-o FILE]";
    c.usageLine = "Usage: quelmo-cli report FAMILY GIVEN [-o FILE]";
    c.synopsis = {"report FAMILY GIVEN [-o FILE]"};
    c.description = "Writes the report page of a name, the page the name window shows (HTML in GBK), and "
                    "prints the name of the file written.";
    c.operands = {{"FAMILY", "the family name: one or two characters, or a compound family name of the "
                             "surname table"},
                  {"GIVEN", "the given name: one or two characters"}};
    c.options = {{"-o,--output", "FILE", "the file to write; by default temp.html in the data folder of the "
                                         "program, where the name window reads it"}};
    c.handler = runReport;
    return c;
}

const CliRegistration registration{reportCommand()};

} // namespace
} // namespace quelmo::cli
