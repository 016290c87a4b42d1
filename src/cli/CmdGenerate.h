#pragma once

#include "generation/GenerationRequest.h"

#include <optional>
#include <string>
#include <vector>

namespace quelmo::cli {

struct CliArgs;
struct CliCommand;

// What "quelmo-cli generate" is asked for: the run and how to print it.
struct GenerateArgs {
    GenerationRequest request; // GBK texts, as the window's pages give them
    bool json = false;
};

// The arguments of generate read into a request, or why they cannot be: the
// reason is what the usage error prints after "quelmo-cli generate: ".
// Everything that needs no database is checked here; the family name
// against the surname table is checked when the database is loaded.
struct GenerateParse {
    std::optional<GenerateArgs> args; // empty on an error or a help request
    bool help = false;                // --help: print the command's help
    std::string error;
};

// The arguments after "generate", UTF-8 as typed.
GenerateParse parseGenerateArgs(const std::vector<std::string>& args);
// The same from arguments parsed by the command's parser.
GenerateParse generateRequest(const CliArgs& args);

// The command as quelmo-cli runs it.
CliCommand generateCommand();

} // namespace quelmo::cli
