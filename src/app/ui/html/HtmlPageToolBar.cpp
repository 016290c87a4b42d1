#include "app/ui/html/HtmlPageToolBar.h"

#include "app/ui/html/HtmlPageView.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QTextDocument>

#include <memory>
#include <QPrinter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStyle>

namespace quelmo {
namespace {

struct CommandInfo {
    const char* caption;
    QStyle::StandardPixmap icon;
};
constexpr CommandInfo commandInfo[HtmlPageToolBar::CommandCount] = {
    {"首页", QStyle::SP_DirHomeIcon},         {"后退", QStyle::SP_ArrowBack},
    {"前进", QStyle::SP_ArrowForward},        {"导出", QStyle::SP_DialogSaveButton},
    {"打印", QStyle::SP_FileDialogDetailedView}, {"导出PDF", QStyle::SP_FileIcon},
    {"退出", QStyle::SP_DialogCloseButton},
};

} // namespace

HtmlPageToolBar::HtmlPageToolBar(std::function<HtmlPageView*()> currentView, PageDialogs dialogs, QWidget* parent)
    : QToolBar(parent), currentView_(std::move(currentView)), dialogs_(std::move(dialogs))
{
    setObjectName(QStringLiteral("工具条_网页"));
    setMovable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(20, 20));
    for (int c = 0; c < CommandCount; ++c) {
        if (c > 0)
            addSeparator();
        actions_[c] = addAction(style()->standardIcon(commandInfo[c].icon), QString::fromUtf8(commandInfo[c].caption));
        const auto command = Command(c);
        connect(actions_[c], &QAction::triggered, this, [this, command] { trigger(command); });
    }
}

void HtmlPageToolBar::trigger(Command command)
{
    HtmlPageView* view = currentView_ ? currentView_() : nullptr;
    switch (command) {
    case Home:
        if (view)
            view->goHome();
        break;
    case Back:
        if (view)
            view->goBack();
        break;
    case Forward:
        if (view)
            view->goForward();
        break;
    case Export:
        exportPage();
        break;
    case Print:
        printPage();
        break;
    case ExportPdf:
        exportPdf();
        break;
    case Exit:
        if (QWidget* w = window())
            w->close();
        break;
    case CommandCount:
        break;
    }
}

bool HtmlPageToolBar::exportPage()
{
    HtmlPageView* view = currentView_ ? currentView_() : nullptr;
    if (!view || !view->hasPage())
        return false;
    // Suggest the page's own file name in the user's home folder.
    QString suggested = QFileInfo(view->currentBaseUrl().toLocalFile()).fileName();
    if (suggested.isEmpty())
        suggested = QStringLiteral("page.html");
    const QString path = dialogs_.askSaveFileName(window(), QDir::home().filePath(suggested));
    if (path.isEmpty())
        return false;
    // The page is saved as it was built: GBK bytes whose head says so.
    const std::string bytes = view->currentPageBytes();
    QSaveFile file(path);
    // A new file is the owner's alone (the page holds the names); one that
    // is there keeps the mode it has.
    const bool fresh = !QFileInfo::exists(path);
    const bool written = file.open(QIODevice::WriteOnly)
        && (!fresh || file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        && file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size()) && file.commit();
    if (!written) {
        dialogs_.message(window(), QMessageBox::Warning, QStringLiteral("提示"),
                         QStringLiteral("无法保存到 %1：%2").arg(QDir::toNativeSeparators(path), file.errorString()));
        return false;
    }
    return true;
}

bool HtmlPageToolBar::printPage()
{
    HtmlPageView* view = currentView_ ? currentView_() : nullptr;
    if (!view || !view->hasPage())
        return false;
    QPrinter printer(QPrinter::ScreenResolution);
    if (!dialogs_.askPrinter(window(), printer))
        return false;
    printDocument(*view->document(), printer);
    return true;
}

bool HtmlPageToolBar::exportPdf()
{
    HtmlPageView* view = currentView_ ? currentView_() : nullptr;
    if (!view || !view->hasPage())
        return false;
    // The window's title names what is shown ("王昭阳姓名详细解释"), where the
    // page's file is only the program's temp.html; the folder is the user's
    // documents, as for the exported lists.
    QString suggested = window()->windowTitle();
    suggested.replace(QLatin1Char('/'), QLatin1Char('_'));
    suggested = suggested.trimmed();
    if (suggested.isEmpty() || suggested.startsWith(QLatin1Char('.')))
        suggested = QFileInfo(view->currentBaseUrl().toLocalFile()).completeBaseName();
    if (suggested.isEmpty())
        suggested = QStringLiteral("page");
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    const QString path = dialogs_.askSaveFileName(window(), QDir(folder).filePath(suggested + QStringLiteral(".pdf")));
    if (path.isEmpty())
        return false;
    // QPrinter says nothing of a file it could not write: try the place
    // first so that the user learns why.
    QFile probe(path);
    if (!probe.open(QIODevice::WriteOnly)) {
        dialogs_.message(window(), QMessageBox::Warning, QStringLiteral("提示"),
                         QStringLiteral("无法保存到 %1：%2").arg(QDir::toNativeSeparators(path), probe.errorString()));
        return false;
    }
    probe.close();
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printDocument(*view->document(), printer);
    return true;
}

void HtmlPageToolBar::printDocument(const QTextDocument& page, QPrinter& printer)
{
    // A clone keeps the view's own layout untouched; print() lays the clone
    // out for the printer's page rectangle.
    std::unique_ptr<QTextDocument> copy(page.clone());
    copy->print(&printer);
}

} // namespace quelmo
