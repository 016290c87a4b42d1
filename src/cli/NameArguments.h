#pragma once

#include "numerology/NameAnalysis.h"

#include <optional>
#include <string>
#include <vector>

namespace quelmo {
class NameDatabase;
}

namespace quelmo::cli {

struct CliContext;

// The FAMILY GIVEN operands of a numerology command (operands[0] and [1],
// UTF-8), analysed on the database path as the name report and the scoring
// tab do. On failure prints why on stderr, prefixed "quelmo-cli <command>: ",
// and sets exitCode: 2 for a part that is empty, not valid UTF-8, holds a
// character that is not a Chinese character of GBK (see NameText.h) or is
// longer than a name can be (see InputLimits.h), 1 when the database does not
// load.
std::optional<NameAnalysis> analyzeNameArguments(const char* command, const std::vector<std::string>& operands,
                                                 const CliContext& ctx, NameDatabase& db, int& exitCode);

} // namespace quelmo::cli
