#include "app/ui/reading/ManualWindow.h"

#include <QAction>
#include <QFile>
#include <QPointer>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>

namespace quelmo {

namespace {

// The manual is written for browsers: its banner is white text on a band of
// colour that Qt's rich text does not draw for <header>. Read as a plain
// block, the banner keeps the body's readable colours.
class ManualBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    QVariant loadResource(int type, const QUrl& name) override
    {
        if (type != QTextDocument::HtmlResource || !name.isLocalFile())
            return QTextBrowser::loadResource(type, name);
        QFile file(name.toLocalFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QString html = QString::fromUtf8(file.readAll());
        html.replace(QStringLiteral("<header"), QStringLiteral("<div class=\"banner\""));
        html.replace(QStringLiteral("</header>"), QStringLiteral("</div>"));
        return html;
    }
};

} // namespace

ManualWindow::ManualWindow(const QString& manualPath, QWidget* owner)
    : QMainWindow(owner, Qt::Window), path_(manualPath), browser_(new ManualBrowser(this))
{
    setObjectName(QStringLiteral("使用帮助窗口"));
    setWindowTitle(QStringLiteral("使用帮助"));
    resize(900, 640);
    browser_->setObjectName(QStringLiteral("浏览框_使用帮助"));
    browser_->setOpenExternalLinks(true);
    setCentralWidget(browser_);

    QToolBar* bar = addToolBar(QStringLiteral("使用帮助"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction* home = bar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("首页"));
    QAction* back = bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("后退"));
    QAction* forward = bar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("前进"));
    bar->addSeparator();
    QAction* quit = bar->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("退出"));
    connect(home, &QAction::triggered, browser_, &QTextBrowser::home);
    connect(back, &QAction::triggered, browser_, &QTextBrowser::backward);
    connect(forward, &QAction::triggered, browser_, &QTextBrowser::forward);
    connect(quit, &QAction::triggered, this, &QWidget::close);
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);

    // The manual is UTF-8 and says so: Qt may read the file itself.
    browser_->setSource(QUrl::fromLocalFile(manualPath));
}

ManualWindow* ManualWindow::show(QWidget* owner, const QString& manualPath)
{
    ManualWindow* window = owner ? owner->findChild<ManualWindow*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!window) {
        window = new ManualWindow(manualPath, owner);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->QMainWindow::show();
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace quelmo
