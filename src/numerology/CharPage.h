#pragma once

#include <string>
#include <string_view>

namespace quelmo {

class NameDatabase;

// The dictionary page of a text: the first ND_CNWord row whose 汉字 equals
// it, shown as stored (no usable rule, no family-name rule). A text without a
// row gives the page with empty values. GBK, CR LF. The text and the row's
// values go in as text (see htmlEscape, htmlWithPlainTags), as on the
// family-name page below.
std::string charPage(NameDatabase& db, std::string_view text);

// The origin page of a family name: the first ND_百家姓 row of the whole
// name (a compound name is one text), empty values when there is none.
std::string surnamePage(NameDatabase& db, std::string_view familyName);

// The page files below a data folder: "temp<position>.html" for the
// character at a 1-based position of the full name, "temp5.html" for the
// family name.
std::string charPagePath(const std::string& dataDirectory, int position);
std::string surnamePagePath(const std::string& dataDirectory);

// A page as built and the file it was written to.
struct WrittenPage {
    std::string page; // GBK
    std::string path;
    bool written = false;
};

WrittenPage writeCharPage(NameDatabase& db, std::string_view character, int position,
                          const std::string& dataDirectory);
WrittenPage writeSurnamePage(NameDatabase& db, std::string_view familyName, const std::string& dataDirectory);

} // namespace quelmo
