#include "app/ui/details/PageWindow.h"

#include "app/ui/html/HtmlPageToolBar.h"
#include "app/ui/html/HtmlPageView.h"

#include <QFrame>
#include <QStatusBar>
#include <QVBoxLayout>

namespace quelmo {

PageWindow::PageWindow(const PageDialogs& dialogs, QWidget* owner) : QMainWindow(owner, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    toolBar_ = new HtmlPageToolBar([this] { return currentView(); }, dialogs, this);
    addToolBar(toolBar_);
    statusBar()->setObjectName(QStringLiteral("状态条"));
}

void PageWindow::setBody(QWidget* body)
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    separator_ = new QFrame(central);
    separator_->setFrameShape(QFrame::HLine);
    separator_->setFrameShadow(QFrame::Sunken);
    layout->addWidget(separator_);
    layout->addWidget(body, 1);
    setCentralWidget(central);
}

} // namespace quelmo
