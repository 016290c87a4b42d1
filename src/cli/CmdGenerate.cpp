/*
 * Implements the generate command. generateRequest turns the parsed options into a GBK
 * GenerationRequest and refuses, with a usage reason, anything it can check without a database.
 * runGenerate then hands the request to runGeneration, which loads the database, checks the family
 * name against the surname table and runs the request. CliOutput receives the run's callbacks: it
 * prints the name list the moment the run finishes it and keeps the English rows and the classic
 * text, which printGenerated prints after the run. Messages of the run go to stderr. An
 * out-of-memory message sets exit code 1, and printGenerated is then skipped.
 */
#include "cli/CmdGenerate.h"

#include "cli/CliCommand.h"
#include "db/NameDatabase.h"
#include "generation/GenerationRun.h"
#include "generation/InputLimits.h"
#include "numerology/SplitChars.h"
#include "text/Gbk.h"
#include "text/NameText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <optional>

namespace quelmo::cli {
namespace {

// Shared by the command's usage field and by usageLine, which prefixes it with the program name;
// parse refusals are printed against this command.
const char* const kUsage =
    "generate --mode high|super|classic|combination|poetry|pet|english --family F --sex 男|女 "
    "[--length 1|2] [--second X | --third X] [--filter-second ELEMENTS] [--filter-third ELEMENTS] "
    "[--require ELEMENTS] [--exclude ELEMENTS] [--given-elements ELEMENTS] [--chars TEXT] [--poem-chars TEXT --ticked TEXT] "
    "[--pattern AA|小A|A儿|阿A] [--given NAME] [--style 1|2|3] [--seed N] [--all-chars] [--json]";

// UTF-8 argument to GBK; false when it is not valid UTF-8 or holds a
// character GBK has no code for (the conversion would turn it into "?",
// which would then be looked up and scored as if typed).
bool toGbk(const std::string& utf8, std::string& gbkOut)
{
    gbkOut = utf8ToGbk(utf8);
    // Accepts only when converting back reproduces the typed bytes exactly, so any lossy
    // substitution during conversion shows up as a mismatch.
    return gbkToUtf8(gbkOut) == utf8;
}

// Exact, case-sensitive match of the --mode word; any other spelling, e.g. "High", gives nullopt,
// which generateRequest turns into an "unknown mode" refusal.
std::optional<GenerationMode> modeOf(const std::string& s)
{
    if (s == "high") return GenerationMode::HighScore;
    if (s == "super") return GenerationMode::SuperAuspicious;
    if (s == "classic") return GenerationMode::Classic;
    if (s == "combination") return GenerationMode::Combination;
    if (s == "poetry") return GenerationMode::Poetry;
    if (s == "pet") return GenerationMode::PetName;
    if (s == "english") return GenerationMode::English;
    return std::nullopt;
}

// Declared ahead because CliOutput::nameListFinished calls it and the definition comes after the
// class.
void printRows(const std::vector<NameCandidate>& rows, bool json);

// Prints the finished list as it comes and the run's messages as they come;
// collects the English rows and the classic text.
class CliOutput : public NullGenerationOutput {
public:
    explicit CliOutput(bool json) : json_(json) {}
    // Prints at once instead of keeping the rows, and records that a list came so printGenerated
    // does not print an empty one as well.
    void nameListFinished(const std::vector<NameCandidate>& rows) override
    {
        printRows(rows, json_);
        listPrinted_ = true;
    }
    // Kept until the run ends; printEnglish prints them only after runGeneration has returned
    // without an error code.
    void englishRowWritten(const EnglishNameRow& row) override { english_.push_back(row); }
    // A later call replaces earlier text, so only the last classic text is printed.
    void classicTextWritten(const std::string& text) override { classic_ = text; }
    void message(const GenerationMessage& m) override
    {
        // Title and text arrive in GBK and are converted for the terminal; the comparison below is
        // made on the GBK text.
        std::cerr << gbkToUtf8(m.title) << ": " << gbkToUtf8(m.text) << '\n';
        // Recognised by exact comparison with outOfMemoryMessage(); runGeneration turns this flag
        // into exit code 1.
        if (m.text == outOfMemoryMessage())
            outOfMemory_ = true;
    }

    bool json_;
    // The fields are read directly by runGeneration once runHere has returned.
    bool listPrinted_ = false;
    bool outOfMemory_ = false;
    std::vector<EnglishNameRow> english_;
    std::string classic_;
};

// Printed row by row: a list of several hundred thousand rows would
// otherwise be held a second time, as a copy or as a JSON document.
void printRows(const std::vector<NameCandidate>& rows, bool json)
{
    // Text mode: one line per row, cells converted from GBK and joined by tabs, with no tab before
    // the first cell.
    if (!json) {
        for (const NameCandidate& r : rows) {
            for (size_t i = 0; i < r.cells.size(); ++i)
                std::cout << (i ? "\t" : "") << gbkToUtf8(r.cells[i]);
            std::cout << '\n';
        }
        return;
    }
    // An empty list gives "[]" on one line, the same as dump prints for an empty array, instead of
    // an opening and a closing bracket on separate lines.
    if (rows.empty()) {
        std::cout << "[]\n";
        return;
    }
    // The layout of a whole array dumped with an indent of 2.
    std::cout << "[\n";
    for (size_t n = 0; n < rows.size(); ++n) {
        using C = NameCandidate;
        const NameCandidate& r = rows[n];
        // Number and stroke cells are stored as text and parsed with atoi, which yields 0 for text
        // that does not start with a number.
        nlohmann::ordered_json j{
            {"number", std::atoi(r.cells[C::Number].c_str())},
            {"name", gbkToUtf8(r.cells[C::FullName])},
            {"simplifiedStrokes", std::atoi(r.cells[C::SimplifiedStrokes].c_str())},
            {"traditionalStrokes", std::atoi(r.cells[C::TraditionalStrokes].c_str())},
            {"elements", gbkToUtf8(r.cells[C::Elements])},
            {"grids", gbkToUtf8(r.cells[C::Grids])},
            {"talents", gbkToUtf8(r.cells[C::Talents])},
            {"score", r.score},
        };
        // error_handler_t::replace writes invalid UTF-8 as U+FFFD instead of throwing, so one bad
        // cell cannot abort the listing.
        const std::string text = j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
        // Every line of the object gets two more spaces so that it nests inside the array, e.g.
        // the key line '  "number": 1' is printed as '    "number": 1'.
        std::cout << "  ";
        for (char c : text) {
            std::cout << c;
            if (c == '\n')
                std::cout << "  ";
        }
        // A comma follows every object except the last, so the array stays valid JSON.
        std::cout << (n + 1 < rows.size() ? ",\n" : "\n");
    }
    std::cout << "]\n";
}

void printEnglish(const std::vector<EnglishNameRow>& rows, bool json)
{
    if (!json) {
        for (const EnglishNameRow& r : rows)
            std::cout << r.number << '\t' << gbkToUtf8(r.name) << '\t' << gbkToUtf8(r.cnword) << '\t'
                      << gbkToUtf8(r.mean) << '\n';
        return;
    }
    // Unlike printRows, this builds the whole array and dumps it at once; an empty vector prints
    // "[]". Text mode above prints nothing for an empty vector.
    nlohmann::ordered_json j = nlohmann::ordered_json::array();
    for (const EnglishNameRow& r : rows)
        j.push_back({{"number", r.number},
                     {"name", gbkToUtf8(r.name)},
                     {"cnword", gbkToUtf8(r.cnword)},
                     {"mean", gbkToUtf8(r.mean)}});
    std::cout << j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

void printClassic(const std::string& gbkText, bool json)
{
    const std::string text = gbkToUtf8(gbkText);
    if (json) {
        nlohmann::ordered_json j{{"text", text}};
        std::cout << j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        return;
    }
    std::cout << text;
    // A final newline is added only when the text lacks one, so an empty text prints nothing in
    // text mode.
    if (!text.empty() && text.back() != '\n')
        std::cout << '\n';
}

// The element boxes of a filter option: 金木水火土 characters only.
bool elementRule(const std::string& utf8, ElementRule& rule)
{
    std::string text;
    if (!toGbk(utf8, text))
        return false;
    // In GBK each element character is two bytes. The check below needs a two-byte piece found at
    // an even offset, so a match that straddles two characters (the second byte of one and the
    // first byte of the next) is refused.
    static const std::string allowed = gbk("金木水火土");
    // A single-byte character, such as an ASCII letter, fails the size test. An empty text skips
    // the loop and is accepted; only --given-elements additionally requires any().
    for (const std::string& c : splitChars(text))
        if (c.size() != 2 || allowed.find(c) == std::string::npos || allowed.find(c) % 2 != 0)
            return false;
    // Duplicates pass the checks, e.g. "金金" is accepted and handed to ElementRule::of as typed.
    rule = ElementRule::of(text);
    return true;
}

// A parse with no args and only the reason set; generate's caller prints the reason as a usage
// error.
GenerateParse refused(std::string why)
{
    GenerateParse p;
    p.error = std::move(why);
    return p;
}

// What a run leaves to print when it ends; its list of names was printed
// while it ran.
struct GenerateResult {
    int exitCode = 0; // not 0: the run stopped, its reason is on stderr
    bool listPrinted = false;
    std::vector<EnglishNameRow> english;
    std::string classic;
};

// Loads the database, checks the family name against its surname table and
// runs the request here, printing its list as it comes.
GenerateResult runGeneration(const CliContext& ctx, GenerationRequest req, bool json)
{
    GenerateResult result;
    NameDatabase db;
    // A database that fails to load ends the run with exit code 1 before anything is printed to
    // stdout.
    if (!loadDatabase(db, ctx)) {
        result.exitCode = 1;
        return result;
    }
    // The surname table is passed in so that a family name it lacks is refused here, before any
    // run. The GBK reason is converted for the usage error, whose return value becomes the exit
    // code.
    if (std::optional<std::string> why = requestRefusal(req, surnameTableLookup(db))) {
        result.exitCode = usageError(generateCommand(), gbkToUtf8(*why));
        return result;
    }
    CliOutput out(json);
    GenerationRun run(db, out);
    // When this call returns, out holds what the run reported; its collected fields are moved into
    // the result instead of being copied.
    run.runHere(std::move(req));
    if (out.outOfMemory_)
        result.exitCode = 1;
    result.listPrinted = out.listPrinted_;
    result.english = std::move(out.english_);
    result.classic = std::move(out.classic_);
    return result;
}

// What is left to print after the run: the classic text, the English rows,
// or an empty list when the run printed none.
void printGenerated(GenerationMode mode, const GenerateResult& result, bool json)
{
    // Classic and English print from what was collected, so they print even when the run reported
    // nothing: in JSON an empty text object or "[]", in text mode nothing.
    switch (mode) {
    case GenerationMode::Classic: printClassic(result.classic, json); break;
    case GenerationMode::English: printEnglish(result.english, json); break;
    default:
        // Other modes printed their list in nameListFinished. If none came, an empty list is
        // printed so that JSON callers still receive "[]".
        if (!result.listPrinted)
            printRows({}, json);
        break;
    }
}

int runGenerate(CliContext& ctx, const CliArgs& args)
{
    GenerateParse parsed = generateRequest(args);
    // A parse failure returns the usage error code before the database is opened.
    if (!parsed.args)
        return usageError(generateCommand(), parsed.error);
    // Mode and json are read before the request is moved into the run, which leaves
    // parsed.args->request unusable.
    const GenerationMode mode = parsed.args->request.mode;
    const bool json = parsed.args->json;
    GenerateResult result = runGeneration(ctx, std::move(parsed.args->request), json);
    // A failed run returns its code without printing the collected classic text or English rows.
    if (result.exitCode != 0)
        return result.exitCode;
    printGenerated(mode, result, json);
    return 0;
}

// Built at static initialization from generateCommand, in the unnamed namespace of this file.
const CliRegistration registration{generateCommand()};

} // namespace

GenerateParse generateRequest(const CliArgs& args)
{
    // Reports whether the option was given at all, so an option given with an empty value still
    // counts as present and is checked below.
    auto option = [&args](const char* name, std::string& value) {
        std::optional<std::string> v = args.value(name);
        value = v.value_or(std::string());
        return v.has_value();
    };
    std::string mode, family, sex, length, second, third, filterSecond, filterThird, require, exclude, chars,
        poemChars, ticked, pattern, given, style, seed, givenElements;
    const bool hasMode = option("--mode", mode);
    const bool hasFamily = option("--family", family);
    const bool hasSex = option("--sex", sex);
    const bool hasLength = option("--length", length);
    const bool hasSecond = option("--second", second);
    const bool hasThird = option("--third", third);
    const bool hasFilterSecond = option("--filter-second", filterSecond);
    const bool hasFilterThird = option("--filter-third", filterThird);
    const bool hasRequire = option("--require", require);
    const bool hasExclude = option("--exclude", exclude);
    const bool hasGivenElements = option("--given-elements", givenElements);
    const bool hasChars = option("--chars", chars);
    const bool hasPoemChars = option("--poem-chars", poemChars);
    const bool hasTicked = option("--ticked", ticked);
    const bool hasPattern = option("--pattern", pattern);
    const bool hasGiven = option("--given", given);
    const bool hasStyle = option("--style", style);
    const bool hasSeed = option("--seed", seed);
    // Checked before anything else, so a missing --mode or --family is the reason given even when
    // other options are also wrong.
    if (!hasMode || !hasFamily)
        return refused("--mode and --family are required");

    GenerateArgs out;
    out.json = args.flag("--json");
    GenerationRequest& req = out.request;
    std::optional<GenerationMode> m = modeOf(mode);
    if (!m)
        return refused("unknown mode '" + printable(mode) + "'");
    req.mode = *m;
    // A character GBK cannot write is named here, where the text is still
    // UTF-8; every other character rule of a name is the request's (below).
    if (!toGbk(family, req.familyName))
        return refused(nameTextRefusal(family, "姓氏").value_or(
            "the family name is not UTF-8 text that GBK can write"));

    // Only 男 or 女 is accepted. Without --sex, the high, super and classic modes are refused and
    // other modes keep the request's default sex.
    if (hasSex) {
        if (sex != "男" && sex != "女")
            return refused("--sex takes 男 or 女");
        req.sex = sexFromText(gbk(sex));
    } else if (req.mode == GenerationMode::HighScore || req.mode == GenerationMode::SuperAuspicious ||
               req.mode == GenerationMode::Classic) {
        return refused("this mode needs --sex");
    }
    if (hasLength) {
        if (length != "1" && length != "2")
            return refused("--length takes 1 or 2");
        // Without --length, givenLength keeps the value the request starts with.
        req.givenLength = length == "1" ? 1 : 2;
    }
    if (hasSecond && hasThird)
        return refused("--second and --third exclude each other");
    if (hasSecond || hasThird) {
        std::string fixed;
        // The fixed character must convert to GBK and be a single character, e.g. "永" passes while
        // "永安" splits into two pieces and is refused.
        if (!toGbk(hasSecond ? second : third, fixed) || splitChars(fixed).size() != 1)
            return refused("the generation character must be one character");
        // Only the text of the chosen position is set; the other position's text stays as the
        // request starts it.
        req.charRule.position =
            hasSecond ? GenerationCharRule::Position::Second : GenerationCharRule::Position::Third;
        (hasSecond ? req.charRule.secondText : req.charRule.thirdText) = fixed;
    }
    if (hasFilterSecond || hasFilterThird || hasRequire || hasExclude) {
        // Any one of the four filter options resets all filters first, so those not given stay
        // fresh, empty rules.
        req.filters = ElementFilters{};
        req.filters.required = ElementRule{};
        // Short-circuit evaluation stops at the first bad filter; all four share one refusal
        // message.
        if ((hasFilterSecond && !elementRule(filterSecond, req.filters.second)) ||
            (hasFilterThird && !elementRule(filterThird, req.filters.third)) ||
            (hasRequire && !elementRule(require, req.filters.required)) ||
            (hasExclude && !elementRule(exclude, req.filters.excluded)))
            return refused("an element filter takes characters of 金木水火土");
    }
    if (hasGivenElements) {
        if (req.mode != GenerationMode::HighScore)
            return refused("--given-elements is an option of --mode high");
        // Outside high mode the option is refused. It must also name at least one element, so an
        // empty value is refused.
        if (!elementRule(givenElements, req.givenElements) || !req.givenElements.any())
            return refused("--given-elements takes characters of 金木水火土");
    }
    // The default list is set first and replaced only when --chars is given and converts without
    // loss.
    req.combinationText = defaultCombinationText();
    if (hasChars && !toGbk(chars, req.combinationText))
        return refused("--chars is not UTF-8 text that GBK can write");
    // Either both or neither; one of the two alone is refused.
    if (hasPoemChars != hasTicked)
        return refused("--poem-chars and --ticked go together");
    if (hasPoemChars) {
        std::string poem, tickedGbk;
        if (!toGbk(poemChars, poem) || !toGbk(ticked, tickedGbk))
            return refused("--poem-chars or --ticked is not UTF-8 text that GBK can write");
        std::vector<std::string> boxes = splitChars(poem);
        // --ticked is either one 0/1 digit per poem character or the ticked
        // characters themselves (every box with such a caption is ticked).
        const bool mask = ticked.size() == boxes.size() && ticked.find_first_not_of("01") == std::string::npos;
        std::vector<std::string> tickedChars = splitChars(tickedGbk);
        for (size_t i = 0; i < boxes.size(); ++i) {
            bool on = mask ? ticked[i] == '1'
                           : std::find(tickedChars.begin(), tickedChars.end(), boxes[i]) != tickedChars.end();
            req.poemChars.push_back({boxes[i], on});
        }
    }
    if (hasPattern) {
        if (pattern == "AA") req.petPattern = PetPattern::AA;
        else if (pattern == "小A") req.petPattern = PetPattern::XiaoA;
        else if (pattern == "A儿") req.petPattern = PetPattern::AEr;
        else if (pattern == "阿A") req.petPattern = PetPattern::AhA;
        else return refused("--pattern takes AA, 小A, A儿 or 阿A");
    }
    if (hasGiven && !toGbk(given, req.englishGivenName))
        return refused(nameTextRefusal(given, "名字").value_or("--given is not UTF-8 text that GBK can write"));
    if (hasStyle) {
        if (style != "1" && style != "2" && style != "3")
            return refused("--style takes 1, 2 or 3");
        // Subtracting '0' turns the already checked digit into 1, 2 or 3.
        req.englishSexStyle = style[0] - '0';
    }
    if (hasSeed) {
        char* end = nullptr;
        // Cleared first so that ERANGE below reflects only this strtoull call.
        errno = 0;
        unsigned long long v = std::strtoull(seed.c_str(), &end, 10);
        // strtoull alone accepts leading spaces and a minus sign (and wraps negative values), so
        // the digits-only check is also needed. Twenty nines exceed the range, set ERANGE and are
        // refused.
        if (seed.empty() || *end != '\0' || seed.find_first_not_of("0123456789") != std::string::npos ||
            errno == ERANGE)
            return refused("--seed takes a non-negative number");
        req.seed = v;
    }
    // Like the unticked 只用常用好字 box: the pools whole, characters of any
    // kind, and equal scores in generation order.
    req.goodCharsOnly = !args.flag("--all-chars");

    // What the run would only report and then run on without: no family
    // name, nothing to pair, no given name to look up.
    if (splitChars(req.familyName).empty())
        return refused("--family is empty");
    // tickedPoemCharCount counts the boxes marked on; a poem with nothing ticked is refused only
    // in poetry mode.
    if (req.mode == GenerationMode::Poetry && tickedPoemCharCount(req.poemChars) == 0)
        return refused("the poetry mode needs --poem-chars and --ticked with a ticked character");
    // Counted on combinationText as it stands after --chars replaced or kept the default list.
    if (req.mode == GenerationMode::Combination && combinationCharCount(req.combinationText) == 0)
        return refused("--chars holds no GB2312 Chinese character");
    if (req.mode == GenerationMode::English && splitChars(req.englishGivenName).empty())
        return refused("the English mode needs --given");

    // On success args is set and error stays empty; help stays false.
    GenerateParse p;
    p.args = std::move(out);
    return p;
}

GenerateParse parseGenerateArgs(const std::vector<std::string>& args)
{
    const CliArgs parsed = parseCliArgs(generateCommand(), args);
    // Help is checked before the parser's problems, so --help wins even when other arguments are
    // bad.
    if (parsed.help) {
        GenerateParse p;
        p.help = true;
        return p;
    }
    if (!parsed.problem.empty())
        return refused(parsed.problem);
    return generateRequest(parsed);
}

CliCommand generateCommand()
{
    CliCommand c;
    c.name = "generate";
    c.usage = kUsage;
    // The usage text with the program prefix, as printed above a usage error.
    c.usageLine = std::string("Usage: quelmo-cli ") + kUsage;
    c.synopsis = {"generate --mode MODE --family F [OPTIONS]"};
    c.description =
        "Generates names as the seven naming modes of the program do and prints the list: one name per line "
        "with its number, name, simplified and Kangxi strokes, elements, five grids, three talents and score, "
        "parted by tabs. The classic mode prints its names as text, in rows; the English mode prints each "
        "English name with its number, Chinese form and meaning. The messages of the run go to standard error.";
    c.options = {
        {"--mode", "MODE", "the naming mode: high (high score), super (super-auspicious), classic, combination, "
                           "poetry, pet (pet names) or english (required)"},
        {"--family", "F", "the family name (required)"},
        {"--sex", "男|女", "the baby's sex; the modes high, super and classic need it"},
        {"--length", "1|2", "characters in the given name (default 2)"},
        {"--second", "X", "a generation character (辈份) fixed as the second character of the full name"},
        {"--third", "X", "a generation character fixed as the third character; not with --second"},
        {"--filter-second", "ELEMENTS", "super: the second character brings one of these elements "
                                        "(characters of 金木水火土)"},
        {"--filter-third", "ELEMENTS", "super: the third character brings one of these elements"},
        {"--require", "ELEMENTS", "super: every character, the family name's too, brings one of these "
                                  "elements"},
        {"--exclude", "ELEMENTS", "super: no character brings one of these elements"},
        {"--given-elements", "ELEMENTS", "high: only names with a given-name character of one of these "
                                         "elements (the 用神 and 喜神 of the birth chart, say)"},
        {"--chars", "TEXT", "combination: the characters to combine (default: the list the combination page "
                            "starts with)"},
        {"--poem-chars", "TEXT", "poetry: the characters of a poem; goes with --ticked"},
        {"--ticked", "TEXT", "poetry: the poem characters to draw on, as the characters themselves or as one "
                             "digit 0 or 1 per poem character"},
        {"--pattern", "AA|小A|A儿|阿A", "pet: the form of the pet name (default AA)"},
        {"--given", "NAME", "english: the Chinese given name whose sound the English names follow"},
        {"--style", "1|2|3", "english: 1 masculine, 2 feminine or 3 neutral names (default 1)"},
        {"--seed", "N", "the seed of the shuffle of names with equal scores, to repeat a run (default: the "
                        "clock)"},
        {"--all-chars", "", "draw on the whole character pools, characters of any kind, as with the "
                            "只用常用好字 box unticked; by default only the good characters that suit the sex"},
        {"--json", "", "print JSON instead of text"},
    };
    // Tells the shared parser that generate takes no operands.
    c.strayArguments = CliCommand::StrayArguments::Unexpected;
    // The handler that receives the parsed arguments when quelmo-cli runs the command.
    c.handler = runGenerate;
    return c;
}

} // namespace quelmo::cli
