#pragma once

#include <string_view>

namespace quelmo {

// The bytes of a built-in file below data/ ("templates/report.html",
// "lists/classic_male.txt"), exactly as stored in the repository; empty when
// there is no such file.
std::string_view builtinResource(std::string_view path);

} // namespace quelmo
