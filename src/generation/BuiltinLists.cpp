/*
 * Reads the built-in list resources and turns them into GBK. A UTF-8 byte-order mark and every
 * line break are stripped first. The text is then cut into single characters, or into names at
 * commas. The two high-score pools and the pet-name text are built on the first call and kept. The
 * classic lists are read and split anew on each call.
 */
#include "generation/BuiltinLists.h"

#include "numerology/SplitChars.h"
#include "text/Gbk.h"
#include "text/Resources.h"

namespace quelmo {
namespace {

// A list file as GBK without line breaks or a byte-order mark, so that an
// editor's trailing newline does not become part of the last entry.
std::string listText(std::string_view path)
{
    std::string_view utf8 = builtinResource(path);
    if (utf8.substr(0, 3) == "\xEF\xBB\xBF")
        utf8.remove_prefix(3);
    std::string clean;
    clean.reserve(utf8.size());
    for (char c : utf8)
        if (c != '\r' && c != '\n')
            clean += c;
    return utf8ToGbk(clean);
}

std::vector<std::string> splitAtComma(const std::string& text)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        // For the text "甲乙,,丙丁," the pieces are 甲乙 and 丙丁. The empty piece between the two commas
        // is skipped. The final comma moves start past the end, which ends the loop.
        if (end > start)
            out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

} // namespace

const std::vector<std::string>& highScorePool(Sex sex)
{
    static const std::vector<std::string> male = splitChars(listText("lists/high_score_male.txt"));
    static const std::vector<std::string> female = splitChars(listText("lists/high_score_female.txt"));
    static const std::vector<std::string> none;
    switch (sex) {
    case Sex::Male: return male;
    case Sex::Female: return female;
    case Sex::Unset: break;
    }
    return none;
}

const std::string& petNamePoolText()
{
    // The two lists are joined as text, not as character lists, so the male list's last character
    // is followed directly by the female list's first.
    static const std::string text =
        listText("lists/high_score_male.txt") + listText("lists/high_score_female.txt");
    return text;
}

std::vector<std::string> classicNames(Sex sex, int givenLength)
{
    if (sex == Sex::Unset)
        return {};
    const bool male = sex == Sex::Male;
    if (givenLength == 2)
        return splitAtComma(listText(male ? "lists/classic_double_male.txt" : "lists/classic_double_female.txt"));
    // Any length other than 2 reads the single-character list.
    return splitChars(listText(male ? "lists/classic_single_male.txt" : "lists/classic_single_female.txt"));
}

} // namespace quelmo
