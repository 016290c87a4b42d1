#pragma once

#include "app/ui/html/PageDialogs.h"

#include <QToolBar>

#include <array>
#include <functional>

class QAction;
class QPrinter;
class QTextDocument;

namespace quelmo {

class HtmlPageView;

// The toolbar of the page windows: "首页", "后退", "前进", "导出", "打印",
// "导出PDF", "退出", separated from each other. The first five act on the page view
// the window shows now (a window with tabs has one view per tab); "退出"
// closes the window the toolbar is in.
class HtmlPageToolBar : public QToolBar {
    Q_OBJECT
public:
    enum Command { Home, Back, Forward, Export, Print, ExportPdf, Exit, CommandCount };

    HtmlPageToolBar(std::function<HtmlPageView*()> currentView, PageDialogs dialogs, QWidget* parent = nullptr);

    QAction* action(Command command) const { return actions_[command]; }
    void trigger(Command command);

    // "导出": asks where to save and writes the page's bytes there. False
    // when nothing was written (no page, cancelled, or the write failed, in
    // which case the user is told why).
    bool exportPage();
    // "打印": the print dialog, then the page on the chosen printer.
    bool printPage();
    // "导出PDF": asks where to save, then prints the page to that PDF file.
    // False when nothing was written (no page, cancelled, or the write
    // failed, in which case the user is told why).
    bool exportPdf();

    // The page laid out for the paper at a readable size: its sizes are
    // screen pixels, so it is printed at the screen's resolution (a printer
    // at 1200 dpi would make a 14 px font about 1 pt high).
    static void printDocument(const QTextDocument& page, QPrinter& printer);

    const PageDialogs& dialogs() const { return dialogs_; }

private:
    std::function<HtmlPageView*()> currentView_;
    PageDialogs dialogs_;
    std::array<QAction*, CommandCount> actions_{};
};

} // namespace quelmo
