#include "app/ui/shell/ChineseFont.h"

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
    // WenQuanYi Micro Hei draws the caron vowels of pinyin (the third tone:
    // ǎ ǒ ǐ ǔ, and ǘ ǚ ǜ) as nothing, so xiǎo would read "xio". Latin text
    // therefore comes from DejaVu Sans where it is installed, and every
    // character it lacks (all Chinese ones) from the Chinese font.
    static const char* const latin = "DejaVu Sans";
    const QStringList installed = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    const bool haveLatin = QFontDatabase::families().contains(QString::fromLatin1(latin), Qt::CaseInsensitive);
    for (const char* family : preferred) {
        const QString name = QString::fromLatin1(family);
        if (!installed.contains(name, Qt::CaseInsensitive))
            continue;
        QFont font(name);
        if (haveLatin)
            font.setFamilies({QString::fromLatin1(latin), name});
        font.setPointSize(9);
        app.setFont(font);
        return name;
    }
    return {};
}

} // namespace quelmo
