// The helpers every command shares (see CliCommand.h).

#include "cli/CliCommand.h"
#include "db/NameDatabase.h"
#include "text/Gbk.h"

#include <algorithm>
#include <iostream>

namespace quelmo::cli {

std::vector<CliCommand>& cliCommands()
{
    static std::vector<CliCommand> commands;
    return commands;
}

bool loadDatabase(NameDatabase& db, const CliContext& ctx)
{
    return db.load(ctx.dbPath, [](const std::string& message) {
        std::cerr << gbkToUtf8(message) << '\n';
    });
}

bool takeFlag(std::vector<std::string>& args, const std::string& flag)
{
    auto it = std::find(args.begin(), args.end(), flag);
    if (it == args.end())
        return false;
    args.erase(it);
    return true;
}

bool takeOption(std::vector<std::string>& args, const std::string& option, std::string& value)
{
    auto it = std::find(args.begin(), args.end(), option);
    if (it == args.end() || it + 1 == args.end())
        return false;
    value = *(it + 1);
    args.erase(it, it + 2);
    return true;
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
