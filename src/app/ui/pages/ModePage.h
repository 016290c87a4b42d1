#pragma once

#include <QList>
#include <QString>
#include "generation/RunControlState.h"

#include <QWidget>

#include <vector>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quelmo {

class ClickableLabel;
class DateSelectorRow;

// "模式选择": the baby's information ("宝宝信息："), the introduction, the
// mode radio buttons (the first checked) and "开始起名".
class ModePage : public QWidget {
    Q_OBJECT
public:
    // The modes, in the order of their radio buttons.
    static constexpr int ModeCount = 7;
    explicit ModePage(QWidget* parent = nullptr);

    // The status pane's image index and text of a mode (0 and empty for a
    // number that is none).
    static int statusIcon(int mode);
    static QString statusText(int mode);

    QLineEdit* familyName() const { return familyName_; }
    QComboBox* sex() const { return sex_; }
    QComboBox* nameLength() const { return nameLength_; }
    // The number of given-name characters chosen: 1 or 2 (the box's index).
    int givenLength() const;
    // The "▽" that opens the generation-character dialog.
    ClickableLabel* charMarker() const { return charMarker_; }
    DateSelectorRow* birthDate() const { return birthDate_; }
    QRadioButton* modeRadio(GenerationMode mode) const { return modeRadios_[size_t(mode)]; }
    QButtonGroup* modeGroup() const { return modeGroup_; }
    QPushButton* startButton() const { return startButton_; }
    // The mode radios as the run state allows (the radio id is the mode).
    void renderRunState(const RunControlState& state);

private:
    QLineEdit* familyName_ = nullptr;
    QComboBox* sex_ = nullptr;
    QComboBox* nameLength_ = nullptr;
    ClickableLabel* charMarker_ = nullptr;
    DateSelectorRow* birthDate_ = nullptr;
    std::vector<QRadioButton*> modeRadios_;
    QButtonGroup* modeGroup_ = nullptr;
    QPushButton* startButton_ = nullptr;
};

} // namespace quelmo
