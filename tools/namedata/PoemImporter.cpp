// ND_全唐诗 and ND_Poet from the complete Tang poems of the chinese-poetry
// package (dist/quantangshi/poet.tang.<n>.json, traditional characters) and
// its search counts per poem (dist/rank/poet/poet.tang.rank.<n>.json).
//
// Poems are converted to simplified characters by OpenCC's t2s configuration
// and keep their "，" and "。": the poetry page breaks lines at "。" and drops
// both marks before it turns the poem into character boxes.

#include "Importers.h"

#include "OpenccConverter.h"
#include "PoemStandards.h"
#include "SourceFiles.h"
#include "TableWriter.h"
#include "TextRules.h"
#include "Utf8.h"

#include "db/Schema.h"
#include "text/Gbk.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <thread>
#include <unordered_map>
#include <unordered_set>

namespace namedata {
namespace {

namespace fs = std::filesystem;

// The mark the collection itself uses for a character that is lost or cannot
// be written; GBK has it (A1F5), so it shows wherever the poem shows.
constexpr char32_t kMissingMark = U'□';

struct Poem {
    std::string title, author, content; // UTF-8; traditional until converted
    std::string initials;
};

// A poem of 唐诗三百首, the school edition whose texts parents know.
struct StandardPoem {
    std::string title, otherTitles, author, content;
};

struct PoetEntry {
    std::string name;
    long long poems = 0;
    long long standard = 0;          // poems of the poet in 唐诗三百首
    long long school = 0;            // poems of the poet in the school lists
    bool unknown = false;            // 无名氏 and the like
    unsigned long long searches = 0; // summed search counts of the poet's ranked poems
    size_t firstSeen = 0;            // position of the poet's first poem
};

// The files "<prefix><n>.json" of a folder, in the order of n (0, 1000, 2000,
// ...), which is the order of the collection.
std::vector<fs::path> numberedFiles(const fs::path& dir, const std::string& prefix)
{
    std::vector<std::pair<long long, fs::path>> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        std::string name = entry.path().filename().string();
        if (name.size() <= prefix.size() + 5 || name.compare(0, prefix.size(), prefix) != 0
            || name.compare(name.size() - 5, 5, ".json") != 0)
            continue;
        std::string number = name.substr(prefix.size(), name.size() - prefix.size() - 5);
        if (number.empty() || number.size() > 9 || number.find_first_not_of("0123456789") != std::string::npos)
            continue;
        found.emplace_back(std::stoll(number), entry.path());
    }
    std::sort(found.begin(), found.end());
    std::vector<fs::path> out;
    for (auto& f : found)
        out.push_back(std::move(f.second));
    return out;
}

bool parseJsonFile(BuildContext& ctx, const fs::path& path, nlohmann::json& out)
{
    std::string text, error;
    if (!readTextFile(path, text, error)) {
        ctx.fail(error);
        return false;
    }
    out = nlohmann::json::parse(text, nullptr, false);
    if (out.is_discarded() || !out.is_array()) {
        ctx.fail(path.string() + " is not a JSON array of records");
        return false;
    }
    return true;
}

std::string stringField(const nlohmann::json& record, const char* key)
{
    auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A line break inside a field would shift every later line of a batch
// conversion; the collection has none, but a stray one must not do harm.
std::string oneLine(std::string text)
{
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    return std::string(trim(text));
}

// The lines of a record's "paragraphs", joined into one line.
std::string poemText(const nlohmann::json& record)
{
    std::string text;
    auto paragraphs = record.find("paragraphs");
    if (paragraphs != record.end() && paragraphs->is_array()) {
        for (const auto& line : *paragraphs) {
            if (line.is_string())
                text += line.get<std::string>();
        }
    }
    return oneLine(text);
}

// True when the text holds something the poetry page can show and make boxes
// of: more than the two marks it breaks lines at, and more than the
// collection's "空" for a poem it does not reproduce (诗不重录).
bool hasPoemText(const std::string& content)
{
    std::u32string rest;
    for (char32_t c : codePoints(content)) {
        if (c != U'，' && c != U'。' && c != U' ' && c != U'\u3000')
            rest += c;
    }
    return !rest.empty() && rest != U"空";
}

// The program finds a poem by its title, and an empty title is an empty row
// of the poem list. An untitled record is either an editor's note on a poet's
// section (it cites books in 《》 or comments in （）) or a poem, which is
// then known by its first line, the custom for untitled poems.
std::string titleOfUntitled(const std::string& content)
{
    if (content.find("《") != std::string::npos || content.find("（") != std::string::npos)
        return {};
    std::vector<char32_t> line;
    for (char32_t c : codePoints(content)) {
        if (c == U'，' || c == U'。' || c == U'？' || c == U'！' || c == U'；' || c == U'：')
            break;
        line.push_back(c);
    }
    return toUtf8(line);
}

bool readPoems(BuildContext& ctx, const fs::path& dir, std::vector<Poem>& poems, size_t& files,
               size_t& withoutText)
{
    for (const fs::path& path : numberedFiles(dir, "poet.tang.")) {
        nlohmann::json records;
        if (!parseJsonFile(ctx, path, records))
            return false;
        ++files;
        for (const auto& record : records) {
            if (!record.is_object())
                continue;
            Poem poem;
            poem.title = oneLine(stringField(record, "title"));
            poem.author = oneLine(stringField(record, "author"));
            poem.content = poemText(record);
            // A record without text (a title whose poem is lost) or without
            // a poet has nothing to show on the poetry page.
            if (!hasPoemText(poem.content) || poem.author.empty()) {
                ++withoutText;
                continue;
            }
            if (poem.title.empty()) {
                poem.title = titleOfUntitled(poem.content);
                if (poem.title.empty()) {
                    ++withoutText;
                    continue;
                }
            }
            poems.push_back(std::move(poem));
        }
    }
    return true;
}

// Summed search counts (all engines the rank data lists) of the poet's poems,
// keyed by the poet's name as the rank files write it (traditional).
bool readSearchCounts(BuildContext& ctx, const fs::path& dir, std::map<std::string, unsigned long long>& byAuthor,
                      size_t& files, size_t& records)
{
    for (const fs::path& path : numberedFiles(dir, "poet.tang.rank.")) {
        nlohmann::json list;
        if (!parseJsonFile(ctx, path, list))
            return false;
        ++files;
        for (const auto& record : list) {
            if (!record.is_object())
                continue;
            std::string author = oneLine(stringField(record, "author"));
            std::string title = oneLine(stringField(record, "title"));
            // A search for no title, or for a title with a lost character,
            // found the poet's name or a common word, not the poem: such
            // records count billions and would put a poet of one fragment
            // among the most popular.
            if (author.empty() || title.empty() || title.find("□") != std::string::npos)
                continue;
            unsigned long long sum = 0;
            for (const auto& [key, value] : record.items()) {
                if (value.is_number_unsigned())
                    sum += value.get<unsigned long long>();
                else if (value.is_number_integer() && value.get<long long>() > 0)
                    sum += static_cast<unsigned long long>(value.get<long long>());
            }
            byAuthor[author] += sum;
            ++records;
        }
    }
    return true;
}

// Converts the one-line texts texts[start, end) in one OpenCC call.
bool convertBatch(const OpenccConverter& converter, const std::vector<std::string*>& texts, size_t start,
                  size_t end, std::string& error)
{
    std::string joined;
    for (size_t i = start; i < end; ++i) {
        joined += *texts[i];
        joined += '\n';
    }
    std::string converted;
    if (!converter.convert(joined, converted, error))
        return false;
    std::vector<std::string_view> lines = splitOn(converted, '\n');
    // The text ends with a line break, so the split yields one empty tail.
    if (lines.size() != end - start + 1 || !lines.back().empty()) {
        error = "OpenCC changed the number of lines of a batch of poems";
        return false;
    }
    for (size_t i = start; i < end; ++i)
        texts[i]->assign(lines[i - start]);
    return true;
}

// Converts every text by the OpenCC configuration. The conversion is most of
// the importer's time, so two threads share the batches, each with its own
// converter; every batch is converted alone, so the result does not depend
// on the threads.
bool convertAll(BuildContext& ctx, const fs::path& config, const std::vector<std::string*>& texts)
{
    const size_t batch = 2000;
    const size_t batches = (texts.size() + batch - 1) / batch;
    const size_t workers = std::max<size_t>(1, std::min<size_t>({2, batches, std::thread::hardware_concurrency()}));
    std::vector<OpenccConverter> converters(workers);
    std::string error;
    for (OpenccConverter& c : converters) {
        if (!c.open(config, error)) {
            ctx.fail(error);
            return false;
        }
    }
    std::vector<std::string> errors(workers);
    auto work = [&](size_t worker) {
        for (size_t b = worker; b < batches; b += workers) {
            if (!convertBatch(converters[worker], texts, b * batch, std::min(texts.size(), (b + 1) * batch),
                              errors[worker]))
                return;
        }
    };
    std::vector<std::thread> threads;
    for (size_t w = 1; w < workers; ++w)
        threads.emplace_back(work, w);
    work(0);
    for (std::thread& t : threads)
        t.join();
    for (const std::string& e : errors) {
        if (!e.empty()) {
            ctx.fail(e);
            return false;
        }
    }
    return true;
}

// Private-use code points are encodable in GBK's user-defined areas but show
// as nothing anyone can read.
bool isPrivateUse(char32_t cp)
{
    return (cp >= 0xE000 && cp <= 0xF8FF) || cp >= 0xF0000;
}

// The collection writes some characters Unicode lacks as a description in
// braces, such as {炙火=肉} or {𥫗/戢}. Each such group stands for one
// character, so it becomes one missing-character mark; left as it is, its
// parts would become separate characters of the poem.
bool isCharacterDescription(const std::vector<char32_t>& cps, size_t open, size_t close)
{
    if (close - open < 2 || close - open > 12)
        return false;
    for (size_t i = open + 1; i < close; ++i) {
        if (cps[i] == U'，' || cps[i] == U'。' || cps[i] == U'{')
            return false;
    }
    return true;
}

struct CleanupCounts {
    size_t keptTraditional = 0; // simplified form outside GBK, traditional form kept
    size_t unencodable = 0;     // characters GBK lacks in either form, replaced
    size_t descriptions = 0;    // {…} character descriptions, replaced
};

bool showable(char32_t cp)
{
    return cp != 0xFFFD && !isPrivateUse(cp) && gbkEncodable(cp);
}

// The converted text as the program can show it. OpenCC writes some
// simplified forms that only later Unicode blocks have (鵁鶄 -> 䴔䴖, 鑪 ->
// 𬬻); GBK has the traditional form, so that stays. A character GBK lacks in
// both forms becomes the missing-character mark instead of the "?" the GBK
// conversion would make of it, so the poem keeps its length and lines.
std::string showableText(const std::string& convertedUtf8, const std::string& originalUtf8, CleanupCounts& counts)
{
    std::vector<char32_t> cps = codePoints(convertedUtf8);
    std::vector<char32_t> original = codePoints(originalUtf8);
    // t2s maps character for character; should a phrase ever change the
    // length, the positions no longer correspond and nothing is taken back.
    const bool aligned = original.size() == cps.size();
    std::vector<char32_t> out;
    out.reserve(cps.size());
    for (size_t i = 0; i < cps.size(); ++i) {
        char32_t cp = cps[i];
        if (cp == U'{') {
            auto close = std::find(cps.begin() + static_cast<std::ptrdiff_t>(i), cps.end(), U'}');
            size_t c = static_cast<size_t>(close - cps.begin());
            if (close != cps.end() && isCharacterDescription(cps, i, c)) {
                out.push_back(kMissingMark);
                ++counts.descriptions;
                i = c;
                continue;
            }
        }
        if (showable(cp)) {
            out.push_back(cp);
        } else if (aligned && showable(original[i])) {
            out.push_back(original[i]);
            ++counts.keptTraditional;
        } else {
            out.push_back(kMissingMark);
            ++counts.unencodable;
        }
    }
    return toUtf8(out);
}

// The characters the poetry page ticks at first: those of the name pools in
// the poem, in poem order, each once.
std::string nameCharacters(const std::string& content, const std::unordered_set<char32_t>& pool)
{
    std::vector<char32_t> picked;
    std::unordered_set<char32_t> seen;
    for (char32_t cp : codePoints(content)) {
        if (pool.count(cp) && seen.insert(cp).second)
            picked.push_back(cp);
    }
    return toUtf8(picked);
}

bool readPool(BuildContext& ctx, std::unordered_set<char32_t>& pool)
{
    for (const char* name : {"high_score_male.txt", "high_score_female.txt"}) {
        fs::path path = ctx.inputs.dataDir / "lists" / name;
        std::string text, error;
        if (!readTextFile(path, text, error)) {
            ctx.fail(error);
            return false;
        }
        for (char32_t cp : codePoints(text)) {
            if (isHan(cp))
                pool.insert(cp);
        }
    }
    return true;
}

// 唐诗三百首 (dist/mengxue/tangshisanbaishou.json): sections by form, each
// with its poems; a poem's other titles are in "subchapter".
bool readThreeHundred(BuildContext& ctx, const fs::path& path, std::vector<StandardPoem>& out)
{
    std::string text, error;
    if (!readTextFile(path, text, error)) {
        ctx.fail(error);
        return false;
    }
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    auto sections = root.is_object() ? root.find("content") : root.end();
    if (root.is_discarded() || !root.is_object() || sections == root.end() || !sections->is_array()) {
        ctx.fail(path.string() + " is not the expected 唐诗三百首 object");
        return false;
    }
    for (const auto& section : *sections) {
        auto poems = section.is_object() ? section.find("content") : section.end();
        if (!section.is_object() || poems == section.end() || !poems->is_array())
            continue;
        for (const auto& record : *poems) {
            if (!record.is_object())
                continue;
            StandardPoem p;
            p.title = oneLine(stringField(record, "chapter"));
            p.otherTitles = oneLine(stringField(record, "subchapter"));
            p.author = oneLine(stringField(record, "author"));
            p.content = poemText(record);
            if (!p.author.empty() && hasPoemText(p.content))
                out.push_back(std::move(p));
        }
    }
    return true;
}

// 御定全唐诗 (dist/yudingquantangshi/json/NNN.json): the imperial edition,
// read for the corrections of data/poems/corrections.tsv.
bool readImperialEdition(BuildContext& ctx, const fs::path& dir, std::vector<Poem>& out)
{
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.path().extension() == ".json")
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
        nlohmann::json records;
        if (!parseJsonFile(ctx, path, records))
            return false;
        for (const auto& record : records) {
            if (!record.is_object())
                continue;
            Poem p;
            p.title = oneLine(stringField(record, "title"));
            p.author = oneLine(stringField(record, "author"));
            p.content = poemText(record);
            if (!p.author.empty() && hasPoemText(p.content))
                out.push_back(std::move(p));
        }
    }
    return true;
}

// Our tables under data/poems/ (see the README there).
struct PoemTables {
    std::map<std::string, std::string> poetNames;                  // alias -> the poet's name
    std::vector<std::vector<std::string>> titles;                  // poet, collection title, title
    std::vector<std::vector<std::string>> corrections;             // poet, title, source
    std::map<std::string, long long> schoolPoems;                  // poet -> poems in the school lists
};

bool readPoemTables(BuildContext& ctx, PoemTables& tables)
{
    const fs::path dir = ctx.inputs.dataDir / "poems";
    auto read = [&](const char* name, size_t columns, std::vector<std::vector<std::string>>& rows) {
        std::string text, error;
        if (!readOwnTextFile(dir / name, text, error)) {
            ctx.fail(error);
            return false;
        }
        std::vector<size_t> bad;
        rows = readPoemTable(text, columns, bad);
        if (!bad.empty()) {
            ctx.fail((dir / name).string() + ": line " + std::to_string(bad.front()) + " does not have "
                     + std::to_string(columns) + " tab-separated cells");
            return false;
        }
        return true;
    };
    std::vector<std::vector<std::string>> aliases, school;
    if (!read("poet_names.tsv", 2, aliases) || !read("titles.tsv", 3, tables.titles)
        || !read("corrections.tsv", 3, tables.corrections) || !read("school_poems.tsv", 2, school))
        return false;
    for (const auto& row : aliases)
        tables.poetNames[row[0]] = row[1];
    for (const auto& row : school)
        ++tables.schoolPoems[row[0]];
    return true;
}

std::string poetName(const PoemTables& tables, const std::string& name)
{
    auto it = tables.poetNames.find(name);
    return it == tables.poetNames.end() ? name : it->second;
}

// Puts the school edition's text into the collection's record of each poem
// of 唐诗三百首: the record of the same poet whose text agrees best, a title in
// common counting for a little. Returns how many poems found their record and
// marks those records in `isStandard`.
size_t applyStandardTexts(std::vector<Poem>& poems, const std::vector<StandardPoem>& standard,
                          std::vector<bool>& isStandard, std::vector<std::string>& unmatched)
{
    std::unordered_map<std::string, std::vector<size_t>> byPoet;
    for (size_t i = 0; i < poems.size(); ++i)
        byPoet[poems[i].author].push_back(i);
    size_t matched = 0;
    for (const StandardPoem& s : standard) {
        std::vector<std::string> names = titleVariants(s.title, s.otherTitles);
        size_t best = poems.size();
        double bestScore = 0;
        for (size_t i : byPoet[s.author]) {
            double agreement = textAgreement(s.content, poems[i].content);
            bool sameTitle = std::find(names.begin(), names.end(), poems[i].title) != names.end();
            double score = agreement + (sameTitle ? 0.3 : 0.0);
            if (agreement < (sameTitle ? 0.3 : 0.5))
                continue;
            if (score > bestScore) {
                bestScore = score;
                best = i;
            }
        }
        if (best == poems.size()) {
            unmatched.push_back(s.author + " " + s.title);
            continue;
        }
        poems[best].content = withRecordPunctuation(withoutNotes(s.content), poems[best].content);
        isStandard[best] = true;
        ++matched;
    }
    return matched;
}

// Poets parents know first: most poems in 唐诗三百首 and in the school lists
// together, then most searched, then most poems in the collection; poets whose name stands for no known
// person last. Remaining ties in the order of the collection.
void orderPoets(std::vector<PoetEntry>& poets)
{
    std::sort(poets.begin(), poets.end(), [](const PoetEntry& a, const PoetEntry& b) {
        if (a.unknown != b.unknown)
            return b.unknown;
        if (a.standard + a.school != b.standard + b.school)
            return a.standard + a.school > b.standard + b.school;
        if (a.searches != b.searches)
            return a.searches > b.searches;
        if (a.poems != b.poems)
            return a.poems > b.poems;
        return a.firstSeen < b.firstSeen;
    });
}

// Everything the importer reads: the collection, its search counts, the
// editions it is checked against and our tables.
struct PoemSources {
    std::unordered_set<char32_t> pool; // the characters of the name pools
    std::vector<Poem> poems;           // the collection, in its order
    std::map<std::string, unsigned long long> searchesByTraditionalName;
    std::vector<StandardPoem> standard; // 唐诗三百首
    std::vector<Poem> imperial;         // 御定全唐诗
    PoemTables tables;
};

// What a step that may find nothing to import tells the importer.
enum class Step { Go, Skip, Fail };

// The collection and the name pools. Without the collection the tables stay
// empty, which the program copes with.
Step readCollection(BuildContext& ctx, const fs::path& package, PoemSources& src)
{
    const fs::path poemDir = package / "quantangshi";
    if (!fs::is_directory(poemDir)) {
        ctx.warn("no " + poemDir.string() + ": ND_全唐诗 and ND_Poet stay empty (run scripts/fetch-data)");
        return Step::Skip;
    }
    if (!readPool(ctx, src.pool))
        return Step::Fail;
    size_t poemFiles = 0, withoutText = 0;
    if (!readPoems(ctx, poemDir, src.poems, poemFiles, withoutText))
        return Step::Fail;
    if (poemFiles == 0) {
        ctx.warn("no poet.tang.*.json in " + poemDir.string() + ": ND_全唐诗 and ND_Poet stay empty");
        return Step::Skip;
    }
    ctx.note("read " + poemDir.string() + " (" + std::to_string(poemFiles) + " files, "
             + std::to_string(src.poems.size() + withoutText) + " poems)");
    if (withoutText)
        ctx.warn(std::to_string(withoutText) + " poems without text or poet, or editor's notes without a title, left out");
    return Step::Go;
}

// The search counts per poem; without them poets are ordered by their number
// of poems.
bool readSearches(BuildContext& ctx, const fs::path& package, PoemSources& src)
{
    const fs::path rankDir = package / "rank" / "poet";
    size_t rankFiles = 0, rankRecords = 0;
    if (fs::is_directory(rankDir)) {
        if (!readSearchCounts(ctx, rankDir, src.searchesByTraditionalName, rankFiles, rankRecords))
            return false;
        ctx.note("read " + rankDir.string() + " (" + std::to_string(rankFiles) + " files, "
                 + std::to_string(rankRecords) + " ranked poems)");
    }
    if (rankRecords == 0)
        ctx.warn("no search counts in " + rankDir.string() + ": poets are ordered by their number of poems");
    return true;
}

// The editions parents know, and our tables of names and titles.
bool readEditionsAndTables(BuildContext& ctx, const fs::path& package, PoemSources& src)
{
    const fs::path threeHundred = package / "mengxue" / "tangshisanbaishou.json";
    if (fs::is_regular_file(threeHundred)) {
        if (!readThreeHundred(ctx, threeHundred, src.standard))
            return false;
    } else {
        ctx.warn("no " + threeHundred.string() + ": poems keep the collection's text");
    }
    const fs::path imperialDir = package / "yudingquantangshi" / "json";
    if (fs::is_directory(imperialDir) && !readImperialEdition(ctx, imperialDir, src.imperial))
        return false;
    return readPoemTables(ctx, src.tables);
}

// The texts as read, before their conversion, and the poets' names of the
// search counts (converted too): the cleanup takes a character GBK lacks in
// its simplified form back from the text as read.
struct Conversion {
    std::vector<std::string> rankedNames;
    std::vector<std::string> originals;
};

// Every text to simplified characters, in one order that the cleanup walks
// again: the fields of the collection's poems, of the imperial edition's, of
// 唐诗三百首's, then the ranked poets' names.
bool convertToSimplified(BuildContext& ctx, PoemSources& src, Conversion& conv)
{
    for (const auto& [name, searches] : src.searchesByTraditionalName)
        conv.rankedNames.push_back(name);
    std::vector<std::string*> texts;
    texts.reserve((src.poems.size() + src.imperial.size()) * 3 + src.standard.size() * 4 + conv.rankedNames.size());
    for (std::vector<Poem>* list : {&src.poems, &src.imperial}) {
        for (Poem& p : *list) {
            texts.push_back(&p.title);
            texts.push_back(&p.author);
            texts.push_back(&p.content);
        }
    }
    for (StandardPoem& p : src.standard) {
        for (std::string* field : {&p.title, &p.otherTitles, &p.author, &p.content})
            texts.push_back(field);
    }
    for (std::string& name : conv.rankedNames)
        texts.push_back(&name);
    conv.originals.reserve(texts.size());
    for (const std::string* t : texts)
        conv.originals.push_back(*t);
    return convertAll(ctx, ctx.inputs.openccDir / "t2s.json", texts);
}

// What the cleanup did to the collection's poems, for the build's notes.
struct CleanupReport {
    CleanupCounts counts;
    size_t keptPoems = 0, touchedPoems = 0, describedPoems = 0;
};

// Make every text showable in GBK. The searches are summed by the poet's
// name as the poems now write it.
void makeShowable(PoemSources& src, const Conversion& conv, CleanupReport& report,
                  std::map<std::string, unsigned long long>& searchesByName)
{
    CleanupCounts& counts = report.counts;
    size_t next = 0;
    for (Poem& p : src.poems) {
        CleanupCounts before = counts;
        for (std::string* field : {&p.title, &p.author, &p.content}) {
            *field = showableText(*field, conv.originals[next], counts);
            ++next;
        }
        report.keptPoems += counts.keptTraditional != before.keptTraditional ? 1 : 0;
        report.touchedPoems += counts.unencodable != before.unencodable ? 1 : 0;
        report.describedPoems += counts.descriptions != before.descriptions ? 1 : 0;
    }
    CleanupCounts ignored;
    for (Poem& p : src.imperial) {
        for (std::string* field : {&p.title, &p.author, &p.content}) {
            *field = showableText(*field, conv.originals[next], ignored);
            ++next;
        }
    }
    for (StandardPoem& p : src.standard) {
        for (std::string* field : {&p.title, &p.otherTitles, &p.author, &p.content}) {
            *field = showableText(*field, conv.originals[next], ignored);
            ++next;
        }
    }
    for (size_t k = 0; k < conv.rankedNames.size(); ++k, ++next)
        searchesByName[poetName(src.tables, showableText(conv.rankedNames[k], conv.originals[next], ignored))] +=
            src.searchesByTraditionalName.at(conv.originals[next]);
}

// One name per poet, and titles as the list shows them.
void unifyNamesAndTitles(PoemSources& src)
{
    for (std::vector<Poem>* list : {&src.poems, &src.imperial}) {
        for (Poem& p : *list) {
            p.author = poetName(src.tables, p.author);
            p.title = cleanTitle(p.title);
        }
    }
    for (StandardPoem& p : src.standard)
        p.author = poetName(src.tables, p.author);
}

// Known misprints of the collection, mended from the imperial edition.
bool mendMisprints(BuildContext& ctx, PoemSources& src)
{
    for (const auto& row : src.tables.corrections) {
        const std::string &poet = row[0], &title = row[1], &source = row[2];
        auto found = std::find_if(src.imperial.begin(), src.imperial.end(),
                                  [&](const Poem& p) { return p.author == poet && p.title == title; });
        if (source != "御定全唐诗" || found == src.imperial.end()) {
            ctx.fail("data/poems/corrections.tsv: no " + source + " text of " + poet + " " + title);
            return false;
        }
        size_t mended = 0;
        for (Poem& p : src.poems) {
            if (p.author == poet && p.title == title) {
                p.content = withRecordPunctuation(withoutNotes(found->content), p.content);
                ++mended;
            }
        }
        if (mended == 0) {
            ctx.fail("data/poems/corrections.tsv: the collection has no poem " + poet + " " + title);
            return false;
        }
    }
    return true;
}

// The school edition's texts; which of the collection's poems took one.
std::vector<bool> applySchoolEdition(BuildContext& ctx, PoemSources& src)
{
    std::vector<bool> isStandard(src.poems.size());
    std::vector<std::string> unmatched;
    size_t matched = applyStandardTexts(src.poems, src.standard, isStandard, unmatched);
    if (!src.standard.empty())
        ctx.note("唐诗三百首: " + std::to_string(matched) + " of " + std::to_string(src.standard.size())
                 + " poems found in the collection and given the school text");
    for (const std::string& u : unmatched)
        ctx.warn("唐诗三百首: no record of " + u + " in the collection");
    return isStandard;
}

// The titles poems are known by.
bool applyKnownTitles(BuildContext& ctx, PoemSources& src)
{
    for (const auto& row : src.tables.titles) {
        size_t renamed = 0;
        for (Poem& p : src.poems) {
            if (p.author == row[0] && p.title == row[1]) {
                p.title = row[2];
                ++renamed;
            }
        }
        if (renamed == 0) {
            ctx.fail("data/poems/titles.tsv: the collection has no poem " + row[0] + " " + row[1]);
            return false;
        }
    }
    return true;
}

// One poet per name as the poems now write it: traditional variants of
// one name become one poet, and so do the names of data/poems/poet_names.tsv.
// Fills the rows of ND_全唐诗 and the poets in the order of their first poem.
bool collectPoems(BuildContext& ctx, PoemSources& src, const std::vector<bool>& isStandard,
                  const std::map<std::string, unsigned long long>& searchesByName, std::vector<PoetEntry>& poets,
                  std::vector<std::vector<CellValue>>& poemRows)
{
    std::unordered_map<std::string, size_t> poetIndex;
    poemRows.reserve(src.poems.size());
    std::int64_t id = 0;
    for (size_t i = 0; i < src.poems.size(); ++i) {
        Poem& p = src.poems[i];
        p.initials = nameCharacters(p.content, src.pool);
        auto [it, added] = poetIndex.emplace(p.author, poets.size());
        if (added) {
            PoetEntry e;
            e.name = p.author;
            e.firstSeen = static_cast<size_t>(id);
            e.unknown = isUnknownPoet(p.author);
            auto school = src.tables.schoolPoems.find(p.author);
            e.school = school == src.tables.schoolPoems.end() ? 0 : school->second;
            auto s = searchesByName.find(p.author);
            e.searches = s == searchesByName.end() ? 0 : s->second;
            poets.push_back(std::move(e));
        }
        ++poets[it->second].poems;
        poets[it->second].standard += isStandard[i] ? 1 : 0;
        poemRows.push_back({++id, p.title, p.author, p.content, p.initials,
                            std::int64_t(charCount(p.content))});
    }
    for (const auto& [poet, count] : src.tables.schoolPoems) {
        if (!poetIndex.count(poet)) {
            ctx.fail("data/poems/school_poems.tsv: no poet " + poet + " in the collection");
            return false;
        }
    }
    return true;
}

// The rows of ND_Poet, poets in the order parents know them; ranked counts
// the poets with search counts.
std::vector<std::vector<CellValue>> poetRows(std::vector<PoetEntry>& poets, size_t& ranked)
{
    orderPoets(poets);
    std::vector<std::vector<CellValue>> rows;
    ranked = 0;
    for (size_t k = 0; k < poets.size(); ++k) {
        ranked += poets[k].searches > 0 ? 1 : 0;
        rows.push_back({std::int64_t(k + 1), poets[k].name, std::to_string(poets[k].poems), std::int64_t(k + 1)});
    }
    return rows;
}

// What the cleanup changed in the collection's poems.
void noteCleanup(BuildContext& ctx, const CleanupReport& report)
{
    if (report.keptPoems)
        ctx.note("ND_全唐诗: " + std::to_string(report.counts.keptTraditional)
                 + " characters whose simplified form GBK lacks kept in traditional form, in "
                 + std::to_string(report.keptPoems) + " poems");
    if (report.touchedPoems)
        ctx.note("ND_全唐诗: " + std::to_string(report.counts.unencodable)
                 + " characters that GBK lacks in both forms written as □, in "
                 + std::to_string(report.touchedPoems) + " poems");
    if (report.describedPoems)
        ctx.note("ND_全唐诗: " + std::to_string(report.counts.descriptions) + " described characters {…} in "
                 + std::to_string(report.describedPoems) + " poems written as □");
}

} // namespace

bool importPoems(BuildContext& ctx)
{
    auto started = std::chrono::steady_clock::now();
    const fs::path package = ctx.inputs.packagesDir / "chinese-poetry" / "dist";
    PoemSources src;
    switch (readCollection(ctx, package, src)) {
    case Step::Skip: return true;
    case Step::Fail: return false;
    case Step::Go: break;
    }
    Conversion conv;
    if (!readSearches(ctx, package, src) || !readEditionsAndTables(ctx, package, src)
        || !convertToSimplified(ctx, src, conv))
        return false;

    CleanupReport cleanup;
    std::map<std::string, unsigned long long> searchesByName;
    makeShowable(src, conv, cleanup, searchesByName);
    unifyNamesAndTitles(src);
    if (!mendMisprints(ctx, src))
        return false;
    const std::vector<bool> isStandard = applySchoolEdition(ctx, src);
    if (!applyKnownTitles(ctx, src))
        return false;

    std::vector<PoetEntry> poets;
    std::vector<std::vector<CellValue>> poemRows;
    if (!collectPoems(ctx, src, isStandard, searchesByName, poets, poemRows))
        return false;
    size_t ranked = 0;
    const std::vector<std::vector<CellValue>> poetTableRows = poetRows(poets, ranked);

    using namespace quelmo;
    if (!writeTable(ctx, gbkToUtf8(tableName(NameTable::TangPoems)), TangPoemColumn::Count, poemRows)
        || !writeTable(ctx, gbkToUtf8(tableName(NameTable::Poet)), PoetColumn::Count, poetTableRows))
        return false;

    noteCleanup(ctx, cleanup);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    char timing[32];
    std::snprintf(timing, sizeof timing, "%.1f s", seconds);
    ctx.note("ND_全唐诗: " + std::to_string(poemRows.size()) + " poems; ND_Poet: "
             + std::to_string(poetTableRows.size()) + " poets, " + std::to_string(ranked)
             + " of them with search counts (" + timing + ")");
    return true;
}

} // namespace namedata
