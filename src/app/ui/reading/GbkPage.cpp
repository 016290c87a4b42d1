#include "app/ui/reading/GbkPage.h"

#include "app/ui/html/HtmlPageView.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

namespace quelmo {

QString temporaryPagePath(const QString& programDirectory)
{
    return QDir(programDirectory).filePath(QStringLiteral("data/temp.html"));
}

bool showGbkPage(HtmlPageView* view, const QString& programDirectory, const std::string& gbkPage)
{
    const QString path = temporaryPagePath(programDirectory);
    bool written = false;
    if (!programDirectory.isEmpty() && QDir().mkpath(QFileInfo(path).absolutePath())) {
        QSaveFile file(path);
        written = file.open(QIODevice::WriteOnly)
                  && file.write(gbkPage.data(), qint64(gbkPage.size())) == qint64(gbkPage.size())
                  && file.commit();
    }
    if (view)
        view->showPage(gbkPage, QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    return written;
}

} // namespace quelmo
