#include "app/ui/InputSettings.h"

#include "app/SettingsStore.h"
#include "app/ui/QtGbk.h"
#include "app/ui/pages/KeptNamesPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <cmath>

namespace quelmo {
namespace {

// The settings key of a 只用常用好字 box: its control name less "选择框_",
// e.g. 常用好字_高分 (UTF-8).
std::string goodCharsKey(const QCheckBox* box)
{
    return box->objectName().mid(4).toStdString();
}

// The keys of the birth-date selectors, in the order year, month, day,
// hour, minute (UTF-8).
constexpr const char* kBirthDateKeys[5] = {"出生年", "出生月", "出生日", "出生时", "出生分"};

} // namespace

std::string InputSettings::section()
{
    return toGbk(QStringLiteral("设置"));
}

void InputSettings::restore(const std::string& path) const
{
    const std::string gbkSection = section();
    auto read = [&](const char* key) { return SettingsStore::readValue(path, gbkSection, gbk(key), std::string()); };

    familyName->setText(fromGbk(read("姓氏")));
    const double storedSex = settingsNumber(read("性别"));
    sex->setCurrentIndex(std::fabs(storedSex) > 1e-7 ? 1 : 0);
    const double length = settingsNumber(read("名字个数"));
    nameLength->setCurrentIndex(std::fabs(length - 1) < 1e-7 ? 1 : 0);
    combinationChars->setText(fromGbk(read("组合的字")));
    englishGivenName->setText(fromGbk(read("英文名字")));
    scoringGivenName->setText(fromGbk(read("评分名字")));
    for (QCheckBox* box : goodChars)
        box->setChecked(read(goodCharsKey(box).c_str()) != "0");
    for (size_t i = 0; i < birthDate.size(); ++i) {
        if (!birthDate[i])
            continue;
        const int index = birthDate[i]->findText(fromGbk(read(kBirthDateKeys[i])));
        if (index >= 0)
            birthDate[i]->setCurrentIndex(index);
    }
    keptNames->restore(read("名字记录"));
}

bool InputSettings::save(const std::string& path) const
{
    std::vector<std::pair<std::string, std::string>> values = {
        {gbk("姓氏"), toGbk(familyName->text())},
        {gbk("性别"), std::to_string(sex->currentIndex())},
        {gbk("名字个数"), std::to_string(nameLength->currentIndex())},
        {gbk("组合的字"), toGbk(combinationChars->text())},
        {gbk("英文名字"), toGbk(englishGivenName->text())},
        {gbk("评分名字"), toGbk(scoringGivenName->text())},
    };
    for (QCheckBox* box : goodChars)
        values.emplace_back(gbk(goodCharsKey(box)), box->isChecked() ? "1" : "0");
    for (size_t i = 0; i < birthDate.size(); ++i)
        if (birthDate[i])
            values.emplace_back(gbk(kBirthDateKeys[i]), toGbk(birthDate[i]->currentText()));
    values.emplace_back(gbk("名字记录"), encodeKeptNames(keptNames->records()));
    // One replacement of the file for all of them.
    return SettingsStore::writeValues(path, section(), values);
}

} // namespace quelmo
