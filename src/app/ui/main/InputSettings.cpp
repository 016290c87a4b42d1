#include "app/ui/main/InputSettings.h"

#include "app/SettingsStore.h"
#include "app/StoredInputs.h"
#include "app/ui/common/QtGbk.h"
#include "app/ui/pages/KeptNamesPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <optional>

namespace quelmo {
namespace {

// Which of StoredInputs::goodCharsPages a 只用常用好字 box belongs to, by
// the end of its control name (选择框_常用好字_高分); none for another box.
std::optional<size_t> goodCharsPage(const QCheckBox* box)
{
    for (size_t page = 0; page < StoredInputs::goodCharsCount; ++page)
        if (box->objectName() == QStringLiteral("选择框_常用好字_") + QString::fromUtf8(StoredInputs::goodCharsPages[page]))
            return page;
    return std::nullopt;
}

// The text a box is saved as; none when GBK cannot hold it (䶮 would be
// stored as "?" and come back as something the user never typed), so that
// the value stored before stays.
std::optional<std::string> storedText(const QLineEdit* box)
{
    std::string text = toGbk(box->text());
    if (fromGbk(text) != box->text())
        return std::nullopt;
    return text;
}

} // namespace

std::string InputSettings::section()
{
    return StoredInputs::section();
}

QString InputSettings::restore(const std::string& path) const
{
    StoredInputs stored = StoredInputs::read(path);
    familyName->setText(fromGbk(stored.familyName.value_or(std::string())));
    sex->setCurrentIndex(stored.sex);
    nameLength->setCurrentIndex(stored.nameLength);
    combinationChars->setText(fromGbk(stored.combinationChars.value_or(std::string())));
    englishGivenName->setText(fromGbk(stored.englishGivenName.value_or(std::string())));
    scoringGivenName->setText(fromGbk(stored.scoringGivenName.value_or(std::string())));
    for (QCheckBox* box : goodChars)
        if (const std::optional<size_t> page = goodCharsPage(box))
            box->setChecked(stored.goodChars[*page]);
    for (size_t i = 0; i < birthDate.size(); ++i) {
        if (!birthDate[i])
            continue;
        const int index = birthDate[i]->findText(fromGbk(stored.birthDate[i].value_or(std::string())));
        if (index >= 0)
            birthDate[i]->setCurrentIndex(index);
    }
    keptNames->restore(std::move(stored.keptNames));

    QStringList notes;
    if (stored.partlyRead)
        notes << QStringLiteral("设置文件 %1 超过了读取的上限（%2 MB、%3 个起名记录），只读取了前面的部分；"
                                "保存时只保存读取的部分。")
                     .arg(QString::fromStdString(path))
                     .arg(SettingsStore::maxFileBytes >> 20)
                     .arg(KeptNames::maxNames);
    if (const std::string refusal = SettingsStore::saveRefusal(path); !refusal.empty())
        notes << QString::fromStdString(refusal);
    return notes.join(QLatin1Char('\n'));
}

bool InputSettings::save(const std::string& path) const
{
    StoredInputs stored;
    stored.familyName = storedText(familyName);
    stored.sex = sex->currentIndex();
    stored.nameLength = nameLength->currentIndex();
    stored.combinationChars = storedText(combinationChars);
    stored.englishGivenName = storedText(englishGivenName);
    stored.scoringGivenName = storedText(scoringGivenName);
    for (QCheckBox* box : goodChars)
        if (const std::optional<size_t> page = goodCharsPage(box))
            stored.goodChars[*page] = box->isChecked();
    for (size_t i = 0; i < birthDate.size(); ++i)
        if (birthDate[i])
            stored.birthDate[i] = toGbk(birthDate[i]->currentText());
    stored.keptNames = keptNames->names();
    return stored.write(path);
}

} // namespace quelmo
