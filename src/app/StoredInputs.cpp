#include "app/StoredInputs.h"

#include "app/SettingsStore.h"
#include "text/Gbk.h"

#include <cmath>
#include <utility>
#include <vector>

namespace quelmo {
namespace {

constexpr std::array<const char*, StoredInputs::birthDateCount> birthDateKeys{"出生年", "出生月", "出生日", "出生时",
                                                                             "出生分"};

// The stored numbers are compared with a tolerance, as a number read from
// text such as "1.0" or "1e0" need not be exact.
constexpr double tolerance = 1e-7;

} // namespace

const std::string& StoredInputs::section()
{
    static const std::string name = gbk("设置");
    return name;
}

std::string StoredInputs::goodCharsKey(std::size_t page)
{
    return gbk(std::string("常用好字_") + goodCharsPages.at(page));
}

std::string StoredInputs::birthDateKey(std::size_t part)
{
    return gbk(birthDateKeys.at(part));
}

int StoredInputs::sexIndex(const std::string& stored)
{
    return std::fabs(settingsNumber(stored)) > tolerance ? 1 : 0;
}

int StoredInputs::nameLengthIndex(const std::string& stored)
{
    return std::fabs(settingsNumber(stored) - 1) < tolerance ? 1 : 0;
}

StoredInputs StoredInputs::read(const std::string& path)
{
    enum { Family, Sex, Length, Combination, English, Scoring, Kept, GoodChars };
    const std::size_t birthDateAt = GoodChars + goodCharsCount;
    std::vector<std::string> keys = {gbk("姓氏"),     gbk("性别"),     gbk("名字个数"),         gbk("组合的字"),
                                     gbk("英文名字"), gbk("评分名字"), KeptNames::settingsKey()};
    for (std::size_t page = 0; page < goodCharsCount; ++page)
        keys.push_back(goodCharsKey(page));
    for (std::size_t part = 0; part < birthDateCount; ++part)
        keys.push_back(birthDateKey(part));

    bool cut = false;
    std::vector<std::optional<std::string>> values = SettingsStore::readValues(path, section(), keys, &cut);
    auto text = [&](std::size_t i) { return std::move(values[i]).value_or(std::string()); };

    StoredInputs stored;
    stored.familyName = text(Family);
    stored.sex = sexIndex(text(Sex));
    stored.nameLength = nameLengthIndex(text(Length));
    stored.combinationChars = text(Combination);
    stored.englishGivenName = text(English);
    stored.scoringGivenName = text(Scoring);
    for (std::size_t page = 0; page < goodCharsCount; ++page)
        stored.goodChars[page] = text(GoodChars + page) != "0";
    for (std::size_t part = 0; part < birthDateCount; ++part)
        stored.birthDate[part] = std::move(values[birthDateAt + part]);
    bool more = false;
    stored.keptNames = KeptNames::decode(text(Kept), &more);
    stored.partlyRead = cut || more;
    return stored;
}

bool StoredInputs::write(const std::string& path) const
{
    std::vector<std::pair<std::string, std::string>> values = {
        {gbk("性别"), std::to_string(sex)},
        {gbk("名字个数"), std::to_string(nameLength)},
    };
    const std::pair<const char*, const std::optional<std::string>*> texts[] = {
        {"姓氏", &familyName},
        {"组合的字", &combinationChars},
        {"英文名字", &englishGivenName},
        {"评分名字", &scoringGivenName},
    };
    for (const auto& [key, value] : texts)
        if (*value)
            values.emplace_back(gbk(key), **value);
    for (std::size_t page = 0; page < goodCharsCount; ++page)
        values.emplace_back(goodCharsKey(page), goodChars[page] ? "1" : "0");
    for (std::size_t part = 0; part < birthDateCount; ++part)
        if (birthDate[part])
            values.emplace_back(birthDateKey(part), *birthDate[part]);
    values.emplace_back(KeptNames::settingsKey(), keptNames.encode());
    return SettingsStore::writeValues(path, section(), values);
}

} // namespace quelmo
