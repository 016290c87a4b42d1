#pragma once

#include <string>
#include <string_view>

namespace quelmo {

// A built-in page template (data/templates/...) as the pages are written:
// GBK with CR LF line ends, whatever the checkout did to the stored file.
// Converted once per template and kept.
const std::string& pageTemplate(std::string_view builtinPath);

// Replaces every occurrence of placeholder in text; the inserted value is
// not scanned again for the same placeholder.
void replaceAll(std::string& text, const std::string& placeholder, const std::string& value);

// Writes a page to path, creating its folder when missing and replacing the
// file's content, readable by its owner only (writePrivateFile). Returns
// false when the file could not be written.
bool writePageFile(const std::string& path, const std::string& page);

} // namespace quelmo
