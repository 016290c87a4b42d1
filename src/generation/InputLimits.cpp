#include "generation/InputLimits.h"

#include "db/NameDatabase.h"
#include "generation/CharList.h"
#include "generation/CombinationFilter.h"
#include "numerology/SplitChars.h"
#include "text/Gbk.h"
#include "text/NameText.h"

#include <string_view>

namespace quelmo {
namespace {

std::string joined(const std::vector<std::string>& chars, size_t from, size_t to)
{
    std::string s;
    for (size_t i = from; i < to; ++i)
        s += chars[i];
    return s;
}

// Three or four characters: the whole name, or a surname of one or two
// characters followed by another.
bool knownJoinedSurname(const std::vector<std::string>& chars, const SurnameLookup& isSurname)
{
    if (!isSurname)
        return false;
    if (isSurname(joined(chars, 0, chars.size())))
        return true;
    for (size_t split = 1; split < chars.size(); ++split) {
        if (split > kMaxFamilyChars || chars.size() - split > kMaxFamilyChars)
            continue;
        if (isSurname(joined(chars, 0, split)) && isSurname(joined(chars, split, chars.size())))
            return true;
    }
    return false;
}

// The characters of a name part (GBK): Chinese characters only, by the
// check every input of a name shares (see NameText.h).
std::optional<std::string> charRefusal(const std::string& gbkPart, const char* utf8Part)
{
    const std::string utf8 = gbkToUtf8(gbkPart);
    if (utf8.empty() && !gbkPart.empty())
        return gbk(std::string(utf8Part) + "不是有效的GBK文本！");
    if (std::optional<std::string> why = nameTextRefusal(utf8, utf8Part))
        return utf8ToGbk(*why);
    return std::nullopt;
}

} // namespace

SurnameLookup surnameTableLookup(NameDatabase& db)
{
    return [&db](const std::string& surname) {
        DbStatement st = db.query(gbk("select Id from ND_百家姓 where 姓=?"), {surname});
        const bool found = st.hasRow();
        db.finalize(st);
        return found;
    };
}

std::optional<std::string> familyNameRefusal(const std::string& gbkFamily, const SurnameLookup& isSurname)
{
    const std::vector<std::string> chars = splitChars(gbkFamily);
    if (chars.empty())
        return gbk("请输入姓氏!");
    if (chars.size() > kMaxJoinedFamilyChars
        || (chars.size() > kMaxFamilyChars && !knownJoinedSurname(chars, isSurname)))
        return gbk("姓氏最多两个字；三个或四个字的姓氏须是姓氏表中的复姓或双姓！");
    return charRefusal(gbkFamily, "姓氏");
}

std::optional<std::string> givenNameRefusal(const std::string& gbkGiven)
{
    const size_t n = splitChars(gbkGiven).size();
    if (n == 0)
        return gbk("请输入名字");
    if (n > kMaxGivenChars)
        return gbk("名字最多两个字！");
    return charRefusal(gbkGiven, "名字");
}

size_t combinationCharCount(const std::string& gbkCombinationText)
{
    return keepGb2312Hanzi(gbkCombinationText).size() / 2;
}

size_t tickedPoemCharCount(const std::vector<PoemChar>& poemChars)
{
    // Counts as the poetry run collects them: a character once, however
    // often it is ticked.
    return distinctTickedChars(poemChars).size();
}

std::optional<GenerationMessage> combinationInputProblem(const GenerationRequest& request)
{
    if (combinationCharCount(request.combinationText) > 0)
        return std::nullopt;
    return GenerationMessage{gbk("请输入要组合的字"), gbk("提示"), MessageIcon::None};
}

std::optional<std::string> requestRefusal(const GenerationRequest& request, const SurnameLookup& isSurname)
{
    // The English mode lists names by the first character of the given name
    // alone; its family-name box only has to be filled (the page's check),
    // whatever it holds.
    if (request.mode == GenerationMode::English) {
        const std::vector<std::string> given = splitChars(request.englishGivenName);
        if (given.empty())
            return std::nullopt; // "请输入名字" is the page's own check
        return charRefusal(given.front(), "名字");
    }
    if (!request.familyName.empty())
        if (std::optional<std::string> why = familyNameRefusal(request.familyName, isSurname))
            return why;
    switch (request.mode) {
    case GenerationMode::Combination:
        if (combinationCharCount(request.combinationText) > kMaxPairChars)
            return gbk("组合的字最多" + std::to_string(kMaxPairChars) + "个，请删去一些！");
        break;
    case GenerationMode::Poetry:
        // The box count first: collecting the distinct ticked characters
        // takes time that grows with the square of it.
        if (request.poemChars.size() > kMaxPoemChars)
            return gbk("诗词最多" + std::to_string(kMaxPoemChars) + "个字！");
        if (tickedPoemCharCount(request.poemChars) > kMaxPairChars)
            return gbk("勾选的字最多" + std::to_string(kMaxPairChars) + "个，请少选一些！");
        break;
    default: break;
    }
    return std::nullopt;
}

const std::string& outOfMemoryMessage()
{
    static const std::string text = gbk("内存不足，已停止生成！");
    return text;
}

} // namespace quelmo
