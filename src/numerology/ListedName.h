#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelmo {

// A listed name cut into the two parts the report needs (GBK).
struct ListedName {
    std::string familyName;
    std::string givenName;
    std::string fullName() const { return familyName + givenName; }
};

// A generated row: the family name the row was generated with comes off the
// front. A row that does not start with it (or knows none) is cut by the
// family-name box's rule instead.
ListedName splitGeneratedName(std::string_view fullName, std::string_view rowFamilyName,
                              std::string_view familyBoxText);

// The family-name box's rule: the box's text is the family name; a box of
// fewer than 3 bytes takes one character (2 bytes) off the name, any other
// box two characters (4 bytes).
ListedName splitByFamilyBox(std::string_view fullName, std::string_view familyBoxText);

// A kept or scored name: family name, "\r\n", given name. Without the line
// break the whole text is the family name.
ListedName splitStoredName(std::string_view storedName);
// The stored form of a name: family name, "\r\n", given name.
std::string storedName(const ListedName& name);

// The characters that get a page of their own in the detail window, in name
// order: at most four, since the fifth page is the family name's.
constexpr size_t maxCharPages = 4;
std::vector<std::string> detailPageChars(const ListedName& name);

} // namespace quelmo
