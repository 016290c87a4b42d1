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

// Every text put into a page goes through one of the two below, so that no
// text typed by the user or read from the data file can add markup (a
// heading, a link, an image, a script) to a page. Both take and give GBK:
// none of the bytes they replace is ever the second byte of a GBK
// character.
//
// Text shown as text: & < > " ' written as entities.
std::string htmlEscape(std::string_view text);
// Stored text that carries the data's own line and paragraph marks: escaped
// as htmlEscape does, except the plain tags <br>, <p>, <h3>, <ul>, <ol>,
// <li>, <strong>, <b> and their closing tags, written exactly so (lower
// case, no attributes). Any other tag, and any tag with an attribute, stays
// text.
std::string htmlWithPlainTags(std::string_view text);

// Writes a page to path, creating its folder when missing and replacing the
// file's content, readable by its owner only (writePrivateFile). Returns
// false when the file could not be written.
bool writePageFile(const std::string& path, const std::string& page);

} // namespace quelmo
