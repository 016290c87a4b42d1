// Generation driven through the main window's real buttons, offscreen, on
// the fixture database: the start action and the page buttons, the rows as
// they reach the lists, the control states the runs set, pause, continue and
// stop, shut-down during a run, and the message boxes a run asks for.

#include "app/SettingsStore.h"
#include "app/ui/generation/GenerationBridge.h"
#include "app/ui/generation/GenerationDriver.h"
#include "app/ui/main/MainMenus.h"
#include "app/ui/main/MainWindow.h"
#include "app/ui/pages/ModePage.h"
#include "app/ui/pages/SuperPage.h"
#include "app/ui/generation/ResultListModel.h"
#include "app/ui/generation/WaitingWindow.h"
#include "app/ui/generation/ResultListView.h"
#include "app/ui/reading/PoetryPage.h"
#include "generation/BuiltinLists.h"
#include "generation/GenerationRun.h"
#include "generation/InputLimits.h"
#include "numerology/SplitChars.h"
#include "GenerationHarness.h"
#include "support/FixtureDb.h"
#include "text/Gbk.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <memory>
#include <optional>
#include <set>
#include <sstream>

using namespace quelmo;

namespace {

std::vector<QStringList> rowsOf(const ResultListModel* model)
{
    std::vector<QStringList> rows;
    for (int r = 0; r < model->rowCount(); ++r)
        rows.push_back(model->rowCells(r));
    return rows;
}

// Cell 0 runs 1..n from the top and cell 7 never grows downwards.
bool sortedAndNumbered(const ResultListModel* model, QString* why)
{
    for (int r = 0; r < model->rowCount(); ++r) {
        if (model->cell(r, 0) != QString::number(r + 1)) {
            *why = QStringLiteral("row %1 numbered %2").arg(r).arg(model->cell(r, 0));
            return false;
        }
        if (r > 0 && model->cell(r, 7).toInt() > model->cell(r - 1, 7).toInt()) {
            *why = QStringLiteral("score rises at row %1").arg(r);
            return false;
        }
    }
    return true;
}

// The list the engine itself makes of the request, run on this thread.
class CollectingOutput : public NullGenerationOutput {
public:
    void nameListFinished(const std::vector<NameCandidate>& r) override { rows = r; }
    std::vector<NameCandidate> rows;
};

std::vector<QStringList> engineRows(NameDatabase& db, const GenerationRequest& request)
{
    CollectingOutput out;
    GenerationRun run(db, out);
    run.runHere(request);
    std::vector<QStringList> rows;
    for (const NameCandidate& row : out.rows)
        rows.push_back(GenerationBridge::nameCells(row));
    return rows;
}

} // namespace

class GenerationWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::FixtureDatabase> plain_;
    std::unique_ptr<test::FixtureDatabase> full_;

private slots:
    void initTestCase();

    void highScoreRunFromTheStartButton();
    void startActionWithTheSameFamilyNameKeepsTheList();
    void generationCharacterFixesTheSecondCharacter();
    void pageButtonsOfTheOtherModes();
    void poetryUsesTheTickedPoemCharacters();
    void pauseContinueAndStop();
    void oneRunAtATime();
    void closingTheWindowStopsTheRun();
    void closingDuringTheLargestCombinationRunIsPrompt();
    void messageBoxesOfTheRun();
    void superAuspiciousStartActionAndRun();
    void goodCharsFlagAndWarningMarkers();
    void soundWarningMarkers();
    void outOfMemoryInTheWindowStopsTheRun();
};

void GenerationWindowTest::initTestCase()
{
    // English names indexed under the key of 明 (m), for the English page.
    plain_ = std::make_unique<test::FixtureDatabase>(
        "INSERT INTO ND_EName VALUES (101, 'M', '', 'Mark', '4', 1, '马克', 'Mark', '拉丁语', '好战的');\n"
        "INSERT INTO ND_EName VALUES (102, 'M', '', 'Maya', '4', 2, '玛雅', 'Maya', '希腊语', '母亲');\n"
        "INSERT INTO ND_EName VALUES (103, 'M', '', 'Max', '3', 1, '马克斯', 'Max', '拉丁语', '最伟大的');\n"
        // 巴 after 王 sounds like 王八 (the sound warnings of the lists).
        "INSERT INTO ND_CNWord VALUES (201, 45257, '巴', '巴', '巴', 4, 4, 'ba', 'bā', 'b', 'a', '己', '水', 'cnhn', "
        "'', '');\n");
    QVERIFY(plain_->loaded());
    full_ = std::make_unique<test::FixtureDatabase>(fullPoolSql());
    QVERIFY(full_->loaded());
}

void GenerationWindowTest::highScoreRunFromTheStartButton()
{
    Harness h(full_->db());
    h.setInputs("王");
    h.chooseMode(GenerationMode::HighScore);
    QSignalSpy ended(h.driver(), &GenerationDriver::runFinished);
    QSignalSpy events(h.driver(), &GenerationDriver::controlEventApplied);
    h.click("按钮_起名");
    QVERIFY(h.finish());
    QCOMPARE(ended.count(), 1);
    // The click started a run of its own: the window applied the run's first
    // and last control states, in that order.
    QVERIFY(events.size() >= 2);
    QCOMPARE(events.first().at(0).value<ControlEvent>(), ControlEvent::RunStarted);
    QCOMPARE(events.last().at(0).value<ControlEvent>(), ControlEvent::RunEnded);

    // The list the engine makes of the same request, in the same order.
    const ResultListModel* list = h.list("超级列表框_高分起名");
    const std::vector<QStringList> expected =
        engineRows(full_->db(), h.driver()->requestFor(GenerationMode::HighScore));
    QVERIFY(!expected.empty());
    QCOMPARE(rowsOf(list), expected);
    QString why;
    QVERIFY2(sortedAndNumbered(list, &why), qPrintable(why));
    for (int r = 0; r < list->rowCount(); ++r) {
        const QString name = list->cell(r, 1);
        QVERIFY(name.startsWith(u("王")));
        QVERIFY2(!name.mid(1).contains(u("王")), qPrintable(name));
        QVERIFY(list->cell(r, 7).toInt() >= 90);
    }

    // The window after the run: the high-score page, every mode control
    // usable again, nothing left to pause, the waiting window gone.
    QCOMPARE(h.window->pages()->currentIndex(), int(MainWindow::Tab::HighScore));
    QCOMPARE(h.window->lastFamilyName(), gbk("王"));
    QVERIFY(!h.button("按钮_高分暂停")->isEnabled());
    QCOMPARE(h.button("按钮_高分暂停")->text(), u("暂停"));
    QVERIFY(h.button("按钮_再生成一次")->isEnabled());
    QVERIFY(h.button("按钮_高分导出")->isEnabled());
    QVERIFY(h.window->menus()->toolbarCommand(MainWindow::Command::Mode)->isEnabled());
    QVERIFY(h.window->menus()->menuCommand(MainWindow::Command::Mode)->isEnabled());
    for (int r = 0; r < ModePage::ModeCount; ++r)
        QVERIFY(h.window->modePage()->modeRadio(GenerationMode(r))->isEnabled());
    QVERIFY(!h.driver()->waitingWindow()->isVisible());
    QVERIFY(h.messages.empty());

    // "不满意?再生成一次" draws the same sample with the fixed seed: the
    // list is cleared first, not doubled.
    h.click("按钮_再生成一次");
    QVERIFY(h.finish());
    QCOMPARE(rowsOf(list), expected);

    // The pause button after the run is disabled; were it left enabled, a
    // click would halt nothing and lock nothing.
    QVERIFY(!h.button("按钮_高分暂停")->isEnabled());
    h.button("按钮_高分暂停")->setEnabled(true);
    h.click("按钮_高分暂停");
    QVERIFY(!h.driver()->paused());
    QCOMPARE(h.button("按钮_高分暂停")->text(), u("暂停"));
    QVERIFY(h.window->modePage()->modeRadio(GenerationMode::Classic)->isEnabled());
    QVERIFY(h.button("按钮_高分导出")->isEnabled());
}

void GenerationWindowTest::startActionWithTheSameFamilyNameKeepsTheList()
{
    Harness h(plain_->db());
    h.setInputs("李");
    h.chooseMode(GenerationMode::HighScore);
    h.window->setLastFamilyName(gbk("李"));
    h.list("超级列表框_高分起名")->appendRow({u("1"), u("李明")});
    h.window->showPage(MainWindow::Tab::Mode);
    h.click("按钮_起名");
    QVERIFY(!h.driver()->running());
    QCOMPARE(h.window->pages()->currentIndex(), int(MainWindow::Tab::HighScore));
    QCOMPARE(h.list("超级列表框_高分起名")->rowCount(), 1);

    // An empty family name stops the start action with its own message.
    h.find<QLineEdit>("编辑框_姓氏")->clear();
    h.window->showPage(MainWindow::Tab::Mode);
    h.click("按钮_起名");
    QVERIFY(!h.driver()->running());
    QCOMPARE(h.window->pages()->currentIndex(), int(MainWindow::Tab::Mode));
    QCOMPARE(h.messages.size(), size_t(1));
    QCOMPARE(h.messages[0].text, u("请输入姓氏!"));
    QCOMPARE(h.messages[0].title, u("提示"));
    QCOMPARE(h.messages[0].icon, QMessageBox::Information);
}

void GenerationWindowTest::generationCharacterFixesTheSecondCharacter()
{
    Harness h(full_->db());
    h.setInputs("张");
    h.chooseMode(GenerationMode::HighScore);
    GenerationCharRule& rule = h.window->generationCharRule();
    rule.position = GenerationCharRule::Position::Second;
    rule.secondText = gbk("明");
    rule.thirdText = gbk("华");
    h.click("按钮_起名");
    QVERIFY(h.finish());
    const ResultListModel* list = h.list("超级列表框_高分起名");
    QVERIFY(list->rowCount() > 0);
    for (int r = 0; r < list->rowCount(); ++r)
        QVERIFY2(list->cell(r, 1).startsWith(u("张明")), qPrintable(list->cell(r, 1)));
    QCOMPARE(h.messageTexts(), QStringList{u("设定辈份后,产生的名字较少,所以系统将显示全部名字")});
    QCOMPARE(h.messages[0].icon, QMessageBox::Warning);

    // The third position: every given name ends with its text.
    rule.position = GenerationCharRule::Position::Third;
    h.click("按钮_再生成一次");
    QVERIFY(h.finish());
    QVERIFY(list->rowCount() > 0);
    for (int r = 0; r < list->rowCount(); ++r)
        QVERIFY2(list->cell(r, 1).endsWith(u("华")) && list->cell(r, 1).size() == 3, qPrintable(list->cell(r, 1)));
}

void GenerationWindowTest::pageButtonsOfTheOtherModes()
{
    Harness h(plain_->db());
    h.setInputs("李");

    // Classic: the whole text at once, on its page, "\r\n" shown as breaks.
    h.click("按钮_经典生成");
    QVERIFY(h.finish());
    QCOMPARE(h.window->pages()->currentIndex(), int(MainWindow::Tab::Classic));
    const QString classic = h.find<QPlainTextEdit>("编辑框_经典名字")->toPlainText();
    QVERIFY(classic.startsWith(u("李")));
    QVERIFY(!classic.contains(QChar(u'\r')));
    const QStringList lines = classic.split(QChar(u'\n'));
    QVERIFY(lines.size() > 2);
    QCOMPARE(lines[0].count(u("李")), 14);
    QVERIFY(lines[1].isEmpty());
    QVERIFY(h.window->menus()->toolbarCommand(MainWindow::Command::Mode)->isEnabled());

    // The scored page modes: each list as the engine makes it, sorted.
    struct Case {
        GenerationMode mode;
        const char* button;
        const char* list;
        std::function<void()> setUp;
    };
    const Case cases[] = {
        {GenerationMode::Combination, "按钮_组合起名", "超级列表框_组合列表", [&] {
             h.find<QLineEdit>("编辑框_组合的字")->setText(u("明 华a涛琳张"));
         }},
        {GenerationMode::PetName, "按钮_起小名", "超级列表框_小名列表",
         [&] { h.find<QRadioButton>("单选框_小A型")->click(); }},
    };
    for (const Case& c : cases) {
        c.setUp();
        ResultListModel* list = h.list(c.list);
        list->appendRow({u("99"), u("旧行")}); // a leftover the button clears
        h.click(c.button);
        QVERIFY(h.finish());
        const std::vector<QStringList> expected = engineRows(*h.database, h.driver()->requestFor(c.mode));
        QVERIFY2(!expected.empty(), c.button);
        QCOMPARE(rowsOf(list), expected);
        QString why;
        QVERIFY2(sortedAndNumbered(list, &why), qPrintable(why));
    }
    // The pattern radio counts: 小A型 names are 李小X.
    const ResultListModel* pets = h.list("超级列表框_小名列表");
    for (int r = 0; r < pets->rowCount(); ++r)
        QVERIFY(pets->cell(r, 1).startsWith(u("李小")));
    // Only the GB2312 characters of the combination box, family name added.
    const ResultListModel* combined = h.list("超级列表框_组合列表");
    for (int r = 0; r < combined->rowCount(); ++r) {
        const QString given = combined->cell(r, 1).mid(1);
        for (QChar ch : given)
            QVERIFY2(u("明华涛琳张").contains(ch), qPrintable(combined->cell(r, 1)));
    }

    // English: rows in the English list, four cells, numbered in order.
    h.find<QLineEdit>("编辑框_英文姓氏")->setText(u("李"));
    h.find<QLineEdit>("编辑框_英文名字")->setText(u("明"));
    h.click("按钮_英文起名");
    QVERIFY(h.finish());
    const ResultListModel* english = h.list("超级列表框_英文列表");
    QCOMPARE(rowsOf(english), (std::vector<QStringList>{{u("1"), u("Mark"), u("马克"), u("好战的")},
                                                        {u("2"), u("Max"), u("马克斯"), u("最伟大的")}}));
    // Pressed again: the same list, not a doubled one.
    const int englishRows = english->rowCount();
    h.click("按钮_英文起名");
    QVERIFY(h.finish());
    QCOMPARE(english->rowCount(), englishRows);
    QVERIFY(h.messages.empty());
}

void GenerationWindowTest::poetryUsesTheTickedPoemCharacters()
{
    Harness h(plain_->db());
    h.setInputs("王");
    h.chooseMode(GenerationMode::Poetry);
    h.click("按钮_起名");
    QCOMPARE(h.window->pages()->currentIndex(), int(MainWindow::Tab::Poetry));
    QVERIFY(!h.driver()->running());

    // No poem chosen yet: the run ends with an empty list on "生成名字".
    auto* inner = h.find<QTabWidget>("选择夹_诗词");
    h.click("按钮_诗词起名");
    QVERIFY(h.finish());
    QCOMPARE(inner->currentIndex(), 2);
    QCOMPARE(h.list("超级列表框_诗名列表")->rowCount(), 0);
    QVERIFY(h.messages.empty());

    // The boxes of a poem: only the ticked ones count, a character ticked
    // twice once. 静夜思 has 明 twice; 明 and 王 are the fixture's only
    // characters in it.
    PoetryPage* page = h.window->poetryPage();
    const ResultListModel* poets = page->poetList()->resultModel();
    for (int r = 0; r < poets->rowCount(); ++r)
        if (poets->cell(r, 1) == u("李白"))
            page->poetList()->setCurrentIndex(poets->index(r, 1));
    page->poemList()->setCurrentIndex(page->poemList()->model()->index(0, 1));
    h.click("按钮_使用此诗词");
    QCOMPARE(inner->currentIndex(), 1);
    int ticked = 0;
    for (QCheckBox* box : page->poemCharBoxes()) {
        box->setChecked(box->text() == u("明"));
        ticked += box->isChecked();
    }
    QCOMPARE(ticked, 2);
    h.click("按钮_诗词起名");
    QVERIFY(h.finish());
    QCOMPARE(inner->currentIndex(), 2);
    const ResultListModel* list = h.list("超级列表框_诗名列表");
    QVERIFY(list->rowCount() > 0);
    QSet<QString> names;
    for (int r = 0; r < list->rowCount(); ++r) {
        const QString given = list->cell(r, 1).mid(1);
        QVERIFY2(given.size() == 2 && given[0] == u("明")[0] && u("明王").contains(given[1]), qPrintable(given));
        names.insert(given);
    }
    QCOMPARE(names.size(), list->rowCount()); // 明 entered the list once
}

// Runs action once, when the window has applied the run's FirstRowWritten
// (the pause button is usable from then on): the worker has just begun
// writing rows and is far from done.
void atFirstRow(GenerationDriver* driver, std::function<void()> action)
{
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(driver, &GenerationDriver::controlEventApplied, driver,
                                   [connection, action](ControlEvent event) {
                                       if (event != ControlEvent::FirstRowWritten)
                                           return;
                                       QObject::disconnect(*connection);
                                       action();
                                   });
}

// Runs action once, inside the window's handling of the next rows that
// reach the list.
void atNextRows(ResultListModel* list, std::function<void()> action)
{
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(list, &QAbstractItemModel::rowsInserted, list, [connection, action] {
        QObject::disconnect(*connection);
        action();
    });
}

void GenerationWindowTest::pauseContinueAndStop()
{
    Harness h(full_->db());
    h.setInputs("王");
    h.chooseMode(GenerationMode::SuperAuspicious);
    h.click("按钮_起名");
    QVERIFY(!h.driver()->running()); // the start action only shows the page
    QCOMPARE(h.window->pages()->currentIndex(), int(MainWindow::Tab::Super));

    QPushButton* pause = h.button("按钮_超吉暂停");
    QPushButton* exportButton = h.button("按钮_超吉导出");
    ResultListModel* list = h.list("超级列表框_超吉起名");
    // What the run locks while it writes, seen at the first pause (continue
    // leaves the toolbar button usable, as the pause made it).
    std::optional<bool> lockedWhileRunning;
    auto pauseNow = [&] {
        if (!lockedWhileRunning)
            lockedWhileRunning = !h.button("按钮_超吉生成")->isEnabled() && !exportButton->isEnabled()
                && !h.window->menus()->toolbarCommand(MainWindow::Command::Mode)->isEnabled() && !h.window->menus()->menuCommand(MainWindow::Command::Mode)->isEnabled();
        pause->click();
    };
    atFirstRow(h.driver(), pauseNow);
    h.click("按钮_超吉生成");
    QVERIFY(h.driver()->running());

    for (int round = 0; round < 2; ++round) {
        QTRY_VERIFY_WITH_TIMEOUT(h.driver()->paused(), 60000);
        QVERIFY(lockedWhileRunning.value_or(false));
        QCOMPARE(pause->text(), u("继续"));
        QVERIFY(pause->isEnabled());
        QVERIFY(exportButton->isEnabled());
        QVERIFY(h.window->menus()->toolbarCommand(MainWindow::Command::Mode)->isEnabled());
        QVERIFY(h.window->modePage()->modeRadio(GenerationMode::SuperAuspicious)->isEnabled());
        for (auto other : {GenerationMode::Classic, GenerationMode::HighScore, GenerationMode::Poetry, GenerationMode::Combination,
                           GenerationMode::PetName, GenerationMode::English})
            QVERIFY(!h.window->modePage()->modeRadio(other)->isEnabled());
        // Halted: the rows written so far are all shown, numbered as
        // written, and none comes while the run stands still.
        const int rows = list->rowCount();
        QVERIFY(rows > 0);
        QCOMPARE(list->cell(rows - 1, 0), QString::number(rows));
        h.settle(150);
        QCOMPARE(list->rowCount(), rows);
        QVERIFY(h.driver()->running());

        if (round == 0)
            atNextRows(list, pauseNow);
        h.click("按钮_超吉暂停");
        if (round == 0) {
            // Continued: caption, radios and export as during the run (the
            // run may already have paused again at its next rows).
            QTRY_VERIFY_WITH_TIMEOUT(h.driver()->paused(), 60000);
        } else {
            QCOMPARE(pause->text(), u("暂停"));
            QVERIFY(!h.driver()->paused());
            QVERIFY(!exportButton->isEnabled());
            for (int r = 0; r < ModePage::ModeCount; ++r)
                QVERIFY(h.window->modePage()->modeRadio(GenerationMode(r))->isEnabled());
        }
    }

    // The run goes on to its end: sorted, numbered, controls restored.
    QVERIFY(h.finish());
    QVERIFY(list->rowCount() > 0);
    QString why;
    QVERIFY2(sortedAndNumbered(list, &why), qPrintable(why));
    QCOMPARE(rowsOf(list), engineRows(full_->db(), h.driver()->requestFor(GenerationMode::SuperAuspicious)));
    QVERIFY(h.button("按钮_超吉生成")->isEnabled());
    QVERIFY(exportButton->isEnabled());
    QVERIFY(h.window->menus()->menuCommand(MainWindow::Command::Mode)->isEnabled());
    // Nothing is left to pause.
    QVERIFY(!pause->isEnabled());
    QCOMPARE(pause->text(), u("暂停"));

    // Paused, then stopped by the start action with a new family name: the
    // old run writes nothing more and the list is emptied for the new name.
    atFirstRow(h.driver(), pauseNow);
    h.click("按钮_超吉生成");
    QTRY_VERIFY_WITH_TIMEOUT(h.driver()->paused(), 60000);
    h.window->showPage(MainWindow::Tab::Mode);
    h.find<QLineEdit>("编辑框_姓氏")->setText(u("李"));
    h.click("按钮_起名");
    QVERIFY(!h.driver()->running());
    QVERIFY(!h.driver()->paused());
    QCOMPARE(list->rowCount(), 0);
    QCOMPARE(pause->text(), u("暂停"));
    QVERIFY(h.button("按钮_超吉生成")->isEnabled());
    QCOMPARE(h.window->lastFamilyName(), gbk("李"));
    h.settle(100);
    QCOMPARE(list->rowCount(), 0);
    QVERIFY(!h.driver()->waitingWindow()->isVisible());
}

void GenerationWindowTest::oneRunAtATime()
{
    Harness h(full_->db());
    h.setInputs("王");
    h.chooseMode(GenerationMode::SuperAuspicious);
    h.click("按钮_起名");
    ResultListModel* list = h.list("超级列表框_超吉起名");
    atFirstRow(h.driver(), [&] { h.button("按钮_超吉暂停")->click(); });
    h.click("按钮_超吉生成");
    QTRY_VERIFY_WITH_TIMEOUT(h.driver()->paused(), 60000);

    // The other pages' buttons stay usable but start nothing and clear
    // nothing while the run is active.
    ResultListModel* pets = h.list("超级列表框_小名列表");
    pets->appendRow({u("1"), u("王王")});
    h.click("按钮_起小名");
    h.click("按钮_经典生成");
    // The run's own page offers no second run at all.
    QVERIFY(!h.button("按钮_超吉生成")->isEnabled());
    QCOMPARE(pets->rowCount(), 1);
    QVERIFY(h.find<QPlainTextEdit>("编辑框_经典名字")->toPlainText().isEmpty());
    QCOMPARE(h.driver()->runMode(), GenerationMode::SuperAuspicious);
    QVERIFY(h.driver()->paused());
    QVERIFY(list->rowCount() > 0);

    // Stopped from outside while running (as shut-down does): nothing more
    // reaches the list.
    atNextRows(list, [&] { h.driver()->stopNow(); });
    h.click("按钮_超吉暂停");
    QTRY_VERIFY_WITH_TIMEOUT(!h.driver()->running(), 60000);
    const int afterStop = list->rowCount();
    h.settle(100);
    QCOMPARE(list->rowCount(), afterStop);
    QCOMPARE(list->cell(afterStop - 1, 0), QString::number(afterStop)); // unsorted: the pass never ended
    // A stopped run has no end-of-run step: the mode page stays locked
    // until a run ends.
    QVERIFY(!h.window->menus()->menuCommand(MainWindow::Command::Mode)->isEnabled());
    h.click("按钮_起小名");
    QVERIFY(h.finish());
    QVERIFY(h.window->menus()->menuCommand(MainWindow::Command::Mode)->isEnabled());
    QVERIFY(pets->rowCount() > 1);
}

void GenerationWindowTest::closingTheWindowStopsTheRun()
{
    // Closed while the worker writes, and closed while it is halted.
    for (const bool paused : {false, true}) {
        Harness h(full_->db());
        h.setInputs("欧阳", "女");
        h.chooseMode(GenerationMode::SuperAuspicious);
        h.click("按钮_起名");
        ResultListModel* list = h.list("超级列表框_超吉起名");
        QSignalSpy closed(h.window.get(), &MainWindow::shutDownFinished);
        bool wasRunning = false;
        qint64 closeTook = -1;
        atFirstRow(h.driver(), [&] {
            if (paused)
                h.button("按钮_超吉暂停")->click();
            wasRunning = h.driver()->running();
            QElapsedTimer timer;
            timer.start();
            h.window->close();
            closeTook = timer.elapsed();
        });
        h.click("按钮_超吉生成");
        QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, 60000);
        QVERIFY(wasRunning);
        QVERIFY2(closeTook < 5000, "closing waited for the run");
        QVERIFY(!h.driver()->running());
        QCOMPARE(QString::fromStdString(gbkToUtf8(
                     SettingsStore::readValue(h.settingsPath, gbk("设置"), gbk("姓氏"), "<missing>"))),
                 u("欧阳"));
        const int rows = list->rowCount();
        h.settle(100);
        QCOMPARE(list->rowCount(), rows);
    }
}

// The largest combination the window accepts (every pair of 600 characters)
// still ends at once when the window closes, as on SIGTERM, and the settings
// are saved; the bound is generous, what it catches is a close that waits for
// the run or for the rows queued for the list.
void GenerationWindowTest::closingDuringTheLargestCombinationRunIsPrompt()
{
    Harness h(full_->db());
    h.setInputs("谭");
    std::string chars;
    for (size_t i = 0; i < kMaxPairChars; ++i)
        chars += highScorePool(Sex::Male).at(i);
    h.find<QLineEdit>("编辑框_组合的字")->setText(QString::fromStdString(gbkToUtf8(chars)));
    h.chooseMode(GenerationMode::Combination);
    h.click("按钮_起名");
    QSignalSpy closed(h.window.get(), &MainWindow::shutDownFinished);
    qint64 closeTook = -1;
    atNextRows(h.list("超级列表框_组合列表"), [&] {
        QElapsedTimer timer;
        timer.start();
        h.window->close();
        closeTook = timer.elapsed();
    });
    h.click("按钮_组合起名");
    QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, 60000);
    QVERIFY2(closeTook >= 0 && closeTook < 1000, qPrintable(QString::number(closeTook)));
    QVERIFY(!h.driver()->running());
    QCOMPARE(SettingsStore::readValue(h.settingsPath, gbk("设置"), gbk("组合的字"), ""), chars);
}

void GenerationWindowTest::messageBoxesOfTheRun()
{
    Harness h(plain_->db());

    // A combination box with nothing to combine: a note, and no run.
    h.setInputs("李");
    for (const char* box : {"", "  ", "abc"}) {
        h.find<QLineEdit>("编辑框_组合的字")->setText(u(box));
        h.click("按钮_组合起名");
        QVERIFY(!h.driver()->running());
        QCOMPARE(h.messageTexts(), QStringList{u("请输入要组合的字")});
        QCOMPARE(h.messages[0].title, u("提示"));
        h.messages.clear();
    }

    // An empty family name at a page button: the run says so and goes on,
    // listing nothing.
    h.setInputs("");
    h.find<QLineEdit>("编辑框_组合的字")->setText(u("明华"));
    h.click("按钮_组合起名");
    QVERIFY(h.finish());
    QCOMPARE(h.messages.size(), size_t(1));
    QCOMPARE(h.messages[0].text, u("请输入姓氏"));
    QCOMPARE(h.messages[0].title, u("提示"));
    QCOMPARE(h.messages[0].icon, QMessageBox::NoIcon);
    QCOMPARE(h.list("超级列表框_组合列表")->rowCount(), 0);
    QVERIFY(h.window->menus()->toolbarCommand(MainWindow::Command::Mode)->isEnabled());

    // One-character names lower the standard, with an information box.
    h.messages.clear();
    h.setInputs("李", "男", "一字");
    h.find<QLineEdit>("编辑框_组合的字")->setText(u("明华涛琳"));
    h.click("按钮_组合起名");
    QVERIFY(h.finish());
    QCOMPARE(h.messageTexts(), QStringList{u("一字名数理得分较低,所以软件自动降低评分标准!")});
    QCOMPARE(h.messages[0].icon, QMessageBox::Information);
    const ResultListModel* list = h.list("超级列表框_组合列表");
    QVERIFY(list->rowCount() > 0);
    for (int r = 0; r < list->rowCount(); ++r)
        QCOMPARE(list->cell(r, 1).size(), 2);

    // The English page checks its own boxes before any run starts.
    struct Case {
        const char* family;
        const char* given;
        const char* message;
    };
    const Case cases[] = {{"", "明", "请输入姓氏"}, {"李", "", "请输入名字"}, {"李", "  ", "请输入名字"}};
    for (const Case& c : cases) {
        h.messages.clear();
        h.find<QLineEdit>("编辑框_英文姓氏")->setText(u(c.family));
        h.find<QLineEdit>("编辑框_英文名字")->setText(u(c.given));
        h.click("按钮_英文起名");
        QVERIFY(!h.driver()->running());
        QCOMPARE(h.messageTexts(), QStringList{u(c.message)});
        QCOMPARE(h.messages[0].icon, QMessageBox::NoIcon);
    }
}

void GenerationWindowTest::superAuspiciousStartActionAndRun()
{
    Harness h(plain_->db());
    h.setInputs("王");
    h.chooseMode(GenerationMode::SuperAuspicious);
    // A position limit: the start action refreshes the boxes' enabling.
    h.window->superPage()->elementModeBox(quelmo::SuperPage::RequiredRow)->click();
    h.window->superPage()->elementModeBox(quelmo::SuperPage::SecondCharRow)->click();
    h.window->superPage()->elementBox(quelmo::SuperPage::SecondCharRow, 4)->click(); // 土
    h.click("按钮_起名");
    QCOMPARE(h.window->pages()->currentIndex(), int(MainWindow::Tab::Super));
    QVERIFY(!h.window->superPage()->elementModeBox(quelmo::SuperPage::RequiredRow)->isEnabled());
    QVERIFY(h.window->superPage()->elementBox(quelmo::SuperPage::SecondCharRow, 0)->isEnabled());

    h.click("按钮_超吉生成");
    QVERIFY(h.finish());
    const GenerationRequest request = h.driver()->requestFor(GenerationMode::SuperAuspicious);
    QVERIFY(request.filters.second.ticked);
    QVERIFY(!request.filters.required.ticked);
    QCOMPARE(request.filters.second.elements, (std::array<bool, 5>{false, false, false, false, true}));
    QCOMPARE(rowsOf(h.list("超级列表框_超吉起名")), engineRows(plain_->db(), request));
    QVERIFY(h.button("按钮_超吉生成")->isEnabled());
    QVERIFY(h.button("按钮_超吉导出")->isEnabled());
    QVERIFY(h.window->menus()->toolbarCommand(MainWindow::Command::Mode)->isEnabled());
}

// Memory runs out while the window takes the rows (here made to by a
// receiver of the rows that fails as an allocation would): the run stops,
// what it held is freed, the user is told once, the page's controls come
// back, and the next run lists its names as usual.
void GenerationWindowTest::outOfMemoryInTheWindowStopsTheRun()
{
    Harness h(full_->db());
    h.setInputs("王");
    ResultListModel* list = h.list("超级列表框_超吉起名");
    bool failed = false;
    QObject::connect(h.driver()->bridge(), &GenerationBridge::nameRowsWritten, list, [&](const QList<ResultRow>&) {
        if (!failed && list->rowCount() > 0) {
            failed = true;
            throw std::bad_alloc();
        }
    });
    h.click("按钮_超吉生成");
    QTRY_VERIFY_WITH_TIMEOUT(failed, 60000);
    QTRY_VERIFY(!h.driver()->running());
    QCOMPARE(list->rowCount(), 0);
    QCOMPARE(h.driver()->bridge()->pendingCount(), size_t(0));
    QCOMPARE(h.messageTexts(), QStringList{u("内存不足，已停止生成！")});
    QCOMPARE(h.messages[0].icon, QMessageBox::Warning);
    QVERIFY(h.button("按钮_超吉生成")->isEnabled());
    QVERIFY(!h.button("按钮_超吉暂停")->isEnabled());
    for (int r = 0; r < ModePage::ModeCount; ++r)
        QVERIFY(h.window->modePage()->modeRadio(GenerationMode(r))->isEnabled());
    // Nothing of the stopped run arrives later.
    h.settle(200);
    QCOMPARE(list->rowCount(), 0);
    QCOMPARE(h.messages.size(), size_t(1));

    h.click("按钮_超吉生成");
    QVERIFY(h.finish());
    QVERIFY(list->rowCount() > 0);
    QCOMPARE(rowsOf(list), engineRows(full_->db(), h.driver()->requestFor(GenerationMode::SuperAuspicious)));
}

QTEST_MAIN(GenerationWindowTest)
// Each page's 只用常用好字 box sets the flag of its own mode only; a listed
// name with a 不宜取名 or rare given character carries a marker whose tooltip
// says why, the other names none.
void GenerationWindowTest::goodCharsFlagAndWarningMarkers()
{
    Harness h(plain_->db());
    const std::pair<const char*, GenerationMode> boxes[] = {
        {"选择框_常用好字_高分", GenerationMode::HighScore},
        {"选择框_常用好字_超吉", GenerationMode::SuperAuspicious},
        {"选择框_常用好字_小名", GenerationMode::PetName},
        {"选择框_常用好字_经典", GenerationMode::Classic},
    };
    for (const auto& [name, mode] : boxes) {
        QVERIFY(h.driver()->requestFor(mode).goodCharsOnly);
        h.find<QCheckBox>(name)->setChecked(false);
        QVERIFY(!h.driver()->requestFor(mode).goodCharsOnly);
        h.find<QCheckBox>(name)->setChecked(true);
    }
    QVERIFY(!h.driver()->requestFor(GenerationMode::Combination).goodCharsOnly);

    h.setInputs("李");
    h.find<QLineEdit>("编辑框_组合的字")->setText(u("明华龘奴"));
    h.click("按钮_组合起名");
    QVERIFY(h.finish());
    ResultListModel* list = h.list("超级列表框_组合列表");
    QVERIFY(list->rowCount() > 0);
    int marked = 0;
    for (int row = 0; row < list->rowCount(); ++row) {
        const QString name = list->cell(row, 1);
        const QModelIndex at = list->index(row, 1);
        const QString tip = list->data(at, Qt::ToolTipRole).toString();
        const bool icon = !list->data(at, Qt::DecorationRole).value<QIcon>().isNull();
        if (name.contains(u("奴"))) {
            QVERIFY2(tip.contains(u("不宜取名")), qPrintable(name));
            QVERIFY(icon);
            ++marked;
        } else if (name.contains(u("龘"))) {
            QVERIFY2(tip.contains(u("生僻字")), qPrintable(name));
            QVERIFY(icon);
            ++marked;
        } else {
            QCOMPARE(tip, name);
            QVERIFY2(!icon, qPrintable(name));
        }
        QCOMPARE(list->data(at, Qt::DisplayRole).toString(), name);
    }
    QVERIFY(marked > 0);
}

// A listed name that sounds like a rude word carries the marker, and its
// tooltip says which word; the other names of the run carry no sound note.
void GenerationWindowTest::soundWarningMarkers()
{
    Harness h(plain_->db());
    h.setInputs("王");
    h.find<QLineEdit>("编辑框_组合的字")->setText(u("明华巴"));
    h.click("按钮_组合起名");
    QVERIFY(h.finish());
    ResultListModel* list = h.list("超级列表框_组合列表");
    int warned = 0;
    for (int row = 0; row < list->rowCount(); ++row) {
        const QString name = list->cell(row, 1);
        const QModelIndex at = list->index(row, 1);
        const QString tip = list->data(at, Qt::ToolTipRole).toString();
        const bool icon = !list->data(at, Qt::DecorationRole).value<QIcon>().isNull();
        // 王 then 巴 anywhere in the name: wáng bā.
        if (name.contains(u("王巴"))) {
            QVERIFY2(tip.contains(u("谐音提示：谐音“王八”")), qPrintable(tip));
            QVERIFY(icon);
            ++warned;
        } else {
            QVERIFY2(!tip.contains(u("谐音")), qPrintable(name + tip));
        }
    }
    QVERIFY(warned > 0);
}

#include "GenerationWindowTest.moc"
