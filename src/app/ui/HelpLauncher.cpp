#include "app/ui/HelpLauncher.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

namespace quelmo {

QString userManualPath(const QString& programDirectory)
{
    return QDir(programDirectory).filePath(QStringLiteral("Help/用户手册.html"));
}

void openUserManual(QWidget* parent)
{
    openUserManual(parent, QCoreApplication::applicationDirPath(), {});
}

bool openUserManual(QWidget* parent, const QString& programDirectory,
                    const std::function<void(const QUrl&)>& openUrl)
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
    if (!QDesktopServices::openUrl(url)) {
        tell(QStringLiteral("无法打开使用帮助文件：\n%1\n\n系统中没有可以打开网页文件的程序，请用浏览器直接打开该文件。")
                 .arg(QDir::toNativeSeparators(path)));
        return false;
    }
    return true;
}

} // namespace quelmo
