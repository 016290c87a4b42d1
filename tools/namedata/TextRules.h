#pragma once

// Text that goes into the database must survive the program's GBK boundary
// and is shown inside HTML pages.

#include <string>

namespace namedata {

// True when GBK has the code point, so the program can show it.
bool gbkEncodable(char32_t cp);
// The text without the characters GBK cannot encode (they would turn into "?").
std::string gbkSafe(const std::string& utf8);
// &, < and > escaped: the explanations are put into HTML pages as they are.
std::string htmlEscape(const std::string& utf8);
// Length in code points.
size_t charCount(const std::string& utf8);
// At most maxChars code points; a shortened text ends with "…".
std::string truncateChars(const std::string& utf8, size_t maxChars);

} // namespace namedata
