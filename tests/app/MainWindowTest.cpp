// The main window driven through its real widgets, offscreen: start-up state,
// settings restored and saved, command dispatch, the birth-chart page, the
// element filter, the kept names and the shut-down order.

#include "generation/GenerationController.h"
#include "app/SettingsStore.h"
#include "app/ui/shell/AboutWindow.h"
#include "app/ui/chart/BirthChartPage.h"
#include "app/ui/chart/ElementStrengthChart.h"
#include "app/ui/common/WindowPlacement.h"
#include "app/ui/pages/HighScorePage.h"
#include "app/ui/common/QtGbk.h"
#include "bazi/BaziChart.h"
#include "app/ui/shell/ChineseFont.h"
#include "app/ui/common/ClickableLabel.h"
#include "app/ui/shell/DatabaseLoader.h"
#include "app/ui/generation/GenerationCharWindow.h"
#include "app/ui/main/MainMenus.h"
#include "app/ui/main/MainWindow.h"
#include "app/ui/pages/ScoringPage.h"
#include "app/ui/pages/ModePage.h"
#include "app/ui/main/DateSelectorRow.h"
#include "app/ui/pages/EnglishPage.h"
#include "app/ui/pages/KeptNamesPage.h"
#include "app/ui/pages/SuperPage.h"
#include "app/ui/main/StatusPane.h"
#include "app/ui/generation/ResultListModel.h"
#include "app/ui/generation/ResultListView.h"
#include "WindowTestSupport.h"
#include "support/FixtureDb.h"
#include "text/Gbk.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QMediaPlayer>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <QThread>

#include <array>
#include <atomic>
#include <functional>
#include <memory>

using namespace quelmo;

namespace {

// Each test builds a fresh Harness. The tests use it for a settings path of their own, the
// captured messages, questions and events, writeSetting and readSetting, find by object name, and
// start(), which builds and shows the MainWindow.
struct Harness : WindowHarness {
    Harness() : WindowHarness("quelmo-mainwindow") {}
};

// Shorthand for the UTF-8 literals that the tests compare widget texts against.
QString u(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Collects a combo box's item texts in order, so that a whole selector can be compared in one
// QCOMPARE.
QStringList items(const QComboBox* box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list.append(box->itemText(i));
    return list;
}

// Separators become an em dash, so menu and toolbar layouts compare as a single list with their
// separators in place.
QStringList actionTexts(const QList<QAction*>& actions)
{
    QStringList texts;
    for (QAction* a : actions)
        texts.append(a->isSeparator() ? u("—") : a->text());
    return texts;
}

// Stands in for a generation run. It reports running until stopNow is called, and stopNow pushes
// "stop" onto the harness's event list. That lets a test check its order against the database's
// "close" event.
class FakeGeneration : public GenerationController {
public:
    explicit FakeGeneration(std::vector<std::string>& events) : events_(events) {}
    bool running() const override { return running_; }
    void stopNow() override
    {
        events_.push_back("stop");
        running_ = false;
    }
    // Public so that a test can set it to false and present a run that has already ended.
    bool running_ = true;

private:
    // Held by reference: the vector belongs to the Harness, which each test declares before the
    // fake, so it outlives the fake.
    std::vector<std::string>& events_;
};

} // namespace

// QtTest runs these slots in the order declared here. Each slot builds its own Harness and
// MainWindow, so no window state carries from one test to the next.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void stateAfterStart();
    void inputsAndNumbersFitTheirBoxes();
    void controlsCarryTheirNamesAndCaptions();
    void resultListColumns();
    void menusAndToolbar();
    void articleMenusFollowTheCategoryFile();
    void modeRadiosSetTheStatusPane();
    // Each row of the _data slot gives stored values for sex and name length and the combo indexes
    // they must restore to.
    void settingsRestored_data();
    void settingsRestored();
    void missingSettingsFileGivesEmptyInputs();
    void keptNamesRoundTrip();
    void settingsSavedOnceOnExitAndClose();
    void shutDownStopsGenerationBeforeClosingDatabase();
    void scoringSelectorsFilledOnce();
    void birthChartPreparation();
    void englishPageReachedByItsTab();
    void birthChartDateSources();
    void birthChartImpossibleDateKeepsText();
    void usefulElementsButtonSetsTheLimits();
    void elementBoxes();
    void keptNamesKeepAndDelete();
    void keptNameSaveFailureIsReported();
    void settingsThatCannotBeKeptAreSaidAtTheStart();
    void databaseFailureShownWithErrorIcon();
    void databaseLoadsOnItsOwnThread();
    void helpAndAboutFromTheHelpMenu();
    void restartStartsFromTheLayoutStates();
    void exitRoutesWriteTheSameFile_data();
    void exitRoutesWriteTheSameFile();
    void daySelectorsListEveryDay_data();
    void daySelectorsListEveryDay();
    void markerReleaseOpensTheGenerationCharDialog();
    void birthChartLinesOnThePage_data();
    void birthChartLinesOnThePage();
    void goodCharsBoxesKeptInTheSettings();
    void birthDateKeptInTheSettings();
    void keyboardReachesTheMainPage();
    void secondaryWindowsOpenOverTheirOwner();
    void textsGbkCannotHoldAreNotSavedAsQuestionMarks();
};

// Runs once before every slot; if it fails, QtTest skips the remaining slots of the class.
void MainWindowTest::initTestCase()
{
    // As the program does: with a Chinese font the pages fit the window.
    QVERIFY(!selectChineseFont(*qApp).isEmpty());
}

// Widths are measured with each box's own font metrics, so the check holds for whatever font
// selectChineseFont chose in initTestCase.
void MainWindowTest::inputsAndNumbersFitTheirBoxes()
{
    Harness h;
    MainWindow& w = h.start();
    // A four-character compound family name and a two-character given name
    // show whole in every box that takes them.
    const std::pair<const char*, const char*> boxes[] = {
        {"编辑框_姓氏", "司马相如"}, {"编辑框_评分姓氏", "司马相如"}, {"编辑框_评分名字", "晓峰"},
        {"编辑框_英文姓氏", "司马相如"}, {"编辑框_英文名字", "晓峰"},
    };
    for (const auto& [name, longest] : boxes) {
        auto* box = h.find<QLineEdit>(name);
        QVERIFY2(box, name);
        // minimumWidth must exceed the longest expected text's advance by more than 4 pixels.
        QVERIFY2(box->minimumWidth() > box->fontMetrics().horizontalAdvance(u(longest)) + 4, name);
    }
    // The number column of every result list shows 100000 unclipped.
    const auto lists = w.findChildren<ResultListView*>();
    // At least eight lists: the seven Chinese result lists and the English list that
    // resultListColumns checks by name.
    QVERIFY(lists.size() >= 8);
    for (ResultListView* view : lists)
        QVERIFY2(view->columnWidth(0) > view->fontMetrics().horizontalAdvance(QStringLiteral("100000")) + 8,
                 qPrintable(view->objectName()));
}

void MainWindowTest::stateAfterStart()
{
    Harness h;
    // A stored family name proves the restore ran. lastFamilyName below stays empty because it is
    // read before the restore.
    h.writeSetting("姓氏", "李");
    MainWindow& w = h.start();
    QCOMPARE(w.windowTitle(), u("QuelmoV23.0"));
    QVERIFY(w.isVisible());
    // At least the original size, and as wide as all eleven tabs need: no
    // tab hides behind scroll arrows.
    QVERIFY(w.width() >= 729 && w.height() >= 513);
    QCOMPARE(w.pages()->count(), 11);
    QVERIFY(!w.pages()->tabBar()->usesScrollButtons());
    // No media player before anything is spoken: one made at start-up talks
    // to the sound server and warns on a machine without one.
    QVERIFY(w.findChildren<QMediaPlayer*>().isEmpty());
    // The bar must be at least as wide as its size hint. Each tab's rectangle must also end inside
    // it, a second guard against clipped tabs.
    QVERIFY(w.pages()->tabBar()->width() >= w.pages()->tabBar()->sizeHint().width());
    for (int i = 0; i < 11; ++i)
        QVERIFY(w.pages()->tabBar()->tabRect(i).right() <= w.pages()->tabBar()->width());
    const char* titles[] = {"模式选择", "高分模式", "诗词起名", "组合起名", "起小名", "起英文名",
                            "生辰八字", "姓名评分", "起名记录", "超吉模式", "经典模式"};
    for (int i = 0; i < 11; ++i)
        QCOMPARE(w.pages()->tabText(i), u(titles[i]));
    QCOMPARE(w.pages()->currentIndex(), 0);

    // The date is never restored: 2013-01-01 00:00 and its chart.
    const auto& date = w.modePage()->birthDate()->selectors();
    // The counts follow the selector ranges: years 1970 to 2030 give 61, months 12, days 31, hours
    // 0 to 23 give 24, and minutes 0 to 59 give 60.
    const int counts[5] = {61, 12, 31, 24, 60};
    const char* firsts[5] = {"1970", "1", "1", "0", "0"};
    const char* lasts[5] = {"2030", "12", "31", "23", "59"};
    const char* selected[5] = {"2013", "1", "1", "0", "0"};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(date[i]->count(), counts[i]);
        QCOMPARE(date[i]->itemText(0), u(firsts[i]));
        QCOMPARE(date[i]->itemText(counts[i] - 1), u(lasts[i]));
        QCOMPARE(date[i]->currentText(), u(selected[i]));
    }
    // Index 43 is 2013 − 1970, the default year's place in a list that starts at 1970.
    QCOMPARE(date[0]->currentIndex(), 43);
    // The scoring page can be reached by its tab before "姓名评分" was
    // chosen: its selectors are not left empty.
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(w.scoringPage()->dateRow()->selectors()[i]->count(), counts[i]);
        QCOMPARE(w.scoringPage()->dateRow()->selectors()[i]->currentText(), u(selected[i]));
    }
    const QString chart = w.birthChartPage()->chartText();
    QVERIFY2(chart.startsWith(u("公历日期：2013年1月1日0时\n\n农历日期：")), qPrintable(chart));
    QVERIFY(chart.contains(u("八字四柱：壬辰年  壬子月  丁卯日  庚子时")));
    QVERIFY(!w.birthChartPage()->customDateSelected());
    QCOMPARE(w.birthChartPage()->namingDateText(), u("2013年1月1日0时"));

    // At start, the status pane shows the classic mode's text and icon 0, matching the classic
    // radio being checked.
    QCOMPARE(w.statusPane()->text(), u("高速生成,以好听为主,不考虑名字的五行数理等因素"));
    QCOMPARE(w.statusPane()->iconIndex(), 0);
    QVERIFY(h.find<QRadioButton>("单选框_经典起名")->isChecked());
    QCOMPARE(w.checkedMode(), GenerationMode::Classic);

    // lastFamilyName is taken before the settings are restored.
    QCOMPARE(w.lastFamilyName(), std::string());
    QCOMPARE(h.find<QLineEdit>("编辑框_姓氏")->text(), u("李"));
    QVERIFY(!w.generationCharRule().active());
    // The counter starts at 1 while the look is 0, the default look. The first change moves to
    // table entry 1, as menusAndToolbar shows.
    QCOMPARE(w.skinCounter(), 1);
    QCOMPARE(w.currentSkin(), 0);
    // No message box may be raised during an ordinary start-up with a valid settings file.
    QVERIFY(h.messages.empty());
}

// Controls are found by object name. These names are the keys the rest of these tests use, so each
// name and caption is pinned here.
void MainWindowTest::controlsCarryTheirNamesAndCaptions()
{
    Harness h;
    MainWindow& w = h.start();
    struct Named {
        const char* name;
        const char* caption;
        bool enabled;
    };
    // Every button starts enabled except the two pause buttons.
    const Named buttons[] = {
        {"按钮_起名", "开始起名", true},          {"按钮_高分暂停", "暂停", false},
        {"按钮_再生成一次", "不满意?再生成一次", true}, {"按钮_高分导出", "导出列表", true},
        {"按钮_诗词起名", "生成", true},          {"按钮_组合起名", "生成", true},
        {"按钮_起小名", "生成", true},            {"按钮_英文起名", "生成", true},
        {"按钮_超吉生成", "生成", true},          {"按钮_超吉暂停", "暂停", false},
        {"按钮_超吉导出", "导出", true},          {"按钮_经典生成", "不满意?再生成一次", true},
        {"按钮_经典导出", "导出", true},          {"按钮_查询", "查询", true},
        {"按钮_评分", "评分", true},              {"按钮_使用此诗词", "使用此诗词", true},
        {"按钮_全选", "全选", true},              {"按钮_反选", "反选", true},
        {"按钮_全清", "全清", true},
    };
    for (const Named& b : buttons) {
        auto* button = h.find<QPushButton>(b.name);
        QVERIFY2(button, b.name);
        QCOMPARE(button->text(), u(b.caption));
        QCOMPARE(button->isEnabled(), b.enabled);
    }
    struct Ticked {
        const char* name;
        const char* caption;
        bool checked;
    };
    // One radio in each of the three sets starts checked: the classic mode, AA型 and 男性化. Every
    // radio is enabled.
    const Ticked radios[] = {
        {"单选框_经典起名", "经典起名", true}, {"单选框_高分起名", "高分起名", false},
        {"单选框_超吉起名", "超吉起名", false}, {"单选框_诗词起名", "诗词起名", false},
        {"单选框_组合起名", "组合起名", false}, {"单选框_起小名", "起小名", false},
        {"单选框_起英文名", "起英文名", false}, {"单选框_AA型", "AA型", true},
        {"单选框_小A型", "小A型", false},      {"单选框_A儿型", "A儿型", false},
        {"单选框_阿A型", "阿A型", false},      {"单选框_男性化", "男性化", true},
        {"单选框_女性化", "女性化", false},    {"单选框_中性化", "中性化", false},
    };
    for (const Ticked& r : radios) {
        auto* radio = h.find<QRadioButton>(r.name);
        QVERIFY2(radio, r.name);
        QCOMPARE(radio->text(), u(r.caption));
        QCOMPARE(radio->isChecked(), r.checked);
        QVERIFY2(radio->isEnabled(), r.name);
    }
    for (const char* name : {"编辑框_姓氏", "编辑框_组合的字", "编辑框_英文姓氏", "编辑框_英文名字", "编辑框_评分姓氏",
                             "编辑框_评分名字"})
        QVERIFY2(h.find<QLineEdit>(name), name);
    QVERIFY(h.find<QPlainTextEdit>("编辑框_经典名字"));
    QCOMPARE(items(h.find<QComboBox>("组合框_性别")), QStringList({u("男"), u("女")}));
    QCOMPARE(items(h.find<QComboBox>("组合框_名字个数")), QStringList({u("一字"), u("二字")}));
    // Both combo boxes offer the numbers 3 to 6 as text.
    for (const char* name : {"组合框_日子1", "组合框_时间1"})
        QCOMPARE(items(h.find<QComboBox>(name)), QStringList({u("3"), u("4"), u("5"), u("6")}));
    for (const char* name : {"组合框_评分年份", "组合框_评分月份", "组合框_评分日子", "组合框_评分时间",
                             "组合框_评分分钟"})
        QVERIFY2(h.find<QComboBox>(name), name);
    QCOMPARE(w.modePage()->charMarker()->text(), u("▽"));

    // Group captions over the lists and inputs.
    QStringList groups;
    for (QGroupBox* g : w.findChildren<QGroupBox*>())
        groups.append(g->title());
    for (const char* caption : {"宝宝信息：", "请在此处输入要组合的字", "请设置五行筛选条件", "超“吉”筛选原理",
                                "姓名列表(双击英文名字可以自动朗读)",
                                "姓名列表(双击姓名可查看详细解释,右键点击姓名可以删除不要的记录)"})
        QVERIFY2(groups.contains(u(caption)), caption);
    // Six lists share this caption, so the test counts its occurrences rather than only checking
    // that it is there.
    QCOMPARE(groups.count(u("姓名列表(双击姓名可查看详细解释)")), 6);

    // The poetry page holds its own tab widget of three steps, checked by caption in order.
    auto* inner = h.find<QTabWidget>("选择夹_诗词");
    QVERIFY(inner);
    QCOMPARE(inner->count(), 3);
    QCOMPARE(inner->tabText(0), u("选取诗词"));
    QCOMPARE(inner->tabText(1), u("诗词取名"));
    QCOMPARE(inner->tabText(2), u("生成名字"));
}

void MainWindowTest::resultListColumns()
{
    Harness h;
    MainWindow& w = h.start();
    const QStringList chinese = {u("编号"), u("姓名"), u("简体笔划"), u("繁体笔划"),
                                 u("五行"), u("五格"), u("三才"),     u("评分")};
    // Widths for columns 0 to 7. Column 0 is only a minimum and the last column stretches, so only
    // columns 1 to 6 are compared exactly.
    const int chineseWidths[] = {60, 70, 80, 80, 70, 120, 50, 70};
    for (const char* name : {"超级列表框_高分起名", "超级列表框_超吉起名", "超级列表框_诗名列表", "超级列表框_组合列表",
                             "超级列表框_小名列表", "超级列表框_评分列表", "超级列表框_记录列表"}) {
        auto* view = h.find<ResultListView>(name);
        QVERIFY2(view, name);
        // listModel, given the same object name, must return the very model the view shows.
        QCOMPARE(view->resultModel(), w.listModel(u(name)));
        QStringList headings;
        for (int c = 0; c < view->model()->columnCount(); ++c)
            headings.append(view->model()->headerData(c, Qt::Horizontal).toString());
        QCOMPARE(headings, chinese);
        // The number column may be wider for the font (100000 must fit);
        // the last column stretches to the edge.
        QVERIFY(view->columnWidth(0) >= chineseWidths[0]);
        for (int c = 1; c < 7; ++c)
            QCOMPARE(view->columnWidth(c), chineseWidths[c]);
    }
    auto* english = h.find<ResultListView>("超级列表框_英文列表");
    QVERIFY(english);
    QStringList headings;
    for (int c = 0; c < english->model()->columnCount(); ++c)
        headings.append(english->model()->headerData(c, Qt::Horizontal).toString());
    QCOMPARE(headings, QStringList({u("编号"), u("英文名"), u("中文读音"), u("相关含义")}));

    // Rows are padded or cut to the columns; the display shows a kept name's
    // line break as a blank while the stored text keeps it.
    ResultListModel* model = w.listModel(u("超级列表框_高分起名"));
    // The first row has two cells and is padded to eight. The second has ten and is cut to eight.
    model->appendRows({{u("1"), u("王\r\n明")}, QStringList(10, u("x"))});
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->rowCells(0).size(), 8);
    QCOMPARE(model->rowCells(1).size(), 8);
    QCOMPARE(model->data(model->index(0, 1), Qt::DisplayRole).toString(), u("王 明"));
    QCOMPARE(model->cell(0, 1), u("王\r\n明"));
    // The number column carries an icon in the decoration role.
    QVERIFY(!model->data(model->index(0, 0), Qt::DecorationRole).value<QIcon>().isNull());
}

void MainWindowTest::menusAndToolbar()
{
    Harness h;
    MainWindow& w = h.start();
    QStringList menus;
    for (QAction* a : w.menuBar()->actions())
        menus.append(a->text());
    QCOMPARE(menus, QStringList({u("操作菜单[&C]"), u("育儿知识[&Y]"), u("算命风水[&S]"), u("帮助[&H]")}));
    // Menu order is fixed: index 0 is the operations menu and 3 the help menu. Later tests index
    // the help menu directly.
    QMenu* operations = w.menuBar()->actions()[0]->menu();
    QCOMPARE(actionTexts(operations->actions()),
             QStringList({u("模式选择"), u("生辰八字"), u("姓名评分"), u("起名记录"), u("新华字典"), u("—"), u("退出程序")}));
    QMenu* help = w.menuBar()->actions()[3]->menu();
    QCOMPARE(actionTexts(help->actions()), QStringList({u("更换皮肤"), u("使用帮助"), u("—"), u("关于软件")}));
    QCOMPARE(w.menus()->keptNamesMenu()->title(), u("记录列表菜单"));
    QCOMPARE(actionTexts(w.menus()->keptNamesMenu()->actions()), QStringList({u("删除记录")}));

    // Toolbar: five buttons with separators between them, so that a
    // button's position counting the separators is its command number.
    auto* toolbar = w.findChild<QToolBar*>();
    QVERIFY(toolbar);
    const QList<QAction*> tools = toolbar->actions();
    QCOMPARE(actionTexts(tools), QStringList({u("模式选择"), u("—"), u("生辰八字"), u("—"), u("姓名评分"), u("—"),
                                              u("起名记录"), u("—"), u("新华字典")}));
    using C = MainWindow::Command;
    for (C command : {C::Mode, C::BirthChart, C::Scoring, C::KeptNames, C::Dictionary}) {
        // With separators counted, the five buttons sit at positions 0, 2, 4, 6 and 8, so Mode,
        // BirthChart, Scoring, KeptNames and Dictionary must have those values.
        QCOMPARE(tools.indexOf(w.menus()->toolbarCommand(command)), int(command));
        QCOMPARE(w.menus()->menuCommand(command)->text(), w.menus()->toolbarCommand(command)->text());
    }
    // Command 1 is the first separator's position and maps to no toolbar action.
    QVERIFY(!w.menus()->toolbarCommand(C(1)));

    // The same command from toolbar and menu lands on the same page.
    const int pages[] = {0, 6, 7, 8};
    const C commandOf[] = {C::Mode, C::BirthChart, C::Scoring, C::KeptNames};
    for (int i = 0; i < 4; ++i) {
        // Each trigger starts from the combination tab, index 3, so the change of page is
        // observable.
        w.showPage(MainWindow::Tab::Combination);
        w.menus()->toolbarCommand(commandOf[i])->trigger();
        QCOMPARE(w.pages()->currentIndex(), pages[i]);
        w.showPage(MainWindow::Tab::Combination);
        w.menus()->menuCommand(commandOf[i])->trigger();
        QCOMPARE(w.pages()->currentIndex(), pages[i]);
    }
    int lookups = 0;
    // The dictionary command opens no tab. The replacement opener counts calls and checks that the
    // main window is passed as parent.
    w.setCharLookupOpener([&lookups, &w](QWidget* parent) {
        QCOMPARE(parent, static_cast<QWidget*>(&w));
        ++lookups;
    });
    w.menus()->toolbarCommand(MainWindow::Command::Dictionary)->trigger();
    w.menus()->menuCommand(MainWindow::Command::Dictionary)->trigger();
    QCOMPARE(lookups, 2);
    w.showPage(MainWindow::Tab::Combination);
    // A number that is no command (as a toolbar position between buttons
    // would be) does nothing.
    for (int other : {-1, 1, 3, 5, 7, 9, 10, 100})
        w.dispatchCommand(C(other));
    // Still index 3: none of the numbers that are not commands moved the page.
    QCOMPARE(w.pages()->currentIndex(), 3);

    // "更换皮肤" walks the table once and then stays on its last look.
    QCOMPARE(w.skinCounter(), 1);
    // Help action 0 is 更换皮肤. One trigger moves the look from 0 to 1 and the counter from 1 to 2.
    help->actions()[0]->trigger();
    QCOMPARE(w.currentSkin(), 1);
    QCOMPARE(w.skinCounter(), 2);
}

void MainWindowTest::articleMenusFollowTheCategoryFile()
{
    // QUELMO_SOURCE_DIR is a compile-time define naming the source tree, so the test reads the
    // same category file the build uses.
    QFile file(QStringLiteral(QUELMO_SOURCE_DIR "/data/articles/categories.tsv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QMap<QString, QStringList> expected;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // Each line has three tab-separated fields. The first names the table and the third the
        // article title, so titles are grouped per table in file order.
        const QList<QByteArray> fields = line.split('\t');
        QCOMPARE(fields.size(), 3);
        expected[QString::fromUtf8(fields[0])].append(QString::fromUtf8(fields[2]).trimmed());
    }
    QCOMPARE(MainMenus::articleCategories(u("育儿百科")), expected.value(u("育儿百科")));
    QCOMPARE(MainMenus::articleCategories(u("算命风水")), expected.value(u("算命风水")));

    Harness h;
    MainWindow& w = h.start();
    // The spy records the table and title that each leaf action requests through articleRequested.
    QSignalSpy requested(&w, &MainWindow::articleRequested);
    int total = 0;
    for (int m : {1, 2}) {
        QMenu* menu = w.menuBar()->actions()[m]->menu();
        const QString table = m == 1 ? u("育儿百科") : u("算命风水");
        QStringList seen;
        // walk recurses into submenus and triggers every plain action, so titles under nested
        // headings are reached at any depth and in menu order.
        std::function<void(QMenu*)> walk = [&](QMenu* into) {
            for (QAction* a : into->actions()) {
                if (a->menu()) {
                    walk(a->menu());
                } else if (!a->isSeparator()) {
                    a->trigger();
                    QCOMPARE(requested.last().at(0).toString(), table);
                    seen.append(requested.last().at(1).toString());
                }
            }
        };
        walk(menu);
        QCOMPARE(seen, expected.value(table));
        total += int(seen.size());
    }
    // 45 titles over both menus together.
    QCOMPARE(total, 45);
    QStringList headings;
    for (QAction* a : w.menuBar()->actions()[1]->menu()->actions())
        if (a->menu())
            headings.append(a->text());
    QCOMPARE(headings, QStringList({u("育儿百科"), u("儿童教育"), u("营养知识"), u("健康讲座"), u("安全知识")}));
}

void MainWindowTest::modeRadiosSetTheStatusPane()
{
    Harness h;
    MainWindow& w = h.start();
    struct Case {
        const char* radio;
        GenerationMode mode;
        int icon;
        const char* text;
    };
    // Classic comes last: it starts checked, so clicking it is only meaningful after another mode
    // has been chosen.
    const Case cases[] = {
        {"单选框_高分起名", GenerationMode::HighScore, 1, "1-20秒内生成10000个90分以上的高分姓名"},
        {"单选框_超吉起名", GenerationMode::SuperAuspicious, 6, "系统将在1000万个名字中提取超吉名字,起名时间较长,并且不考虑单字名"},
        {"单选框_诗词起名", GenerationMode::Poetry, 2, "使用近3000位诗人的数十万诗词进行组合起名"},
        {"单选框_组合起名", GenerationMode::Combination, 3, "使用您自定义的字进行组合起名"},
        {"单选框_起小名", GenerationMode::PetName, 4, "小名即为乳名,以好听为主,侧重好记好听顺口,评分不用考虑"},
        {"单选框_起英文名", GenerationMode::English, 5, "有了中文名之后,还应该给宝宝起个英文名字,向国际化接轨"},
        {"单选框_经典起名", GenerationMode::Classic, 0, "高速生成,以好听为主,不考虑名字的五行数理等因素"},
    };
    auto* iconLabel = h.find<QLabel>("状态栏图标");
    QVERIFY(iconLabel);
    QList<QImage> pictures;
    for (const Case& c : cases) {
        QTest::mouseClick(h.find<QRadioButton>(c.radio), Qt::LeftButton);
        QCOMPARE(w.checkedMode(), c.mode);
        QCOMPARE(w.statusPane()->iconIndex(), c.icon);
        // Each mode has a picture of its own in the pane.
        const QPixmap shown = iconLabel->pixmap();
        QVERIFY(!shown.isNull());
        // Comparing the images rules out two modes sharing one picture.
        QVERIFY2(!pictures.contains(shown.toImage()), c.radio);
        pictures.append(shown.toImage());
        QCOMPARE(w.statusPane()->text(), u(c.text));
        int checked = 0;
        // After each click, exactly one of the ModeCount radios is checked.
        for (int r = 0; r < ModePage::ModeCount; ++r)
            checked += w.modePage()->modeRadio(GenerationMode(r))->isChecked();
        QCOMPARE(checked, 1);
    }
    QCOMPARE(pictures.size(), 7);
}

// The rows encode a tolerant numeric reading. The sex combo takes index 1 when the value differs
// from 0, and the length combo takes index 1 only when the value equals 1. Text that is no number
// counts as 0. So "7" gives sex 1 and length 0, and "0.00000001" is still 0.
void MainWindowTest::settingsRestored_data()
{
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QString>("length");
    QTest::addColumn<int>("sexIndex");
    QTest::addColumn<int>("lengthIndex");
    QTest::newRow("1 and 1") << u("1") << u("1") << 1 << 1;
    QTest::newRow("other numbers") << u("7") << u("2") << 1 << 0;
    QTest::newRow("zero") << u("0") << u("0") << 0 << 0;
    QTest::newRow("empty") << QString() << QString() << 0 << 0;
    QTest::newRow("not numbers") << u("女") << u("二字") << 0 << 0;
    QTest::newRow("decimals") << u("0.5") << u("1.0") << 1 << 1;
    QTest::newRow("negative") << u("-1") << u("-1") << 1 << 0;
    QTest::newRow("exponent") << u("1e0") << u("1e0") << 1 << 1;
    // Compared with a tolerance of 1e-7.
    QTest::newRow("within the tolerance") << u("0.00000001") << u("1.00000001") << 0 << 1;
    QTest::newRow("beyond the tolerance") << u("0.000001") << u("1.000001") << 1 << 0;
}

void MainWindowTest::settingsRestored()
{
    QFETCH(QString, sex);
    QFETCH(QString, length);
    QFETCH(int, sexIndex);
    QFETCH(int, lengthIndex);
    Harness h;
    h.writeSetting("姓氏", "欧阳");
    h.writeSetting("性别", sex.toUtf8().constData());
    h.writeSetting("名字个数", length.toUtf8().constData());
    h.writeSetting("组合的字", "明华");
    h.writeSetting("英文名字", "小明");
    h.writeSetting("评分名字", "晓峰");
    h.start();
    QCOMPARE(h.find<QLineEdit>("编辑框_姓氏")->text(), u("欧阳"));
    QCOMPARE(h.find<QComboBox>("组合框_性别")->currentIndex(), sexIndex);
    QCOMPARE(h.find<QComboBox>("组合框_名字个数")->currentIndex(), lengthIndex);
    QCOMPARE(h.find<QLineEdit>("编辑框_组合的字")->text(), u("明华"));
    QCOMPARE(h.find<QLineEdit>("编辑框_英文名字")->text(), u("小明"));
    QCOMPARE(h.find<QLineEdit>("编辑框_评分名字")->text(), u("晓峰"));

    // Saved back as the controls stand, indexes in decimal.
    h.find<QLineEdit>("编辑框_姓氏")->setText(u("司马"));
    // shutDown writes the settings from the controls as they stand, so the changed family name is
    // saved rather than the loaded one.
    h.window->shutDown();
    QCOMPARE(h.readSetting("姓氏"), u("司马"));
    QCOMPARE(h.readSetting("性别"), QString::number(sexIndex));
    QCOMPARE(h.readSetting("名字个数"), QString::number(lengthIndex));
    QCOMPARE(h.readSetting("组合的字"), u("明华"));
    QCOMPARE(h.readSetting("英文名字"), u("小明"));
    QCOMPARE(h.readSetting("评分名字"), u("晓峰"));
    // No kept names were stored or added, so the key reads back empty.
    QCOMPARE(h.readSetting("名字记录"), QString());
}

void MainWindowTest::missingSettingsFileGivesEmptyInputs()
{
    Harness h;
    // A window built directly, without start(), still shows the layout's own combination
    // characters before any settings are applied.
    MainWindow* before = new MainWindow(h.options());
    // The layout's own combination characters ...
    QCOMPARE(before->findChild<QLineEdit*>(u("编辑框_组合的字"))->text(),
             u("圣诚杰泽鹤航轩辉皓君豪博楷国益佑天南泰宇"));
    delete before;
    // ... are replaced by the (missing) stored value.
    h.start();
    for (const char* name : {"编辑框_姓氏", "编辑框_组合的字", "编辑框_英文名字", "编辑框_评分名字"})
        QCOMPARE(h.find<QLineEdit>(name)->text(), QString());
    // The combos fall back to their first item instead of being left with no selection.
    QCOMPARE(h.find<QComboBox>("组合框_性别")->currentText(), u("男"));
    QCOMPARE(h.find<QComboBox>("组合框_名字个数")->currentText(), u("一字"));
    QCOMPARE(h.window->listModel(u("超级列表框_记录列表"))->rowCount(), 0);
    QVERIFY(h.messages.empty());
}

void MainWindowTest::keptNamesRoundTrip()
{
    Harness h;
    // Four records: the second has eight pieces, the third is empty between two bars, and the
    // fourth has only two pieces.
    h.writeSetting("名字记录", "王 明;a2;a3;a4;a 5;a6;a7|李 华;b2;b3;b4;b5;b6;b7;b8||张 三;c2|");
    MainWindow& w = h.start();
    ResultListModel* kept = w.listModel(u("超级列表框_记录列表"));
    QCOMPARE(kept->rowCount(), 4);
    // Column 0 is the row number. Each blank in a stored piece becomes a line break, in the name
    // and in other columns alike, so "a 5" becomes "a\r\n5".
    QCOMPARE(kept->rowCells(0), QStringList({u("1"), u("王\r\n明"), u("a2"), u("a3"), u("a4"), u("a\r\n5"), u("a6"),
                                             u("a7")}));
    QCOMPARE(kept->rowCells(1).last(), u("b7")); // the eighth piece is dropped
    QCOMPARE(kept->rowCells(2), QStringList({u("3"), QString(), QString(), QString(), QString(), QString(), QString(),
                                             QString()}));
    QCOMPARE(kept->rowCells(3), QStringList({u("4"), u("张\r\n三"), u("c2"), QString(), QString(), QString(),
                                             QString(), QString()}));
    w.shutDown();
    // Saved back with breaks turned into blanks, seven pieces per record, and missing pieces
    // filled. The empty record becomes six semicolons.
    QCOMPARE(h.readSetting("名字记录"),
             u("王 明;a2;a3;a4;a 5;a6;a7|李 华;b2;b3;b4;b5;b6;b7|;;;;;;|张 三;c2;;;;;|"));
}

void MainWindowTest::settingsSavedOnceOnExitAndClose()
{
    Harness h;
    MainWindow& w = h.start();
    QSignalSpy finished(&w, &MainWindow::shutDownFinished);
    h.find<QLineEdit>("编辑框_姓氏")->setText(u("赵"));
    // The exit action runs the whole shut-down: one shutDownFinished, the family name written, and
    // the database closed once.
    w.menus()->exitAction()->trigger();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(h.readSetting("姓氏"), u("赵"));
    QCOMPARE(h.events, std::vector<std::string>({"close"}));
    // The window's own close after "退出程序" changes nothing any more.
    h.find<QLineEdit>("编辑框_姓氏")->setText(u("钱"));
    w.close();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(h.readSetting("姓氏"), u("赵"));
    QCOMPARE(h.events.size(), size_t(1));

    // Closing the window alone runs the same sequence.
    Harness other;
    MainWindow& second = other.start();
    QSignalSpy closed(&second, &MainWindow::shutDownFinished);
    // Index 1 is stored as the text "1".
    other.find<QComboBox>("组合框_性别")->setCurrentIndex(1);
    second.close();
    QCOMPARE(closed.count(), 1);
    QCOMPARE(other.readSetting("性别"), u("1"));
    QCOMPARE(other.events, std::vector<std::string>({"close"}));
}

void MainWindowTest::shutDownStopsGenerationBeforeClosingDatabase()
{
    Harness h;
    MainWindow& w = h.start();
    FakeGeneration generation(h.events);
    // The fake reports a running generation, so shut-down must call stopNow before it closes the
    // database.
    w.setGenerationController(&generation);
    w.shutDown();
    QCOMPARE(h.events, std::vector<std::string>({"stop", "close"}));
    // The settings file is written even though no input changed.
    QVERIFY(QFile::exists(QString::fromStdString(h.settingsPath)));

    // A run that has ended is not stopped again.
    Harness idle;
    MainWindow& second = idle.start();
    FakeGeneration ended(idle.events);
    ended.running_ = false;
    second.setGenerationController(&ended);
    second.shutDown();
    QCOMPARE(idle.events, std::vector<std::string>({"close"}));
}

void MainWindowTest::scoringSelectorsFilledOnce()
{
    Harness h;
    MainWindow& w = h.start();
    h.find<QLineEdit>("编辑框_姓氏")->setText(u("周"));
    const auto& date = w.scoringPage()->dateRow()->selectors();
    // Two rounds: each dispatch resets the selectors, the year to 2013 and the others to index 0,
    // whatever was picked. The lists are refilled rather than appended to, so the day list keeps
    // 31 items.
    for (int round = 0; round < 2; ++round) {
        date[0]->setCurrentIndex(5);
        w.dispatchCommand(MainWindow::Command::Scoring);
        QCOMPARE(w.pages()->currentIndex(), int(MainWindow::Tab::Scoring));
        // The scoring page's family name is copied from the main page's box when the page is
        // opened.
        QCOMPARE(h.find<QLineEdit>("编辑框_评分姓氏")->text(), u("周"));
        QCOMPARE(items(date[0]), yearItems());
        QCOMPARE(items(date[1]), monthItems());
        QCOMPARE(items(date[2]), dayItems());
        QCOMPARE(items(date[3]), hourItems());
        QCOMPARE(items(date[4]), minuteItems());
        QCOMPARE(date[0]->currentText(), u("2013"));
        for (int i = 1; i < 5; ++i)
            QCOMPARE(date[i]->currentIndex(), 0);
    }
    QCOMPARE(date[2]->count(), 31);
}

void MainWindowTest::birthChartPreparation()
{
    Harness h;
    MainWindow& w = h.start();
    BirthChartPage* page = w.birthChartPage();
    const QString chartBefore = page->chartText();
    const auto& date = w.modePage()->birthDate()->selectors();
    date[0]->setCurrentText(u("2020"));
    date[1]->setCurrentText(u("6"));
    date[2]->setCurrentText(u("15"));
    date[3]->setCurrentText(u("10"));
    date[4]->setCurrentText(u("30"));
    // The page's own selectors are changed first, so that the reset done by the command can be
    // seen.
    page->ownSelectors()[0]->setCurrentText(u("1999"));
    page->ownSelectors()[3]->setCurrentText(u("23"));
    w.menus()->toolbarCommand(MainWindow::Command::BirthChart)->trigger();
    QCOMPARE(w.pages()->currentIndex(), int(MainWindow::Tab::BirthChart));
    // The naming date comes from the main page's selectors; the minute is not part of it.
    QCOMPARE(page->namingDateText(), u("2020年6月15日10时"));
    const char* reset[4] = {"2013", "1", "1", "0"};
    const int counts[4] = {61, 12, 31, 24};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(page->ownSelectors()[i]->currentText(), u(reset[i]));
        QCOMPARE(page->ownSelectors()[i]->count(), counts[i]);
    }
    // Opening the page does not compute; changing the date does not either.
    QCOMPARE(page->chartText(), chartBefore);
    // Only the query button computes the chart, and it uses the main page's new date.
    QTest::mouseClick(w.findChild<QPushButton*>(u("按钮_查询")), Qt::LeftButton);
    QVERIFY2(page->chartText().startsWith(u("公历日期：2020年6月15日10时")), qPrintable(page->chartText()));
}

void MainWindowTest::englishPageReachedByItsTab()
{
    Harness h;
    MainWindow& w = h.start();
    w.familyNameBox()->setText(u("欧阳"));
    QLineEdit* english = w.englishPage()->familyName();
    QVERIFY(english->text().isEmpty());
    // Changing tabs, not a command, fills the empty English family-name box from the main page's
    // box.
    w.pages()->setCurrentIndex(int(MainWindow::Tab::English));
    QCOMPARE(english->text(), u("欧阳"));
    // A name typed on the page stays when the page is reached again.
    english->setText(u("李"));
    w.pages()->setCurrentIndex(int(MainWindow::Tab::Mode));
    w.pages()->setCurrentIndex(int(MainWindow::Tab::English));
    QCOMPARE(english->text(), u("李"));
}

void MainWindowTest::birthChartDateSources()
{
    Harness h;
    MainWindow& w = h.start();
    BirthChartPage* page = w.birthChartPage();
    const auto& own = page->ownSelectors();
    const auto& date = w.modePage()->birthDate()->selectors();

    // Naming date selected: the page's own selectors do not count.
    own[0]->setCurrentText(u("2013"));
    own[1]->setCurrentText(u("11"));
    own[2]->setCurrentText(u("23"));
    own[3]->setCurrentText(u("10"));
    QVERIFY(page->queryChart());
    // Still the main page's default date, even though the page's own selectors were set to
    // another.
    QVERIFY(page->chartText().startsWith(u("公历日期：2013年1月1日0时")));

    // Custom date selected: the main page's date does not count.
    page->selectCustomDate(true);
    date[0]->setCurrentText(u("1980"));
    QVERIFY(page->queryChart());
    const QString chart = page->chartText();
    const QStringList lines = chart.split(u("\n"));
    QVERIFY(lines.size() >= 10);
    QCOMPARE(lines[0], u("公历日期：2013年11月23日10时"));
    // Text lines alternate with blank lines, so the chart's lines sit at even indexes.
    QCOMPARE(lines[1], QString());
    QCOMPARE(lines[2], u("农历日期：癸巳年    十月  廿一日  丁巳时"));
    QCOMPARE(lines[4], u("八字四柱：癸巳年  癸亥月  癸巳日  丁巳时"));
    QCOMPARE(lines[6], u("八字五行：水,火,水,水,水,火,火,火, ( 五行缺：金木土 ) "));
    QCOMPARE(lines[8], u("五行纳音：长流水  大海水  长流水  沙中土"));
    // The core's CRLF line ends become plain line feeds in the text box.
    QVERIFY(!chart.contains(QChar(u'\r')));

    // The minute never enters the chart.
    page->selectCustomDate(false);
    date[0]->setCurrentText(u("2013"));
    QVERIFY(page->queryChart());
    const QString midnight = page->chartText();
    date[4]->setCurrentText(u("59"));
    QVERIFY(page->queryChart());
    // Minute 59 gives the same text as minute 0.
    QCOMPARE(page->chartText(), midnight);
    QVERIFY(h.messages.empty());
}

void MainWindowTest::birthChartImpossibleDateKeepsText()
{
    Harness h;
    MainWindow& w = h.start();
    BirthChartPage* page = w.birthChartPage();
    const QString before = page->chartText();
    struct Case {
        const char* year;
        const char* month;
        const char* day;
        bool custom;
    };
    // 31 April, 30 February, 29 February of a non-leap year and 31 February, spread over both date
    // sources.
    const Case cases[] = {{"2013", "4", "31", false}, {"2013", "2", "30", true}, {"2013", "2", "29", false},
                          {"2030", "2", "31", true}};
    for (const Case& c : cases) {
        h.messages.clear();
        page->selectCustomDate(c.custom);
        // The main row's first four selectors are copied into a four-element array, so both
        // sources index the same way.
        const auto& source =
            c.custom ? page->ownSelectors() : std::array<QComboBox*, 4>{w.modePage()->birthDate()->selectors()[0], w.modePage()->birthDate()->selectors()[1],
                                                                      w.modePage()->birthDate()->selectors()[2], w.modePage()->birthDate()->selectors()[3]};
        source[0]->setCurrentText(u(c.year));
        source[1]->setCurrentText(u(c.month));
        source[2]->setCurrentText(u(c.day));
        // A failing query keeps the previous chart text and shows exactly one message.
        QVERIFY(!page->queryChart());
        QCOMPARE(page->chartText(), before);
        QCOMPARE(h.messages.size(), size_t(1));
        QCOMPARE(h.messages[0].title, u("提示"));
        // The message names the date that does not exist.
        QCOMPARE(h.messages[0].text, u("日期无效：%1年%2月%3日并不存在，请重新选择出生日期。")
                                         .arg(u(c.year), u(c.month), u(c.day)));
    }
    // 29 February of a leap year is a date.
    page->selectCustomDate(true);
    page->ownSelectors()[0]->setCurrentText(u("2012"));
    page->ownSelectors()[1]->setCurrentText(u("2"));
    page->ownSelectors()[2]->setCurrentText(u("29"));
    QVERIFY(page->queryChart());
    QVERIFY(page->chartText().startsWith(u("公历日期：2012年2月29日0时")));
}

void MainWindowTest::usefulElementsButtonSetsTheLimits()
{
    Harness h;
    MainWindow& w = h.start();
    BirthChartPage* page = w.birthChartPage();
    // 2013-11-23 10 h: 癸巳 癸亥 癸巳 丁巳, a 癸 water day master, 偏强.
    const auto& date = w.modePage()->birthDate()->selectors();
    date[0]->setCurrentText(u("2013"));
    date[1]->setCurrentText(u("11"));
    date[2]->setCurrentText(u("23"));
    date[3]->setCurrentText(u("10"));
    QVERIFY(page->queryChart());
    QVERIFY(page->strength().has_value());
    QCOMPARE(page->strengthChart()->objectName(), u("图表_五行旺衰"));
    // accessibleDescription carries the five element strengths in the order 木 火 土 金 水.
    QCOMPARE(page->strengthChart()->accessibleDescription(), u("木360 火3226 土0 金900 水4218"));
    QCOMPARE(page->strengthSummary(), u("日主：癸水　偏强（比劫、印共占58.80%）\n用神：土　喜神：火　调候：无"));
    // The chart text itself stays as it was.
    QVERIFY(page->chartText().startsWith(u("公历日期：2013年11月23日10时")));

    QPushButton* button = page->usefulElementsButton();
    QCOMPARE(button->objectName(), u("按钮_喜用神起名"));
    QCOMPARE(button->text(), u("按喜用神起名"));
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);

    // Both position limits hold exactly 土 and 火 (boxes 金 木 水 火 土); the
    // whole-name rules are unticked and locked, as a click on a limit does.
    using R = quelmo::SuperPage::ElementRow;
    auto ticks = [&](R r) {
        QString s;
        for (int e = 0; e < 5; ++e)
            s += w.superPage()->elementBox(r, e)->isChecked() ? "1" : "0";
        return s;
    };
    for (R r : {R::SecondCharRow, R::ThirdCharRow}) {
        QVERIFY(w.superPage()->elementModeBox(r)->isChecked());
        // Box order is 金 木 水 火 土, so "00011" ticks the last two, 火 and 土.
        QCOMPARE(ticks(r), u("00011"));
        for (int e = 0; e < 5; ++e)
            QVERIFY(w.superPage()->elementBox(r, e)->isEnabled());
    }
    for (R r : {R::RequiredRow, R::ExcludedRow}) {
        QVERIFY(!w.superPage()->elementModeBox(r)->isChecked());
        QVERIFY(!w.superPage()->elementModeBox(r)->isEnabled());
    }
    // The click also switches to the super tab.
    QCOMPARE(w.pages()->currentIndex(), int(MainWindow::Tab::Super));
    const ElementRule limit = w.highScorePage()->givenElements();
    QVERIFY(limit.ticked);
    // The high-score page receives the same limit: elements 3 and 4, 火 and 土, are true.
    QCOMPARE(limit.elements, (std::array<bool, 5>{false, false, false, true, true}));
    QVERIFY(w.statusBar()->currentMessage().contains(u("土、火")));
    QVERIFY(h.messages.empty());
}

void MainWindowTest::elementBoxes()
{
    Harness h;
    MainWindow& w = h.start();
    using R = quelmo::SuperPage::ElementRow;
    auto mode = [&](R r) { return w.superPage()->elementModeBox(r); };
    auto state = [&](R r) {
        // ticked/enabled of the mode box, then enabled and ticked of its
        // element boxes ("-" when they differ among the five).
        QString s = QString(mode(r)->isChecked() ? "T" : "t") + (mode(r)->isEnabled() ? "E" : "e");
        bool allEnabled = true, noneEnabled = true, allTicked = true, noneTicked = true;
        for (int e = 0; e < 5; ++e) {
            allEnabled &= w.superPage()->elementBox(r, e)->isEnabled();
            noneEnabled &= !w.superPage()->elementBox(r, e)->isEnabled();
            allTicked &= w.superPage()->elementBox(r, e)->isChecked();
            noneTicked &= !w.superPage()->elementBox(r, e)->isChecked();
        }
        s += allEnabled ? "E" : noneEnabled ? "e" : "-";
        s += allTicked ? "T" : noneTicked ? "t" : "-";
        return s;
    };
    auto all = [&] {
        return QStringList({state(R::SecondCharRow), state(R::ThirdCharRow), state(R::RequiredRow),
                            state(R::ExcludedRow)});
    };
    // Captions and names.
    const char* captions[4] = {"第二个字五行限定", "第三个字五行限定", "所有字必须带五行(含姓)", "所有字不能带五行(含姓)"};
    const char* names[4] = {"选择框_第二个字五行限定", "选择框_第三个字五行限定", "选择框_所有字必带五行",
                            "选择框_所有字不能带五行"};
    const char* elements[5] = {"金", "木", "水", "火", "土"};
    for (int r = 0; r < 4; ++r) {
        QCOMPARE(mode(R(r))->text(), u(captions[r]));
        QCOMPARE(mode(R(r))->objectName(), u(names[r]));
        for (int e = 0; e < 5; ++e) {
            QCOMPARE(w.superPage()->elementBox(R(r), e)->text(), u(elements[e]));
            // Element box names join the element and the row number; for example, 金 in row 0 is
            // 选择框_金0.
            QCOMPARE(w.superPage()->elementBox(R(r), e)->objectName(), u("选择框_%1%2").arg(u(elements[e])).arg(r));
        }
    }
    // At start: the required-elements rule with all five, the position
    // group locked.
    QCOMPARE(state(R::SecondCharRow), u("teet"));
    QCOMPARE(state(R::ThirdCharRow), u("teet"));
    QCOMPARE(state(R::RequiredRow), u("TEET"));
    QCOMPARE(state(R::ExcludedRow), u("tEet"));

    auto click = [&](R r) { QTest::mouseClick(mode(r), Qt::LeftButton); };
    // Unticking the required rule: nothing of its group is ticked, so the
    // position group comes free; its element boxes keep their ticks.
    click(R::RequiredRow);
    QCOMPARE(all(), QStringList({u("tEet"), u("tEet"), u("tEeT"), u("tEet")}));
    // Ticking the second-character limit locks and unticks the other group.
    click(R::SecondCharRow);
    QCOMPARE(all(), QStringList({u("TEEt"), u("tEet"), u("teeT"), u("teet")}));
    // Both limits together are allowed.
    click(R::ThirdCharRow);
    QCOMPARE(all(), QStringList({u("TEEt"), u("TEEt"), u("teeT"), u("teet")}));
    // Ticking 水 (index 2) in the second-character row gives that row mixed ticks, shown as "-"
    // below.
    w.superPage()->elementBox(R::SecondCharRow, 2)->click();
    // Unticking one while the other stays ticked keeps the lock.
    click(R::SecondCharRow);
    QCOMPARE(all(), QStringList({u("tEe-"), u("TEEt"), u("teeT"), u("teet")}));
    QVERIFY(w.superPage()->elementBox(R::SecondCharRow, 2)->isChecked());
    // Unticking the last one frees the other group.
    click(R::ThirdCharRow);
    QCOMPARE(all(), QStringList({u("tEe-"), u("tEet"), u("tEeT"), u("tEet")}));
    // The excluded rule locks the position group in turn.
    click(R::ExcludedRow);
    QCOMPARE(all(), QStringList({u("tee-"), u("teet"), u("tEeT"), u("TEEt")}));
    // The start action's refresh through the required rule's handler.
    w.superPage()->elementModeClicked(R::RequiredRow);
    // The same states as before: the refresh leaves a consistent set of rules unchanged.
    QCOMPARE(all(), QStringList({u("tee-"), u("teet"), u("tEeT"), u("TEEt")}));
}

void MainWindowTest::keptNamesKeepAndDelete()
{
    Harness h;
    MainWindow& w = h.start();
    ResultListModel* kept = w.listModel(u("超级列表框_记录列表"));
    const QStringList source = {u("7"), u("王小明"), u("12"), u("15"), u("土水火"), u("5,15,10,14,4"), u("土土土"), u("95")};
    // keep takes the source row and the name already split. Duplicates are decided on the full
    // name, so all three calls keep one row.
    w.keptNamesPage()->keep(source, u("王"), u("小明"));
    w.keptNamesPage()->keep(source, u("王"), u("小明"));
    w.keptNamesPage()->keep(source, u("王小"), u("明")); // the same full name
    QCOMPARE(kept->rowCount(), 1);
    // Column 0 is renumbered and column 1 joins family and given name with a line break. Columns 2
    // to 7 come from the source row, whose number 7 and unsplit name are dropped.
    QCOMPARE(kept->rowCells(0), QStringList({u("1"), u("王\r\n小明"), u("12"), u("15"), u("土水火"), u("5,15,10,14,4"),
                                             u("土土土"), u("95")}));
    w.keptNamesPage()->keep(source, u("李"), u("华"));
    w.keptNamesPage()->keep(source, u("张"), u("三"));
    QCOMPARE(kept->rowCount(), 3);

    // No selection: nothing happens.
    w.keptNamesPage()->deleteSelected();
    QCOMPARE(kept->rowCount(), 3);
    auto* view = w.findChild<ResultListView*>(u("超级列表框_记录列表"));
    // Row 1 is 李华, which the question below names.
    view->selectRow(1);
    w.menus()->keptNamesMenu()->actions()[0]->trigger();
    // The menu asks before it deletes.
    QCOMPARE(h.questions, QStringList({u("确定要从起名记录中删除“李华”吗？")}));
    QCOMPARE(kept->rowCount(), 2);
    // After the deletion the numbers run 1 to n again, and 张三 moves up to number 2.
    QCOMPARE(kept->cell(0, 0), u("1"));
    QCOMPARE(kept->cell(1, 0), u("2"));
    QCOMPARE(kept->cell(1, 1), u("张\r\n三"));
    w.shutDown();
    QCOMPARE(h.readSetting("名字记录"),
             u("王 小明;12;15;土水火;5,15,10,14,4;土土土;95|张 三;12;15;土水火;5,15,10,14,4;土土土;95|"));
}

// The settings file lies below a path that is a file, not a folder: no save
// can succeed until the folder exists.
// What the user should know of the settings file is said once, as the
// window starts: a file with more than is read of it (here 10,001 kept
// names), and a file a save will refuse (a link to nothing). A full list of
// kept names takes no more.
void MainWindowTest::settingsThatCannotBeKeptAreSaidAtTheStart()
{
    {
        Harness h;
        std::string names;
        // maxKeptNames + 1 records, one more than is read.
        for (size_t i = 0; i <= SettingsStore::maxKeptNames; ++i)
            names += "a;1|";
        // Written directly with SettingsStore in GBK, with the section and key converted the same
        // way.
        QVERIFY(SettingsStore::writeValue(h.settingsPath, gbk("设置"), gbk("名字记录"), names));
        MainWindow& w = h.start();
        QCOMPARE(w.listModel(u("超级列表框_记录列表"))->rowCount(), int(SettingsStore::maxKeptNames));
        // The message may arrive after start() returns, so the test polls for it.
        QTRY_COMPARE(h.messages.size(), size_t(1));
        QCOMPARE(h.messages[0].icon, QMessageBox::Warning);
        QVERIFY2(h.messages[0].text.contains(QString::fromStdString(h.settingsPath)), qPrintable(h.messages[0].text));
        const QStringList source = {u("7"), u("王小明"), u("12"), u("15"), u("土水火"), u("5,15,10,14,4"), u("土土土"),
                                    u("95")};
        // The list is already full, so keep adds nothing and raises a second message that names
        // the limit.
        w.keptNamesPage()->keep(source, u("王"), u("小明"));
        QCOMPARE(w.listModel(u("超级列表框_记录列表"))->rowCount(), int(SettingsStore::maxKeptNames));
        QCOMPARE(h.messages.size(), size_t(2));
        QVERIFY(h.messages[1].text.contains(QString::number(SettingsStore::maxKeptNames)));
    }
    {
        Harness h;
        // A dangling link stands where the settings file should be; its target folder does not
        // exist.
        QVERIFY(QFile::link(QString::fromStdString(h.dir.file("gone/config.dat")),
                            QString::fromStdString(h.settingsPath)));
        h.start();
        QTRY_COMPARE(h.messages.size(), size_t(1));
        QVERIFY2(h.messages[0].text.contains(QString::fromStdString(h.settingsPath)), qPrintable(h.messages[0].text));
        QVERIFY2(h.messages[0].text.contains(u("不存在")), qPrintable(h.messages[0].text));
        h.window->shutDown();
        // Shut-down does not create the link's missing target folder.
        QVERIFY(!QFileInfo::exists(QString::fromStdString(h.dir.file("gone"))));
    }
}

void MainWindowTest::keptNameSaveFailureIsReported()
{
    Harness h;
    const std::string blocker = h.dir.file("blocker");
    // blockWith puts either a file, so that writes fail, or a folder, so that writes can succeed,
    // at the path that must hold the settings file.
    auto blockWith = [&](bool file) {
        QDir(QString::fromStdString(blocker)).removeRecursively();
        QFile::remove(QString::fromStdString(blocker));
        if (file) {
            QFile f(QString::fromStdString(blocker));
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else {
            QVERIFY(QDir().mkpath(QString::fromStdString(blocker)));
        }
    };
    blockWith(true);
    ShellOptions o = h.options();
    o.settingsPath = blocker + "/config.dat";
    MainWindow& w = h.start(o);
    const QStringList source = {u("7"), u("王小明"), u("12"), u("15"), u("土水火"), u("5,15,10,14,4"), u("土土土"), u("95")};
    const QString path = QString::fromStdString(o.settingsPath);

    // The first failure is a message naming the file; those right after it
    // only a note in the status bar.
    w.keptNamesPage()->keep(source, u("王"), u("小明"));
    QCOMPARE(h.messages.size(), size_t(1));
    QCOMPARE(h.messages[0].icon, QMessageBox::Warning);
    QVERIFY2(h.messages[0].text.contains(path), qPrintable(h.messages[0].text));
    w.keptNamesPage()->keep(source, u("李"), u("华"));
    auto* view = w.findChild<ResultListView*>(u("超级列表框_记录列表"));
    view->selectRow(0);
    // Deleting row 0, 王小明, is a further failure in a row. It adds no message box, only a
    // status-bar note naming the file.
    w.menus()->keptNamesMenu()->actions()[0]->trigger();
    QCOMPARE(h.messages.size(), size_t(1));
    QVERIFY(w.statusBar()->currentMessage().contains(path));

    // Once the file can be written, a change saves the whole list quietly;
    // a later failure is a new message.
    blockWith(false);
    w.keptNamesPage()->keep(source, u("张"), u("三"));
    QCOMPARE(h.messages.size(), size_t(1));
    // The save after recovery writes the whole list, including the deletion of 王小明 made while
    // saves failed.
    QCOMPARE(QString::fromStdString(gbkToUtf8(SettingsStore::readValue(o.settingsPath, gbk("设置"), gbk("名字记录"), ""))),
             u("李 华;12;15;土水火;5,15,10,14,4;土土土;95|张 三;12;15;土水火;5,15,10,14,4;土土土;95|"));
    blockWith(true);
    w.keptNamesPage()->keep(source, u("赵"), u("四"));
    // A failure after a success counts as a first failure again and raises a new message box.
    QCOMPARE(h.messages.size(), size_t(2));
}

void MainWindowTest::databaseFailureShownWithErrorIcon()
{
    Harness h;
    ShellOptions o = h.options();
    // The loader reports a GBK error text through onError and returns false. The window must show
    // it converted, with the critical icon, and stay open.
    o.loadDatabase = [](const ShellOptions::MessageSink& onError) {
        onError(gbk("将磁盘数据库附加到内存数据库失败！"));
        return false;
    };
    MainWindow& w = h.start(o);
    QTRY_COMPARE(h.messages.size(), size_t(1));
    QCOMPARE(h.messages[0].icon, QMessageBox::Critical);
    QCOMPARE(h.messages[0].text, u("将磁盘数据库附加到内存数据库失败！"));
    QVERIFY(w.isVisible());
}

void MainWindowTest::databaseLoadsOnItsOwnThread()
{
    // The real load of the fixture database, started by start-up and closed
    // by shut-down; the window is up before the load ends.
    test::TempDir data("quelmo-mainwindow-db");
    const std::string dbPath = test::makeFixtureDb(data.path());
    QVERIFY(!dbPath.empty());
    NameDatabase db;
    Harness h;
    ShellOptions o = h.options();
    o.database = &db;
    // Atomic because the loader writes it from another thread while this thread reads it.
    std::atomic<bool> onWindowThread{true};
    QThread* windowThread = QThread::currentThread();
    o.loadDatabase = [&](const ShellOptions::MessageSink& onError) {
        onWindowThread = QThread::currentThread() == windowThread;
        return db.load(dbPath, onError);
    };
    o.closeDatabase = [&db] { db.close(); };
    MainWindow& w = h.start(o);
    QSignalSpy loaded(w.databaseLoader(), &DatabaseLoader::loaded);
    // Polls until the loader's thread has finished, while the test's event loop keeps running.
    QTRY_VERIFY(w.databaseLoader()->isFinished());
    QVERIFY(!onWindowThread);
    QVERIFY(db.isLoaded());
    w.shutDown();
    // closeDatabase is called during shutDown, so the database is no longer open afterwards.
    QVERIFY(!db.isOpen());
    QVERIFY(h.messages.empty());
}

void MainWindowTest::helpAndAboutFromTheHelpMenu()
{
    Harness h;
    // The manual sits in the Help subfolder of the harness folder, where the help action looks for
    // it with these options.
    QDir(QString::fromStdString(h.dir.path())).mkpath(QStringLiteral("Help"));
    QFile manual(QString::fromStdString(h.dir.file("Help/用户手册.html")));
    QVERIFY(manual.open(QIODevice::WriteOnly));
    manual.write("<html></html>");
    manual.close();
    QList<QUrl> opened;
    ShellOptions o = h.options();
    o.openUrl = [&opened](const QUrl& url) { opened.append(url); };
    MainWindow& w = h.start(o);
    QMenu* help = w.menuBar()->actions()[3]->menu();
    // Help action 1 is 使用帮助; the opener from the options records the URL instead of launching
    // anything.
    help->actions()[1]->trigger();
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened[0].toLocalFile(), QFileInfo(manual).absoluteFilePath());

    // The about window is not modal: the main window stays usable.
    help->actions()[3]->trigger();
    QVERIFY(w.aboutWindow());
    QTRY_VERIFY(w.aboutWindow()->isVisible());
    QVERIFY(w.aboutWindow()->isWindow());
    QVERIFY(!QApplication::activeModalWidget());
    help->actions()[3]->trigger(); // the open one is reused
    QCOMPARE(w.findChildren<AboutWindow*>().size(), 1);
    // The main window still dispatches commands while the about window is open.
    w.dispatchCommand(MainWindow::Command::KeptNames);
    QCOMPARE(w.pages()->currentIndex(), int(MainWindow::Tab::KeptNames));
}

void MainWindowTest::restartStartsFromTheLayoutStates()
{
    // A run that changes everything that is not stored ...
    Harness h;
    {
        MainWindow& w = h.start();
        h.find<QLineEdit>("编辑框_姓氏")->setText(u("韩"));
        const auto& date = w.modePage()->birthDate()->selectors();
        const char* moment[5] = {"1988", "8", "8", "8", "8"};
        for (int i = 0; i < 5; ++i)
            date[i]->setCurrentText(u(moment[i]));
        QTest::mouseClick(h.find<QRadioButton>("单选框_超吉起名"), Qt::LeftButton);
        QTest::mouseClick(w.superPage()->elementModeBox(quelmo::SuperPage::RequiredRow), Qt::LeftButton);
        QTest::mouseClick(w.superPage()->elementModeBox(quelmo::SuperPage::SecondCharRow), Qt::LeftButton);
        w.birthChartPage()->selectCustomDate(true);
        w.changeSkin();
        w.changeSkin();
        w.generationCharRule().position = GenerationCharRule::Position::Second;
        w.generationCharRule().secondText = gbk("明");
        w.updateGenerationCharMarker();
        w.dispatchCommand(MainWindow::Command::KeptNames);
        QCOMPARE(w.statusPane()->iconIndex(), 6);
        QCOMPARE(w.currentSkin(), 2);
        w.shutDown();
    }
    // Destroying the first window before the second start leaves one window reading the same
    // settings file.
    h.window.reset();

    // ... and the next start shows the layout's states again, with only the
    // stored inputs restored (the birth date is one of them).
    MainWindow& w = h.start();
    QCOMPARE(h.find<QLineEdit>("编辑框_姓氏")->text(), u("韩"));
    const char* stored[5] = {"1988", "8", "8", "8", "8"};
    for (int i = 0; i < 5; ++i)
        QCOMPARE(w.modePage()->birthDate()->selectors()[i]->currentText(), u(stored[i]));
    QVERIFY(!w.birthChartPage()->customDateSelected());
    // The chart of the new start is computed from the restored birth date.
    QVERIFY(w.birthChartPage()->chartText().startsWith(u("公历日期：1988年8月8日8时")));
    QCOMPARE(w.checkedMode(), GenerationMode::Classic);
    QCOMPARE(w.statusPane()->iconIndex(), 0);
    QCOMPARE(w.statusPane()->text(), u("高速生成,以好听为主,不考虑名字的五行数理等因素"));
    QCOMPARE(w.currentSkin(), 0);
    QCOMPARE(w.skinCounter(), 1);
    QVERIFY(!w.generationCharRule().active());
    w.modePage()->charMarker()->ensurePolished();
    // RGB 96, 96, 96 is the marker's colour with no generation-character rule; an active rule
    // turns it to 255, 0, 0.
    QCOMPARE(w.modePage()->charMarker()->palette().color(QPalette::WindowText), QColor(96, 96, 96));
    QCOMPARE(w.pages()->currentIndex(), 0);
    QVERIFY(w.superPage()->elementModeBox(quelmo::SuperPage::RequiredRow)->isChecked());
    QVERIFY(!w.superPage()->elementModeBox(quelmo::SuperPage::SecondCharRow)->isChecked());
    QVERIFY(!w.superPage()->elementModeBox(quelmo::SuperPage::SecondCharRow)->isEnabled());
    for (int e = 0; e < 5; ++e)
        QVERIFY(w.superPage()->elementBox(quelmo::SuperPage::RequiredRow, e)->isChecked());
}

void MainWindowTest::exitRoutesWriteTheSameFile_data()
{
    QTest::addColumn<QString>("route");
    QTest::newRow("退出程序") << u("menu");
    QTest::newRow("window closed") << u("close");
    QTest::newRow("signal") << u("shutDown");
    QTest::newRow("退出程序, then closed") << u("menu+close");
}

void MainWindowTest::exitRoutesWriteTheSameFile()
{
    QFETCH(QString, route);
    // The same inputs and kept names left by every route: the settings file
    // must come out byte for byte the same.
    auto run = [](const QString& how) {
        Harness h;
        h.writeSetting("名字记录", "王 明;12;15;土水;5,15,10,14,4;土土土;95|");
        MainWindow& w = h.start();
        h.find<QLineEdit>("编辑框_姓氏")->setText(u("欧阳"));
        h.find<QComboBox>("组合框_性别")->setCurrentIndex(1);
        h.find<QComboBox>("组合框_名字个数")->setCurrentIndex(1);
        h.find<QLineEdit>("编辑框_组合的字")->setText(u("明华"));
        h.find<QLineEdit>("编辑框_英文名字")->setText(u("Anna"));
        h.find<QLineEdit>("编辑框_评分名字")->setText(u("晓峰"));
        w.keptNamesPage()->keep({u("1"), u("李华"), u("13"), u("19"), u("木水"), u("8,13,12,19,7"), u("金火木"), u("88")}, u("李"),
                   u("华"));
        QSignalSpy finished(&w, &MainWindow::shutDownFinished);
        if (how.startsWith(u("menu")))
            w.menus()->exitAction()->trigger();
        if (how.endsWith(u("close")))
            w.close();
        if (how == u("shutDown"))
            w.shutDown();
        // Each route must finish the shut-down exactly once and close the database exactly once.
        if (finished.count() != 1 || h.events != std::vector<std::string>({"close"}))
            return QByteArray("<shut-down ran ") + QByteArray::number(finished.count()) + " times>";
        QFile file(QString::fromStdString(h.settingsPath));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
    };
    // The menu route is the reference that every row, the menu row included, is compared with.
    const QByteArray reference = run(u("menu"));
    QVERIFY(reference.contains(gbk("名字记录=王 明;12;15;土水;5,15,10,14,4;土土土;95|李 华;13;19;木水;"
                                   "8,13,12,19,7;金火木;88|")
                                   .c_str()));
    QCOMPARE(run(route), reference);
}

void MainWindowTest::daySelectorsListEveryDay_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("month");
    // Nine rows: the three date rows times months 2, 4 and 12.
    for (const char* row : {"main", "scoring", "chart"})
        for (const char* month : {"2", "4", "12"})
            QTest::newRow(qPrintable(u("%1, month %2").arg(u(row), u(month)))) << u(row) << u(month);
}

void MainWindowTest::daySelectorsListEveryDay()
{
    QFETCH(QString, row);
    QFETCH(QString, month);
    Harness h;
    MainWindow& w = h.start();
    // Both dispatches fill the scoring and birth-chart selectors before the test reads them.
    w.dispatchCommand(MainWindow::Command::Scoring);
    w.dispatchCommand(MainWindow::Command::BirthChart);
    std::array<QComboBox*, 2> selectors{}; // month, day
    if (row == u("main"))
        selectors = {w.modePage()->birthDate()->selectors()[1], w.modePage()->birthDate()->selectors()[2]};
    else if (row == u("scoring"))
        selectors = {w.scoringPage()->dateRow()->selectors()[1], w.scoringPage()->dateRow()->selectors()[2]};
    else
        selectors = {w.birthChartPage()->ownSelectors()[1], w.birthChartPage()->ownSelectors()[2]};
    // No date check: the day chosen first stays, and 31 days are offered.
    selectors[1]->setCurrentText(u("31"));
    selectors[0]->setCurrentText(month);
    QCOMPARE(selectors[0]->currentText(), month);
    QCOMPARE(items(selectors[1]), dayItems());
    QCOMPARE(selectors[1]->currentText(), u("31"));
}

void MainWindowTest::markerReleaseOpensTheGenerationCharDialog()
{
    Harness h;
    MainWindow& w = h.start();
    ClickableLabel* marker = w.modePage()->charMarker();
    QVERIFY(marker->isVisible());
    auto colour = [marker] {
        marker->ensurePolished();
        return marker->palette().color(QPalette::WindowText);
    };
    QCOMPARE(colour(), QColor(96, 96, 96));

    // Runs `inDialog` on the modal dialog that the marker opens; returns
    // whether one opened.
    auto release = [&](Qt::MouseButton button, const std::function<void(GenerationCharWindow*)>& inDialog) {
        bool opened = false;
        // The zero-delay timer fires the next time events are processed. While the marker's modal
        // dialog runs, that happens inside the dialog's own loop, so the callback can reach and
        // close it.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<GenerationCharWindow*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            opened = true;
            inDialog(dialog);
        });
        QTest::mouseRelease(marker, button, {}, marker->rect().center());
        // processEvents lets the timer fire even when no dialog opened, so opened reads false.
        QCoreApplication::processEvents();
        return opened;
    };
    auto find = [](QWidget* dialog, const char* name) { return dialog->findChild<QWidget*>(u(name)); };

    // Only the left button opens it.
    QVERIFY(!release(Qt::RightButton, [](GenerationCharWindow* d) { d->reject(); }));

    QString firstChecked;
    QVERIFY(release(Qt::LeftButton, [&](GenerationCharWindow* d) {
        QVERIFY(d->isModal());
        QCOMPARE(d->windowTitle(), u("设置辈份"));
        // The dialog opens with 不设置辈份 checked before the test picks the second character.
        firstChecked = static_cast<QRadioButton*>(find(d, "单选框_不设置辈份"))->isChecked() ? u("none") : u("other");
        static_cast<QRadioButton*>(find(d, "单选框_第二个字"))->click();
        static_cast<QLineEdit*>(find(d, "编辑框_第二个字"))->setText(u("明"));
        static_cast<QPushButton*>(find(d, "按钮_确定"))->click();
    }));
    QCOMPARE(firstChecked, u("none"));
    QCOMPARE(w.generationCharRule().position, GenerationCharRule::Position::Second);
    QCOMPARE(w.generationCharRule().secondText, gbk("明"));
    // The rule is now active, so the marker turns red while keeping its symbol.
    QCOMPARE(colour(), QColor(255, 0, 0));
    QCOMPARE(marker->text(), u("▽"));

    // Reopened: the position is checked, the box shows the example; "取消"
    // drops the position and keeps the text.
    QString secondBox;
    bool secondChecked = false;
    QVERIFY(release(Qt::LeftButton, [&](GenerationCharWindow* d) {
        secondChecked = static_cast<QRadioButton*>(find(d, "单选框_第二个字"))->isChecked();
        secondBox = static_cast<QLineEdit*>(find(d, "编辑框_第二个字"))->text();
        static_cast<QPushButton*>(find(d, "按钮_取消"))->click();
    }));
    QVERIFY(secondChecked);
    QCOMPARE(secondBox, u("志"));
    QVERIFY(!w.generationCharRule().active());
    QCOMPARE(w.generationCharRule().secondText, gbk("明"));
    QCOMPARE(colour(), QColor(96, 96, 96));
}

void MainWindowTest::birthChartLinesOnThePage_data()
{
    QTest::addColumn<QStringList>("date"); // year, month, day, hour
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("three elements missing")
        << QStringList({u("2013"), u("11"), u("23"), u("10")})
        << QStringList({u("公历日期：2013年11月23日10时"), u("农历日期：癸巳年    十月  廿一日  丁巳时"),
                        u("八字四柱：癸巳年  癸亥月  癸巳日  丁巳时"),
                        u("八字五行：水,火,水,水,水,火,火,火, ( 五行缺：金木土 ) "),
                        u("五行纳音：长流水  大海水  长流水  沙中土")});
    // Hour 23 belongs to the next day's day pillar; lines 1 and 2 keep the day.
    QTest::newRow("hour 23")
        << QStringList({u("2013"), u("11"), u("23"), u("23")})
        << QStringList({u("公历日期：2013年11月23日23时"), u("农历日期：癸巳年    十月  廿一日  甲子时"),
                        u("八字四柱：癸巳年  癸亥月  甲午日  甲子时"),
                        u("八字五行：水,火,水,水,木,火,木,水, ( 五行缺：金土 ) "),
                        u("五行纳音：长流水  大海水  砂石金  海中金")});
    QTest::newRow("no element missing")
        << QStringList({u("2013"), u("3"), u("2"), u("2")})
        << QStringList({u("公历日期：2013年3月2日2时"), QString(), u("八字四柱：癸巳年  甲寅月  丁卯日  辛丑时"),
                        u("八字五行：水,火,木,木,火,木,金,土, ( 五行不缺 ) "), QString()});
}

void MainWindowTest::birthChartLinesOnThePage()
{
    QFETCH(QStringList, date);
    QFETCH(QStringList, lines);
    // Entered on the main page and queried through the page's button, with
    // the naming date as the source.
    Harness h;
    MainWindow& w = h.start();
    for (int i = 0; i < 4; ++i)
        w.modePage()->birthDate()->selectors()[i]->setCurrentText(date[i]);
    w.menus()->toolbarCommand(MainWindow::Command::BirthChart)->trigger();
    QTest::mouseClick(h.find<QPushButton>("按钮_查询"), Qt::LeftButton);
    const QString text = w.birthChartPage()->chartText();
    // The page shows the chart the core computes for the chosen date, every
    // line of it ("\r\n" becomes a plain line feed in the text box).
    std::string error;
    // queryChartText is the core's computation for the same year, month, day and hour. The page
    // must show it unchanged except for line ends.
    const std::string core = queryChartText(date[0].toInt(), date[1].toInt(), date[2].toInt(), date[3].toInt(), error);
    QVERIFY2(!core.empty(), error.c_str());
    QCOMPARE(text, fromGbk(core).replace(u("\r\n"), u("\n")));
    const QStringList shown = text.split(u("\n"));
    QVERIFY(shown.size() >= 10);
    for (int i = 0; i < 5; ++i) {
        if (!lines[i].isEmpty())
            QCOMPARE(shown[2 * i], lines[i]);
        QCOMPARE(shown[2 * i + 1], QString());
    }
    QVERIFY(h.messages.empty());
}

// QTEST_MAIN creates the application object and runs every slot. The slots defined below it are
// still compiled into the same class.
QTEST_MAIN(MainWindowTest)
// 只用常用好字 on the three pages that draw on the pools: ticked at first
// start, each kept under its own key, and only "0" unticks it.
void MainWindowTest::goodCharsBoxesKeptInTheSettings()
{
    const char* boxes[4] = {"选择框_常用好字_高分", "选择框_常用好字_超吉", "选择框_常用好字_小名",
                            "选择框_常用好字_经典"};
    const char* keys[4] = {"常用好字_高分", "常用好字_超吉", "常用好字_小名", "常用好字_经典"};
    Harness h;
    MainWindow& w = h.start();
    for (const char* name : boxes) {
        auto* box = h.find<QCheckBox>(name);
        QVERIFY2(box, name);
        QCOMPARE(box->text(), QStringLiteral("只用常用好字"));
        QVERIFY2(box->isChecked(), name);
    }
    h.find<QCheckBox>(boxes[1])->setChecked(false);
    h.find<QCheckBox>(boxes[3])->setChecked(false);
    w.shutDown();
    // Ticked saves as "1" and unticked as "0".
    QCOMPARE(h.readSetting(keys[0]), QStringLiteral("1"));
    QCOMPARE(h.readSetting(keys[1]), QStringLiteral("0"));
    QCOMPARE(h.readSetting(keys[2]), QStringLiteral("1"));
    QCOMPARE(h.readSetting(keys[3]), QStringLiteral("0"));

    Harness again;
    again.writeSetting(keys[0], "0");
    again.writeSetting(keys[1], "");  // not "0": ticked
    // Any stored value other than "0" leaves the box ticked.
    again.writeSetting(keys[2], "yes");
    again.writeSetting(keys[3], "0");
    MainWindow& second = again.start();
    QVERIFY(!again.find<QCheckBox>(boxes[0])->isChecked());
    QVERIFY(again.find<QCheckBox>(boxes[1])->isChecked());
    QVERIFY(again.find<QCheckBox>(boxes[2])->isChecked());
    QVERIFY(!again.find<QCheckBox>(boxes[3])->isChecked());
    second.shutDown();
}

#include "MainWindowTest.moc"

void MainWindowTest::birthDateKeptInTheSettings()
{
    const char* keys[5] = {"出生年", "出生月", "出生日", "出生时", "出生分"};
    // Stored values, then what the selectors show after a start: a value
    // the selector does not offer (or none, as in files of earlier
    // versions) leaves its default.
    struct Case {
        std::array<const char*, 5> stored; // nullptr: the key is absent
        std::array<const char*, 5> shown;
    };
    // In the third case every stored value lies outside its selector: 1969 comes before 1970,
    // month 13, hour 24 and minute 60. Each selector therefore keeps its default.
    const Case cases[] = {
        {{"2020", "6", "15", "10", "30"}, {"2020", "6", "15", "10", "30"}},
        {{nullptr, nullptr, nullptr, nullptr, nullptr}, {"2013", "1", "1", "0", "0"}},
        {{"1969", "13", "x", "24", "60"}, {"2013", "1", "1", "0", "0"}},
    };
    for (const Case& c : cases) {
        Harness h;
        for (int i = 0; i < 5; ++i)
            if (c.stored[size_t(i)])
                h.writeSetting(keys[i], c.stored[size_t(i)]);
        MainWindow& w = h.start();
        const auto date = w.modePage()->birthDate()->selectors();
        for (int i = 0; i < 5; ++i)
            QCOMPARE(date[size_t(i)]->currentText(), u(c.shown[size_t(i)]));
        // The chart of the start is the restored naming date's.
        QVERIFY(w.birthChartPage()->chartText().startsWith(
            u("公历日期：%1年%2月%3日%4时").arg(u(c.shown[0]), u(c.shown[1]), u(c.shown[2]), u(c.shown[3]))));
    }
    // What the user chose is saved at exit.
    Harness h;
    MainWindow& w = h.start();
    const auto date = w.modePage()->birthDate()->selectors();
    // 29 February of a leap year at 23:05, saved back exactly as the selectors' texts.
    const char* chosen[5] = {"2024", "2", "29", "23", "5"};
    for (int i = 0; i < 5; ++i)
        date[size_t(i)]->setCurrentText(u(chosen[i]));
    w.shutDown();
    for (int i = 0; i < 5; ++i)
        QCOMPARE(h.readSetting(keys[i]), u(chosen[i]));
}

// Enter starts a run from any control of the main page; Tab reaches the
// generation-character marker, and Space or Enter there opens its dialog
// (not a run).
void MainWindowTest::keyboardReachesTheMainPage()
{
    Harness h;
    MainWindow& w = h.start();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* start = h.find<QPushButton>("按钮_起名");
    QSignalSpy starts(start, &QPushButton::clicked);
    auto* family = h.find<QLineEdit>("编辑框_姓氏");
    family->setFocus();
    // Return in the family-name box and Enter on the name-length selector both click the start
    // button once.
    QTest::keyClick(family, Qt::Key_Return);
    QCOMPARE(starts.count(), 1);
    QTest::keyClick(w.modePage()->nameLength(), Qt::Key_Enter);
    QCOMPARE(starts.count(), 2);

    // Tab from 名字个数 lands on the marker.
    w.modePage()->nameLength()->setFocus();
    QTest::keyClick(w.modePage()->nameLength(), Qt::Key_Tab);
    ClickableLabel* marker = w.modePage()->charMarker();
    // The marker is in the tab chain directly after the name-length selector.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(marker));
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
        bool opened = false;
        // The timer catches the modal dialog that the key opens and rejects it, so keyClick
        // returns.
        QTimer::singleShot(0, [&] {
            if (auto* dialog = qobject_cast<GenerationCharWindow*>(QApplication::activeModalWidget())) {
                opened = true;
                dialog->reject();
            }
        });
        QTest::keyClick(marker, key);
        QCoreApplication::processEvents();
        QVERIFY(opened);
    }
    // Neither key on the marker started a run; the count stays at the two Enter presses.
    QCOMPARE(starts.count(), 2);
}

void MainWindowTest::secondaryWindowsOpenOverTheirOwner()
{
    QWidget owner;
    const QRect area = owner.screen()->availableGeometry();
    // The owner covers the middle half of the available area.
    owner.setGeometry(area.left() + area.width() / 4, area.top() + area.height() / 4, area.width() / 2,
                      area.height() / 2);
    struct Case {
        QSize size;
        bool fits;
    };
    // A window a quarter of the area fits and is centred over the owner within 2 pixels. One twice
    // the area cannot fit and is placed at the area's top-left corner.
    const Case cases[] = {{QSize(area.width() / 4, area.height() / 4), true},
                          {QSize(area.width() * 2, area.height() * 2), false}};
    for (const Case& c : cases) {
        QWidget window(&owner, Qt::Window);
        window.resize(c.size);
        placeOver(&window, &owner);
        const QRect placed(window.pos(), c.size);
        if (c.fits) {
            QVERIFY(area.contains(placed));
            QVERIFY((placed.center() - owner.frameGeometry().center()).manhattanLength() <= 2);
        } else {
            QCOMPARE(placed.topLeft(), area.topLeft());
        }
    }
}

// A box holding a character GBK has no code for (䶮) keeps the value stored
// before rather than saving "?"; the other boxes are saved as usual.
void MainWindowTest::textsGbkCannotHoldAreNotSavedAsQuestionMarks()
{
    Harness h;
    h.writeSetting("评分名字", "子涵");
    MainWindow& w = h.start();
    QCOMPARE(w.scoringPage()->givenNameBox()->text(), u("子涵"));
    w.scoringPage()->givenNameBox()->setText(u("䶮"));
    h.find<QLineEdit>("编辑框_姓氏")->setText(u("刘"));
    w.shutDown();
    // Kept as stored because 䶮 has no GBK code; the family name in another box still saves.
    QCOMPARE(h.readSetting("评分名字"), u("子涵"));
    QCOMPARE(h.readSetting("姓氏"), u("刘"));
}
