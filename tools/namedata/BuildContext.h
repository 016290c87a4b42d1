#pragma once

// Shared state of one database build: where the inputs are, the open output
// database and what each importer reports.

#include <filesystem>
#include <map>
#include <string>

struct sqlite3;

namespace namedata {

struct BuildInputs {
    std::filesystem::path dataDir;     // the repository's data/ folder (our own content)
    std::filesystem::path packagesDir; // unpacked npm data packages, one folder per package
    std::filesystem::path unicodeDir;  // Unihan_*.txt.bz2, CJKRadicals.txt
    std::filesystem::path openccDir;   // *.ocd2 dictionaries
    std::filesystem::path rimeDir;     // wubi86.dict.yaml
    std::filesystem::path workDir;     // scratch space for dictionary dumps
};

class BuildContext {
public:
    BuildInputs inputs;
    sqlite3* db = nullptr;

    // Progress lines go to stdout, problems to stderr; both are meant for the
    // person running the build.
    void note(const std::string& message) const;
    void warn(const std::string& message);
    void fail(const std::string& message);

    void setRowCount(const std::string& table, long long rows) { rowCounts_[table] = rows; }
    const std::map<std::string, long long>& rowCounts() const { return rowCounts_; }
    int warnings() const { return warnings_; }

private:
    std::map<std::string, long long> rowCounts_;
    int warnings_ = 0;
};

} // namespace namedata
