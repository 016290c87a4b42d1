// The reading features driven through the real main window, offscreen, on
// the fixture database: the poetry page from the start action to the run,
// the article window from every menu item, the manual when the desktop
// cannot open it, and the pronunciation of English names against a local
// dictionary server, with the local speech when there is none.

#include "app/SettingsStore.h"
#include "app/ui/generation/GenerationBridge.h"
#include "app/ui/generation/GenerationDriver.h"
#include "app/ui/main/MainWindow.h"
#include "app/ui/pages/ModePage.h"
#include "app/ui/generation/ResultListModel.h"
#include "app/ui/generation/ResultListView.h"
#include "app/ui/html/HtmlPageToolBar.h"
#include "app/ui/html/HtmlPageView.h"
#include "app/ui/reading/ArticleWindow.h"
#include "app/ui/reading/ManualWindow.h"
#include "app/ui/reading/PoetryPage.h"
#include "app/ui/reading/Pronouncer.h"
#include "reading/net/WebFetcher.h"
#include "support/FixtureDb.h"
#include "text/Gbk.h"
#include "WindowTestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMediaPlayer>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QDir>
#include <QFileInfo>

#include <functional>
#include <map>
#include <memory>

using namespace quelmo;

namespace {

QString u(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// A 300-character poem: more rows of boxes than any window shows at once.
std::string longPoemSql()
{
    std::string text;
    const char* line = "春风明月照华涛，";
    for (int i = 0; i < 300 / 7 + 1; ++i)
        text += line;
    return "INSERT INTO ND_全唐诗 VALUES (9, '长歌', '李商隐', '" + text + "', '明', 301);\n";
}

// 李白 has a 相思 after 王维's; 李商隐 a poem with the traps of the
// character walk (丁 beside "。", ？, □, a note in brackets), one of fixture
// characters for the run, and a long one.
std::string readingSql()
{
    return R"sql(
INSERT INTO ND_Poet VALUES (5, '李商隐', '3', 5);
INSERT INTO ND_全唐诗 VALUES (6, '相思', '李白', '相思黄叶落，白露湿青苔。', '相思', 10);
INSERT INTO ND_全唐诗 VALUES (7, '丁香', '李商隐', '丁，月？□（一作星）天，明丁。', '丁天', 5);
INSERT INTO ND_全唐诗 VALUES (8, '明华', '李商隐', '明华涛琳，明月。', '明涛', 6);
INSERT INTO ND_育儿百科 VALUES (4, 'YE24', '均衡营养', '备孕期间的饮食', '<p>营养篇的同名文章</p>');
)sql" + longPoemSql();
}

// A dictionary on 127.0.0.1: answers /s?wd=NAME with a page that links the
// name's recording, and the recording itself (a WAV file made by espeak-ng,
// served under the .mp3 name the dictionary uses). Names in `missing` get a
// 404; a request for a name in `holdUntil` is answered only after a request
// for the other name has been answered.
class Dictionary : public QObject {
public:
    struct Request {
        QByteArray path;
        std::map<QByteArray, QByteArray> headers; // names in lower case
    };

    explicit Dictionary(QByteArray recording) : recording_(std::move(recording))
    {
        server_.listen(QHostAddress::LocalHost);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            }
        });
    }

    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(server_.serverPort()); }
    QStringList missing;
    // Where the page's link says the recordings are (empty: this server,
    // by a relative link).
    QByteArray recordingBase;
    std::map<QString, QString> holdUntil;
    QList<Request> requests;

    QList<QByteArray> paths() const
    {
        QList<QByteArray> out;
        for (const Request& r : requests)
            out.append(r.path);
        return out;
    }

private:
    void read(QTcpSocket* socket)
    {
        QByteArray& buffer = buffers_[socket];
        buffer += socket->readAll();
        const int end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        buffer.remove(0, end + 4);
        Request request;
        request.path = lines[0].split(' ').value(1);
        for (int i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const int colon = line.indexOf(':');
            if (colon > 0)
                request.headers[line.left(colon).toLower()] = line.mid(colon + 1).trimmed();
        }
        requests.append(request);
        const QString path = QString::fromLatin1(request.path);
        const QString name = path.section(QLatin1Char('='), 1);
        if (path.startsWith(QStringLiteral("/s?wd=")) && holdUntil.count(name)) {
            held_[holdUntil[name]] = socket;
            return;
        }
        answer(socket, path);
    }

    void answer(QTcpSocket* socket, const QString& path)
    {
        QByteArray status = "200 OK";
        QByteArray type = "text/html; charset=utf-8";
        QByteArray body;
        if (path.startsWith(QStringLiteral("/s?wd="))) {
            const QString name = path.section(QLatin1Char('='), 1);
            if (missing.contains(name)) {
                status = "404 Not Found";
                body = "<html>not here</html>";
            } else {
                // Two links: only the first counts.
                body = "<html><body>" + name.toUtf8() + " <a href=\"#\" url=\"" + recordingBase + "/voice/" + name.toUtf8()
                       + ".mp3\">读音</a> <a href=\"#\" url=\"/voice/other.mp3\">x</a></body></html>";
            }
        } else if (path.startsWith(QStringLiteral("/voice/"))) {
            type = "audio/mpeg";
            body = recording_;
        } else {
            status = "404 Not Found";
        }
        socket->write("HTTP/1.1 " + status + "\r\nContent-Type: " + type + "\r\nContent-Length: "
                      + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
        // A request held until this one was answered goes now.
        const QString name = path.section(QLatin1Char('='), 1);
        for (auto it = held_.begin(); it != held_.end(); ++it) {
            if (it->first == name && it->second) {
                QTcpSocket* held = it->second;
                held_.erase(it);
                const QString heldName =
                    std::find_if(holdUntil.begin(), holdUntil.end(), [&](const auto& h) { return h.second == name; })
                        ->first;
                QTimer::singleShot(0, this, [this, held, heldName] { answer(held, "/s?wd=" + heldName); });
                break;
            }
        }
    }

    QTcpServer server_;
    QByteArray recording_;
    std::map<QTcpSocket*, QByteArray> buffers_;
    std::map<QString, QPointer<QTcpSocket>> held_;
};

// A started window on the fixture database, with its own program directory
// and settings file; message boxes are caught.
struct Harness : WindowHarness {
    explicit Harness(NameDatabase& db, std::function<void(ShellOptions&)> adjust = {})
        : WindowHarness("quelmo-reading", &db, 7)
    {
        ShellOptions o = options();
        if (adjust)
            adjust(o);
        start(std::move(o));
    }

    // The messages shown, each as "title|text".
    QStringList messageLines() const
    {
        QStringList lines;
        for (const Message& m : messages)
            lines.append(m.title + QLatin1Char('|') + m.text);
        return lines;
    }
    PoetryPage* poetry() const { return window->poetryPage(); }

    // The start action in the poetry mode, as a user gives it.
    void startPoetry()
    {
        find<QLineEdit>("编辑框_姓氏")->setText(u("王"));
        find<QComboBox>("组合框_名字个数")->setCurrentText(u("二字"));
        window->modePage()->modeRadio(GenerationMode::Poetry)->click();
        click("按钮_起名");
    }
    // Selects a row of a list the way a click does.
    static void choose(ResultListView* view, int row) { view->setCurrentIndex(view->model()->index(row, 0)); }
    int rowOf(ResultListView* view, const char* text) const
    {
        for (int r = 0; r < view->model()->rowCount(); ++r)
            if (view->resultModel()->cell(r, 1) == u(text))
                return r;
        return -1;
    }
    QString boxes() const
    {
        QString out;
        for (const QCheckBox* b : poetry()->poemCharBoxes())
            out += b->text() + (b->isChecked() ? u("+") : u("-"));
        return out;
    }
    bool finish() { return waitForRunEnd(window->generationDriver()); }
};

QString shownText(QTextBrowser* view)
{
    return view->toPlainText();
}

} // namespace

class ReadingWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void poetsAndPoemsAreListedInOrder();
    void aSharedTitleShowsTheChosenPoetsPoem();
    void boxesAreTheChineseCharactersTickedFromTheInitials();
    void longPoemKeepsEveryBoxReachable();
    void generateUsesExactlyTheTickedCharacters();

    void everyArticleMenuItemOpensItsCategory();
    void articleWindowToolbar();

    void manualOpensInTheReaderWhenTheLauncherFails();

    void pronunciationFromTheDictionary();
    void fetchWaitsWhileDataArrives();
    void laterPronunciationReplacesTheEarlier();
    void pronunciationFallsBackToSpeech();

private:
    std::unique_ptr<test::FixtureDatabase> db_;
    QTemporaryDir sound_;
    bool pulse_ = false;
    QByteArray recording_;
};

void ReadingWindowTest::initTestCase()
{
    db_ = std::make_unique<test::FixtureDatabase>(readingSql());
    QVERIFY(db_->loaded());

    // A sound server of our own with a sink that plays into nothing, so that
    // playback runs to its end on a machine without sound hardware.
    QVERIFY(sound_.isValid());
    qputenv("XDG_RUNTIME_DIR", sound_.path().toLocal8Bit());
    qputenv("PULSE_RUNTIME_PATH", (sound_.path() + QStringLiteral("/pulse")).toLocal8Bit());
    const int started = QProcess::execute(
        QStringLiteral("pulseaudio"),
        {QStringLiteral("-D"), QStringLiteral("--exit-idle-time=-1"), QStringLiteral("-n"),
         QStringLiteral("--load=module-null-sink sink_name=nullsink"), QStringLiteral("--load=module-native-protocol-unix"),
         QStringLiteral("--log-target=stderr"), QStringLiteral("--log-level=0")});
    QCOMPARE(started, 0);
    pulse_ = true;

    // The dictionary's recording: espeak-ng's voice, made now.
    const QString wav = sound_.filePath(QStringLiteral("recording.wav"));
    QCOMPARE(QProcess::execute(QStringLiteral("espeak-ng"),
                               {QStringLiteral("-v"), QStringLiteral("en-us"), QStringLiteral("-w"), wav,
                                QStringLiteral("Michael")}),
             0);
    QFile file(wav);
    QVERIFY(file.open(QIODevice::ReadOnly));
    recording_ = file.readAll();
    QVERIFY(recording_.startsWith("RIFF"));
}

void ReadingWindowTest::cleanupTestCase()
{
    if (pulse_)
        QProcess::execute(QStringLiteral("pulseaudio"), {QStringLiteral("--kill")});
}

void ReadingWindowTest::poetsAndPoemsAreListedInOrder()
{
    Harness h(db_->db());
    h.startPoetry();
    QCOMPARE(h.window->pages()->currentIndex(), int(MainWindow::Tab::Poetry));
    QCOMPARE(h.poetry()->innerTabs()->currentIndex(), 0);

    ResultListModel* poets = h.poetry()->poetList()->resultModel();
    const char* expected[] = {"杜甫", "李白", "王维", "孟浩然", "李商隐"};
    QCOMPARE(poets->rowCount(), 5);
    for (int r = 0; r < 5; ++r) {
        QCOMPARE(poets->cell(r, 0), QString::number(r + 1));
        QCOMPARE(poets->cell(r, 1), u(expected[r]));
    }
    // The first poet is chosen, its poems listed and the first one shown.
    QCOMPARE(h.poetry()->poetList()->selectedRow(), 0);
    ResultListModel* poems = h.poetry()->poemList()->resultModel();
    QCOMPARE(poems->rowCount(), 1);
    QCOMPARE(poems->cell(0, 1), u("春夜喜雨"));
    QCOMPARE(h.poetry()->poemList()->selectedRow(), 0);
    QVERIFY(shownText(h.poetry()->poemPane()).startsWith(u("杜甫:春夜喜雨")));

    // Another poet: the poems in table order, numbered from 1.
    Harness::choose(h.poetry()->poetList(), 1);
    QCOMPARE(poems->rowCount(), 3);
    QCOMPARE(poems->cell(0, 1), u("静夜思"));
    QCOMPARE(poems->cell(1, 1), u("早发白帝城"));
    QCOMPARE(poems->cell(2, 0), u("3"));
    QCOMPARE(poems->cell(2, 1), u("相思"));
    // The page is written as GBK where the program's pages go, and shown as
    // it was built: each sentence on its own line.
    QFile page(QString::fromStdString(h.dir.file("data/temp.html")));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QByteArray bytes = page.readAll();
    QCOMPARE(QString::fromStdString(gbkToUtf8(bytes.toStdString())).section(u("<br><br>"), 1),
             u("床前明月光，疑是地上霜。<br>举头望明月，低头思故乡。<br></body><html>"));
    QCOMPARE(shownText(h.poetry()->poemPane()),
             u("李白:静夜思\n\n床前明月光，疑是地上霜。\n举头望明月，低头思故乡。\n"));

    // Starting again refills the list and chooses the first poet.
    h.click("按钮_起名");
    QCOMPARE(poets->rowCount(), 5);
    QCOMPARE(h.poetry()->poetList()->selectedRow(), 0);
    QCOMPARE(poems->cell(0, 1), u("春夜喜雨"));
}

void ReadingWindowTest::aSharedTitleShowsTheChosenPoetsPoem()
{
    Harness h(db_->db());
    h.startPoetry();
    Harness::choose(h.poetry()->poetList(), h.rowOf(h.poetry()->poetList(), "李白"));
    Harness::choose(h.poetry()->poemList(), h.rowOf(h.poetry()->poemList(), "相思"));
    // 王维's 相思 comes first in the table; 李白's row shows 李白's poem.
    QVERIFY2(shownText(h.poetry()->poemPane()).contains(u("相思黄叶落")), qPrintable(shownText(h.poetry()->poemPane())));
    QVERIFY(shownText(h.poetry()->poemPane()).startsWith(u("李白:相思")));
    h.click("按钮_使用此诗词");
    QCOMPARE(h.boxes(), u("相+思+黄-叶-落-白-露-湿-青-苔-"));

    Harness::choose(h.poetry()->poetList(), h.rowOf(h.poetry()->poetList(), "王维"));
    QVERIFY(shownText(h.poetry()->poemPane()).contains(u("红豆生南国")));
    QVERIFY(h.messageLines().isEmpty());
}

void ReadingWindowTest::boxesAreTheChineseCharactersTickedFromTheInitials()
{
    Harness h(db_->db());
    h.startPoetry();
    Harness::choose(h.poetry()->poetList(), h.rowOf(h.poetry()->poetList(), "李商隐"));
    Harness::choose(h.poetry()->poemList(), h.rowOf(h.poetry()->poemList(), "丁香"));
    h.click("按钮_使用此诗词");
    QCOMPARE(h.poetry()->innerTabs()->currentIndex(), 1);
    // 丁， is B6 A1 A3 AC: a byte search finds a "。" (A1 A3) between them.
    // ？, □ and the note in brackets get no box.
    QCOMPARE(h.boxes(), u("丁+月-天+明-丁+"));
    QVERIFY(shownText(h.poetry()->poemPane()).endsWith(u("丁，月？□（一作星）天，明丁。\n")));
    for (QCheckBox* b : h.poetry()->poemCharBoxes())
        QVERIFY(b->isVisibleTo(h.poetry()));

    // The tick buttons: 反选 on fresh boxes ticks exactly the unticked ones.
    h.click("按钮_反选");
    QCOMPARE(h.boxes(), u("丁-月+天-明+丁-"));
    h.click("按钮_全选");
    QCOMPARE(h.boxes(), u("丁+月+天+明+丁+"));
    h.click("按钮_全清");
    QCOMPARE(h.boxes(), u("丁-月-天-明-丁-"));
    // Using the poem again brings back the first ticks.
    h.click("按钮_使用此诗词");
    QCOMPARE(h.boxes(), u("丁+月-天+明-丁+"));
    QVERIFY(h.messageLines().isEmpty());

    // No poem selected: the message, and the old boxes are gone.
    h.poetry()->poemList()->selectionModel()->clear();
    h.click("按钮_使用此诗词");
    QCOMPARE(h.messageLines(), QStringList{u("提示|请选择一首诗词")});
    QVERIFY(h.poetry()->poemCharBoxes().empty());
    QCOMPARE(h.poetry()->charArea()->widget()->findChildren<QCheckBox*>().size(), 0);
    h.click("按钮_全选"); // no boxes: nothing happens
}

void ReadingWindowTest::longPoemKeepsEveryBoxReachable()
{
    Harness h(db_->db());
    h.window->resize(900, 650);
    h.window->show();
    h.startPoetry();
    Harness::choose(h.poetry()->poetList(), h.rowOf(h.poetry()->poetList(), "李商隐"));
    Harness::choose(h.poetry()->poemList(), h.rowOf(h.poetry()->poemList(), "长歌"));
    h.click("按钮_使用此诗词");
    const std::vector<QCheckBox*>& boxes = h.poetry()->poemCharBoxes();
    QVERIFY(boxes.size() >= 300);
    QScrollArea* area = h.poetry()->charArea();
    QTRY_VERIFY(area->isVisible());
    // More rows than the area shows: it scrolls, and each box can be brought
    // into view whole and clicked there.
    QVERIFY(area->verticalScrollBar()->maximum() > 0);
    for (QCheckBox* box : {boxes.front(), boxes[boxes.size() / 2], boxes.back()}) {
        area->ensureWidgetVisible(box);
        QCoreApplication::processEvents();
        const QRect inViewport(box->mapTo(area->viewport(), QPoint(0, 0)), box->size());
        QVERIFY2(area->viewport()->rect().contains(inViewport), qPrintable(box->text()));
        const bool before = box->isChecked();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        QCOMPARE(box->isChecked(), !before);
    }
}

void ReadingWindowTest::generateUsesExactlyTheTickedCharacters()
{
    Harness h(db_->db());
    h.startPoetry();
    Harness::choose(h.poetry()->poetList(), h.rowOf(h.poetry()->poetList(), "李商隐"));
    Harness::choose(h.poetry()->poemList(), h.rowOf(h.poetry()->poemList(), "明华"));
    h.click("按钮_使用此诗词");
    QCOMPARE(h.boxes(), u("明+华-涛+琳-明+月-"));
    // The user unticks one 明 and ticks 琳: 明 still counts through the other.
    h.poetry()->poemCharBoxes()[4]->setChecked(false);
    h.poetry()->poemCharBoxes()[3]->setChecked(true);

    const GenerationRequest request = h.window->generationDriver()->requestFor(GenerationMode::Poetry);
    QCOMPARE(int(request.poemChars.size()), 6);
    QString ticked;
    for (const PoemChar& c : request.poemChars)
        ticked += c.ticked ? QString::fromStdString(gbkToUtf8(c.text)) : QString();
    QCOMPARE(ticked, u("明涛琳"));

    h.click("按钮_诗词起名");
    QVERIFY(h.finish());
    QCOMPARE(h.poetry()->innerTabs()->currentIndex(), 2);
    const ResultListModel* list = h.window->listModel(u("超级列表框_诗名列表"));
    QVERIFY(list->rowCount() > 0);
    QSet<QString> seen;
    for (int r = 0; r < list->rowCount(); ++r) {
        const QString given = list->cell(r, 1).mid(1);
        QVERIFY2(given.size() == 2 && u("明涛琳").contains(given[0]) && u("明涛琳王").contains(given[1]),
                 qPrintable(given));
        seen.insert(given.left(1));
        seen.insert(given.mid(1));
    }
    // Every ticked character is used, no unticked one.
    QVERIFY(seen.contains(u("明")) && seen.contains(u("涛")) && seen.contains(u("琳")));
}

void ReadingWindowTest::everyArticleMenuItemOpensItsCategory()
{
    Harness h(db_->db());
    MainWindow& w = *h.window;
    int items = 0;
    ArticleWindow* first = nullptr;
    for (int m : {1, 2}) {
        QMenu* menu = w.menuBar()->actions()[m]->menu();
        const QString table = m == 1 ? u("育儿百科") : u("算命风水");
        std::function<void(QMenu*)> walk = [&](QMenu* into) {
            for (QAction* a : into->actions()) {
                if (a->menu()) {
                    walk(a->menu());
                    continue;
                }
                if (a->isSeparator())
                    continue;
                a->trigger();
                ++items;
                ArticleWindow* reader = w.articleWindow();
                QVERIFY(reader);
                QVERIFY(reader->isVisible());
                // One window serves every category.
                if (!first)
                    first = reader;
                QCOMPARE(reader, first);
                QCOMPARE(reader->windowTitle(), a->text());
                QCOMPARE(reader->articleTable(), table);
                // The list holds exactly the category's titles, the first
                // one shown.
                const ResultListModel* titles = reader->titleList()->resultModel();
                QCOMPARE(titles->columns().size(), 1);
                QCOMPARE(titles->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), u("文章标题[点击阅读]"));
                if (titles->rowCount() > 0) {
                    QCOMPARE(reader->titleList()->selectedRow(), 0);
                    QVERIFY(shownText(reader->pageView()).startsWith(titles->cell(0, 0)));
                } else {
                    QCOMPARE(reader->shownArticleId(), 0);
                }
            }
        };
        walk(menu);
    }
    QCOMPARE(items, 45);
    QCOMPARE(w.findChildren<ArticleWindow*>().size(), 1);

    // The fixture's categories, row by row.
    ArticleWindow* reader = w.articleWindow();
    reader->showCategory(u("育儿百科"), u("备孕百科"));
    QCOMPARE(reader->titleList()->resultModel()->rowCount(), 2);
    QCOMPARE(reader->titleList()->resultModel()->cell(1, 0), u("备孕期间的饮食"));
    QVERIFY(shownText(reader->pageView()).contains(u("计划怀孕前三到六个月")));
    // A title shared with 均衡营养: each category shows its own article.
    Harness::choose(reader->titleList(), 1);
    QVERIFY(shownText(reader->pageView()).contains(u("多吃新鲜蔬果")));
    reader->showCategory(u("育儿百科"), u("均衡营养"));
    QCOMPARE(reader->titleList()->resultModel()->cell(1, 0), u("备孕期间的饮食"));
    Harness::choose(reader->titleList(), 1);
    QVERIFY(shownText(reader->pageView()).contains(u("营养篇的同名文章")));
    QVERIFY(!shownText(reader->pageView()).contains(u("多吃新鲜蔬果")));
}

void ReadingWindowTest::articleWindowToolbar()
{
    Harness h(db_->db());
    MainWindow& w = *h.window;
    emit w.articleRequested(u("育儿百科"), u("备孕百科"));
    ArticleWindow* reader = w.articleWindow();
    QVERIFY(reader);
    QCOMPARE(reader->size(), QSize(876, 534));
    Harness::choose(reader->titleList(), 1);

    // 打印: the print dialog, then the page on the printer it set up.
    const QString pdf = QString::fromStdString(h.dir.file("article.pdf"));
    int asked = 0;
    PageDialogs dialogs;
    dialogs.choosePrinter = [&](QWidget*, QPrinter& printer) {
        ++asked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    reader->setPageDialogs(dialogs);
    reader->toolBar()->action(HtmlPageToolBar::Print)->trigger();
    QCOMPARE(asked, 1);
    QVERIFY(QFileInfo(pdf).size() > 1000);

    // 后退 and 前进 move through the articles shown; 首页 goes to the first.
    QVERIFY(shownText(reader->pageView()).contains(u("多吃新鲜蔬果")));
    reader->toolBar()->action(HtmlPageToolBar::Back)->trigger();
    QVERIFY(shownText(reader->pageView()).contains(u("计划怀孕前三到六个月")));
    reader->toolBar()->action(HtmlPageToolBar::Forward)->trigger();
    QVERIFY(shownText(reader->pageView()).contains(u("多吃新鲜蔬果")));
    reader->toolBar()->action(HtmlPageToolBar::Home)->trigger();
    QVERIFY(shownText(reader->pageView()).contains(u("计划怀孕前三到六个月")));

    // 退出 closes and ends the window; the main window stays as it was; the
    // next choice opens a new one.
    const int page = w.pages()->currentIndex();
    reader->toolBar()->action(HtmlPageToolBar::Exit)->trigger();
    QTRY_VERIFY(!w.articleWindow());
    QCOMPARE(w.pages()->currentIndex(), page);
    emit w.articleRequested(u("算命风水"), u("风水知识"));
    QVERIFY(w.articleWindow());
    QVERIFY(shownText(w.articleWindow()->pageView()).contains(u("床头宜靠实墙")));
}

void ReadingWindowTest::manualOpensInTheReaderWhenTheLauncherFails()
{
    struct Case {
        const char* launcher;
        bool reader;
    };
    // A launcher that exits with failure, one that cannot start, and one
    // that succeeds and leaves the manual to the desktop.
    for (const Case c : {Case{"false", true}, Case{"no-such-launcher-program", true}, Case{"true", false}}) {
        Harness h(db_->db(), [&c](ShellOptions& o) {
            o.openUrl = nullptr;
            o.desktopLauncher = u(c.launcher);
        });
        const QString manual = QString::fromStdString(h.dir.file("Help/用户手册.html"));
        QVERIFY(QDir().mkpath(QFileInfo(manual).absolutePath()));
        QFile file(manual);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<html><head><meta charset=\"utf-8\"></head><body><h1>使用帮助</h1><p>选择诗词起名</p></body></html>");
        file.close();

        h.window->openHelp();
        if (!c.reader) {
            QTest::qWait(500);
            QVERIFY2(!h.window->findChild<ManualWindow*>(), c.launcher);
            continue;
        }
        QTRY_VERIFY_WITH_TIMEOUT(h.window->findChild<ManualWindow*>(), 10000);
        ManualWindow* reader = h.window->findChild<ManualWindow*>();
        QVERIFY(reader->isVisible());
        QVERIFY2(reader->browser()->toPlainText().contains(u("选择诗词起名")), c.launcher);
        // Asking again reuses the reader.
        h.window->openHelp();
        QTest::qWait(300);
        QCOMPARE(h.window->findChildren<ManualWindow*>().size(), 1);
        QVERIFY(h.messageLines().isEmpty());
    }
}

void ReadingWindowTest::pronunciationFromTheDictionary()
{
    Dictionary dictionary(recording_);
    Harness h(db_->db());
    QVERIFY(SettingsStore::writeValue(h.settingsPath, gbk("设置"), gbk(Pronouncer::hostKey()),
                                      dictionary.host().toStdString()));
    Pronouncer* pronouncer = h.window->pronouncer();
    QSignalSpy started(pronouncer, &Pronouncer::playbackStarted);

    // A double-click on the English list, as the user gives it.
    ResultListView* english = h.find<ResultListView>("超级列表框_英文列表");
    english->resultModel()->appendRows({{u("1"), u("Michael"), u("迈克尔"), u("男性")}, {u("2"), u(""), u(""), u("")}});
    h.window->showPage(MainWindow::Tab::English);
    h.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(h.window.get()));
    const QRect cell = english->visualRect(english->model()->index(0, 1));
    QTest::mouseClick(english->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(english->viewport(), Qt::LeftButton, {}, cell.center());
    QTRY_COMPARE(started.size(), 1);

    // The request: the search page with the name, the dictionary's headers.
    QCOMPARE(dictionary.requests.size() >= 1, true);
    const Dictionary::Request& page = dictionary.requests.first();
    QCOMPARE(page.path, QByteArray("/s?wd=Michael"));
    // One fixed user agent: nothing in it tells about the machine.
    QCOMPARE(page.headers.at("user-agent"), QByteArray("Quelmo/23.0"));
    QCOMPARE(page.headers.at("accept"),
             QByteArray("image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/x-shockwave-flash, "
                        "application/vnd.ms-excel, application/vnd.ms-powerpoint, application/msword, */*"));
    QCOMPARE(page.headers.at("referer"), "http://" + dictionary.host().toLatin1() + "/s?wd=Michael");
    QCOMPARE(page.headers.at("accept-language"), QByteArray("zh-cn"));
    QVERIFY(!page.headers.count("cookie"));

    // The first link's address, cut between the markers, is what plays.
    const QUrl recording(QStringLiteral("http://%1/voice/Michael.mp3").arg(dictionary.host()));
    QCOMPARE(started.first().first().toUrl(), recording);
    QCOMPARE(pronouncer->player()->source(), recording);
    // The player fetches the recording and plays it to its end.
    QTRY_VERIFY_WITH_TIMEOUT(dictionary.paths().contains("/voice/Michael.mp3"), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(pronouncer->player()->mediaStatus(), QMediaPlayer::EndOfMedia, 15000);
    QVERIFY(pronouncer->lastSpeechFile().isEmpty());
    // The player's control in the top right corner plays it again.
    auto* control = h.find<QToolButton>("媒体播放器");
    QCOMPARE(control->size(), QSize(26, 26));
    QVERIFY(control->isEnabled());
    QSignalSpy states(pronouncer->player(), &QMediaPlayer::playbackStateChanged);
    control->click();
    QTRY_VERIFY(states.contains(QVariantList{QVariant::fromValue(QMediaPlayer::PlayingState)}));
    QTRY_COMPARE_WITH_TIMEOUT(pronouncer->player()->mediaStatus(), QMediaPlayer::EndOfMedia, 15000);

    // A row without a name does nothing.
    const int before = dictionary.requests.size();
    const QPoint empty = english->visualRect(english->model()->index(1, 1)).center();
    QTest::mouseClick(english->viewport(), Qt::LeftButton, {}, empty);
    QTest::mouseDClick(english->viewport(), Qt::LeftButton, {}, empty);
    QTest::qWait(200);
    QCOMPARE(dictionary.requests.size(), before);
    QCOMPARE(started.size(), 1);
}

void ReadingWindowTest::fetchWaitsWhileDataArrives()
{
    // A server that sends its body one byte every 100 ms, and one that
    // accepts and never answers.
    QTcpServer trickle;
    QVERIFY(trickle.listen(QHostAddress::LocalHost));
    QObject::connect(&trickle, &QTcpServer::newConnection, &trickle, [&trickle] {
        QTcpSocket* socket = trickle.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
            socket->readAll();
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 10\r\nConnection: close\r\n\r\n");
            auto* timer = new QTimer(socket);
            auto sent = std::make_shared<int>(0);
            QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, sent] {
                socket->write(QByteArray::number(*sent));
                if (++*sent == 10) {
                    timer->stop();
                    socket->disconnectFromHost();
                }
            });
            timer->start(100);
        });
    });
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));

    WebFetcher fetcher;
    // The wait starts again with every byte: a body that takes a second in
    // all arrives whole although the wait is shorter.
    fetcher.setIdleTimeout(std::chrono::milliseconds(400));
    QCOMPARE(fetcher.fetchPage(QUrl(QStringLiteral("http://127.0.0.1:%1/s?wd=a").arg(trickle.serverPort()))),
             QByteArray("0123456789"));
    // Silence for a whole wait abandons the request.
    QCOMPARE(fetcher.fetchPage(QUrl(QStringLiteral("http://127.0.0.1:%1/s?wd=a").arg(silent.serverPort()))),
             QByteArray());
    // Only http and https addresses are asked for.
    QCOMPARE(fetcher.fetchPage(QUrl(QStringLiteral("file:///etc/hostname"))), QByteArray());
    QCOMPARE(fetcher.fetchPage(QUrl()), QByteArray());
}

void ReadingWindowTest::laterPronunciationReplacesTheEarlier()
{
    Dictionary dictionary(recording_);
    // Anna's page comes only after Mary's was answered: Mary's double-click
    // runs inside the wait for Anna's page.
    dictionary.holdUntil[u("Anna")] = u("Mary");
    test::TempDir dir("quelmo-pronounce");
    const std::string settings = dir.file("config.dat");
    QVERIFY(SettingsStore::writeValue(settings, gbk("设置"), gbk(Pronouncer::hostKey()), dictionary.host().toStdString()));
    Pronouncer pronouncer(settings);
    QSignalSpy started(&pronouncer, &Pronouncer::playbackStarted);
    QTimer::singleShot(100, &pronouncer, [&] { pronouncer.pronounceName(u("Mary")); });
    pronouncer.pronounceName(u("Anna"));
    // Both pages were fetched; only the later request played.
    QVERIFY(dictionary.paths().contains("/s?wd=Anna"));
    QVERIFY(dictionary.paths().contains("/s?wd=Mary"));
    QCOMPARE(started.size(), 1);
    QCOMPARE(started.first().first().toUrl().path(), u("/voice/Mary.mp3"));
    QCOMPARE(pronouncer.player()->source().path(), u("/voice/Mary.mp3"));
}

void ReadingWindowTest::pronunciationFallsBackToSpeech()
{
    Dictionary dictionary(recording_);
    dictionary.missing << u("Zoe");
    // A page that links a recording on another host (the same port, so
    // that only the host differs): it is never fetched.
    Dictionary elsewhere(recording_);
    elsewhere.recordingBase = "http://127.0.0.2:" + elsewhere.host().section(QLatin1Char(':'), 1).toLatin1();
    struct Case {
        const char* what;
        QString host;
    };
    const Case cases[] = {
        {"no dictionary set", QString()},
        {"the dictionary answers 404", dictionary.host()},
        {"nothing listens", QStringLiteral("127.0.0.1:1")},
        {"the recording is on another host", elsewhere.host()},
    };
    for (const Case& c : cases) {
        test::TempDir dir("quelmo-speech");
        const std::string settings = dir.file("config.dat");
        if (!c.host.isEmpty())
            QVERIFY(SettingsStore::writeValue(settings, gbk("设置"), gbk(Pronouncer::hostKey()), c.host.toStdString()));
        Pronouncer pronouncer(settings);
        QSignalSpy started(&pronouncer, &Pronouncer::playbackStarted);
        QSignalSpy notes(&pronouncer, &Pronouncer::note);
        pronouncer.pronounceName(u("Zoe"));
        QTRY_VERIFY_WITH_TIMEOUT(started.size() == 1, 15000);
        // The local voice said it: a WAV file of real length, and it plays.
        const QString spoken = pronouncer.lastSpeechFile();
        QVERIFY2(!spoken.isEmpty(), c.what);
        QCOMPARE(started.first().first().toUrl(), QUrl::fromLocalFile(spoken));
        QFile wav(spoken);
        QVERIFY(wav.open(QIODevice::ReadOnly));
        const QByteArray head = wav.read(44);
        QVERIFY2(head.startsWith("RIFF") && head.mid(8, 4) == "WAVE", c.what);
        QVERIFY2(wav.size() > 8000, c.what); // a quarter second of 16-bit speech and more
        QTRY_COMPARE_WITH_TIMEOUT(pronouncer.player()->mediaStatus(), QMediaPlayer::EndOfMedia, 15000);
        QCOMPARE(notes.size(), 0);
    }

    // Without the synthesizer: a note, no message box, no playback.
    test::TempDir dir("quelmo-speech");
    Pronouncer pronouncer(dir.file("config.dat"));
    pronouncer.setSpeechProgram(QStringLiteral("no-such-speech-program"));
    QSignalSpy started(&pronouncer, &Pronouncer::playbackStarted);
    QSignalSpy notes(&pronouncer, &Pronouncer::note);
    pronouncer.pronounceName(u("Zoe"));
    QTRY_COMPARE(notes.size(), 1);
    QCOMPARE(started.size(), 0);
}

QTEST_MAIN(ReadingWindowTest)
#include "ReadingWindowTest.moc"
