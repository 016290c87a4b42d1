#pragma once

#include "app/ui/html/PageDialogs.h"

#include <QMainWindow>

class QFrame;

namespace quelmo {

class HtmlPageToolBar;
class HtmlPageView;

// The frame the page windows share: the page toolbar along the top, a
// separator line under it, the window's body, and a status bar with no
// texts. The window is owned by the window that opened it and goes away
// when it is closed.
class PageWindow : public QMainWindow {
    Q_OBJECT
public:
    HtmlPageToolBar* toolBar() const { return toolBar_; }
    // The view the toolbar acts on now.
    virtual HtmlPageView* currentView() const = 0;

protected:
    PageWindow(const PageDialogs& dialogs, QWidget* owner);
    // Puts the body under the separator line.
    void setBody(QWidget* body);

private:
    HtmlPageToolBar* toolBar_ = nullptr;
    QFrame* separator_ = nullptr;
};

} // namespace quelmo
