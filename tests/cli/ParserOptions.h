#pragma once

// The options a CLI11 parser knows, as a user types them: "--seed", "-o".
// The manual page and the completion are both checked against this list.

#include <CLI/CLI.hpp>

#include <set>
#include <string>

namespace quelmo::test {

inline std::set<std::string> optionsOf(const CLI::App& app)
{
    std::set<std::string> out;
    for (const CLI::Option* o : app.get_options()) {
        for (const std::string& l : o->get_lnames())
            out.insert("--" + l);
        for (const std::string& s : o->get_snames())
            out.insert("-" + s);
    }
    return out;
}

} // namespace quelmo::test
