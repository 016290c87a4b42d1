// The toolkit's own texts in Chinese: the buttons of every message box and
// the standard dialogs come from Qt's translations, loaded at start.

#include "app/ui/ChineseTranslations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QtTest>

using namespace quelmo;

class ChineseDialogsTest : public QObject {
    Q_OBJECT
private slots:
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
