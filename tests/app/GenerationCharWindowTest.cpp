/*
 * Tests the dialog that sets the generation-character rule, driving it through its named controls
 * as a user would. A Shell stands in for the main window: it holds the rule and the marker label,
 * and opens the dialog on both. Each test clicks radios, types into the boxes and closes the
 * dialog one way or another. It then checks the rule fields, the ruleChanged signal count, the
 * marker colour and what a reopened dialog shows. Warnings are captured through catchMessageBoxes,
 * so no box ever blocks the run.
 */
#include "MessageBoxCatcher.h"

#include "generation/GenerationCharRule.h"
#include "app/ui/generation/GenerationCharWindow.h"
#include "app/ui/shell/Skins.h"
#include "text/Gbk.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace quelmo;
using Position = GenerationCharRule::Position;

namespace {

// The marker colour expected while the rule has a position; grey below is expected while the
// position is None.
const QColor red(255, 0, 0);
const QColor grey(96, 96, 96);

// The main window's side of the dialog: the rule and the marker label.
struct Shell {
    QWidget window;
    // Declared after window so the parent exists when the label is built; the window, as parent,
    // deletes it.
    QLabel* marker = new QLabel(&window);
    GenerationCharRule rule;

    // Draws the marker from the default rule, so every fresh Shell starts with a grey "▽".
    Shell() { showGenerationCharMarker(marker, rule); }

    std::unique_ptr<GenerationCharWindow> open()
    {
        // The dialog edits this Shell's rule and redraws its marker; the returned unique_ptr ends
        // the dialog when it leaves scope, which the tests use with inner blocks before checking
        // the rule.
        auto dialog = std::make_unique<GenerationCharWindow>(rule, &window, marker);
        dialog->show();
        return dialog;
    }

    QColor markerColour()
    {
        // Polishing first makes the palette reflect the style sheet or skin in force; otherwise
        // the colour read could predate it.
        marker->ensurePolished();
        return marker->palette().color(QPalette::WindowText);
    }
};

template <typename T>
T* control(QWidget* dialog, const char* name)
{
    // findChild searches all descendants by object name; qFatal stops the whole run when a control
    // is renamed, rather than failing later on a null pointer.
    T* widget = dialog->findChild<T*>(QString::fromUtf8(name));
    if (!widget)
        qFatal("control %s missing", name);
    return widget;
}

QRadioButton* noneRadio(QWidget* d) { return control<QRadioButton>(d, "单选框_不设置辈份"); }
QRadioButton* secondRadio(QWidget* d) { return control<QRadioButton>(d, "单选框_第二个字"); }
QRadioButton* thirdRadio(QWidget* d) { return control<QRadioButton>(d, "单选框_第三个字"); }
QLineEdit* secondEdit(QWidget* d) { return control<QLineEdit>(d, "编辑框_第二个字"); }
QLineEdit* thirdEdit(QWidget* d) { return control<QLineEdit>(d, "编辑框_第三个字"); }
QPushButton* okButton(QWidget* d) { return control<QPushButton>(d, "按钮_确定"); }
QPushButton* cancelButton(QWidget* d) { return control<QPushButton>(d, "按钮_取消"); }

} // namespace

class GenerationCharWindowTest : public QObject {
    Q_OBJECT
private slots:
    void freshStartShowsGreyMarkerAndNoRule()
    {
        Shell shell;
        // A default rule has position None, so the marker is the hollow triangle in grey.
        QCOMPARE(shell.marker->text(), QStringLiteral("▽"));
        QCOMPARE(shell.markerColour(), grey);

        auto dialog = shell.open();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("设置辈份"));
        QVERIFY(dialog->isModal());
        QVERIFY(noneRadio(dialog.get())->isChecked());
        QCOMPARE(noneRadio(dialog.get())->text(), QStringLiteral("不设置辈份"));
        QCOMPARE(secondRadio(dialog.get())->text(), QStringLiteral("第  二  个字设定为"));
        QCOMPARE(thirdRadio(dialog.get())->text(), QStringLiteral("第  三  个字设定为"));
        // The boxes start with example characters, not with anything stored in the rule.
        QCOMPARE(secondEdit(dialog.get())->text(), QStringLiteral("志"));
        QCOMPARE(thirdEdit(dialog.get())->text(), QStringLiteral("强"));
        QCOMPARE(okButton(dialog.get())->text(), QStringLiteral("确定"));
        QCOMPARE(cancelButton(dialog.get())->text(), QStringLiteral("取消"));
        for (const char* hint : {"高分模式下建议不设置辈份,设置后生成名字较少,且很难取得高分名字",
                                 "设定第二个字如李\"志\"强的\"志\""}) {
            bool found = false;
            // Every child label is compared, because the hints carry no object names to look them
            // up by.
            for (QLabel* label : dialog->findChildren<QLabel*>())
                found = found || label->text() == QString::fromUtf8(hint);
            QVERIFY2(found, hint);
        }
    }

    void secondCharacterSetsRuleAndReopensWithExample()
    {
        Shell shell;
        {
            auto dialog = shell.open();
            // Counts ruleChanged emissions; accepting must emit it exactly once.
            QSignalSpy changed(dialog.get(), &GenerationCharWindow::ruleChanged);
            secondRadio(dialog.get())->click();
            secondEdit(dialog.get())->setText(QStringLiteral("明"));
            okButton(dialog.get())->click();
            QCOMPARE(dialog->result(), int(QDialog::Accepted));
            QVERIFY(!dialog->isVisible());
            QCOMPARE(changed.count(), 1);
        }
        QCOMPARE(shell.rule.position, Position::Second);
        QCOMPARE(shell.rule.secondText, gbk("明"));
        QCOMPARE(shell.rule.fixedText(), gbk("明"));
        QCOMPARE(shell.markerColour(), red);

        // The box shows the example again, not the stored text; confirming
        // as it stands fixes the example.
        auto dialog = shell.open();
        // The radio follows the stored position, while the box falls back to the example 志 rather
        // than the stored 明.
        QVERIFY(secondRadio(dialog.get())->isChecked());
        QCOMPARE(secondEdit(dialog.get())->text(), QStringLiteral("志"));
        okButton(dialog.get())->click();
        QCOMPARE(shell.rule.secondText, gbk("志"));
        QCOMPARE(shell.markerColour(), red);
    }

    void refusedBox_data()
    {
        // "third" picks which radio and box the row uses; "warning" is the exact text the refusal
        // must show.
        QTest::addColumn<bool>("third");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("warning");
        QTest::newRow("second empty") << false << QString() << QStringLiteral("请输入所设定的第二个字");
        QTest::newRow("third empty") << true << QString() << QStringLiteral("请输入所设定的第三个字");
        QTest::newRow("second blanks only") << false << QStringLiteral("  ") << QStringLiteral("请输入所设定的第二个字");
        QTest::newRow("third full-width blank") << true << QStringLiteral("\u3000") << QStringLiteral("请输入所设定的第三个字");
        // Characters outside GBK would reach the names as "?".
        QTest::newRow("second outside GBK") << false << QStringLiteral("\U0001F600")
                                            << GenerationCharWindow::unusableCharWarning(QStringLiteral("\U0001F600"));
        // The expected text comes from the dialog's own unusableCharWarning, so only the wiring is
        // tested, not the wording.
        QTest::newRow("third outside GBK") << true << QStringLiteral("𠀀")
                                           << GenerationCharWindow::unusableCharWarning(QStringLiteral("𠀀"));
    }

    // A refused box warns and changes nothing: not the rule, not the marker,
    // and the dialog stays open for a correction.
    void refusedBox()
    {
        QFETCH(bool, third);
        QFETCH(QString, typed);
        QFETCH(QString, warning);

        Shell shell;
        // Starts at the other position than the one being edited; e.g. a third-box row starts at
        // Second, so a refusal that leaked would visibly move the position.
        shell.rule.position = third ? Position::Second : Position::Third;
        shell.rule.secondText = gbk("文");
        shell.rule.thirdText = gbk("武");
        // Redrawn because the rule was changed behind the Shell's constructor; the marker is now
        // red.
        showGenerationCharMarker(shell.marker, shell.rule);
        // A copy taken before the click, compared field by field after the refusal.
        const GenerationCharRule before = shell.rule;

        auto dialog = shell.open();
        QSignalSpy changed(dialog.get(), &GenerationCharWindow::ruleChanged);
        (third ? thirdRadio(dialog.get()) : secondRadio(dialog.get()))->click();
        (third ? thirdEdit(dialog.get()) : secondEdit(dialog.get()))->setText(typed);
        // Runs the click and returns every message box raised during it instead of showing them.
        const auto messages = catchMessageBoxes([&] { okButton(dialog.get())->click(); });

        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].title, QStringLiteral("提示"));
        QCOMPARE(messages[0].text, warning);
        QCOMPARE(messages[0].icon, QMessageBox::Warning);
        QVERIFY(dialog->isVisible());
        QCOMPARE(changed.count(), 0);
        QCOMPARE(shell.rule.position, before.position);
        QCOMPARE(shell.rule.secondText, before.secondText);
        QCOMPARE(shell.rule.thirdText, before.thirdText);
        QCOMPARE(shell.markerColour(), red);

        // Correcting the box and confirming again goes through.
        (third ? thirdEdit(dialog.get()) : secondEdit(dialog.get()))->setText(QStringLiteral("嘉"));
        QVERIFY(catchMessageBoxes([&] { okButton(dialog.get())->click(); }).isEmpty());
        QVERIFY(!dialog->isVisible());
        // After the correction the position follows the radio chosen, and only the edited box's
        // text changes.
        QCOMPARE(shell.rule.position, third ? Position::Third : Position::Second);
        QCOMPARE(third ? shell.rule.thirdText : shell.rule.secondText, gbk("嘉"));
    }

    void blanksAroundTheCharacterAreDropped()
    {
        Shell shell;
        auto dialog = shell.open();
        thirdRadio(dialog.get())->click();
        // Leading and trailing blanks are stripped, leaving the single character.
        thirdEdit(dialog.get())->setText(QStringLiteral(" 涛 "));
        okButton(dialog.get())->click();
        QCOMPARE(shell.rule.thirdText, gbk("涛"));
    }

    // How the dialog is closed decides what becomes of the rule: "取消"
    // applies nothing it shows and clears the position, "确定" applies it,
    // Esc is neither and leaves the rule as it was. The texts of both
    // positions survive every way.
    void closingTheDialogDecidesTheRule()
    {
        // Selects how each case ends the dialog: button, button, or the Escape key.
        enum Close { Ok, Cancel, Escape };
        struct Case {
            const char* what;
            Position start;
            // A capture-less lambda that converts to this plain function pointer; it sets the
            // dialog up before closing.
            void (*choose)(QWidget* dialog);
            Close close;
            Position after;
        };
        const Case cases[] = {
            {"取消 after another choice", Position::Third,
             [](QWidget* d) {
                 secondRadio(d)->click();
                 secondEdit(d)->setText(QStringLiteral("明"));
             },
             Cancel, Position::None},
            {"确定 with none", Position::Second, [](QWidget* d) { noneRadio(d)->click(); }, Ok, Position::None},
            {"Esc after choosing none", Position::Second, [](QWidget* d) { noneRadio(d)->click(); }, Escape,
             Position::Second},
        };
        // A fresh Shell per case, so no rule or marker state carries over between cases.
        for (const Case& c : cases) {
            Shell shell;
            shell.rule.position = c.start;
            shell.rule.secondText = gbk("文");
            shell.rule.thirdText = gbk("武");
            showGenerationCharMarker(shell.marker, shell.rule);
            {
                auto dialog = shell.open();
                c.choose(dialog.get());
                if (c.close == Ok)
                    okButton(dialog.get())->click();
                else if (c.close == Cancel)
                    cancelButton(dialog.get())->click();
                else
                    QTest::keyClick(dialog.get(), Qt::Key_Escape);
                QVERIFY2(!dialog->isVisible(), c.what);
                // Only rejecting closes are checked for Rejected; the OK case is judged by the
                // rule alone.
                if (c.close != Ok)
                    QVERIFY2(dialog->result() == int(QDialog::Rejected), c.what);
            }
            QVERIFY2(shell.rule.position == c.after, c.what);
            // active() must be true exactly when a position is set.
            QCOMPARE(shell.rule.active(), c.after != Position::None);
            QCOMPARE(shell.rule.secondText, gbk("文"));
            QCOMPARE(shell.rule.thirdText, gbk("武"));
            QCOMPARE(shell.markerColour(), c.after == Position::None ? grey : red);
            // Opened again, the dialog shows the rule as it now stands.
            auto again = shell.open();
            // Every case ends at None or Second, so only those two radios need checking.
            QVERIFY2((c.after == Position::None ? noneRadio(again.get()) : secondRadio(again.get()))->isChecked(),
                     c.what);
        }
    }

    void switchingToThirdKeepsTheSecondText()
    {
        Shell shell;
        {
            auto dialog = shell.open();
            secondRadio(dialog.get())->click();
            secondEdit(dialog.get())->setText(QStringLiteral("明"));
            okButton(dialog.get())->click();
        }
        auto dialog = shell.open();
        // Nothing is typed, so the third box still holds the example 强, which becomes thirdText
        // while secondText keeps 明.
        thirdRadio(dialog.get())->click();
        okButton(dialog.get())->click();
        QCOMPARE(shell.rule.position, Position::Third);
        QCOMPARE(shell.rule.thirdText, gbk("强"));
        QCOMPARE(shell.rule.secondText, gbk("明"));
        // Generation places only the text of the current position.
        QCOMPARE(shell.rule.fixedText(), gbk("强"));
        QCOMPARE(shell.markerColour(), red);
    }

    // The marker keeps its two colours whatever skin is in force.
    void markerColoursSurviveEverySkin()
    {
        // applySkin needs the QApplication, which QTEST_MAIN creates for a widget test.
        auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
        Shell shell;
        shell.window.show();
        for (int number : {0, 1, 45, 79}) {
            // Number 0 stands for the default skin; the others go through tableSkin.
            applySkin(*app, number == 0 ? defaultSkin() : tableSkin(number));
            // Both positions are redrawn under each skin, so a skin that overrides either colour
            // fails here.
            shell.rule.position = Position::None;
            showGenerationCharMarker(shell.marker, shell.rule);
            QCOMPARE(shell.markerColour(), grey);
            shell.rule.position = Position::Third;
            showGenerationCharMarker(shell.marker, shell.rule);
            QCOMPARE(shell.markerColour(), red);
        }
        // Returns to the default skin so the application is not left on a table skin.
        applySkin(*app, defaultSkin());
    }
};

// Creates the application object, runs every private slot in order, and returns the test result as
// the exit code.
QTEST_MAIN(GenerationCharWindowTest)
#include "GenerationCharWindowTest.moc"
