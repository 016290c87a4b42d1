// The name-likeness tables, beside the nine: ND_名字常见度, ND_常用小名 and
// ND_叠字忌用 from our reviewed files data/characters/name_likeness/*.tsv, and
// ND_寻常词语, the everyday words a given name should not be, chosen here from
// the dictionary words of cnchar-data and CC-CEDICT (see NameLikeness.h for
// the rule). The generation ranks names within equal score by them.

#include "Importers.h"

#include "CharacterMeanings.h"
#include "NameLikeness.h"
#include "SourceFiles.h"
#include "TableWriter.h"
#include "Utf8.h"
#include "WordSources.h"

#include "db/Schema.h"
#include "text/Gbk.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace namedata {
namespace {

namespace fs = std::filesystem;

// Reads one of our files and hands its text to a parser; a problem line is a
// build failure, since these files are ours to keep right.
template <typename Row, typename Parser>
bool readRows(BuildContext& ctx, const fs::path& path, Parser parse, std::vector<Row>& rows)
{
    std::string text, error;
    if (!readOwnTextFile(path, text, error)) {
        ctx.fail(error);
        return false;
    }
    const size_t before = rows.size();
    std::vector<std::string> problems = parse(text, rows);
    for (const std::string& p : problems)
        ctx.fail(path.filename().string() + " " + p);
    ctx.note("read " + path.string() + " (" + std::to_string(rows.size() - before) + " rows)");
    return problems.empty();
}

// Two-character headwords (simplified) of CC-CEDICT's data/all.js.
bool readCedictWords(BuildContext& ctx, const fs::path& allJs, std::set<std::string>& words)
{
    std::string text, error;
    if (!readTextFile(allJs, text, error)) {
        ctx.fail(error);
        return false;
    }
    const size_t brace = text.find('{');
    nlohmann::json root = nlohmann::json::parse(
        brace == std::string::npos ? std::string_view() : std::string_view(text).substr(brace), nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("all") || !root["all"].is_array()) {
        ctx.fail(allJs.string() + " is not the CC-CEDICT data of the cc-cedict package");
        return false;
    }
    for (const auto& e : root["all"]) {
        if (!e.is_array() || e.size() < 2 || !e[1].is_string())
            continue;
        const std::string& simplified = e[1].get_ref<const std::string&>();
        if (codePoints(simplified).size() == 2)
            words.insert(simplified);
    }
    return true;
}

// The names of the two-character classic lists.
std::set<std::string> classicNames(BuildContext& ctx)
{
    std::set<std::string> names;
    for (const char* file : {"classic_double_male.txt", "classic_double_female.txt"}) {
        std::string text, error;
        if (!readOwnTextFile(ctx.inputs.dataDir / "lists" / file, text, error)) {
            ctx.warn(error);
            continue;
        }
        for (std::string_view name : splitOn(text, ',')) {
            name = trim(name);
            if (!name.empty())
                names.emplace(name);
        }
    }
    return names;
}

bool writeLikeness(BuildContext& ctx, const std::vector<LikenessRow>& rows)
{
    std::vector<std::vector<CellValue>> cells;
    std::int64_t id = 0;
    for (const LikenessRow& r : rows)
        cells.push_back({++id, r.character, std::int64_t{r.first}, std::int64_t{r.second}, std::int64_t{r.single},
                         std::int64_t{r.sex}});
    return writeTable(ctx, quelmo::gbkToUtf8(quelmo::nameLikenessTable().name), quelmo::NameLikenessColumn::Count,
                      cells);
}

bool writePetNames(BuildContext& ctx, const std::vector<PetNameRow>& rows)
{
    std::vector<std::vector<CellValue>> cells;
    std::int64_t id = 0;
    for (const PetNameRow& r : rows)
        cells.push_back({++id, r.name, std::int64_t{r.commonness}, std::int64_t{r.sex}});
    return writeTable(ctx, quelmo::gbkToUtf8(quelmo::petNamesTable().name), quelmo::PetNameColumn::Count, cells);
}

bool writePetAvoid(BuildContext& ctx, const std::vector<PetAvoidRow>& rows)
{
    std::vector<std::vector<CellValue>> cells;
    std::int64_t id = 0;
    for (const PetAvoidRow& r : rows)
        cells.push_back({++id, r.character, r.doubled, r.reason});
    return writeTable(ctx, quelmo::gbkToUtf8(quelmo::petAvoidTable().name), quelmo::PetAvoidColumn::Count, cells);
}

// The everyday words of two name characters, for ND_寻常词语.
bool writePlainWords(BuildContext& ctx, const std::vector<LikenessRow>& likeness)
{
    PlainWordInputs in;
    for (const LikenessRow& r : likeness)
        in.nameChars.insert(r.character);

    WordExplanations cnchar(ctx.inputs.packagesDir / "cnchar-data" / "explanation");
    if (!cnchar.available())
        ctx.warn("no " + cnchar.dir().string() + ": everyday words from CC-CEDICT only");
    for (const std::string& c : in.nameChars)
        for (const WordExplanation& w : cnchar.wordsStartingWith(c, ctx))
            if (codePoints(w.word).size() == 2)
                in.dictionaryWords.insert(w.word);
    const size_t fromCnchar = in.dictionaryWords.size();
    if (!readCedictWords(ctx, ctx.inputs.packagesDir / "cc-cedict" / "data" / "all.js", in.dictionaryWords))
        return false;

    WubiTable wubi;
    if (!loadWubi(ctx, wubi))
        return false;
    for (const auto& [word, weight] : wubi.wordWeights)
        if (codePoints(word).size() == 2)
            in.weights.emplace(word, weight);
    in.classicNames = classicNames(ctx);

    const std::map<std::string, long long> words = selectPlainWords(in);
    std::vector<std::vector<CellValue>> cells;
    std::int64_t id = 0;
    for (const auto& [word, weight] : words)
        cells.push_back({++id, word, std::int64_t{weight}});
    ctx.note(quelmo::gbkToUtf8(quelmo::plainWordsTable().name) + ": " + std::to_string(words.size())
             + " everyday words of two name characters (dictionary words of them: " + std::to_string(fromCnchar)
             + " in cnchar-data, " + std::to_string(in.dictionaryWords.size()) + " with CC-CEDICT)");
    return writeTable(ctx, quelmo::gbkToUtf8(quelmo::plainWordsTable().name), quelmo::PlainWordColumn::Count,
                      cells);
}

// Every reviewed name character should have its likeness: a missing one
// ranks as a character no name uses.
void checkCoverage(BuildContext& ctx, const std::vector<LikenessRow>& likeness)
{
    // The meanings files were read (and their problems reported) for
    // ND_CNWord already: here only their characters count.
    CharacterMeanings meanings;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(ctx.inputs.dataDir / "characters" / "meanings", ec)) {
        std::string text, error;
        if (e.path().extension() == ".tsv" && readOwnTextFile(e.path(), text, error))
            meanings.addFile(text);
    }
    std::set<std::string> rated;
    for (const LikenessRow& r : likeness)
        rated.insert(r.character);
    std::string missing;
    for (const auto& [cp, m] : meanings.all())
        if (!rated.count(toUtf8(cp)))
            missing += toUtf8(cp);
    if (!missing.empty())
        ctx.warn("name_likeness: characters of meanings/ without a likeness row: " + missing);
}

} // namespace

bool importNameLikeness(BuildContext& ctx)
{
    const fs::path dir = ctx.inputs.dataDir / "characters" / "name_likeness";
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".tsv" && e.path().stem().string().rfind("pet_", 0) != 0)
            files.push_back(e.path());
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        ctx.fail(dir.string() + ": no likeness files");
        return false;
    }
    std::vector<LikenessRow> likeness;
    std::vector<PetNameRow> petNames;
    std::vector<PetAvoidRow> petAvoid;
    bool ok = true;
    for (const fs::path& f : files)
        ok = readRows(ctx, f, parseLikeness, likeness) && ok;
    ok = readRows(ctx, dir / "pet_names.tsv", parsePetNames, petNames) && ok;
    ok = readRows(ctx, dir / "pet_aa_avoid.tsv", parsePetAvoid, petAvoid) && ok;
    if (!ok)
        return false;
    checkCoverage(ctx, likeness);

    for (const quelmo::TableDef& table : quelmo::nameLikenessTables()) {
        std::string error;
        if (!execSql(ctx.db, quelmo::gbkToUtf8(quelmo::createTableSql(table)), error)) {
            ctx.fail("cannot create " + quelmo::gbkToUtf8(table.name) + ": " + error);
            return false;
        }
    }
    return writeLikeness(ctx, likeness) && writePetNames(ctx, petNames) && writePetAvoid(ctx, petAvoid)
           && writePlainWords(ctx, likeness);
}

} // namespace namedata
