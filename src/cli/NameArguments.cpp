#include "cli/NameArguments.h"

#include "cli/CliCommand.h"
#include "db/NameDatabase.h"
#include "generation/InputLimits.h"
#include "numerology/SplitChars.h"
#include "text/Gbk.h"
#include "text/NameText.h"

#include <iostream>

namespace quelmo::cli {
namespace {

// One name part: UTF-8 in, GBK out; false (with the reason printed) for an
// empty part, one that does not decode, or one holding a character that is
// not a Chinese character of GBK (named in the message; see NameText.h).
bool namePart(const char* command, const std::string& utf8, const char* what, const char* utf8Part,
              std::string& gbkOut)
{
    gbkOut = utf8ToGbk(utf8);
    if (!utf8.empty() && gbkOut.empty()) {
        std::cerr << "quelmo-cli " << command << ": the " << what << " is not valid UTF-8\n";
        return false;
    }
    if (splitChars(gbkOut).empty()) {
        std::cerr << "quelmo-cli " << command << ": the " << what << " is empty\n";
        return false;
    }
    if (std::optional<std::string> why = nameTextRefusal(utf8, utf8Part)) {
        std::cerr << "quelmo-cli " << command << ": " << *why << '\n';
        return false;
    }
    return true;
}

} // namespace

std::optional<NameAnalysis> analyzeNameArguments(const char* command, const std::vector<std::string>& operands,
                                                 const CliContext& ctx, NameDatabase& db, int& exitCode)
{
    std::string family, given;
    if (operands.size() < 2 || !namePart(command, operands[0], "family name", "姓氏", family)
        || !namePart(command, operands[1], "given name", "名字", given)) {
        exitCode = 2;
        return std::nullopt;
    }
    if (!loadDatabase(db, ctx)) {
        exitCode = 1; // the load's message is already on stderr
        return std::nullopt;
    }
    std::optional<std::string> why = familyNameRefusal(family, surnameTableLookup(db));
    if (!why)
        why = givenNameRefusal(given);
    if (why) {
        std::cerr << "quelmo-cli " << command << ": " << gbkToUtf8(*why) << '\n';
        exitCode = 2;
        return std::nullopt;
    }
    std::optional<NameAnalysis> a = analyzeName(db, family, given);
    if (!a)
        exitCode = 2; // not reached: both parts hold a character
    return a;
}

} // namespace quelmo::cli
