#include "numerology/ListedName.h"

#include "numerology/SplitChars.h"

namespace quelmo {

ListedName splitByFamilyBox(std::string_view fullName, std::string_view familyBoxText)
{
    const size_t cut = familyBoxText.size() < 3 ? 2 : 4;
    ListedName name{std::string(familyBoxText), {}};
    if (fullName.size() > cut)
        name.givenName = std::string(fullName.substr(cut));
    return name;
}

ListedName splitGeneratedName(std::string_view fullName, std::string_view rowFamilyName,
                              std::string_view familyBoxText)
{
    if (!rowFamilyName.empty() && fullName.substr(0, rowFamilyName.size()) == rowFamilyName)
        return {std::string(rowFamilyName), std::string(fullName.substr(rowFamilyName.size()))};
    return splitByFamilyBox(fullName, familyBoxText);
}

ListedName splitStoredName(std::string_view stored)
{
    const size_t pos = stored.find("\r\n");
    if (pos == std::string_view::npos)
        return {std::string(stored), {}};
    return {std::string(stored.substr(0, pos)), std::string(stored.substr(pos + 2))};
}

std::string storedName(const ListedName& name)
{
    return name.familyName + "\r\n" + name.givenName;
}

std::vector<std::string> detailPageChars(const ListedName& name)
{
    std::vector<std::string> chars = splitChars(name.fullName());
    if (chars.size() > maxCharPages)
        chars.resize(maxCharPages);
    return chars;
}

} // namespace quelmo
