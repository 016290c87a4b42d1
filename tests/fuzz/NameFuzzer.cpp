// A family name and a given name as any bytes (split at the first '|'): the
// name splitting, the score from a cache that holds the input's characters,
// and the analysis and report page on the test fixture database.

#include "db/NameDatabase.h"
#include "numerology/CharCache.h"
#include "numerology/GradeTable.h"
#include "numerology/NameAnalysis.h"
#include "numerology/NameReport.h"
#include "numerology/SplitChars.h"

#include "support/FixtureDb.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace quelmo;

namespace {

// The fixture database the tests load.
NameDatabase& fixtureDb()
{
    static test::FixtureDatabase fixture;
    if (!fixture.loaded())
        std::abort();
    return fixture.db();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    // Names longer than any a window or the command line accepts only slow
    // the search down.
    if (size > 64)
        return 0;
    NameDatabase& db = fixtureDb();
    static const GradeTable grades = GradeTable::read(db);
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t bar = text.find('|');
    const std::string family = text.substr(0, bar);
    const std::string given = bar == std::string::npos ? std::string() : text.substr(bar + 1);

    CharCache cache;
    int strokes = 1;
    for (const std::string& part : {family, given})
        for (const std::string& c : splitChars(part))
            cache.add(CachedChar{c, strokes, strokes * 3 % 40, strokes % 2 ? "\xc4\xbe" : ""}), ++strokes;
    NameAnalysis a;
    const bool scored = scoreFromCache(family, given, cache, grades, a);
    const int hundredths = scoreHundredthsFromCache(family, given, cache, grades);
    if (scored != (hundredths >= 0) || (scored && hundredths != a.exactScoreHundredths))
        std::abort();

    if (std::optional<NameAnalysis> full = analyzeName(db, family, given))
        nameReportPage(db, *full);
    return 0;
}
