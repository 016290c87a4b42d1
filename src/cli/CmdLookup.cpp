/*
 * Implements the lookup command. The single operand is converted to GBK, checked as a name text
 * would be, and looked up in ND_CNWord; the row is then printed with every column named by the
 * table's schema. Columns are read by index in schema order, so the select * result and tableDef's
 * field list must list the columns in the same order. Exit code 2 means bad usage or text, 1 a
 * missing database or row, and 0 success.
 */
#include "cli/CliCommand.h"
#include "db/NameDatabase.h"
#include "db/Schema.h"
#include "text/Gbk.h"
#include "text/NameText.h"

#include <nlohmann/json.hpp>

#include <iostream>
#include <optional>

namespace quelmo::cli {
namespace {

// The whole ND_CNWord row of a text, every column under its own name, as the
// character pages show it (no usable rule).
int runLookup(CliContext& ctx, const CliArgs& args)
{
    const bool json = args.flag("--json");
    if (args.operands.size() != 1 || args.operands[0].empty()) {
        std::cerr << "Usage: quelmo-cli lookup TEXT [--json]\n";
        return 2;
    }
    const std::string& typed = args.operands[0];
    const std::string text = utf8ToGbk(typed);
    // An empty conversion is taken as invalid UTF-8; an empty operand was already refused above.
    if (text.empty()) {
        std::cerr << "quelmo-cli lookup: the text is not valid UTF-8\n";
        return 2;
    }
    // Chinese characters of GBK only, checked as a name is: only those have
    // rows, and the text is printed back below.
    if (std::optional<std::string> why = nameTextRefusal(typed, "要查询的文字")) {
        std::cerr << "quelmo-cli lookup: " << *why << '\n';
        return 2;
    }
    NameDatabase db;
    if (!loadDatabase(db, ctx))
        return 1;
    // The statement is finalized on both paths below, the no-row exit included.
    DbStatement st = db.query(gbk("select * from ND_CNWord where 汉字=?"), {text});
    if (!st.hasRow()) {
        db.finalize(st);
        std::cerr << "quelmo-cli lookup: no ND_CNWord row for " << typed << '\n';
        return 1;
    }
    const TableDef& table = tableDef(NameTable::CNWord);
    nlohmann::ordered_json j;
    for (size_t i = 0; i < table.fields.size(); ++i) {
        const FieldDef& f = table.fields[i];
        const std::string name = gbkToUtf8(f.name);
        const int column = static_cast<int>(i);
        // Other field types are read as text and converted from GBK.
        if (f.type == 3) // Integer columns read as numbers
            j[name] = db.columnInt(st, column);
        else
            j[name] = gbkToUtf8(db.columnText(st, column));
    }
    db.finalize(st);
    if (json) {
        std::cout << j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    } else {
        // ordered_json keeps the schema order. Strings print bare and numbers through dump.
        for (const auto& [name, value] : j.items())
            std::cout << name << ": " << (value.is_string() ? value.get<std::string>() : value.dump()) << '\n';
    }
    return 0;
}

CliCommand lookupCommand()
{
    CliCommand c;
    c.name = "lookup";
    c.usage = "lookup TEXT [--json]";
    c.usageLine = "Usage: quelmo-cli lookup TEXT [--json]";
    c.synopsis = {"lookup TEXT [--json]"};
    c.description = "Prints the dictionary row (ND_CNWord) of a Chinese character, every column under its own "
                    "name, as the character pages show it: its forms, strokes, readings, radical, element, "
                    "Wubi code and explanations.";
    c.operands = {{"TEXT", "the character to look up"}};
    c.options = {{"--json", "", "print the row as a JSON object instead of one \"column: value\" line each"}};
    c.handler = runLookup;
    return c;
}

const CliRegistration registration{lookupCommand()};

} // namespace
} // namespace quelmo::cli
