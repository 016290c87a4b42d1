#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

#include <utility>
#include <vector>

class QApplication;

namespace quelmo {

// A complete look of the program's windows: a Qt style, a palette and a
// style sheet. There is one default look and an ordered table of further
// looks that "更换皮肤" steps through.
struct SkinLook {
    QString name;
    QString styleName;
    QPalette palette;
    QString styleSheet;
    // The text and background colours the style sheet paints together
    // (headings, the current tab), so that their contrast can be checked
    // like the palette's.
    std::vector<std::pair<QColor, QColor>> sheetColours;
};

constexpr int skinTableSize = 79;

SkinLook defaultSkin();
// Table entry number 1 to skinTableSize; outside that range the default.
SkinLook tableSkin(int number);

// Puts the look in force for every window of the process. A style the
// platform lacks leaves the current style in place.
void applySkin(QApplication& app, const SkinLook& look);

// The contrast ratio of two colours (1 to 21), by relative luminance.
double contrastRatio(const QColor& a, const QColor& b);

// The skin counter of "更换皮肤": the default look at start, then the table
// entries in order, one per step; once the table is used up a step changes
// nothing. Nothing of it is stored: every start shows the default look.
class SkinSwitcher {
public:
    explicit SkinSwitcher(QApplication& app) : app_(app) {}

    // Applies the default look and sets the counter to 1. Done once, before
    // the main window is shown.
    void applyDefault();
    // "更换皮肤": applies table entry number counter() while it is at most
    // skinTableSize; the counter goes up by one in every case. Returns
    // whether a look was applied.
    bool changeSkin();

    int counter() const { return counter_; }
    // The look in force: 0 the default, 1 to skinTableSize a table entry.
    int current() const { return current_; }

private:
    QApplication& app_;
    int counter_ = 1;
    int current_ = 0;
};

} // namespace quelmo
