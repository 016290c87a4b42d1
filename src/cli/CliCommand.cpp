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

} // namespace quelmo::cli
