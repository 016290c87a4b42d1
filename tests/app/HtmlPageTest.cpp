// The page view and the page toolbar shared by every window that shows a
// page the core built: GBK decoding (GBK-only characters included), the
// view's own history, export through the save dialog, printing through the
// print dialog, and "退出".

#include "FileBytes.h"
#include "numerology/NameAnalysis.h"
#include "numerology/NameReport.h"
#include "app/ui/html/HtmlPageToolBar.h"
#include "app/ui/html/HtmlPageView.h"
#include "support/FixtureDb.h"
#include "text/Gbk.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QMainWindow>
#include <QPrinter>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <memory>

using namespace quelmo;

namespace {

std::string page(const char* utf8Body)
{
    return gbk(std::string("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">"
                           "</head><body>")
               + utf8Body + "</body></html>");
}


struct Messages {
    QStringList texts;
};

// A window with one view under the toolbar, every dialog answered by the test.
struct PageWindow {
    explicit PageWindow(QString savePath = {}, QString pdfPath = {})
    {
        PageDialogs dialogs;
        dialogs.saveFileName = [this, savePath](QWidget*, const QString& suggested) {
            suggestedPath = suggested;
            return savePath;
        };
        dialogs.choosePrinter = [pdfPath](QWidget*, QPrinter& printer) {
            if (pdfPath.isEmpty())
                return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdfPath);
            return true;
        };
        dialogs.showMessage = [this](QWidget*, QMessageBox::Icon, const QString&, const QString& text) {
            messages.append(text);
        };
        window = std::make_unique<QMainWindow>();
        view = new HtmlPageView(window.get());
        window->setCentralWidget(view);
        toolBar = new HtmlPageToolBar([this] { return view; }, dialogs, window.get());
        window->addToolBar(toolBar);
        window->show();
    }
    std::unique_ptr<QMainWindow> window;
    HtmlPageView* view = nullptr;
    HtmlPageToolBar* toolBar = nullptr;
    QString suggestedPath;
    QStringList messages;
};

} // namespace

class HtmlPageTest : public QObject {
    Q_OBJECT
private slots:
    void decodesGbkOnlyCharacters()
    {
        // 镕 and 堃 exist in GBK but not in GB2312: a page that says gb2312
        // must still show them.
        PageWindow w;
        w.view->showPage(page("朱镕基 王堃"), QUrl::fromLocalFile(QStringLiteral("/nowhere/temp.html")));
        QCOMPARE(w.view->toPlainText().trimmed(), QStringLiteral("朱镕基 王堃"));
        QCOMPARE(w.view->contextMenuPolicy(), Qt::NoContextMenu);
        QCOMPARE(w.view->document()->baseUrl(), QUrl::fromLocalFile(QStringLiteral("/nowhere/temp.html")));
    }

    void toolbarCaptionsInOrder()
    {
        PageWindow w;
        QStringList captions;
        for (QAction* a : w.toolBar->actions())
            captions.append(a->isSeparator() ? QStringLiteral("|") : a->text());
        QCOMPARE(captions.join(QChar(u' ')), QStringLiteral("首页 | 后退 | 前进 | 导出 | 打印 | 导出PDF | 退出"));
    }

    void historyHomeBackForward()
    {
        PageWindow w;
        const QUrl base = QUrl::fromLocalFile(QStringLiteral("/nowhere/a.html"));
        for (const char* text : {"一", "二", "三"})
            w.view->showPage(page(text), base);
        auto shown = [&] { return w.view->toPlainText().trimmed(); };
        struct Step {
            HtmlPageToolBar::Command command;
            const char* expected;
        };
        const Step steps[] = {
            {HtmlPageToolBar::Back, "二"},    {HtmlPageToolBar::Back, "一"},    {HtmlPageToolBar::Back, "一"},
            {HtmlPageToolBar::Forward, "二"}, {HtmlPageToolBar::Forward, "三"}, {HtmlPageToolBar::Forward, "三"},
            {HtmlPageToolBar::Home, "一"},    {HtmlPageToolBar::Forward, "二"},
        };
        for (const Step& s : steps) {
            w.toolBar->action(s.command)->trigger();
            QCOMPARE(shown(), QString::fromUtf8(s.expected));
        }
        // A new page after going back drops the pages ahead.
        w.view->showPage(page("四"), base);
        QVERIFY(!w.view->canGoForward());
        w.toolBar->action(HtmlPageToolBar::Back)->trigger();
        QCOMPARE(shown(), QStringLiteral("二"));
    }

    void followsLocalLinksDecodingGbk()
    {
        test::TempDir dir("quelmo-htmlpage");
        const std::string linked = page("堃的页面");
        std::ofstream(dir.file("next.html"), std::ios::binary) << linked;
        PageWindow w;
        w.view->showPage(page("<a href=\"next.html\">下一页</a>"),
                         QUrl::fromLocalFile(QString::fromStdString(dir.file("temp.html"))));
        w.view->setSource(QUrl(QStringLiteral("next.html")));
        QCOMPARE(w.view->toPlainText().trimmed(), QStringLiteral("堃的页面"));
        QCOMPARE(w.view->currentPageBytes(), linked);
        w.toolBar->action(HtmlPageToolBar::Back)->trigger();
        QCOMPARE(w.view->toPlainText().trimmed(), QStringLiteral("下一页"));
    }

    // Only the program's own pages, the files beside the page shown, are
    // followed: a link to any other file or to another scheme leaves the page
    // as it is, whatever text put the link there.
    void followsNoLinkOutOfThePageFolder()
    {
        test::TempDir dir("quelmo-htmlpage"), other("quelmo-htmlpage");
        std::ofstream(other.file("elsewhere.html"), std::ios::binary) << page("别处");
        std::filesystem::create_directories(dir.file("sub"));
        std::ofstream(dir.file("sub/below.html"), std::ios::binary) << page("下面");
        PageWindow w;
        const std::string shown = page("本页");
        w.view->showPage(shown, QUrl::fromLocalFile(QString::fromStdString(dir.file("temp.html"))));
        const QString links[] = {
            QString::fromStdString("file://" + other.file("elsewhere.html")),
            QString::fromStdString("../" + std::filesystem::path(other.path()).filename().string() + "/elsewhere.html"),
            QStringLiteral("sub/below.html"),
            QStringLiteral("file:///etc/hostname"),
            QStringLiteral("http://example.com/"),
            QStringLiteral("data:text/html,<h1>x</h1>"),
        };
        for (const QString& link : links) {
            w.view->setSource(QUrl(link));
            QCOMPARE(w.view->currentPageBytes(), shown);
            QVERIFY(!w.view->canGoBack());
            QCOMPARE(w.view->toPlainText().trimmed(), QStringLiteral("本页"));
        }
    }

    void exportWritesThePageBytes()
    {
        test::TempDir dir("quelmo-htmlpage");
        const QString target = QString::fromStdString(dir.file("saved.html"));
        PageWindow w(target);
        const std::string shown = page("王小明");
        w.view->showPage(shown, QUrl::fromLocalFile(QStringLiteral("/nowhere/temp3.html")));
        w.toolBar->action(HtmlPageToolBar::Export)->trigger();
        QCOMPARE(fileBytes(target), shown);
        QVERIFY(w.suggestedPath.endsWith(QStringLiteral("temp3.html")));
        QVERIFY(w.messages.isEmpty());
    }

    void exportFailureAndCancel()
    {
        test::TempDir dir("quelmo-htmlpage");
        // A folder that does not exist: the user is told, with the path.
        const QString target = QString::fromStdString(dir.file("missing/saved.html"));
        PageWindow w(target);
        w.view->showPage(page("王"), QUrl());
        QVERIFY(!w.toolBar->exportPage());
        QCOMPARE(w.messages.size(), 1);
        QVERIFY(w.messages[0].contains(QStringLiteral("saved.html")));

        // Cancelled (empty answer): nothing written, nothing said.
        PageWindow cancelled;
        cancelled.view->showPage(page("王"), QUrl());
        QVERIFY(!cancelled.toolBar->exportPage());
        QVERIFY(cancelled.messages.isEmpty());
    }

    void printGoesToTheChosenPrinter()
    {
        test::TempDir dir("quelmo-htmlpage");
        const QString pdf = QString::fromStdString(dir.file("page.pdf"));
        PageWindow w({}, pdf);
        w.view->showPage(page("王小明"), QUrl());
        w.toolBar->action(HtmlPageToolBar::Print)->trigger();
        QVERIFY(fileBytes(pdf).rfind("%PDF", 0) == 0);

        // A cancelled print dialog prints nothing.
        const QString none = QString::fromStdString(dir.file("none.pdf"));
        PageWindow cancelled;
        cancelled.view->showPage(page("王"), QUrl());
        QVERIFY(!cancelled.toolBar->printPage());
        QVERIFY(!QFile::exists(none));
    }

    // The name report printed to a PDF, through "打印" and through
    // "导出PDF": body words at least 8 pt high as pdftotext measures them
    // (the page's pixel sizes once came out 1 to 2 pt high).
    void printedReportIsReadable()
    {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        test::TempDir dir("quelmo-pdf");
        test::FixtureDatabase fixture;
        QVERIFY(fixture.loaded());
        std::optional<NameAnalysis> a = analyzeName(fixture.db(), gbk("王"), gbk("小明"));
        QVERIFY(a);
        const std::string report = nameReportPage(fixture.db(), *a);
        const QString printed = QString::fromStdString(dir.file("printed.pdf"));
        const QString exported = QString::fromStdString(dir.file("exported.pdf"));
        PageWindow w(exported, printed);
        w.view->showPage(report, QUrl::fromLocalFile(QString::fromStdString(dir.file("temp.html"))));
        QVERIFY(w.toolBar->printPage());
        QVERIFY(w.toolBar->exportPdf());
        QCOMPARE(QFileInfo(w.suggestedPath).fileName(), QStringLiteral("temp.pdf"));
        // A window with a title suggests the title: it names the page.
        w.window->setWindowTitle(QStringLiteral("王小明姓名详细解释"));
        QVERIFY(w.toolBar->exportPdf());
        QCOMPARE(QFileInfo(w.suggestedPath).fileName(), QStringLiteral("王小明姓名详细解释.pdf"));
        for (const QString& pdf : {printed, exported}) {
            QProcess p;
            p.start(pdftotext, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
            QVERIFY(p.waitForFinished(30000));
            const QString html = QString::fromUtf8(p.readAllStandardOutput());
            static const QRegularExpression word(
                QStringLiteral("<word xMin=\"[0-9.]+\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">"));
            std::vector<double> heights;
            for (auto m = word.globalMatch(html); m.hasNext();) {
                const auto match = m.next();
                heights.push_back(match.captured(2).toDouble() - match.captured(1).toDouble());
            }
            QVERIFY2(heights.size() > 100, qPrintable(pdf));
            std::sort(heights.begin(), heights.end());
            // Nine words in ten at least 8 pt: the small print of the page
            // (the grey note) is 9 pt.
            const double tenth = heights[heights.size() / 10];
            QVERIFY2(tenth >= 8.0, qPrintable(QStringLiteral("%1: 10th percentile %2 pt").arg(pdf).arg(tenth)));
        }
    }

    void exitClosesTheWindow()
    {
        PageWindow w;
        QVERIFY(w.window->isVisible());
        w.toolBar->action(HtmlPageToolBar::Exit)->trigger();
        QVERIFY(!w.window->isVisible());
    }
};

QTEST_MAIN(HtmlPageTest)
#include "HtmlPageTest.moc"
