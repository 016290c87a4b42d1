#include "app/ui/shell/Skins.h"

#include <QApplication>
#include <QSet>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <cmath>
#include <memory>

using namespace quelmo;

namespace {

QApplication& app()
{
    return *qobject_cast<QApplication*>(QCoreApplication::instance());
}

// A measure that tells the Qt styles of the looks apart even through the
// wrapper a style sheet puts around the style.
int scrollBarWidth(QStyle* style)
{
    return style->pixelMetric(QStyle::PM_ScrollBarExtent);
}

// What of a look shows in the running application.
struct InForce {
    QColor window;
    QColor highlight;
    QString styleSheet;
    int scrollBar;

    static InForce now()
    {
        const QPalette p = QApplication::palette();
        return {p.color(QPalette::Window), p.color(QPalette::Highlight), app().styleSheet(),
                scrollBarWidth(app().style())};
    }
    static InForce of(const SkinLook& look)
    {
        std::unique_ptr<QStyle> style(QStyleFactory::create(look.styleName));
        return {look.palette.color(QPalette::Window), look.palette.color(QPalette::Highlight),
                look.styleSheet, scrollBarWidth(style.get())};
    }
    bool operator==(const InForce& o) const
    {
        return window == o.window && highlight == o.highlight && styleSheet == o.styleSheet &&
               scrollBar == o.scrollBar;
    }
};

// 0 is the default look, 1 to 79 the table.
SkinLook look(int number)
{
    return number == 0 ? defaultSkin() : tableSkin(number);
}

double distance(const QColor& a, const QColor& b)
{
    const double dr = a.red() - b.red(), dg = a.green() - b.green(), db = a.blue() - b.blue();
    return std::sqrt(dr * dr + dg * dg + db * db);
}

} // namespace

class SkinsTest : public QObject {
    Q_OBJECT
private slots:
    void stepsThroughTheTableWithoutWrapping()
    {
        SkinSwitcher skins(app());
        skins.applyDefault();
        QCOMPARE(skins.counter(), 1);
        QCOMPARE(skins.current(), 0);
        QVERIFY(InForce::now() == InForce::of(defaultSkin()));

        QVERIFY(skins.changeSkin());
        QCOMPARE(skins.current(), 1);
        QVERIFY(InForce::now() == InForce::of(tableSkin(1)));

        for (int number = 2; number <= skinTableSize; ++number) {
            QVERIFY(skins.changeSkin());
            QCOMPARE(skins.current(), number);
            QVERIFY2(InForce::now() == InForce::of(tableSkin(number)), qPrintable(QString::number(number)));
        }
        QCOMPARE(skins.counter(), 80);
        const InForce last = InForce::now();
        QVERIFY(last == InForce::of(tableSkin(79)));

        // The 80th and later steps keep the last look; the counter still counts.
        for (int extra = 0; extra < 3; ++extra) {
            QVERIFY(!skins.changeSkin());
            QCOMPARE(skins.current(), 79);
            QVERIFY(InForce::now() == last);
        }
        QCOMPARE(skins.counter(), 83);

        // A new start shows the default look again.
        SkinSwitcher restarted(app());
        restarted.applyDefault();
        QCOMPARE(restarted.counter(), 1);
        QVERIFY(InForce::now() == InForce::of(defaultSkin()));
        QVERIFY(restarted.changeSkin());
        QVERIFY(InForce::now() == InForce::of(tableSkin(1)));
        restarted.applyDefault();
    }

    void numbersOutsideTheTableGiveTheDefault()
    {
        for (int number : {-1, 0, 80, 1000})
            QVERIFY(InForce::of(tableSkin(number)) == InForce::of(defaultSkin()));
    }

    void everyLookIsReadable_data()
    {
        QTest::addColumn<int>("number");
        for (int number = 0; number <= skinTableSize; ++number)
            QTest::addRow("%d %s", number, qPrintable(look(number).name)) << number;
    }

    void everyLookIsReadable()
    {
        QFETCH(int, number);
        const SkinLook l = look(number);
        QVERIFY(QStyleFactory::keys().contains(l.styleName, Qt::CaseInsensitive));

        struct Pair {
            QPalette::ColorGroup group;
            QPalette::ColorRole text;
            QPalette::ColorRole background;
            double least;
        };
        using P = QPalette;
        const Pair pairs[] = {
            {P::Active, P::WindowText, P::Window, 4.5},
            // Fusion paints tab pages in the button colour.
            {P::Active, P::WindowText, P::Button, 4.5},
            {P::Active, P::Text, P::Base, 4.5},
            {P::Active, P::Text, P::AlternateBase, 4.5},
            {P::Active, P::ButtonText, P::Button, 4.5},
            {P::Active, P::HighlightedText, P::Highlight, 4.5},
            {P::Active, P::ToolTipText, P::ToolTipBase, 4.5},
            {P::Active, P::Link, P::Base, 3.0},
            {P::Active, P::PlaceholderText, P::Base, 3.0},
            {P::Inactive, P::WindowText, P::Window, 4.5},
            {P::Inactive, P::Text, P::Base, 4.5},
            {P::Inactive, P::HighlightedText, P::Highlight, 4.5},
            // Disabled controls are fainter but must stay legible.
            {P::Disabled, P::WindowText, P::Window, 3.0},
            {P::Disabled, P::WindowText, P::Button, 3.0},
            {P::Disabled, P::Text, P::Base, 3.0},
            {P::Disabled, P::ButtonText, P::Button, 3.0},
        };
        for (const Pair& p : pairs) {
            const double ratio = contrastRatio(l.palette.color(p.group, p.text), l.palette.color(p.group, p.background));
            QVERIFY2(ratio >= p.least,
                     qPrintable(QStringLiteral("group %1 roles %2 on %3: %4").arg(p.group).arg(p.text).arg(p.background).arg(ratio)));
        }
        for (const auto& [text, background] : l.sheetColours) {
            const double ratio = contrastRatio(text, background);
            QVERIFY2(ratio >= 4.5, qPrintable(text.name() + " on " + background.name()));
        }
        // The program's HTML pages bring their own dark texts (black and
        // #808080 for remarks): the content areas have to stay light.
        QVERIFY(contrastRatio(QColor(0x80, 0x80, 0x80), l.palette.color(P::Active, P::Base)) >= 3.5);
    }

    // Every look can be told from every other at a glance: its window,
    // button or highlight colour, or its style, differs visibly.
    void everyLookIsVisiblyDifferent()
    {
        QSet<QString> names;
        for (int a = 0; a <= skinTableSize; ++a) {
            const SkinLook la = look(a);
            names.insert(la.name);
            for (int b = a + 1; b <= skinTableSize; ++b) {
                const SkinLook lb = look(b);
                double most = 0;
                for (auto role : {QPalette::Window, QPalette::Button, QPalette::Highlight})
                    most = std::max(most, distance(la.palette.color(role), lb.palette.color(role)));
                const bool otherStyle = la.styleName != lb.styleName;
                QVERIFY2(otherStyle || most >= 40,
                         qPrintable(QStringLiteral("%1 and %2: %3").arg(la.name, lb.name).arg(most)));
            }
        }
        QCOMPARE(names.size(), skinTableSize + 1);
    }

    // Widgets made while a look is in force take it, and a later step
    // repaints them with the next one.
    void widgetsFollowTheLook()
    {
        SkinSwitcher skins(app());
        skins.applyDefault();
        QWidget widget;
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QCOMPARE(widget.palette().color(QPalette::Window), defaultSkin().palette.color(QPalette::Window));
        skins.changeSkin();
        QCOMPARE(widget.palette().color(QPalette::Window), tableSkin(1).palette.color(QPalette::Window));
        skins.applyDefault();
    }
};

QTEST_MAIN(SkinsTest)
#include "SkinsTest.moc"
