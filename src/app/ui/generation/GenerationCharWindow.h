#pragma once

#include "generation/GenerationCharRule.h"

#include <QColor>
#include <QDialog>
#include <QLabel>
#include <QPointer>

class QLineEdit;
class QRadioButton;

namespace quelmo {

// The marker "▽" beside the baby information tells by its colour whether a
// generation character is fixed: red while one is, grey otherwise.
QColor generationCharMarkerColour(const GenerationCharRule& rule);
// The patch the marker sits on: white or black, whichever the marker colour
// stands out on more, so that it reads at 4.5 : 1 or better.
QColor generationCharMarkerPatch(const QColor& mark);
// Gives the marker its text and the colour of the rule. The marker sits on a
// small patch of its own so that both colours stay readable on every skin,
// dark ones included.
void showGenerationCharMarker(QLabel* marker, const GenerationCharRule& rule);

// "设置辈份": fixes the generation character for the second or third
// character of the full name. Made anew at each opening; the rule it edits
// belongs to the main window, the marker (if given) is brought up to date
// whenever the rule changes.
class GenerationCharWindow : public QDialog {
    Q_OBJECT
public:
    GenerationCharWindow(GenerationCharRule& rule, QWidget* parent = nullptr, QLabel* marker = nullptr);

    // Opens the dialog modally over parent and returns when it is closed.
    static void editRule(GenerationCharRule& rule, QLabel* marker, QWidget* parent);

    // "确定": applies the checked choice and closes, or warns and stays open
    // when the chosen position's box is empty (or holds a character the
    // program's GBK text cannot carry). Returns whether it closed.
    bool confirm();
    // "取消": no rule any more (the stored texts stay) and close. Closing the
    // window by its frame or Esc leaves the rule as it was.
    void cancel();

    // The warning texts of an empty box, by position.
    static QString emptySecondWarning();
    static QString emptyThirdWarning();
    // The warning for a character that has no GBK form.
    static QString unusableCharWarning(const QString& text);

signals:
    // The rule was changed by "确定" or "取消".
    void ruleChanged();

private:
    bool takeText(QLineEdit* edit, const QString& emptyWarning, std::string& gbkText);
    void warn(const QString& text);

    GenerationCharRule& rule_;
    QPointer<QLabel> marker_;
    QRadioButton* noneRadio_;
    QRadioButton* secondRadio_;
    QRadioButton* thirdRadio_;
    QLineEdit* secondEdit_;
    QLineEdit* thirdEdit_;
};

} // namespace quelmo
