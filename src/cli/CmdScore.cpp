/*
 * Implements the score command. The two operands are analyzed into a NameAnalysis, and hints are
 * derived from it with the database. The result is printed either as one JSON object or as text
 * lines. Text output gives the analysis, then warning lines for given-name characters and sounds,
 * then the whole hint section with --hints. JSON puts the hints under their own keys and adds
 * hintLines only with --hints.
 */
#include "cli/CliCommand.h"
#include "cli/NameArguments.h"
#include "cli/ScoreHints.h"
#include "db/NameDatabase.h"
#include "numerology/CharFacts.h"
#include "numerology/NameAnalysis.h"
#include "text/Gbk.h"

#include <nlohmann/json.hpp>

#include <iostream>

namespace quelmo::cli {
namespace {

nlohmann::ordered_json charJson(const NameAnalysis& a, int position)
{
    // Positions 0 to 3 are family 1, family 2, given 1 and given 2; an unused position gives JSON
    // null, so "chars" always has four entries.
    if (!a.hasChar(position))
        return nullptr;
    const CharRecord& c = a.chars[position];
    return {
        {"char", gbkToUtf8(c.character)},
        {"traditional", gbkToUtf8(c.traditionalForm)},
        {"simplifiedStrokes", c.simplifiedStrokes},
        {"traditionalStrokes", c.traditionalStrokes},
        {"element", gbkToUtf8(c.element)},
        {"pinyin", gbkToUtf8(c.pinyin)},
    };
}

// The 用字提示 of the report; a character without facts has null facts.
void addHints(nlohmann::ordered_json& j, const NameHints& h)
{
    // Indexed by the cast sex value, so the enum's order must match 中, 男, 女.
    const char* sexes[3] = {"中", "男", "女"};
    j["charHints"] = nlohmann::ordered_json::array();
    for (const CharHint& c : h.chars) {
        nlohmann::ordered_json x = {{"char", gbkToUtf8(c.character)}, {"tone", c.tone}};
        if (c.found) {
            x["level"] = c.fact.level;
            // Derived from the level: level 0 counts as rare.
            x["rare"] = c.fact.level == 0;
            x["fitForName"] = c.fact.fit;
            x["reviewed"] = c.fact.reviewed;
            x["meaning"] = gbkToUtf8(c.fact.meaning);
            x["sexLean"] = sexes[static_cast<int>(c.fact.sex)];
        } else {
            // A character without facts keeps only char, tone and a null level.
            x["level"] = nullptr;
        }
        j["charHints"].push_back(std::move(x));
    }
    nlohmann::ordered_json notes = nlohmann::ordered_json::array();
    for (const std::string& note : toneNotes(h))
        notes.push_back(gbkToUtf8(note));
    j["tones"] = {{"pingze", gbkToUtf8(h.levels)}, {"sameTone", h.sameTone},
                  {"lastGivenThirdTone", h.lastGivenThird}, {"notes", std::move(notes)}};
    nlohmann::ordered_json sounds = nlohmann::ordered_json::array();
    for (const std::string& w : h.soundWarnings)
        sounds.push_back(gbkToUtf8(w));
    j["soundWarnings"] = std::move(sounds);
    j["nameWarning"] = h.warning;
}

void printJson(const NameAnalysis& a, const NameHints& hints, bool hintText)
{
    nlohmann::ordered_json j;
    j["family"] = gbkToUtf8(a.familyName);
    j["given"] = gbkToUtf8(a.givenName);
    j["chars"] = nlohmann::ordered_json::array();
    for (int i = 0; i < 4; ++i)
        j["chars"].push_back(charJson(a, i));
    j["grids"] = {{"heaven", a.grids.heaven}, {"person", a.grids.person}, {"earth", a.grids.earth},
                  {"total", a.grids.total}, {"outer", a.grids.outer}};
    j["simplifiedTotal"] = a.simplifiedTotal;
    j["gridElements"] = nlohmann::ordered_json::array();
    for (Element e : a.gridElements)
        j["gridElements"].push_back(gbkToUtf8(elementText(e)));
    j["elementString"] = gbkToUtf8(a.elementString);
    j["talents"] = gbkToUtf8(a.talents.text());
    j["grades"] = nlohmann::ordered_json::array();
    for (const std::string& g : a.grades)
        j["grades"].push_back(gbkToUtf8(g));
    // Hundredths divide exactly into a double with at most two decimals.
    j["exactScore"] = a.exactScore();
    j["score"] = a.score;
    j["comment"] = gbkToUtf8(scoreComment(a.score));
    addHints(j, hints);
    if (hintText)
        j["hintLines"] = hintLines(hints);
    std::cout << j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

// After the score: what is wrong with the given name's characters and how
// the name sounds, one line each; nothing for a name without warnings.
// A database without character facts warns of no character, as the report.
void printWarnings(const NameHints& h)
{
    bool anyFacts = false;
    for (const CharHint& c : h.chars)
        anyFacts = anyFacts || c.found;
    // Starts after the familyCount family characters, so only given-name characters are warned
    // about. When no character has facts, anyFacts is false and the loop does not run at all.
    for (size_t i = h.familyCount; anyFacts && i < h.chars.size(); ++i) {
        const std::string line = charHintWarning(h.chars[i]);
        if (!line.empty())
            std::cout << "用字提示 " << gbkToUtf8(line) << '\n';
    }
    // Sound warnings are printed whether or not any character has facts.
    for (const std::string& w : h.soundWarnings)
        std::cout << "谐音提示 " << gbkToUtf8(w) << '\n';
}

void printText(const NameAnalysis& a)
{
    auto u = [](const std::string& gbkText) { return gbkToUtf8(gbkText); };
    std::cout << u(a.familyName) << u(a.givenName) << '\n';
    const char* positions[4] = {"姓1", "姓2", "名1", "名2"};
    for (int i = 0; i < 4; ++i) {
        // Positions without a character, such as a second family character of a single surname,
        // print no line.
        if (!a.hasChar(i))
            continue;
        const CharRecord& c = a.chars[i];
        std::cout << "  " << positions[i] << "  " << u(c.character) << "  繁体 " << u(c.traditionalForm)
                  << "  拼音 " << u(c.pinyin) << "  简体笔划 " << c.simplifiedStrokes << "  康熙笔划 "
                  << c.traditionalStrokes << "  五行 " << u(c.element) << '\n';
    }
    const char* names[5] = {"天格", "人格", "地格", "总格", "外格"};
    const int numbers[5] = {a.grids.heaven, a.grids.person, a.grids.earth, a.grids.total, a.grids.outer};
    // gridElements and grades are read at indices 0 to 4 in the order of names; grades[5] below
    // belongs to the three talents.
    for (int i = 0; i < 5; ++i)
        std::cout << names[i] << ' ' << numbers[i] << " (" << u(elementText(a.gridElements[i])) << ")  "
                  << u(a.grades[i]) << '\n';
    std::cout << "三才 " << u(a.talents.text()) << "  " << u(a.grades[5]) << '\n';
    std::cout << "字五行 " << u(a.elementString) << "  简体笔划合计 " << a.simplifiedTotal << '\n';
    // The score, then exactScore in parentheses.
    std::cout << "评分 " << a.score << " (" << a.exactScore() << ")\n";
    std::cout << u(scoreComment(a.score)) << '\n';
}

// The whole 用字提示 section of the report, after everything else: a
// heading and the section's lines, indented as the characters above.
void printHintLines(const NameHints& h)
{
    std::cout << "用字提示：\n";
    for (const std::string& line : hintLines(h))
        std::cout << "  " << line << '\n';
}

int runScore(CliContext& ctx, const CliArgs& args)
{
    const bool json = args.flag("--json");
    const bool hintText = args.flag("--hints");
    // Any number of operands other than two is a usage error with code 2, before the database is
    // opened.
    if (args.operands.size() != 2) {
        std::cerr << "Usage: quelmo-cli score FAMILY GIVEN [--json]\n";
        return 2;
    }
    NameDatabase db;
    int exitCode = 0;
    std::optional<NameAnalysis> a = analyzeNameArguments("score", args.operands, ctx, db, exitCode);
    if (!a)
        return exitCode;
    // Computed for both outputs, since text mode prints its warnings from the hints too.
    const NameHints hints = analyzeHints(db, *a);
    if (json) {
        printJson(*a, hints, hintText);
    } else {
        printText(*a);
        printWarnings(hints);
        if (hintText)
            printHintLines(hints);
    }
    return 0;
}

CliCommand scoreCommand()
{
    CliCommand c;
    c.name = "score";
    c.usage = "score FAMILY GIVEN [--json]";
    c.usageLine = "Usage: quelmo-cli score FAMILY GIVEN [--json]";
    c.synopsis = {"score FAMILY GIVEN [--json] [--hints]"};
    c.description = "The strokes, five grids, three talents and score of a name, as the scoring page computes "
                    "them. After the score comes a line for each given-name character that is rare, unfit "
                    "for a name or never judged for names (用字提示) and for each word the name sounds "
                    "like (谐音提示).";
    c.operands = {{"FAMILY", "the family name: one or two characters, or a compound family name of the "
                             "surname table"},
                  {"GIVEN", "the given name: one or two characters"}};
    c.options = {{"--json", "", "print the analysis as a JSON object; the character hints are under keys "
                                "of their own (charHints, tones, soundWarnings, nameWarning)"},
                 {"--hints", "", "add the whole 用字提示 section of the name report: each character's "
                                 "level in the 通用规范汉字表 and its 取名寓意, the tones with their 平仄 and "
                                 "the notes on them (in JSON: hintLines)"}};
    c.handler = runScore;
    return c;
}

const CliRegistration registration{scoreCommand()};

} // namespace
} // namespace quelmo::cli
