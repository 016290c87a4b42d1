/*
 * Finds the user manual under the program directory and opens it. It first checks that the file
 * exists and shows a warning box if not. It then hands the file to a caller-supplied URL handler,
 * to a launcher process on Unix desktops other than macOS, or to QDesktopServices elsewhere. When
 * the desktop cannot open the file, ManualWindow shows it inside the program.
 */
#include "app/ui/shell/HelpLauncher.h"

#include "app/ui/reading/ManualWindow.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>

namespace quelmo {

QString userManualPath(const QString& programDirectory)
{
    return QDir(programDirectory).filePath(QStringLiteral("Help/用户手册.html"));
}

void openUserManual(QWidget* parent)
{
    // An empty openUrl and the default launcher select the real desktop path.
    openUserManual(parent, QCoreApplication::applicationDirPath(), {});
}

bool openUserManual(QWidget* parent, const QString& programDirectory,
                    const std::function<void(const QUrl&)>& openUrl, const QString& launcher)
{
    const QString path = userManualPath(programDirectory);
    auto tell = [parent](const QString& text) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("提示"), text, QMessageBox::Ok, parent);
        box.exec();
    };
    if (!QFileInfo(path).isFile()) {
        tell(QStringLiteral("找不到使用帮助文件：\n%1\n\n请重新安装本软件后再试。").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    const QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    if (openUrl) {
        openUrl(url);
        return true;
    }
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // QDesktopServices reports success once xdg-open has started, even when
    // it then finds no program for the file; run it ourselves to see.
    // The process has no parent: a browser it starts must outlive the window.
    const QString reader = QFileInfo(path).absoluteFilePath();
    // The QPointer turns null if parent is destroyed before the process ends, so the fallback
    // never hands a dead widget to ManualWindow. A parent that was null from the start still gets
    // the reader window.
    QPointer<QWidget> owner(parent);
    auto* process = new QProcess;
    auto fallBack = [owner, reader, parent] {
        if (owner || !parent)
            ManualWindow::show(owner, reader);
    };
    QObject::connect(process, &QProcess::errorOccurred, process, [process, fallBack](QProcess::ProcessError error) {
        // Other errors are left to the finished handler.
        if (error != QProcess::FailedToStart)
            return;
        fallBack();
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::finished, process, [process, fallBack](int code, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || code != 0)
            fallBack();
        process->deleteLater();
    });
    process->start(launcher.isEmpty() ? QStringLiteral("xdg-open") : launcher, {reader});
#else
    Q_UNUSED(launcher);
    if (!QDesktopServices::openUrl(url))
        ManualWindow::show(parent, QFileInfo(path).absoluteFilePath());
#endif
    // Returns true as soon as the manual is handed on; a later launcher failure is handled by the
    // fallback, not by this return value.
    return true;
}

} // namespace quelmo
