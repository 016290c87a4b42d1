// Every text of the main window stays readable on every look "更换皮肤"
// steps through: the default look and the 79 of the table, dark ones
// included. Colours are read from the widgets themselves after the look is
// in force, so a fixed colour set on one label is caught as well as a
// palette that went wrong.

#include "app/ui/shell/ChineseFont.h"
#include "app/ui/common/ClickableLabel.h"
#include "app/ui/generation/GenerationCharWindow.h"
#include "WindowTestSupport.h"

#include "app/ui/main/MainWindow.h"
#include "app/ui/pages/ModePage.h"
#include "app/ui/shell/Skins.h"
#include "support/FixtureDb.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace quelmo;

namespace {

struct Harness : WindowHarness {
    Harness() : WindowHarness("quelmo-mainwindow-skins") {}
};

QString textOf(const QWidget* w)
{
    if (auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    if (auto* group = qobject_cast<const QGroupBox*>(w))
        return group->title();
    return {};
}

// A widget paints its own background when it fills it from its palette or
// its style sheet gives one; otherwise its text lies on what the window
// paints beneath it, the window colour or (tab pages in Fusion) the button
// colour.
bool ownBackground(const QWidget* w)
{
    return w->autoFillBackground() || w->styleSheet().contains(QStringLiteral("background"));
}

// The most frequent colour of a widget's picture: the background it paints.
QColor dominantColour(QWidget* w)
{
    const QImage image = w->grab().toImage();
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    return QColor::fromRgb(best);
}

// The texts of the window that read too faintly against what they lie on.
// Disabled texts are fainter by design and need 3 : 1; the rest 4.5 : 1.
QStringList faintTexts(MainWindow& window, const QString& lookName, int& checked)
{
    QStringList faint;
    const QPalette surfaces = window.palette();
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (textOf(w).isEmpty())
            continue;
        w->ensurePolished();
        const QPalette::ColorGroup group = w->isEnabled() ? QPalette::Active : QPalette::Disabled;
        const double least = w->isEnabled() ? 4.5 : 3.0;
        const QColor text = w->palette().color(group, w->foregroundRole());
        QList<QColor> backgrounds;
        if (ownBackground(w))
            backgrounds = {w->palette().color(group, w->backgroundRole())};
        else if (qobject_cast<QPushButton*>(w))
            backgrounds = {surfaces.color(group, QPalette::Button)};
        else
            backgrounds = {surfaces.color(group, QPalette::Window), surfaces.color(group, QPalette::Button)};
        ++checked;
        for (const QColor& background : backgrounds) {
            const double ratio = contrastRatio(text, background);
            if (ratio < least)
                faint.append(QStringLiteral("%1: %2 \"%3\" %4 on %5 = %6")
                                 .arg(lookName, w->objectName(), textOf(w).left(12), text.name(),
                                      background.name())
                                 .arg(ratio, 0, 'f', 2));
        }
    }
    return faint;
}

} // namespace

class MainWindowSkinTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(!selectChineseFont(*qApp).isEmpty()); }

    // Both marker states, the status pane and every label, radio button,
    // check box and group title, on all eighty looks in the order of
    // "更换皮肤".
    void everyTextReadableOnEveryLook()
    {
        Harness h;
        MainWindow& w = h.start();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        ClickableLabel* marker = w.modePage()->charMarker();
        QLabel* status = w.findChild<QLabel*>(QStringLiteral("状态栏文本"));
        QVERIFY(marker);
        QVERIFY(status);
        QVERIFY(!status->text().isEmpty());

        QStringList faint;
        for (int number = 0; number <= skinTableSize; ++number) {
            if (number > 0)
                w.changeSkin();
            QCOMPARE(w.currentSkin(), number);
            QCoreApplication::processEvents();
            const QString name = number == 0 ? defaultSkin().name : tableSkin(number).name;
            for (auto position : {GenerationCharRule::Position::None, GenerationCharRule::Position::Second}) {
                w.generationCharRule().position = position;
                w.updateGenerationCharMarker();
                const QString lookName = QStringLiteral("%1 %2 marker %3")
                                             .arg(number)
                                             .arg(name, position == GenerationCharRule::Position::None
                                                            ? QStringLiteral("grey")
                                                            : QStringLiteral("red"));
                int checked = 0;
                faint += faintTexts(w, lookName, checked);
                QVERIFY(checked > 50);

                // The colours the check reads are the ones drawn: the
                // marker keeps the colour its rule asks for and paints the
                // patch it is measured against.
                marker->ensurePolished();
                QCOMPARE(marker->palette().color(QPalette::WindowText),
                         generationCharMarkerColour(w.generationCharRule()));
                QCOMPARE(dominantColour(marker), marker->palette().color(QPalette::Window));
            }
        }
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QLatin1Char('\n'))));
        w.generationCharRule().position = GenerationCharRule::Position::None;
        w.updateGenerationCharMarker();
    }
};

QTEST_MAIN(MainWindowSkinTest)
#include "MainWindowSkinTest.moc"
