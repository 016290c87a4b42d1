#pragma once

#include "numerology/NameAnalysis.h"

#include <optional>
#include <string>
#include <string_view>

namespace quelmo {

class NameDatabase;

// <program directory>/data/temp.html, the page the name detail window shows.
std::string defaultReportPath();

// What the baby's birth chart asks of the name: the elements of its 用神
// and 喜神 (GBK element characters; favourable empty when the chart has
// none). The report then says of each given-name character whether it brings
// one of them.
struct ChartWish {
    std::string useful;
    std::string favourable;
};

// The report page (GBK, CR LF lines) for an analysis: the built-in template
// with every placeholder filled from the analysis and the 81-number and
// three-talent texts of its grids; with a wish, 用字提示 ends with the
// given-name characters' elements against it.
std::string nameReportPage(NameDatabase& db, const NameAnalysis& analysis, const ChartWish* wish = nullptr);

// The lines of 用字提示 on the wish (GBK HTML, each after a line break).
std::string chartWishHtml(const NameAnalysis& analysis, const ChartWish& wish);


// Analyses the name (database path), writes its report page to outputPath
// (creating the folder when missing; a failed write is not reported) and
// returns the analysis. An empty family or given name yields nothing and
// leaves the file as it was.
std::optional<NameAnalysis> buildNameReport(NameDatabase& db, std::string_view familyName,
                                            std::string_view givenName,
                                            const std::string& outputPath);
std::optional<NameAnalysis> buildNameReport(NameDatabase& db, std::string_view familyName,
                                            std::string_view givenName);

// The same, for a window that shows the page it built rather than reading
// the shared file back: the analysis, the page and whether it was written.
struct BuiltReport {
    NameAnalysis analysis;
    std::string page; // GBK
    bool written = false;
};
std::optional<BuiltReport> buildNameReportPage(NameDatabase& db, std::string_view familyName,
                                               std::string_view givenName, const std::string& outputPath,
                                               const ChartWish* wish = nullptr);

} // namespace quelmo
