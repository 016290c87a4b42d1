#include "bazi/BaziChart.h"
#include "bazi/ChartStrength.h"
#include "bazi/ZodiacAdvice.h"
#include "cli/CliCommand.h"
#include "text/Gbk.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <iostream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace quelmo::cli {
namespace {

struct ChartInput {
    int year = 0, month = 0, day = 0, hour = 0;
};

// "YYYY-MM-DD HOUR" (leading zeros optional) into numbers; whether the date
// exists is the chart's question, not the parser's.
bool parseChartInput(const std::string& date, const std::string& hour, ChartInput& in)
{
    static const std::regex datePattern(R"((\d{1,4})-(\d{1,2})-(\d{1,2}))");
    static const std::regex hourPattern(R"(\d{1,2})");
    std::smatch m;
    if (!std::regex_match(date, m, datePattern) || !std::regex_match(hour, hourPattern))
        return false;
    in = {std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(hour)};
    return true;
}

// A batch line is two words parted by blanks. Split by hand: std::regex
// recurses once per character and overflows the stack on a long line.
bool parseChartLine(const std::string& line, ChartInput& in)
{
    auto isBlank = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    };
    std::vector<std::string> words;
    for (size_t i = 0; i < line.size();) {
        if (isBlank(line[i])) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < line.size() && !isBlank(line[end]))
            ++end;
        if (words.size() == 2)
            return false;
        words.push_back(line.substr(i, end - i));
        i = end;
    }
    return words.size() == 2 && parseChartInput(words[0], words[1], in);
}

std::string fullText(const BaziChart& chart)
{
    std::string text = chart.chartText;
    appendZodiacAdvice(text, chart.yearPillar);
    return text;
}

nlohmann::json chartJson(const BaziChart& chart)
{
    nlohmann::json j;
    j["pillars"] = {{"year", gbkToUtf8(sexagenaryName(chart.yearPillar))},
                    {"month", gbkToUtf8(sexagenaryName(chart.monthPillar))},
                    {"day", gbkToUtf8(sexagenaryName(chart.dayPillar))},
                    {"hour", gbkToUtf8(sexagenaryName(chart.hourPillar))}};
    j["lunar"] = {{"year", chart.lunar.year},
                  {"month", chart.lunar.month},
                  {"day", chart.lunar.day},
                  {"leap", chart.lunar.isLeap}};
    j["lunarText"] = gbkToUtf8(formatLunarDate(chart.birth, chartLunarFormat()));
    j["pillarElements"] = gbkToUtf8(chart.pillarElements);
    j["missing"] = gbkToUtf8(chart.missingElements);
    nlohmann::json nayin = nlohmann::json::array();
    for (const std::string& n : chart.nayinName)
        nayin.push_back(gbkToUtf8(n));
    j["nayin"] = nayin;
    j["text"] = gbkToUtf8(fullText(chart));
    if (std::optional<ChartStrength> s = chartStrength(chart)) {
        nlohmann::json points = nlohmann::json::object();
        for (Element e : {Element::Wood, Element::Fire, Element::Earth, Element::Metal, Element::Water})
            points[gbkToUtf8(elementText(e))] = s->pointsOf(e);
        auto name = [](const std::optional<Element>& e) { return e ? gbkToUtf8(elementText(*e)) : std::string(); };
        j["strength"] = {{"points", points},
                         {"share", std::round(s->share * 10000.0) / 10000.0},
                         {"level", gbkToUtf8(strengthLevelText(s->level))},
                         {"useful", name(s->useful)},
                         {"favourable", name(s->favourable)},
                         {"climate", name(s->climate)}};
    }
    return j;
}

// Input lines are echoed back; a line that is not UTF-8 must not stop the run.
std::string dumpLine(const nlohmann::json& j)
{
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// On a terminal the text reads better with plain line ends.
std::string withNewlines(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        out += text[i];
    }
    return out;
}

// The longest batch line read as a line, in bytes (its end of line not
// counted): a date and an hour need a few dozen.
constexpr size_t kMaxBatchLine = 4096;

// Reads the next line of in (up to '\n', which is dropped, and a '\r' before
// it) into line, holding at most kMaxBatchLine bytes of it: the rest of a
// longer line is read and dropped, and length tells how long it was. False
// at the end of the input.
bool readBatchLine(std::istream& in, std::string& line, size_t& length)
{
    std::streambuf* buffer = in.rdbuf();
    line.clear();
    length = 0;
    int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof())
        return false;
    bool carriageReturn = false;
    for (; c != std::char_traits<char>::eof() && c != '\n'; c = buffer->sbumpc()) {
        // A '\r' is held back until the next byte shows whether it ends the
        // line.
        if (carriageReturn) {
            if (line.size() < kMaxBatchLine)
                line += '\r';
            ++length;
        }
        carriageReturn = c == '\r';
        if (carriageReturn)
            continue;
        if (line.size() < kMaxBatchLine)
            line += static_cast<char>(c);
        ++length;
    }
    return true;
}

// One answer per input line, in order. The exit code is 0 when every line
// gave a chart and 1 when any line was answered with an error.
int runBatch()
{
    std::string line;
    size_t length = 0;
    bool anyFailed = false;
    while (readBatchLine(std::cin, line, length)) {
        nlohmann::json j;
        ChartInput in;
        if (length > kMaxBatchLine) {
            j = {{"input", line},
                 {"length", length},
                 {"error", "line longer than " + std::to_string(kMaxBatchLine) + " bytes"}};
        } else if (!parseChartLine(line, in)) {
            j = {{"input", line}, {"error", "expected YYYY-MM-DD HOUR"}};
        } else if (auto chart = computeChart({in.year, in.month, in.day, in.hour, 0, 0})) {
            j = chartJson(*chart);
            j["input"] = line;
        } else {
            j = {{"input", line},
                 {"error", gbkToUtf8(chartDateError(in.year, in.month, in.day, in.hour))}};
        }
        anyFailed = anyFailed || j.contains("error");
        std::cout << dumpLine(j) << '\n';
    }
    return anyFailed ? 1 : 0;
}

int runChart(CliContext&, const CliArgs& args)
{
    const bool json = args.flag("--json");
    if (args.flag("--batch")) {
        if (!args.operands.empty()) {
            std::cerr << "quelmo-cli chart --batch: reads YYYY-MM-DD HOUR lines from stdin, no arguments\n";
            return 2;
        }
        return runBatch();
    }
    ChartInput in;
    if (args.operands.size() != 2 || !parseChartInput(args.operands[0], args.operands[1], in)) {
        std::cerr << "usage: quelmo-cli chart YYYY-MM-DD HOUR [--json] | chart --batch\n";
        return 2;
    }
    auto chart = computeChart({in.year, in.month, in.day, in.hour, 0, 0});
    if (!chart) {
        std::cerr << gbkToUtf8(chartDateError(in.year, in.month, in.day, in.hour)) << '\n';
        return 1;
    }
    if (json)
        std::cout << dumpLine(chartJson(*chart)) << '\n';
    else {
        std::cout << withNewlines(gbkToUtf8(fullText(*chart))) << '\n';
        // The strength of the day master follows the chart text, which
        // stays as the window shows it.
        if (std::optional<ChartStrength> s = chartStrength(*chart))
            std::cout << '\n' << withNewlines(gbkToUtf8(strengthText(*chart, *s)));
    }
    return 0;
}

CliCommand chartCommand()
{
    CliCommand c;
    c.name = "chart";
    c.usage = "chart YYYY-MM-DD HOUR [--json] | chart --batch  (birth chart; batch reads stdin, lines of at most "
              + std::to_string(kMaxBatchLine) + " bytes, and exits 1 when a line fails)";
    c.usageLine = "usage: quelmo-cli chart YYYY-MM-DD HOUR [--json] | chart --batch";
    c.synopsis = {"chart YYYY-MM-DD HOUR [--json]", "chart --batch"};
    c.description = "The birth chart of a date and hour, as the birth-chart page shows it: the lunar date, the "
                    "four pillars with their elements and 纳音, the missing elements, the zodiac advice, then "
                    "the strength of the day master with its 用神 and 喜神.\n"
                    "With --batch it reads lines of YYYY-MM-DD HOUR from standard input, at most "
                    + std::to_string(kMaxBatchLine) + " bytes each, and answers each line with one line of "
                    "JSON, an error in it for a line that gives no chart; it then exits with 1 when any line "
                    "failed.";
    c.operands = {{"YYYY-MM-DD", "the date of birth (Gregorian calendar, leading zeros optional)"},
                  {"HOUR", "the hour of birth, 0 to 23 (China Standard Time)"}};
    c.options = {{"--json", "", "print the chart as one line of JSON"},
                 {"--batch", "", "read dates from standard input and answer each with a line of JSON"}};
    c.handler = runChart;
    return c;
}

const CliRegistration registration{chartCommand()};

} // namespace
} // namespace quelmo::cli
