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
int runLookup(CliContext& ctx)
{
    const bool json = takeFlag(ctx.args, "--json");
    if (ctx.args.size() != 1 || ctx.args[0].empty()) {
        std::cerr << "Usage: quelmo-cli lookup TEXT [--json]\n";
        return 2;
    }
    const std::string text = utf8ToGbk(ctx.args[0]);
    if (text.empty()) {
        std::cerr << "quelmo-cli lookup: the text is not valid UTF-8\n";
        return 2;
    }
    // Chinese characters of GBK only, checked as a name is: only those have
    // rows, and the text is printed back below.
    if (std::optional<std::string> why = nameTextRefusal(ctx.args[0], "要查询的文字")) {
        std::cerr << "quelmo-cli lookup: " << *why << '\n';
        return 2;
    }
    NameDatabase db;
    if (!loadDatabase(db, ctx))
        return 1;
    DbStatement st = db.query(gbk("select * from ND_CNWord where 汉字=?"), {text});
    if (!st.hasRow()) {
        db.finalize(st);
        std::cerr << "quelmo-cli lookup: no ND_CNWord row for " << ctx.args[0] << '\n';
        return 1;
    }
    const TableDef& table = tableDef(NameTable::CNWord);
    nlohmann::ordered_json j;
    for (size_t i = 0; i < table.fields.size(); ++i) {
        const FieldDef& f = table.fields[i];
        const std::string name = gbkToUtf8(f.name);
        const int column = static_cast<int>(i);
        if (f.type == 3) // Integer columns read as numbers
            j[name] = db.columnInt(st, column);
        else
            j[name] = gbkToUtf8(db.columnText(st, column));
    }
    db.finalize(st);
    if (json) {
        std::cout << j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    } else {
        for (const auto& [name, value] : j.items())
            std::cout << name << ": " << (value.is_string() ? value.get<std::string>() : value.dump()) << '\n';
    }
    return 0;
}

const CliRegistration registration{{"lookup", "lookup TEXT [--json]", runLookup}};

} // namespace
} // namespace quelmo::cli
