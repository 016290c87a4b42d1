// Chinese on screen: the buttons of every message box and the standard
// dialogs come from Qt's translations, loaded at start; the application font
// draws Chinese characters and every pinyin tone mark.

#include "app/ui/shell/ChineseFont.h"
#include "app/ui/shell/ChineseTranslations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QtTest>

using namespace quelmo;

class ChineseDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void everyPinyinToneMarkIsDrawn()
    {
        QVERIFY(!selectChineseFont(*qApp).isEmpty());
        // A glyph drawn as nothing leaves the image white: the Chinese font
        // alone loses the third-tone vowels (xiǎo reads "xio").
        for (const char* mark : {"ā", "á", "ǎ", "à", "ǒ", "ǐ", "ǔ", "ǖ", "ǘ", "ǚ", "ǜ", "明"}) {
            QImage image(40, 40, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            QFont font = qApp->font();
            font.setPixelSize(24);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(image.rect(), Qt::AlignCenter, QString::fromUtf8(mark));
            painter.end();
            int ink = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
            QVERIFY2(ink > 10, mark);
        }
    }

    void messageBoxButtonsSpeakChinese()
    {
        QMessageBox english;
        english.setStandardButtons(QMessageBox::Ok);
        const QString before = english.button(QMessageBox::Ok)->text();

        QVERIFY2(installChineseTranslations(*qApp), "qtbase_zh_CN.qm not found (qt6-translations-l10n)");
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("取消"));
        QVERIFY(box.button(QMessageBox::Yes)->text().contains(QStringLiteral("是")));
        QVERIFY(box.button(QMessageBox::No)->text().contains(QStringLiteral("否")));
        QVERIFY(before != QStringLiteral("确定"));
    }
};

QTEST_MAIN(ChineseDialogsTest)
#include "ChineseDialogsTest.moc"
