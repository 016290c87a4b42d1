// ND_八一灵动数 and ND_三才配置 from our own tables in data/numerology/:
// UTF-8, tab-separated, one header line, no tabs or line breaks in a field.

#include "Importers.h"

#include "SourceFiles.h"
#include "TableWriter.h"
#include "Utf8.h"

#include "db/Schema.h"
#include "text/Gbk.h"

#include <map>
#include <set>

namespace namedata {
namespace {

bool isGradeWord(const std::string& s)
{
    return s == "大吉" || s == "吉" || s == "中" || s == "凶" || s == "大凶";
}

bool isElement(char32_t cp)
{
    return cp == U'金' || cp == U'木' || cp == U'水' || cp == U'火' || cp == U'土';
}

// Reads the rows of a TSV file with `columns` fields each. A missing file
// leaves the table empty (with a warning); a malformed row is skipped.
bool readTsv(BuildContext& ctx, const std::filesystem::path& path, size_t columns,
             std::vector<std::vector<std::string>>& rows, std::vector<std::string>* header = nullptr)
{
    std::string text, error;
    if (!std::filesystem::exists(path)) {
        ctx.warn("no " + path.string() + ": its table stays empty");
        return false;
    }
    if (!readOwnTextFile(path, text, error)) {
        ctx.warn(error + ": its table stays empty");
        return false;
    }
    size_t lineNo = 0;
    forEachLine(text, [&](std::string_view line) {
        ++lineNo;
        if (lineNo == 1) {
            if (header) {
                for (std::string_view c : splitOn(line, '\t'))
                    header->emplace_back(trim(c));
                // A header of one column more than expected means the file
                // carries its own Id column in front.
                if (header->size() == columns + 1 && header->front() == "Id")
                    ++columns;
            }
            return;
        }
        if (trim(line).empty())
            return;
        std::vector<std::string_view> cells = splitOn(line, '\t');
        if (cells.size() != columns) {
            ctx.warn(path.filename().string() + " line " + std::to_string(lineNo) + ": "
                     + std::to_string(cells.size()) + " fields instead of " + std::to_string(columns) + ", skipped");
            return;
        }
        std::vector<std::string> row;
        for (std::string_view c : cells)
            row.emplace_back(trim(c));
        rows.push_back(std::move(row));
    });
    ctx.note("read " + path.string() + " (" + std::to_string(rows.size()) + " rows)");
    return true;
}

bool importEightyOne(BuildContext& ctx)
{
    using namespace quelmo::EightyOneColumn;
    std::vector<std::vector<std::string>> tsv;
    std::map<int, std::vector<CellValue>> byNumber; // ordered by number
    if (readTsv(ctx, ctx.inputs.dataDir / "numerology" / "eighty_one.tsv", Count, tsv)) {
        for (const auto& r : tsv) {
            int number = 0;
            try {
                number = std::stoi(r[Id]);
            } catch (...) {
                number = 0;
            }
            if (number < 1 || number > 81 || std::to_string(number) != r[Id]) {
                ctx.warn("eighty_one.tsv: Id \"" + r[Id] + "\" is not a number 1-81, row skipped");
                continue;
            }
            if (!isGradeWord(r[Fortune])) {
                ctx.warn("eighty_one.tsv: " + r[Id] + " has the grade \"" + r[Fortune] + "\", row skipped");
                continue;
            }
            if (byNumber.count(number)) {
                ctx.warn("eighty_one.tsv: " + r[Id] + " appears twice, the later row skipped");
                continue;
            }
            std::vector<CellValue> row{std::int64_t(number)};
            for (int c = Fortune; c < Count; ++c)
                row.emplace_back(r[c]);
            byNumber.emplace(number, std::move(row));
        }
    }
    std::vector<std::vector<CellValue>> rows;
    for (auto& [n, row] : byNumber)
        rows.push_back(std::move(row));
    return writeTable(ctx, quelmo::gbkToUtf8(quelmo::tableName(quelmo::NameTable::EightyOne)), Count, rows);
}

bool importThreeTalents(BuildContext& ctx)
{
    using namespace quelmo::ThreeTalentsColumn;
    // The file holds 三才, 吉凶 and the eighteen texts, optionally behind an Id
    // column. Without one, Ids follow the order of the file.
    std::vector<std::vector<std::string>> tsv;
    std::vector<std::string> header;
    std::map<std::int64_t, std::vector<CellValue>> byId;
    std::set<std::string> seen;
    if (readTsv(ctx, ctx.inputs.dataDir / "numerology" / "three_talents.tsv", Count - 1, tsv, &header)) {
        bool hasId = !header.empty() && header.front() == "Id" && header.size() == Count;
        std::int64_t nextId = 0;
        for (const auto& r : tsv) {
            size_t first = hasId ? 1 : 0;
            std::int64_t id = ++nextId;
            if (hasId) {
                try {
                    id = std::stoll(r[0]);
                } catch (...) {
                    id = 0;
                }
                if (id < 1 || std::to_string(id) != r[0] || byId.count(id)) {
                    ctx.warn("three_talents.tsv: Id \"" + r[0] + "\" is not a new positive number, row skipped");
                    continue;
                }
            }
            const std::string& talents = r[first];
            const std::string& grade = r[first + 1];
            std::vector<char32_t> cps = codePoints(talents);
            if (cps.size() != 3 || !isElement(cps[0]) || !isElement(cps[1]) || !isElement(cps[2])) {
                ctx.warn("three_talents.tsv: \"" + talents + "\" is not three elements, row skipped");
                continue;
            }
            if (!isGradeWord(grade)) {
                ctx.warn("three_talents.tsv: " + talents + " has the grade \"" + grade + "\", row skipped");
                continue;
            }
            if (!seen.insert(talents).second) {
                ctx.warn("three_talents.tsv: " + talents + " appears twice, the later row skipped");
                continue;
            }
            std::vector<CellValue> row{id};
            for (size_t c = first; c < r.size(); ++c)
                row.emplace_back(r[c]);
            byId.emplace(id, std::move(row));
        }
    }
    std::vector<std::vector<CellValue>> rows;
    for (auto& [id, row] : byId)
        rows.push_back(std::move(row));
    return writeTable(ctx, quelmo::gbkToUtf8(quelmo::tableName(quelmo::NameTable::ThreeTalents)), Count, rows);
}

} // namespace

bool importNumberTables(BuildContext& ctx)
{
    return importEightyOne(ctx) && importThreeTalents(ctx);
}

} // namespace namedata
