// The helpers every command shares (see CliCommand.h): the parse of a
// command's arguments with CLI11, its --help and its usage errors.

#include "cli/CliCommand.h"
#include "db/NameDatabase.h"
#include "text/Gbk.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>
#include <new>

namespace quelmo::cli {
namespace {

// The options of quelmo-cli itself; after the command they are a mistake of
// place rather than unknown.
bool isGlobalOption(const std::string& name)
{
    return name == "db" || name == "version";
}

// The key of an option in CliArgs: its first long name, else its short one.
std::string optionKey(const CLI::Option& option)
{
    if (!option.get_lnames().empty())
        return "--" + option.get_lnames().front();
    return "-" + option.get_snames().front();
}

// "--family=" and "-o=FILE": CLI11 would take the argument after an empty
// "=" as the value, and keep the "=" of a short option in it. Both are split
// into the option and its value, for the options this parser knows.
std::vector<std::string> splitAssignments(const CLI::App& app, const std::vector<std::string>& args)
{
    std::vector<std::string> out;
    out.reserve(args.size() + 1);
    for (const std::string& a : args) {
        const size_t equals = a.find('=');
        const CLI::Option* option = nullptr;
        if (equals != std::string::npos && a.size() > 1 && a[0] == '-') {
            const std::string name = a.substr(0, equals);
            option = app.get_option_no_throw(name);
            const bool longForm = name.size() > 2 && name[1] == '-';
            if (option && (option->get_items_expected_max() == 0 || (longForm && equals + 1 != a.size())))
                option = nullptr; // a flag, or a long option with its value: CLI11's own
        }
        if (!option) {
            out.push_back(a);
            continue;
        }
        out.push_back(a.substr(0, equals));
        out.push_back(a.substr(equals + 1));
    }
    return out;
}

// A long option as CLI11 recognises one: "--" and a character that may begin
// an option name.
bool looksLikeLongOption(const std::string& arg, std::string& name)
{
    std::string value;
    return CLI::detail::split_long(arg, name, value);
}

// The width of UTF-8 text on a terminal: a character of three or four bytes
// (Chinese characters and full-width punctuation) takes two columns.
size_t displayWidth(const std::string& text)
{
    size_t width = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) == 0x80)
            continue;
        width += c >= 0xE0 ? 2 : 1;
    }
    return width;
}

// The rows of the Arguments and Options sections: the left column (operand
// or option with its value), the text wrapped beside it.
std::string helpRows(const std::vector<std::pair<std::string, std::string>>& rows, size_t column)
{
    std::string out;
    for (const auto& [left, text] : rows) {
        std::string line = "  " + left;
        const size_t used = displayWidth(line);
        if (used + 2 > column) {
            out += line + "\n" + std::string(column, ' ');
        } else {
            out += line + std::string(column - used, ' ');
        }
        out += wrapText(text, 80, column);
    }
    return out;
}

// The --help of a command: its forms, what it does, then one row per operand
// and per option of its parser, in the order they were defined.
class HelpFormatter : public CLI::Formatter {
public:
    explicit HelpFormatter(const CliCommand& command) : command_(command) {}

    std::string make_help(const CLI::App* app, std::string, CLI::AppFormatMode) const override
    {
        std::string out;
        for (size_t i = 0; i < command_.synopsis.size(); ++i)
            out += std::string(i == 0 ? "Usage: " : "   or: ") + "quelmo-cli [--db FILE] " + command_.synopsis[i] + '\n';
        if (!command_.description.empty()) {
            out += '\n';
            size_t start = 0;
            // Paragraphs are parted by '\n'.
            while (start <= command_.description.size()) {
                size_t end = command_.description.find('\n', start);
                if (end == std::string::npos)
                    end = command_.description.size();
                if (start > 0)
                    out += '\n';
                out += wrapText(command_.description.substr(start, end - start), 80, 0);
                start = end + 1;
            }
        }
        std::vector<std::pair<std::string, std::string>> operands, options;
        for (const CliOperand& o : command_.operands)
            operands.emplace_back(o.name, o.help);
        for (const CLI::Option* o : app->get_options()) {
            std::string names;
            for (const std::string& s : o->get_snames())
                names += (names.empty() ? "-" : ", -") + s;
            for (const std::string& l : o->get_lnames())
                names += (names.empty() ? "--" : ", --") + l;
            if (!o->get_option_text().empty())
                names += ' ' + o->get_option_text();
            options.emplace_back(names, o->get_description());
        }
        // One column for both sections, as wide as the widest name allows.
        size_t column = 0;
        for (const auto* rows : {&operands, &options})
            for (const auto& row : *rows)
                column = std::max(column, displayWidth(row.first) + 4);
        column = std::min<size_t>(column, 32);
        if (!operands.empty())
            out += "\nArguments:\n" + helpRows(operands, column);
        out += "\nOptions:\n" + helpRows(options, column);
        return out;
    }

private:
    const CliCommand& command_;
};

} // namespace

std::optional<std::string> CliArgs::value(const std::string& name) const
{
    auto it = values_.find(name);
    if (it == values_.end())
        return std::nullopt;
    return it->second;
}

std::vector<CliCommand>& cliCommands()
{
    static std::vector<CliCommand> commands;
    return commands;
}

const CliCommand* findCliCommand(const std::string& name)
{
    for (const CliCommand& c : cliCommands())
        if (c.name == name)
            return &c;
    return nullptr;
}

std::unique_ptr<CLI::App> commandParser(const CliCommand& command)
{
    auto app = std::make_unique<CLI::App>(command.description, command.name);
    // Its own --help flag, so that a help request is seen wherever it stands
    // and the help is printed in the command's own form.
    app->set_help_flag();
    for (const CliOption& o : command.options) {
        CLI::Option* option = o.value.empty() ? app->add_flag(o.names, o.help) : app->add_option(o.names, o.help);
        if (!o.value.empty())
            option->option_text(o.value);
        // Every occurrence is kept: an option given twice is the command's
        // usage error, not a silent choice of one of them.
        option->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    }
    static const std::string helpText = "print this help and exit";
    app->add_flag("--help", helpText)->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    app->allow_extras();
    app->formatter(std::make_shared<HelpFormatter>(command));
    return app;
}

CliArgs parseCliArgs(const CliCommand& command, const std::vector<std::string>& args)
{
    using Stray = CliCommand::StrayArguments;
    const bool unexpected = command.strayArguments == Stray::Unexpected;
    CliArgs out;
    std::unique_ptr<CLI::App> app = commandParser(command);
    const std::vector<std::string> words = splitAssignments(*app, args);
    std::vector<std::string> reversed(words.rbegin(), words.rend());
    std::string missingValue;
    try {
        app->parse(reversed);
    } catch (const CLI::ArgumentMismatch&) {
        // With these options only one: an option that ends the arguments
        // without its value.
        missingValue = words.back();
    } catch (const CLI::ParseError& e) {
        out.problem = printable(e.what());
    }
    out.help = app->get_option("--help")->count() > 0;

    std::vector<std::string> problems;
    bool operandsOnly = false; // after "--"
    for (const std::string& a : app->remaining()) {
        std::string name;
        if (command.strayArguments == Stray::Ignored) {
            break;
        } else if (unexpected) {
            problems.push_back("unexpected argument '" + printable(a) + "'");
        } else if (!operandsOnly && a == "--") {
            operandsOnly = true;
        } else if (!operandsOnly && looksLikeLongOption(a, name)) {
            problems.push_back(isGlobalOption(name) ? "--" + name + " goes before the command"
                                                    : "unknown option '" + printable(a) + "'");
        } else {
            out.operands.push_back(a);
        }
    }
    if (!missingValue.empty())
        problems.push_back(unexpected ? "unexpected argument '" + printable(missingValue) + "'"
                                      : printable(missingValue) + " needs a value");
    for (const CLI::Option* o : app->get_options()) {
        const std::string key = optionKey(*o);
        const std::vector<std::string>& results = o->results();
        if (results.empty() || key == "--help")
            continue;
        if (results.size() > 1) {
            problems.push_back(unexpected ? "unexpected argument '" + key + "'" : key + " is given more than once");
            continue;
        }
        // A flag holds no value: CLI11 would read "--json=false" as no JSON,
        // where the command has always refused it.
        auto withValue = std::find_if(words.begin(), words.end(), [&key](const std::string& w) {
            return w.rfind(key + "=", 0) == 0;
        });
        if (o->get_items_expected_max() == 0 && (results.front() != "true" || withValue != words.end())) {
            const std::string given = withValue == words.end() ? key : *withValue;
            problems.push_back(unexpected ? "unexpected argument '" + printable(given) + "'" : key + " takes no value");
        } else {
            out.values_[key] = results.front();
        }
    }
    if (out.problem.empty() && !problems.empty())
        out.problem = problems.front();
    return out;
}

std::string commandHelp(const CliCommand& command)
{
    return commandParser(command)->help();
}

int usageError(const CliCommand& command, const std::string& why)
{
    std::cerr << "quelmo-cli " << command.name << ": " << why << '\n' << command.usageLine << '\n';
    return 2;
}

int CliCommand::run(CliContext& ctx) const
{
    const CliArgs args = parseCliArgs(*this, ctx.args);
    if (args.help) {
        std::cout << commandHelp(*this);
        return 0;
    }
    if (!args.problem.empty())
        return usageError(*this, args.problem);
    return handler(ctx, args);
}

std::string wrapText(const std::string& text, size_t width, size_t indent)
{
    std::string out;
    size_t column = indent;
    bool lineEmpty = true;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(start, end - start);
        start = end + 1;
        if (word.empty())
            continue;
        const size_t w = displayWidth(word);
        if (!lineEmpty && column + 1 + w > width) {
            out += '\n' + std::string(indent, ' ');
            column = indent;
            lineEmpty = true;
        }
        if (!lineEmpty) {
            out += ' ';
            ++column;
        }
        out += word;
        column += w;
        lineEmpty = false;
    }
    return out + '\n';
}

bool loadDatabase(NameDatabase& db, const CliContext& ctx)
{
    return db.load(ctx.dbPath, [](const std::string& message) {
        std::cerr << gbkToUtf8(message) << '\n';
    });
}

std::string printable(const std::string& argument)
{
    std::string out;
    auto escape = [&out](unsigned char b) {
        const char* digits = "0123456789ABCDEF";
        out += "\\x";
        out += digits[b >> 4];
        out += digits[b & 0xF];
    };
    for (size_t i = 0; i < argument.size(); ++i) {
        const auto b = static_cast<unsigned char>(argument[i]);
        const auto next = i + 1 < argument.size() ? static_cast<unsigned char>(argument[i + 1]) : 0;
        if (b < 0x20 || b == 0x7F) {
            escape(b);
        } else if (b == 0xC2 && next >= 0x80 && next <= 0x9F) {
            escape(b);
            escape(next);
            ++i;
        } else {
            out += static_cast<char>(b);
        }
    }
    return out;
}

} // namespace quelmo::cli
