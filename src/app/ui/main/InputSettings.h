#pragma once

#include <QList>
#include <QString>

#include <array>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace quelmo {

class KeptNamesPage;

// The bridge between the main window's controls and StoredInputs, the
// inputs a user finds again at the next start (with the kept names).
struct InputSettings {
    // The section, GBK.
    static std::string section();

    QLineEdit* familyName = nullptr;       // 姓氏
    QComboBox* sex = nullptr;              // 性别: 0 boy, 1 girl
    QComboBox* nameLength = nullptr;       // 名字个数: 0 one character, 1 two
    QLineEdit* combinationChars = nullptr; // 组合的字
    QLineEdit* englishGivenName = nullptr; // 英文名字
    QLineEdit* scoringGivenName = nullptr; // 评分名字
    // 出生年 出生月 出生日 出生时 出生分: the main page's birth date and
    // hour, kept as the texts the selectors show; a stored text the selector
    // does not offer leaves it as it is (files without them load as before).
    std::array<QComboBox*, 5> birthDate{};
    // The "只用常用好字" boxes; each is matched to its page by its control
    // name, 选择框_常用好字_ and the page (StoredInputs::goodCharsPages).
    QList<QCheckBox*> goodChars;
    KeptNamesPage* keptNames = nullptr;

    // Fills the controls from the file; a missing or damaged value leaves
    // the control's default (a good-chars box is ticked unless stored "0").
    // Returns what the user should know of the file (it holds more than is
    // read, or a save to it is refused), empty when nothing.
    QString restore(const std::string& settingsPath) const;
    // Writes every value; false when any of them could not be written.
    bool save(const std::string& settingsPath) const;
};

} // namespace quelmo
