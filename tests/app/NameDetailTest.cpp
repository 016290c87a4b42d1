// "Why this name", driven through the real main window on the fixture
// database: a generated list, a double-click on a name, the detail window
// with its own pages, the kept names (saved at every change, also across a
// kill -9), the scoring tab, the character lookup, the exports, and the
// pages reached by their tabs.

#include "FileBytes.h"
#include "GenerationHarness.h"

#include "app/SettingsStore.h"
#include "app/ui/common/QtGbk.h"
#include "app/ui/chart/BirthChartPage.h"
#include "app/ui/main/DateSelectorRow.h"
#include "app/ui/main/MainMenus.h"
#include "app/ui/generation/ResultListView.h"
#include "app/ui/pages/ClassicPage.h"
#include "app/ui/pages/KeptNamesPage.h"
#include "app/ui/pages/ScoringPage.h"
#include "app/ui/details/CharLookupWindow.h"
#include "app/ui/details/CharPageWindow.h"
#include "app/ui/details/NameDetailWindow.h"
#include "app/ui/html/HtmlPageToolBar.h"
#include "app/ui/html/HtmlPageView.h"
#include "numerology/NameAnalysis.h"

#include <QDir>
#include <QScreen>
#include <QStatusBar>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTextCursor>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>

#include <sys/stat.h>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <cstdlib>
#include <iostream>

using namespace quelmo;

namespace {


QString readGbkFile(const QString& path)
{
    return fromGbk(fileBytes(path));
}

// Double-clicks a row of a list the way a user does.
NameDetailWindow* doubleClick(Harness& h, const char* list, int row)
{
    ResultListView* view = h.window->resultList(u(list));
    if (!view)
        qFatal("no list %s", list);
    const QList<NameDetailWindow*> before = h.window->findChildren<NameDetailWindow*>();
    view->scrollTo(view->model()->index(row, 1));
    const QRect cell = view->visualRect(view->model()->index(row, 1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    for (NameDetailWindow* w : h.window->findChildren<NameDetailWindow*>())
        if (!before.contains(w))
            return w;
    return nullptr;
}

QStringList visibleTabs(NameDetailWindow* w)
{
    QStringList tabs;
    for (int i = 0; i < w->tabs()->count(); ++i)
        if (w->tabs()->isTabVisible(i))
            tabs.append(w->tabs()->tabText(i));
    return tabs;
}

QString pageText(NameDetailWindow* w, int tab)
{
    return w->view(tab)->toPlainText();
}

ResultListModel* kept(Harness& h)
{
    return h.list("超级列表框_记录列表");
}

std::string storedKeptNames(Harness& h)
{
    return gbkToUtf8(SettingsStore::readValue(h.settingsPath, gbk("设置"), gbk("名字记录"), std::string()));
}

QString dataFile(Harness& h, const char* name)
{
    return QString::fromStdString(h.dir.path()) + QStringLiteral("/data/") + u(name);
}

// Whether a shown page has a heading, a link or an image anywhere.
bool hasHeadingLinkOrImage(const QTextDocument* document)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() > 0)
            return true;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isAnchor() || format.isImageFormat())
                return true;
        }
    }
    return false;
}

} // namespace

class NameDetailTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::FixtureDatabase> full_;

    // A finished high-score run for 王 (two-character names).
    void runHighScore(Harness& h)
    {
        h.setInputs("王");
        h.chooseMode(GenerationMode::HighScore);
        h.click("按钮_起名");
        QVERIFY(h.finish());
        QVERIFY(h.list("超级列表框_高分起名")->rowCount() > 2);
    }

private slots:
    void initTestCase()
    {
        full_ = std::make_unique<test::FixtureDatabase>(fullPoolSql());
        QVERIFY(full_->loaded());
    }

    void generatedNameOpensAndIsKeptOnce()
    {
        Harness h(full_->db());
        runHighScore(h);
        ResultListModel* high = h.list("超级列表框_高分起名");
        const QStringList source = high->rowCells(0);
        const QString name = source[1];

        NameDetailWindow* w = doubleClick(h, "超级列表框_高分起名", 0);
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), name + u("姓名详细解释"));
        QCOMPARE(w->size(), QSize(876, 534));
        QCOMPARE(visibleTabs(w), QStringList({u("姓名详细解释"), name.mid(0, 1), name.mid(1, 1), name.mid(2, 1),
                                              u("姓氏起源")}));
        // The report of this name, its score as the list shows it.
        QVERIFY(pageText(w, 0).contains(u("姓名五格评分：") + source[7]));
        QVERIFY(pageText(w, 5).contains(u("以王为氏")));
        QCOMPARE(readGbkFile(dataFile(h, "temp.html")), fromGbk(w->view(0)->currentPageBytes()));
        QVERIFY(QFile::exists(dataFile(h, "temp3.html")));
        QVERIFY(QFile::exists(dataFile(h, "temp5.html")));

        // Kept, with the source row's cells, and saved at once.
        QCOMPARE(kept(h)->rowCount(), 1);
        QStringList expected = source;
        expected[0] = u("1");
        expected[1] = name.left(1) + u("\r\n") + name.mid(1);
        QCOMPARE(kept(h)->rowCells(0), expected);
        QVERIFY(storedKeptNames(h).find(gbkToUtf8(toGbk(name.mid(1)))) != std::string::npos);

        // Twice from the list, then from the combination list: one row.
        QVERIFY(doubleClick(h, "超级列表框_高分起名", 0));
        h.list("超级列表框_组合列表")->appendRows(QList<ResultRow>{{source, u("王")}});
        QVERIFY(doubleClick(h, "超级列表框_组合列表", 0));
        QCOMPARE(kept(h)->rowCount(), 1);

        // The kept row opens its details and keeps nothing more.
        NameDetailWindow* again = doubleClick(h, "超级列表框_记录列表", 0);
        QVERIFY(again);
        QCOMPARE(again->windowTitle(), name + u("姓名详细解释"));
        QCOMPARE(kept(h)->rowCount(), 1);

        // The window's own toolbar: 退出 closes it.
        w->toolBar()->action(HtmlPageToolBar::Exit)->trigger();
        QTRY_VERIFY(!h.window->findChildren<NameDetailWindow*>().contains(w));
    }

    void earlierWindowKeepsItsOwnPages()
    {
        Harness h(full_->db());
        runHighScore(h);
        ResultListModel* high = h.list("超级列表框_高分起名");
        // Two rows whose second characters differ.
        int other = 1;
        while (other < high->rowCount() && high->cell(other, 1).mid(1, 1) == high->cell(0, 1).mid(1, 1))
            ++other;
        QVERIFY(other < high->rowCount());
        NameDetailWindow* first = doubleClick(h, "超级列表框_高分起名", 0);
        NameDetailWindow* second = doubleClick(h, "超级列表框_高分起名", other);
        QVERIFY(first && second);

        // The files now hold the second name's pages ...
        const QString secondChar = high->cell(other, 1).mid(1, 1);
        QVERIFY(readGbkFile(dataFile(h, "temp2.html")).contains(u("<title>") + secondChar));
        // ... while the first window, its tab selected only now, shows its own.
        first->tabs()->setCurrentIndex(2);
        QCOMPARE(first->view(2)->documentTitle(), high->cell(0, 1).mid(1, 1));
        QCOMPARE(second->view(2)->documentTitle(), secondChar);
        QVERIFY(pageText(first, 0).contains(u("姓名五格评分：") + high->cell(0, 7)));
        QCOMPARE(first->windowTitle(), high->cell(0, 1) + u("姓名详细解释"));
    }

    void rowOpenedAfterTheFamilyNameChanged()
    {
        Harness h(full_->db());
        runHighScore(h);
        const QString name = h.list("超级列表框_高分起名")->cell(0, 1);
        h.find<QLineEdit>("编辑框_姓氏")->setText(u("欧阳"));
        NameDetailWindow* w = doubleClick(h, "超级列表框_高分起名", 0);
        QVERIFY(w);
        // Split by the family name the row was generated with: 王 + two
        // characters, not 欧阳 + one.
        QVERIFY(pageText(w, 5).contains(u("以王为氏")));
        QCOMPARE(visibleTabs(w).size(), 5);
        QCOMPARE(kept(h)->cell(0, 1), u("王\r\n") + name.mid(1));
    }

    void keptNameOpensWithItsSavedSplit()
    {
        Harness h(full_->db());
        ResultListModel* list = kept(h);
        list->appendRow({u("1"), u("欧阳\r\n明"), u("14"), u("31"), u("土土火"), u("x"), u("x"), u("70")});
        h.find<QLineEdit>("编辑框_姓氏")->setText(u("王"));
        NameDetailWindow* w = doubleClick(h, "超级列表框_记录列表", 0);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), u("欧阳明姓名详细解释"));
        QCOMPARE(visibleTabs(w), QStringList({u("姓名详细解释"), u("欧"), u("阳"), u("明"), u("姓氏起源")}));
        QVERIFY(pageText(w, 5).contains(u("越王后裔")));
        QCOMPARE(list->rowCount(), 1);

        // Deleting a record saves at once and renumbers.
        list->appendRow({u("2"), u("王\r\n明"), u("12"), u("12"), u("土火"), u("x"), u("x"), u("60")});
        ResultListView* view = h.window->resultList(u("超级列表框_记录列表"));
        view->selectRow(0);
        h.window->keptNamesPage()->deleteSelected();
        QCOMPARE(list->rowCount(), 1);
        QCOMPARE(list->cell(0, 0), u("1"));
        const std::string stored = storedKeptNames(h);
        QVERIFY(stored.find("欧阳") == std::string::npos);
        QVERIFY(stored.find("王 明") != std::string::npos);
    }

    // The classic box is text, yet a double-click on a name opens it and
    // keeps it like the lists do; between names nothing happens.
    void classicNameOpensAndIsKept()
    {
        Harness h(full_->db());
        h.setInputs("王");
        auto* box = h.find<QPlainTextEdit>("编辑框_经典名字");
        box->setPlainText(u("王浩然  王子涵  \n\n王欣怡  "));
        h.window->pages()->setCurrentIndex(int(MainWindow::Tab::Classic));
        QVERIFY(QTest::qWaitForWindowExposed(h.window.get()));
        // The middle of 子 in 王子涵, and the blanks after the first name.
        QTextCursor c(box->document());
        c.setPosition(7);
        const QPoint onName = box->cursorRect(c).center() + QPoint(2, 0);
        // Halfway across the two blanks after 王浩然.
        c.setPosition(3);
        const int blanksStart = box->cursorRect(c).left();
        c.setPosition(5);
        const QPoint between((blanksStart + box->cursorRect(c).left()) / 2, box->cursorRect(c).center().y());

        QCOMPARE(h.window->classicPage()->nameAt(onName), u("王子涵"));
        QCOMPARE(h.window->classicPage()->nameAt(between), QString());
        QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, between);
        QVERIFY(h.window->findChildren<NameDetailWindow*>().isEmpty());

        QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, onName);
        const QList<NameDetailWindow*> opened = h.window->findChildren<NameDetailWindow*>();
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0]->windowTitle(), u("王子涵姓名详细解释"));
        QCOMPARE(kept(h)->rowCount(), 1);
        const QStringList row = kept(h)->rowCells(0);
        QCOMPARE(row[1], u("王\r\n子涵"));
        // The kept row carries the name's own numbers, as a scored name's.
        std::optional<NameAnalysis> a = analyzeName(full_->db(), gbk("王"), gbk("子涵"));
        QVERIFY(a);
        QCOMPARE(row[7], QString::number(a->score));
        QCOMPARE(row[5], fromGbk(a->gridsText));
    }

    // The name menu of the lists: detail, keep and copy; Ctrl+C copies too.
    void listMenuAndCopy()
    {
        Harness h(full_->db());
        runHighScore(h);
        ResultListView* view = h.window->resultList(u("超级列表框_高分起名"));
        const QString first = view->resultModel()->cell(0, 1);
        QCOMPARE(view->contextMenuPolicy(), Qt::CustomContextMenu);

        // Chooses the menu item with this caption on the pop-up the view opens.
        auto choose = [&](const char* caption, int row) {
            QTimer::singleShot(0, [view, caption] {
                auto* menu = view->findChild<QMenu*>(u("菜单_名字"));
                QVERIFY(menu);
                QStringList captions;
                for (QAction* a : menu->actions())
                    captions.append(a->text());
                QCOMPARE(captions, QStringList({u("查看详细解释"), u("加入起名记录"), u("复制名字")}));
                for (QAction* a : menu->actions())
                    if (a->text() == u(caption))
                        a->trigger();
                menu->close();
            });
            const QPoint at = view->visualRect(view->model()->index(row, 1)).center();
            emit view->customContextMenuRequested(at);
        };

        choose("加入起名记录", 0);
        QTRY_COMPARE(kept(h)->rowCount(), 1);
        QVERIFY(h.window->findChildren<NameDetailWindow*>().isEmpty());
        QVERIFY(h.window->statusBar()->currentMessage().contains(first));

        choose("查看详细解释", 1);
        QTRY_COMPARE(h.window->findChildren<NameDetailWindow*>().size(), 1);
        QCOMPARE(kept(h)->rowCount(), 2);

        QApplication::clipboard()->clear();
        choose("复制名字", 0);
        QTRY_COMPARE(QApplication::clipboard()->text(), first);

        view->selectRow(1);
        QApplication::clipboard()->clear();
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), view->resultModel()->cell(1, 1));
    }

    // "删除记录" asks first; "no" keeps the name, nothing selected says so.
    void deletingAKeptNameAsks()
    {
        Harness h(full_->db());
        ResultListModel* list = kept(h);
        list->appendRow({u("1"), u("王\r\n明"), u("12"), u("12"), u("土火"), u("x"), u("x"), u("60")});
        ResultListView* view = h.window->resultList(u("超级列表框_记录列表"));
        view->clearSelection();
        QVERIFY(!h.window->deleteKeptName());
        QVERIFY(h.questions.isEmpty());
        QVERIFY(h.window->statusBar()->currentMessage().contains(u("请先选中")));

        view->selectRow(0);
        h.answerYes = false;
        QVERIFY(!h.window->deleteKeptName());
        QCOMPARE(h.questions, QStringList({u("确定要从起名记录中删除“王明”吗？")}));
        QCOMPARE(list->rowCount(), 1);

        h.answerYes = true;
        QVERIFY(h.window->deleteKeptName());
        QCOMPARE(list->rowCount(), 0);
    }

    // A scored name that sounds like a rude word or holds an unfit
    // character is marked in the list and said in the status bar; a good
    // one is not.
    void scoredNameWarnings()
    {
        Harness h(full_->db());
        struct Case {
            const char* given;
            const char* warning; // nullptr: none
        };
        // The good name last: the note of the name before it must go.
        const Case cases[] = {{"巴", "“王八”"}, {"鬼", "不宜取名"}, {"浩", nullptr}};
        ResultListModel* scored = h.list("超级列表框_评分列表");
        for (const Case& c : cases) {
            h.find<QLineEdit>("编辑框_评分姓氏")->setText(u("王"));
            h.find<QLineEdit>("编辑框_评分名字")->setText(u(c.given));
            h.click("按钮_评分");
            const int row = scored->rowCount() - 1;
            QCOMPARE(scored->cell(row, 1), u("王\r\n") + u(c.given));
            const QModelIndex at = scored->index(row, 1);
            const QString tip = scored->data(at, Qt::ToolTipRole).toString();
            const bool icon = !scored->data(at, Qt::DecorationRole).value<QIcon>().isNull();
            const QString status = h.window->statusBar()->currentMessage();
            if (c.warning) {
                QVERIFY2(tip.contains(u(c.warning)), qPrintable(tip));
                QVERIFY(icon);
                QVERIFY2(status.contains(u(c.warning)), qPrintable(status));
            } else {
                QVERIFY2(!tip.contains(u("谐音")) && !tip.contains(u("不宜")), qPrintable(tip));
                QVERIFY(!icon);
                QVERIFY(status.isEmpty());
            }
        }
    }

    void scoringTab()
    {
        Harness h(full_->db());
        ScoringPage* page = h.window->scoringPage();
        ResultListModel* scored = h.list("超级列表框_评分列表");
        struct Case {
            const char* family;
            const char* given;
            const char* message; // nullptr: a row is added
        };
        const Case cases[] = {
            {"", "小明", "请输入姓氏"},
            {"王", "", "请输入名字"},
            // Refused as typed, by name; nothing is scored as "?".
            {"王", "䶮", "名字的第1个字“䶮”（U+4DAE）不在GBK字符集内，本程序无法使用！"},
            {"王a", "明", "姓氏的第2个字符“a”（U+0061）不是汉字！"},
            {"王", "<b>明", "名字的第1个字符“<”（U+003C）不是汉字！"},
            {"王", "小明", nullptr},
            {"王", "小明", nullptr}, // the same name: no second row
            {"欧阳", "明", nullptr},
        };
        for (const Case& c : cases) {
            h.messages.clear();
            page->familyNameBox()->setText(u(c.family));
            page->givenNameBox()->setText(u(c.given));
            QTest::mouseClick(page->scoreButton(), Qt::LeftButton);
            // The boxes keep what was typed, refused or not.
            QCOMPARE(page->familyNameBox()->text(), u(c.family));
            QCOMPARE(page->givenNameBox()->text(), u(c.given));
            if (c.message) {
                QCOMPARE(h.messageTexts(), QStringList({u(c.message)}));
                QCOMPARE(h.messages[0].title, u("提示"));
                QCOMPARE(h.messages[0].icon, QMessageBox::NoIcon);
            } else {
                QVERIFY(h.messages.empty());
            }
        }
        QCOMPARE(scored->rowCount(), 2);
        // The cells of the engine's analysis, in the list's column order.
        const std::optional<NameAnalysis> a = analyzeName(full_->db(), gbk("王"), gbk("小明"));
        QVERIFY(a);
        QCOMPARE(scored->rowCells(0),
                 QStringList({u("1"), u("王\r\n小明"), QString::number(a->simplifiedTotal),
                              QString::number(a->grids.total), fromGbk(a->elementString), fromGbk(a->gridsText),
                              fromGbk(a->talents.text()), QString::number(a->score)}));
        QCOMPARE(scored->cell(0, 2), u("15")); // 王 4, 小 3, 明 8
        // 欧阳 明: the outer grid is 欧's strokes (15) + 1.
        QCOMPARE(scored->cell(1, 0), u("2"));
        QCOMPARE(scored->cell(1, 1), u("欧阳\r\n明"));
        QVERIFY(scored->cell(1, 5).endsWith(u(",16")));
        // The report file was written by the last click (王小明's has no 欧).
        QVERIFY(readGbkFile(dataFile(h, "temp.html")).contains(u("欧")));

        // A double-click opens the details and keeps nothing.
        NameDetailWindow* w = doubleClick(h, "超级列表框_评分列表", 0);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), u("王小明姓名详细解释"));
        QCOMPARE(kept(h)->rowCount(), 0);
    }

    void fiveCharacterNameShowsFourCharacterTabs()
    {
        Harness h(full_->db());
        ScoringPage* page = h.window->scoringPage();
        page->familyNameBox()->setText(u("欧阳"));
        page->givenNameBox()->setText(u("天小明"));
        QVERIFY(page->score());
        NameDetailWindow* w = doubleClick(h, "超级列表框_评分列表", 0);
        QVERIFY(w);
        QCOMPARE(visibleTabs(w),
                 QStringList({u("姓名详细解释"), u("欧"), u("阳"), u("天"), u("小"), u("姓氏起源")}));
        QVERIFY(pageText(w, 5).contains(u("越王后裔")));
    }

    void detailToolbarActs()
    {
        Harness h(full_->db());
        h.savePath = QString::fromStdString(h.dir.file("saved.html"));
        h.printPath = QString::fromStdString(h.dir.file("printed.pdf"));
        ScoringPage* page = h.window->scoringPage();
        page->familyNameBox()->setText(u("王"));
        page->givenNameBox()->setText(u("小明"));
        QVERIFY(page->score());
        NameDetailWindow* w = doubleClick(h, "超级列表框_评分列表", 0);
        QVERIFY(w);
        w->tabs()->setCurrentIndex(NameDetailWindow::SurnameTab);
        w->toolBar()->action(HtmlPageToolBar::Export)->trigger();
        QCOMPARE(fileBytes(h.savePath), w->view(NameDetailWindow::SurnameTab)->currentPageBytes());
        w->toolBar()->action(HtmlPageToolBar::Print)->trigger();
        QVERIFY(fileBytes(h.printPath).rfind("%PDF", 0) == 0);
    }

    void dictionaryCommandOpensTheLookup()
    {
        Harness h(full_->db());
        QString caption;
        QString enterCaption;
        QString text;
        QString markupText;
        bool markupObeyed = true;
        const char* markup = "<h1>标题</h1><a href=\"file:///etc/hostname\">链接</a><img src=\"x.png\">";
        bool modal = false;
        int blankRefused = 0;
        // The lookup is modal: the test works it from inside its event loop.
        QTimer::singleShot(0, [&] {
            CharLookupWindow* lookup = h.window->charLookupWindow();
            if (!lookup)
                return;
            modal = lookup->isModal() && lookup->windowTitle() == u("汉字查询");
            lookup->textBox()->setText(u("明"));
            QTest::mouseClick(lookup->lookupButton(), Qt::LeftButton);
            if (CharPageWindow* pageWindow = lookup->lastPageWindow()) {
                caption = pageWindow->windowTitle();
                text = pageWindow->currentView()->toPlainText();
                pageWindow->toolBar()->action(HtmlPageToolBar::Exit)->trigger();
            }
            // Typed markup is shown as the text it is: no heading, link or
            // image.
            lookup->textBox()->setText(u(markup));
            QTest::mouseClick(lookup->lookupButton(), Qt::LeftButton);
            if (CharPageWindow* pageWindow = lookup->lastPageWindow()) {
                markupText = pageWindow->currentView()->toPlainText();
                markupObeyed = hasHeadingLinkOrImage(pageWindow->currentView()->document());
                pageWindow->toolBar()->action(HtmlPageToolBar::Exit)->trigger();
            }
            // Nothing typed (or only blanks): a note, no page.
            for (const char* blank : {"", "  "}) {
                lookup->textBox()->setText(u(blank));
                blankRefused += lookup->lookUp() == nullptr;
            }
            lookup->textBox()->clear();
            QTest::mouseClick(lookup->lookupButton(), Qt::LeftButton);
            // Enter in the box looks up as the button does.
            lookup->textBox()->setText(u("涵"));
            QTest::keyClick(lookup->textBox(), Qt::Key_Return);
            if (CharPageWindow* pageWindow = lookup->lastPageWindow())
                enterCaption = pageWindow->windowTitle();
            lookup->reject();
        });
        h.window->menus()->toolbarCommand(MainWindow::Command::Dictionary)->trigger();
        QVERIFY(modal);
        QCOMPARE(caption, u(" 汉字[ 明 ]的详细解释"));
        QCOMPARE(enterCaption, u(" 汉字[ 涵 ]的详细解释"));
        QVERIFY(text.contains(u("光亮；清楚；懂得。")));
        QVERIFY(markupText.contains(u(markup)));
        QVERIFY(!markupObeyed);
        QCOMPARE(blankRefused, 2);
        QCOMPARE(h.messageTexts(), QStringList(3, u("请输入要查询的汉字")));
        // The file holds the last page looked up.
        QVERIFY(readGbkFile(dataFile(h, "temp.html")).contains(u("<title>涵</title>")));
        QVERIFY(!h.window->charLookupWindow());
    }

    void exportsWriteTheirFiles()
    {
        Harness h(full_->db());
        runHighScore(h);
        ResultListModel* high = h.list("超级列表框_高分起名");
        h.find<QPlainTextEdit>("编辑框_经典名字")->setPlainText(u("王明\n王华"));

        QString expectedHigh = u("编号    姓名    简体笔划    繁体笔划    五行    五格    三才    评分\r\n");
        for (int r = 0; r < high->rowCount(); ++r)
            expectedHigh += high->rowCells(r).join(u("    ")) + u("\r\n");
        struct Case {
            const char* button;
            const char* file;
            QString content;
        };
        const Case cases[] = {
            {"按钮_高分导出", "NameList.txt", expectedHigh},
            {"按钮_超吉导出", "100NameList.txt", u("编号    姓名    简体笔划    繁体笔划    五行    五格    三才    评分\r\n")},
            {"按钮_经典导出", "ClassNameList.txt", u("王明\r\n王华")},
        };
        for (const Case& c : cases) {
            h.openedFiles.clear();
            h.button(c.button)->setEnabled(true);
            h.click(c.button);
            const QString path = dataFile(h, c.file);
            QCOMPARE(fileBytes(path), toGbk(c.content));
            QCOMPARE(h.openedFiles, QList<QUrl>({QUrl::fromLocalFile(path)}));
            // The status bar names the file, wherever the program writes it.
            QVERIFY(h.window->statusBar()->currentMessage().contains(QDir::toNativeSeparators(path)));
        }
        QVERIFY(h.messages.empty());

        // Nothing on the desktop opens it: the user is told where it is.
        h.canOpenFiles = false;
        h.click("按钮_高分导出");
        QCOMPARE(h.messages.size(), size_t(1));
        QVERIFY(h.messages[0].text.contains(u("NameList.txt")));
    }

    // Pages and exports hold the names: each file is readable by its owner
    // alone, in a data folder only the owner may enter; a page saved to a
    // new file likewise, and an export written again over a file another
    // mode had becomes the owner's alone too.
    void pagesAndExportsAreTheOwnersAlone()
    {
        Harness h(full_->db());
        h.savePath = QString::fromStdString(h.dir.file("saved.html"));
        runHighScore(h);
        NameDetailWindow* w = doubleClick(h, "超级列表框_高分起名", 0);
        QVERIFY(w);
        w->toolBar()->action(HtmlPageToolBar::Export)->trigger();
        h.click("按钮_高分导出");
        const QString exported = dataFile(h, "NameList.txt");
        QVERIFY(QFile::setPermissions(exported, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                    | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        h.click("按钮_高分导出");

        const auto mode = [](const QString& path) {
            struct stat st {};
            return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
        };
        QCOMPARE(mode(QString::fromStdString(h.dir.file("data"))), 0700);
        for (const QString& file : {dataFile(h, "temp.html"), dataFile(h, "temp3.html"), exported, h.savePath})
            QVERIFY2(mode(file) == 0600, qPrintable(file + QStringLiteral(" ") + QString::number(mode(file), 8)));
    }

    void exportDuringAPauseAndUnwritablePath()
    {
        Harness h(full_->db());
        h.setInputs("王");
        ResultListModel* list = h.list("超级列表框_超吉起名");
        QPushButton* pause = h.button("按钮_超吉暂停");
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = QObject::connect(h.driver(), &GenerationDriver::controlEventApplied, h.driver(),
                                       [connection, pause](ControlEvent event) {
                                           if (event != ControlEvent::FirstRowWritten)
                                               return;
                                           QObject::disconnect(*connection);
                                           pause->click();
                                       });
        h.click("按钮_超吉生成");
        QTRY_VERIFY_WITH_TIMEOUT(h.driver()->paused(), 60000);
        QVERIFY(h.button("按钮_超吉导出")->isEnabled());
        h.click("按钮_超吉导出");
        // Exactly the rows written so far, byte for byte.
        QVERIFY(list->rowCount() > 0);
        QString expected = u("编号    姓名    简体笔划    繁体笔划    五行    五格    三才    评分\r\n");
        for (int r = 0; r < list->rowCount(); ++r)
            expected += list->rowCells(r).join(u("    ")) + u("\r\n");
        QCOMPARE(fileBytes(dataFile(h, "100NameList.txt")), toGbk(expected));
        pause->click();
        QVERIFY(h.finish());

        // A data folder that is a file: the reason is shown, nothing opened.
        Harness blocked(full_->db());
        QFile::remove(QString::fromStdString(blocked.dir.file("data")));
        {
            QFile f(QString::fromStdString(blocked.dir.file("data")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a folder");
        }
        blocked.click("按钮_经典导出");
        QCOMPARE(blocked.messages.size(), size_t(1));
        QCOMPARE(blocked.messages[0].icon, QMessageBox::Warning);
        QVERIFY(blocked.messages[0].text.contains(u("ClassNameList.txt")));
        QVERIFY(blocked.openedFiles.isEmpty());
    }

    void pagesReachedByTheirTabsArePrepared()
    {
        Harness h(full_->db());
        h.find<QLineEdit>("编辑框_姓氏")->setText(u("李"));
        h.window->modePage()->birthDate()->selectors()[0]->setCurrentText(u("2020"));
        h.window->pages()->setCurrentIndex(int(MainWindow::Tab::Scoring));
        QCOMPARE(h.window->scoringPage()->familyNameBox()->text(), u("李"));
        QCOMPARE(h.window->scoringPage()->dateRow()->selectors()[0]->currentText(), u("2013"));
        h.window->pages()->setCurrentIndex(int(MainWindow::Tab::BirthChart));
        QVERIFY(h.window->birthChartPage()->namingDateText().contains(u("2020")));
    }

    void startButtonDuringARunSaysWhy()
    {
        Harness h(full_->db());
        h.setInputs("王");
        h.chooseMode(GenerationMode::SuperAuspicious);
        bool started = false;
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = QObject::connect(h.driver(), &GenerationDriver::controlEventApplied, h.driver(),
                                       [&, connection](ControlEvent event) {
                                           if (event != ControlEvent::FirstRowWritten)
                                               return;
                                           QObject::disconnect(*connection);
                                           h.button("按钮_超吉暂停")->click();
                                       });
        h.click("按钮_超吉生成");
        QTRY_VERIFY_WITH_TIMEOUT(h.driver()->paused(), 60000);
        // The mode page by its tab, classic chosen, start pressed.
        h.window->pages()->setCurrentIndex(int(MainWindow::Tab::Mode));
        h.window->modePage()->modeRadio(GenerationMode::Classic)->setChecked(true);
        QSignalSpy finished(h.driver(), &GenerationDriver::runFinished);
        h.click("按钮_起名");
        started = h.driver()->runMode() == GenerationMode::Classic;
        QVERIFY(!started);
        QCOMPARE(h.messageTexts(), QStringList({u("正在起名,请等本次起名结束(或暂停后切换模式)再开始新的起名。")}));
        h.button("按钮_超吉暂停")->click();
        QVERIFY(h.finish());
    }

    void keptNamesSurviveAKill()
    {
        test::TempDir dir("quelmo-kill");
        const QString settings = QString::fromStdString(dir.file("config.dat"));
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QUELMO_TEST_SETTINGS"), settings);
        env.insert(QStringLiteral("QUELMO_TEST_DIR"), QString::fromStdString(dir.path()));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--keep-and-wait")});
        QVERIFY(child.waitForStarted(10000));
        QByteArray out;
        QElapsedTimer timer;
        timer.start();
        while (!out.contains("KEPT") && timer.elapsed() < 30000 && child.state() == QProcess::Running) {
            child.waitForReadyRead(200);
            out += child.readAllStandardOutput();
        }
        QVERIFY2(out.contains("KEPT"), out.constData());
        child.kill(); // SIGKILL: no shut-down, no save at exit
        QVERIFY(child.waitForFinished(10000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        const std::vector<KeptNameRecord> records =
            decodeKeptNames(SettingsStore::readValue(settings.toStdString(), gbk("设置"), gbk("名字记录"), ""));
        QCOMPARE(records.size(), size_t(1));
        QCOMPARE(gbkToUtf8(records[0].columns[0]), std::string("王\r\n小明"));
        QCOMPARE(gbkToUtf8(records[0].columns[6]), std::string("80"));
    }
};

// The child of keptNamesSurviveAKill: a window that keeps one name from a
// generated row, says so, and waits to be killed.
static int keepAndWait(int argc, char** argv)
{
    QApplication app(argc, argv);
    ShellOptions o;
    o.settingsPath = qEnvironmentVariable("QUELMO_TEST_SETTINGS").toStdString();
    o.programDirectory = qEnvironmentVariable("QUELMO_TEST_DIR");
    o.openUrl = [](const QUrl&) {};
    o.showMessage = [](QWidget*, QMessageBox::Icon, const QString&, const QString&) {};
    MainWindow window(o);
    window.startUp();
    ResultListModel* high = window.listModel(u("超级列表框_高分起名"));
    high->appendRows(QList<ResultRow>{
        {{u("1"), u("王小明"), u("12"), u("15"), u("土金火"), u("5,7,11,15,9"), u("土金木"), u("80")}, u("王")}});
    if (!window.openNameDetail(window.resultList(u("超级列表框_高分起名")), 0))
        return 1;
    std::cout << "KEPT" << std::endl;
    return app.exec();
}

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "--keep-and-wait")
        return keepAndWait(argc, argv);
    QApplication app(argc, argv);
    NameDetailTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "NameDetailTest.moc"
