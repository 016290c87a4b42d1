#include "app/ui/main/InputSettings.h"

#include "app/SettingsStore.h"
#include "app/ui/common/QtGbk.h"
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

QString InputSettings::restore(const std::string& path) const
{
    // Every key from one reading of the file.
    std::vector<std::string> keys = {gbk("姓氏"),     gbk("性别"),     gbk("名字个数"), gbk("组合的字"),
                                     gbk("英文名字"), gbk("评分名字"), gbk("名字记录")};
    for (QCheckBox* box : goodChars)
        keys.push_back(gbk(goodCharsKey(box)));
    const size_t birthDateKeys = keys.size();
    for (const char* key : kBirthDateKeys)
        keys.push_back(gbk(key));
    bool cut = false;
    const std::vector<std::optional<std::string>> values = SettingsStore::readValues(path, section(), keys, &cut);
    auto read = [&](size_t i) { return values[i].value_or(std::string()); };

    familyName->setText(fromGbk(read(0)));
    const double storedSex = settingsNumber(read(1));
    sex->setCurrentIndex(std::fabs(storedSex) > 1e-7 ? 1 : 0);
    const double length = settingsNumber(read(2));
    nameLength->setCurrentIndex(std::fabs(length - 1) < 1e-7 ? 1 : 0);
    combinationChars->setText(fromGbk(read(3)));
    englishGivenName->setText(fromGbk(read(4)));
    scoringGivenName->setText(fromGbk(read(5)));
    for (qsizetype b = 0; b < goodChars.size(); ++b)
        goodChars[b]->setChecked(read(7 + size_t(b)) != "0");
    for (size_t i = 0; i < birthDate.size(); ++i) {
        if (!birthDate[i])
            continue;
        const int index = birthDate[i]->findText(fromGbk(read(birthDateKeys + i)));
        if (index >= 0)
            birthDate[i]->setCurrentIndex(index);
    }
    const bool allNames = keptNames->restore(read(6));

    QStringList notes;
    if (cut || !allNames)
        notes << QStringLiteral("设置文件 %1 超过了读取的上限（%2 MB、%3 个起名记录），只读取了前面的部分；"
                                "保存时只保存读取的部分。")
                     .arg(QString::fromStdString(path))
                     .arg(SettingsStore::maxFileBytes >> 20)
                     .arg(SettingsStore::maxKeptNames);
    if (const std::string refusal = SettingsStore::saveRefusal(path); !refusal.empty())
        notes << QString::fromStdString(refusal);
    return notes.join(QLatin1Char('\n'));
}

bool InputSettings::save(const std::string& path) const
{
    std::vector<std::pair<std::string, std::string>> values = {
        {gbk("性别"), std::to_string(sex->currentIndex())},
        {gbk("名字个数"), std::to_string(nameLength->currentIndex())},
    };
    // The file is GBK: a text GBK cannot hold (䶮) would be stored as "?"
    // and come back as something the user never typed. Such a box keeps the
    // value stored before instead.
    const std::pair<const char*, const QLineEdit*> texts[] = {
        {"姓氏", familyName}, {"组合的字", combinationChars}, {"英文名字", englishGivenName},
        {"评分名字", scoringGivenName}};
    for (const auto& [key, box] : texts) {
        const std::string text = toGbk(box->text());
        if (fromGbk(text) == box->text())
            values.emplace_back(gbk(key), text);
    }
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
