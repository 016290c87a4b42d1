#pragma once

#include "numerology/NameAnalysis.h"

#include <optional>
#include <string>
#include <string_view>

namespace quelmo {

class NameDatabase;

// <program directory>/data/temp.html, the page the name detail window shows.
std::string defaultReportPath();

// The report page (GBK, CR LF lines) for an analysis: the built-in template
// with every placeholder filled from the analysis and the 81-number and
// three-talent texts of its grids.
std::string nameReportPage(NameDatabase& db, const NameAnalysis& analysis);

// Writes a page to path, creating its folder when missing, replacing the
// file's content. Returns false when the file could not be written.
bool writeReportPage(const std::string& path, const std::string& page);

// Analyses the name (database path), writes its report page to outputPath
// (creating the folder when missing) and returns the analysis; *pageWritten,
// when given, tells whether the page was written, so that the caller can say
// that the page shown is not this name's. An empty family or given name
// yields nothing and leaves the file as it was.
std::optional<NameAnalysis> buildNameReport(NameDatabase& db, std::string_view familyName,
                                            std::string_view givenName,
                                            const std::string& outputPath, bool* pageWritten = nullptr);
std::optional<NameAnalysis> buildNameReport(NameDatabase& db, std::string_view familyName,
                                            std::string_view givenName, bool* pageWritten = nullptr);

} // namespace quelmo
