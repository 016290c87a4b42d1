#include "app/ui/shell/ChineseTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace quelmo {

bool installChineseTranslations(QCoreApplication& app)
{
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // qtbase holds the widgets' texts; the others add the modules the program
    // uses where they are installed.
    bool any = false;
    for (const char* name : {"qtbase_zh_CN", "qtmultimedia_zh_CN"}) {
        auto* translator = new QTranslator(&app);
        if (translator->load(QString::fromLatin1(name), dir)) {
            QCoreApplication::installTranslator(translator);
            any = any || QString::fromLatin1(name).startsWith(QLatin1String("qtbase"));
        } else {
            delete translator;
        }
    }
    return any;
}

} // namespace quelmo
