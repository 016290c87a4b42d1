#include "app/ui/reading/GbkPage.h"

#include "app/ui/html/HtmlPageView.h"
#include "numerology/PageTemplate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace quelmo {

QString temporaryPagePath(const QString& programDirectory)
{
    return QDir(programDirectory).filePath(QStringLiteral("data/temp.html"));
}

bool showGbkPage(HtmlPageView* view, const QString& programDirectory, const std::string& gbkPage)
{
    const QString path = temporaryPagePath(programDirectory);
    // The same writer as the report and the dictionary pages.
    const bool written = !programDirectory.isEmpty() && writePageFile(QFile::encodeName(path).toStdString(), gbkPage);
    if (view)
        view->showPage(gbkPage, QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    return written;
}

} // namespace quelmo
