#include "bazi/LunarCalendar.h"
#include "bazi/SolarTermTable.h"
#include "cli/CliCommand.h"
#include "text/Gbk.h"

#include <cstdio>
#include <iostream>
#include <regex>

namespace quelmo::cli {
namespace {

int runTerms(CliContext& ctx)
{
    static const std::regex yearPattern(R"(\d{1,4})");
    if (ctx.args.size() != 1 || !std::regex_match(ctx.args[0], yearPattern)) {
        std::cerr << "usage: quelmo-cli terms YEAR\n";
        return 2;
    }
    int year = std::stoi(ctx.args[0]);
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

const CliRegistration registration{
    {"terms", "terms YEAR  (the year's 24 solar terms, China Standard Time)", runTerms}};

} // namespace
} // namespace quelmo::cli
