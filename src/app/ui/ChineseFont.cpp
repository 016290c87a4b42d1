#include "app/ui/ChineseFont.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

namespace quelmo {

QString selectChineseFont(QApplication& app)
{
    // In order of preference; the first is the one the setup installs. The
    // Noto and Source Han families are named with "SC" so that the simplified
    // Chinese glyph shapes are used, not the Japanese ones.
    static const char* const preferred[] = {
        "WenQuanYi Micro Hei", "Noto Sans CJK SC", "Source Han Sans SC", "WenQuanYi Zen Hei", "AR PL UMing CN",
    };
    const QStringList installed = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    for (const char* family : preferred) {
        const QString name = QString::fromLatin1(family);
        if (!installed.contains(name, Qt::CaseInsensitive))
            continue;
        QFont font(name);
        font.setPointSize(9);
        app.setFont(font);
        return name;
    }
    return {};
}

} // namespace quelmo
