/*
 * Implements the terms command. It reads one year and checks it against the bounds of the
 * solar-term table. It then prints that year's 24 terms in order, each with its number, its GBK
 * name converted to UTF-8, and its moment formatted as a date and time.
 */
#include "bazi/LunarCalendar.h"
#include "bazi/SolarTermTable.h"
#include "cli/CliCommand.h"
#include "text/Gbk.h"

#include <cstdio>
#include <iostream>
#include <regex>

namespace quelmo::cli {
namespace {

int runTerms(CliContext&, const CliArgs& args)
{
    // At most four digits are allowed, so std::stoi below cannot throw or overflow; "0042" matches
    // and reads as 42.
    static const std::regex yearPattern(R"(\d{1,4})");
    if (args.operands.size() != 1 || !std::regex_match(args.operands[0], yearPattern)) {
        std::cerr << "usage: quelmo-cli terms YEAR\n";
        return 2;
    }
    int year = std::stoi(args.operands[0]);
    // The loop below takes each term's moment as present, so years outside the table stop here
    // with exit code 1.
    if (year < kSolarTermFirstYear || year > kSolarTermLastYear) {
        std::cerr << "quelmo-cli terms: the solar-term table covers " << kSolarTermFirstYear << "-"
                  << kSolarTermLastYear << '\n';
        return 1;
    }
    for (int k = 1; k <= 24; ++k) {
        BirthMoment m = *solarTermMoment(year, k);
        char when[32];
        std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d:%02d:%02d", m.year, m.month, m.day,
                      m.hour, m.minute, m.second);
        std::cout << k << '\t' << gbkToUtf8(solarTermName(k)) << '\t' << when << '\n';
    }
    return 0;
}

CliCommand termsCommand()
{
    CliCommand c;
    c.name = "terms";
    c.usage = "terms YEAR  (the year's 24 solar terms, China Standard Time)";
    c.usageLine = "usage: quelmo-cli terms YEAR";
    c.synopsis = {"terms YEAR"};
    c.description = "The 24 solar terms of a year, one per line: their number (1 for 小寒), name and moment "
                    "in China Standard Time, parted by tabs. The table covers "
                    + std::to_string(kSolarTermFirstYear) + " to " + std::to_string(kSolarTermLastYear) + ".";
    c.operands = {{"YEAR", "the year, in digits"}};
    c.handler = runTerms;
    return c;
}

const CliRegistration registration{termsCommand()};

} // namespace
} // namespace quelmo::cli
