#pragma once

#include "app/ui/details/PageWindow.h"
#include "numerology/ListedName.h"
#include "numerology/NameReport.h"

#include <array>

class QTabWidget;

namespace quelmo {

class NameDatabase;

// "姓名详细解释": the report of one name (tab 0), one dictionary page per
// character (tabs 1 to 4, captioned with the character) and the origin of
// the family name (tab 5, "姓氏起源"). The pages are written to their files
// for whoever wants them, and each tab shows the page built for this window:
// a window opened earlier keeps its own name's pages when another name is
// opened after it.
class NameDetailWindow : public PageWindow {
    Q_OBJECT
public:
    static constexpr int SurnameTab = 5;

    // Writes "temp.html", "temp1.html"… and "temp5.html" below dataDirectory
    // and opens the window over owner, captioned with shownName followed by
    // "姓名详细解释". With a wish, the report says of each given-name
    // character whether it brings the birth chart's 用神 or 喜神.
    static NameDetailWindow* open(NameDatabase& db, const QString& dataDirectory, const ListedName& name,
                                  const QString& shownName, const PageDialogs& dialogs, QWidget* owner,
                                  const ChartWish* wish = nullptr);

    QTabWidget* tabs() const { return tabs_; }
    HtmlPageView* view(int tab) const { return views_[size_t(tab)]; }
    HtmlPageView* currentView() const override;

private:
    NameDetailWindow(const PageDialogs& dialogs, QWidget* owner);

    QTabWidget* tabs_ = nullptr;
    std::array<HtmlPageView*, 6> views_{};
};

} // namespace quelmo
