#pragma once

#include <string>
#include <vector>

namespace quelmo {
struct NameHints;
}

namespace quelmo::cli {

// The 用字提示 section of the name report as lines of text (UTF-8): the
// section's own lines, as nameHintsHtml writes them for the report, without
// their markup. One line per character (its level or the rare-character
// warning, its 取名寓意 or why it does not suit a name), the 谐音提示 line
// when the name has sound warnings, the tones with their 平仄, and the notes
// on the tones.
std::vector<std::string> hintLines(const NameHints& hints);

} // namespace quelmo::cli
