// ND_全唐诗 and ND_Poet from the complete Tang poems of the chinese-poetry
// package (dist/quantangshi/poet.tang.<n>.json, traditional characters) and
// its search counts per poem (dist/rank/poet/poet.tang.rank.<n>.json).
//
// Poems are converted to simplified characters by OpenCC's t2s configuration
// and keep their "，" and "。": the poetry page breaks lines at "。" and drops
// both marks before it turns the poem into character boxes.

#include "Importers.h"

#include "OpenccConverter.h"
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

struct PoetEntry {
    std::string name;
    long long poems = 0;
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
            auto paragraphs = record.find("paragraphs");
            if (paragraphs != record.end() && paragraphs->is_array()) {
                for (const auto& p : *paragraphs) {
                    if (p.is_string())
                        poem.content += p.get<std::string>();
                }
            }
            poem.content = oneLine(poem.content);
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

// Poets with search counts first, most searched first; the others after
// them, most poems first; remaining ties in the order of the collection.
void orderPoets(std::vector<PoetEntry>& poets)
{
    std::sort(poets.begin(), poets.end(), [](const PoetEntry& a, const PoetEntry& b) {
        bool aRanked = a.searches > 0, bRanked = b.searches > 0;
        if (aRanked != bRanked)
            return aRanked;
        if (a.searches != b.searches)
            return a.searches > b.searches;
        if (a.poems != b.poems)
            return a.poems > b.poems;
        return a.firstSeen < b.firstSeen;
    });
}

} // namespace

bool importPoems(BuildContext& ctx)
{
    auto started = std::chrono::steady_clock::now();
    const fs::path package = ctx.inputs.packagesDir / "chinese-poetry" / "dist";
    const fs::path poemDir = package / "quantangshi";
    if (!fs::is_directory(poemDir)) {
        ctx.warn("no " + poemDir.string() + ": ND_全唐诗 and ND_Poet stay empty (run scripts/fetch-data)");
        return true;
    }

    std::unordered_set<char32_t> pool;
    if (!readPool(ctx, pool))
        return false;

    std::vector<Poem> poems;
    size_t poemFiles = 0, withoutText = 0;
    if (!readPoems(ctx, poemDir, poems, poemFiles, withoutText))
        return false;
    if (poemFiles == 0) {
        ctx.warn("no poet.tang.*.json in " + poemDir.string() + ": ND_全唐诗 and ND_Poet stay empty");
        return true;
    }
    ctx.note("read " + poemDir.string() + " (" + std::to_string(poemFiles) + " files, "
             + std::to_string(poems.size() + withoutText) + " poems)");
    if (withoutText)
        ctx.warn(std::to_string(withoutText) + " poems without text or poet, or editor's notes without a title, left out");

    std::map<std::string, unsigned long long> searchesByTraditionalName;
    const fs::path rankDir = package / "rank" / "poet";
    size_t rankFiles = 0, rankRecords = 0;
    if (fs::is_directory(rankDir)) {
        if (!readSearchCounts(ctx, rankDir, searchesByTraditionalName, rankFiles, rankRecords))
            return false;
        ctx.note("read " + rankDir.string() + " (" + std::to_string(rankFiles) + " files, "
                 + std::to_string(rankRecords) + " ranked poems)");
    }
    if (rankRecords == 0)
        ctx.warn("no search counts in " + rankDir.string() + ": poets are ordered by their number of poems");

    std::vector<std::string> rankedNames;
    for (const auto& [name, searches] : searchesByTraditionalName)
        rankedNames.push_back(name);
    std::vector<std::string*> texts;
    texts.reserve(poems.size() * 3 + rankedNames.size());
    for (Poem& p : poems) {
        texts.push_back(&p.title);
        texts.push_back(&p.author);
        texts.push_back(&p.content);
    }
    for (std::string& name : rankedNames)
        texts.push_back(&name);
    std::vector<std::string> originals;
    originals.reserve(texts.size());
    for (const std::string* t : texts)
        originals.push_back(*t);
    if (!convertAll(ctx, ctx.inputs.openccDir / "t2s.json", texts))
        return false;

    // Make every text showable in GBK, and fill 首字母.
    CleanupCounts counts;
    size_t keptPoems = 0, touchedPoems = 0, describedPoems = 0;
    size_t next = 0;
    for (Poem& p : poems) {
        CleanupCounts before = counts;
        for (std::string* field : {&p.title, &p.author, &p.content}) {
            *field = showableText(*field, originals[next], counts);
            ++next;
        }
        keptPoems += counts.keptTraditional != before.keptTraditional ? 1 : 0;
        touchedPoems += counts.unencodable != before.unencodable ? 1 : 0;
        describedPoems += counts.descriptions != before.descriptions ? 1 : 0;
        p.initials = nameCharacters(p.content, pool);
    }
    CleanupCounts ignored;
    std::map<std::string, unsigned long long> searchesByName;
    for (size_t k = 0; k < rankedNames.size(); ++k, ++next)
        searchesByName[showableText(rankedNames[k], originals[next], ignored)] +=
            searchesByTraditionalName[originals[next]];

    // One poet per name as the poems now write it: traditional variants of
    // one name become one poet.
    std::vector<PoetEntry> poets;
    std::unordered_map<std::string, size_t> poetIndex;
    std::vector<std::vector<CellValue>> poemRows;
    poemRows.reserve(poems.size());
    std::int64_t id = 0;
    for (const Poem& p : poems) {
        auto [it, added] = poetIndex.emplace(p.author, poets.size());
        if (added) {
            PoetEntry e;
            e.name = p.author;
            e.firstSeen = static_cast<size_t>(id);
            auto s = searchesByName.find(p.author);
            e.searches = s == searchesByName.end() ? 0 : s->second;
            poets.push_back(std::move(e));
        }
        ++poets[it->second].poems;
        poemRows.push_back({++id, p.title, p.author, p.content, p.initials,
                            std::int64_t(charCount(p.content))});
    }
    orderPoets(poets);
    std::vector<std::vector<CellValue>> poetRows;
    size_t ranked = 0;
    for (size_t k = 0; k < poets.size(); ++k) {
        ranked += poets[k].searches > 0 ? 1 : 0;
        poetRows.push_back({std::int64_t(k + 1), poets[k].name, std::to_string(poets[k].poems),
                            std::int64_t(k + 1)});
    }

    using namespace quelmo;
    if (!writeTable(ctx, gbkToUtf8(tableName(NameTable::TangPoems)), TangPoemColumn::Count, poemRows)
        || !writeTable(ctx, gbkToUtf8(tableName(NameTable::Poet)), PoetColumn::Count, poetRows))
        return false;

    if (keptPoems)
        ctx.note("ND_全唐诗: " + std::to_string(counts.keptTraditional)
                 + " characters whose simplified form GBK lacks kept in traditional form, in "
                 + std::to_string(keptPoems) + " poems");
    if (touchedPoems)
        ctx.note("ND_全唐诗: " + std::to_string(counts.unencodable)
                 + " characters that GBK lacks in both forms written as □, in " + std::to_string(touchedPoems)
                 + " poems");
    if (describedPoems)
        ctx.note("ND_全唐诗: " + std::to_string(counts.descriptions) + " described characters {…} in "
                 + std::to_string(describedPoems) + " poems written as □");
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    char timing[32];
    std::snprintf(timing, sizeof timing, "%.1f s", seconds);
    ctx.note("ND_全唐诗: " + std::to_string(poemRows.size()) + " poems; ND_Poet: " + std::to_string(poetRows.size())
             + " poets, " + std::to_string(ranked) + " of them with search counts (" + timing + ")");
    return true;
}

} // namespace namedata
