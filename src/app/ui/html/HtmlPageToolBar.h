#pragma once

#include "app/ui/html/PageDialogs.h"

#include <QToolBar>

#include <array>
#include <functional>

class QAction;

namespace quelmo {

class HtmlPageView;

// The toolbar of the page windows: "首页", "后退", "前进", "导出", "打印",
// "退出", separated from each other. The first five act on the page view
// the window shows now (a window with tabs has one view per tab); "退出"
// closes the window the toolbar is in.
class HtmlPageToolBar : public QToolBar {
    Q_OBJECT
public:
    enum Command { Home, Back, Forward, Export, Print, Exit, CommandCount };

    HtmlPageToolBar(std::function<HtmlPageView*()> currentView, PageDialogs dialogs, QWidget* parent = nullptr);

    QAction* action(Command command) const { return actions_[command]; }
    void trigger(Command command);

    // "导出": asks where to save and writes the page's bytes there. False
    // when nothing was written (no page, cancelled, or the write failed, in
    // which case the user is told why).
    bool exportPage();
    // "打印": the print dialog, then the page on the chosen printer.
    bool printPage();

    const PageDialogs& dialogs() const { return dialogs_; }

private:
    std::function<HtmlPageView*()> currentView_;
    PageDialogs dialogs_;
    std::array<QAction*, CommandCount> actions_{};
};

} // namespace quelmo
