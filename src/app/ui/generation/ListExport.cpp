#include "app/ui/generation/ListExport.h"

#include "app/ui/common/QtGbk.h"
#include "app/ui/generation/ResultListModel.h"
#include "app/ui/shell/ShellOptions.h"
#include "db/PrivateFiles.h"

#include <QDesktopServices>

#include <QDir>
#include <QFile>

namespace quelmo {

std::vector<std::array<std::string, 8>> exportRows(const ResultListModel& model)
{
    std::vector<std::array<std::string, 8>> rows;
    rows.reserve(size_t(model.rowCount()));
    for (int r = 0; r < model.rowCount(); ++r) {
        std::array<std::string, 8> cells;
        for (int c = 0; c < 8; ++c)
            cells[size_t(c)] = toGbk(model.cell(r, c));
        rows.push_back(std::move(cells));
    }
    return rows;
}

QString writeAndOpenExport(const QString& dataDirectory, ExportList which, const std::string& gbkText,
                        const std::function<bool(const QUrl&)>& open,
                        const std::function<void(QMessageBox::Icon, const QString&)>& tell)
{
    const QString path = dataDirectory + QLatin1Char('/') + QString::fromStdString(exportFileName(which));
    const QString shownPath = QDir::toNativeSeparators(path);
    // The list of names is the owner's alone, in a folder made for the
    // owner only.
    std::string why;
    if (!writePrivateFile(QFile::encodeName(path).toStdString(), gbkText, &why)) {
        tell(QMessageBox::Warning,
             QStringLiteral("无法写入导出文件 %1：%2").arg(shownPath, QString::fromLocal8Bit(why.c_str())));
        return {};
    }
    if (!open(QUrl::fromLocalFile(path)))
        tell(QMessageBox::Information,
             QStringLiteral("名单已导出到 %1，但没有找到可以打开它的程序。").arg(shownPath));
    return path;
}

std::function<bool(const QUrl&)> exportOpener(const ShellOptions& options)
{
    return [&options](const QUrl& url) {
        if (options.openFile)
            return options.openFile(url);
        if (options.openUrl) {
            options.openUrl(url);
            return true;
        }
        return QDesktopServices::openUrl(url);
    };
}

} // namespace quelmo
