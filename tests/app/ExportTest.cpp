// The export buttons of the high-score, super-auspicious and classic pages,
// driven through the window offscreen: the save dialog (caught) offers the
// Documents folder, then the folder used last, also after a restart; each
// list is written in each format; a cancelled dialog writes nothing; a file
// that cannot be written, and a desktop that cannot open it or its folder,
// are told with the reason. The desktop's opener is a small script that
// notes what it was given and ends with the status a test asks for.

#include "FileBytes.h"
#include "WindowTestSupport.h"
#include "app/SettingsStore.h"
#include "app/ui/common/QtGbk.h"
#include "app/ui/generation/ResultListModel.h"
#include "app/ui/main/MainWindow.h"
#include "support/FixtureDb.h"
#include "text/Gbk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include <cerrno>
#include <cstring>
#include <memory>

using namespace quelmo;

namespace {

QString u(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// What the save dialog was shown.
struct Asked {
    QString title;
    QString suggestedPath;
    QStringList filters;
    QString filter;
};

// A window on a settings file of its own, with message boxes and the save
// dialog caught and the desktop's opener replaced by a script.
struct Harness : WindowHarness {
    QString documents = QString::fromStdString(dir.file("我的文档"));
    QString launcher = QString::fromStdString(dir.file("open.sh"));
    QString launched = QString::fromStdString(dir.file("opened.log"));
    std::vector<Asked> asked;
    QString answerPath;   // the dialog's answer (empty: cancelled)
    int answerFilter = 0; // the format chosen, by its place among the filters

    Harness() : WindowHarness("quelmo-export")
    {
        // The Documents folder comes from the user's XDG folders file.
        const QString config = QString::fromStdString(dir.file("xdg-config"));
        QDir().mkpath(config);
        QDir().mkpath(documents);
        writeFile(config + u("/user-dirs.dirs"), "XDG_DOCUMENTS_DIR=\"" + documents.toStdString() + "\"\n");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
        setOpener(0);
        start();
    }
    ~Harness()
    {
        if (window)
            window->shutDown();
    }

    // The desktop's opener is the script, not a caught call.
    void start()
    {
        ShellOptions o = options();
        o.openUrl = nullptr;
        o.openFile = nullptr;
        o.desktopLauncher = launcher;
        o.saveExportFile = [this](QWidget*, const QString& title, const QString& suggested,
                                  const QStringList& filters, QString* filter) {
            asked.push_back({title, suggested, filters, *filter});
            *filter = filters.value(answerFilter);
            return answerPath;
        };
        WindowHarness::start(std::move(o));
    }
    void restart()
    {
        window->shutDown();
        window.reset();
        start();
    }

    static void writeFile(const QString& path, const std::string& bytes)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), qint64(bytes.size()));
    }
    // The opener notes its argument, writes errorText to its error output
    // and ends with status.
    void setOpener(int status, const char* errorText = "")
    {
        writeFile(launcher, std::string("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '") + launched.toStdString()
                                + "'\nprintf '%s' '" + errorText + "' >&2\nexit " + std::to_string(status) + "\n");
        QFile::setPermissions(launcher, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QStringList openedPaths() const
    {
        QFile f(launched);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLocal8Bit(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    void exportFrom(const char* button, const QString& path, int filter = 0)
    {
        answerPath = path;
        answerFilter = filter;
        window->findChild<QPushButton*>(u(button))->click();
    }
    QToolButton* openFolder() const { return window->findChild<QToolButton*>(u("按钮_打开导出文件夹")); }
    QString storedFolder() const
    {
        return fromGbk(SettingsStore::readValue(settingsPath, gbk("设置"), gbk("导出文件夹"), gbk("<none>")));
    }
    QString path(const char* name) const { return QString::fromStdString(dir.file(name)); }
};

// Two rows of the high-score list (the second's name holds a comma and a
// quote), one of the super-auspicious list before a paused run's
// placeholder, and two lines of classic names.
void fillPages(MainWindow& w)
{
    w.listModel(u("超级列表框_高分起名"))
        ->appendRows(QList<QStringList>{
            {u("1"), u("王小明"), u("12"), u("15"), u("土金火"), u("5,7,11,15,9"), u("土金木"), u("92")},
            {u("2"), u("王\"明,华"), u("13"), u("17"), u("土火水"), u("5,12,11,16,5"), u("土木木"), u("90")}});
    w.listModel(u("超级列表框_超吉起名"))
        ->appendRows(QList<QStringList>{
            {u("1"), u("李安然"), u("25"), u("28"), u("火土金"), u("8,13,19,25,13"), u("金火水"), u("100")},
            {QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString()}});
    w.findChild<QPlainTextEdit*>(u("编辑框_经典名字"))->setPlainText(u("王明  王华  \n\n王一  "));
}

} // namespace

class ExportTest : public QObject {
    Q_OBJECT
private slots:
    void everyListInEveryFormat();
    void cancelWritesNothing();
    void unwritablePlaceIsToldWithTheReason();
    void folderRememberedAcrossRuns();
    void formatRememberedAcrossRuns();
    void openFolderButtonOpensTheFolder();
    void failingOpenerIsTold();
};

void ExportTest::everyListInEveryFormat()
{
    Harness h;
    fillPages(*h.window);
    const std::string bom = "\xEF\xBB\xBF";
    struct Case {
        const char* button;
        int filter;
        const char* file;
        std::string bytes;
    };
    const Case cases[] = {
        // GBK text: the file as the program has always written it.
        {"按钮_高分导出", 2, "NameList.txt",
         gbk("编号    姓名    简体笔划    繁体笔划    五行    五格    三才    评分\r\n"
             "1    王小明    12    15    土金火    5,7,11,15,9    土金木    92\r\n"
             "2    王\"明,华    13    17    土火水    5,12,11,16,5    土木木    90\r\n")},
        {"按钮_超吉导出", 2, "100NameList.txt",
         gbk("编号    姓名    简体笔划    繁体笔划    五行    五格    三才    评分\r\n"
             "1    李安然    25    28    火土金    8,13,19,25,13    金火水    100\r\n")},
        {"按钮_经典导出", 2, "ClassNameList.txt", gbk("王明  王华  \r\n\r\n王一  ")},
        // UTF-8 text with single line breaks.
        {"按钮_高分导出", 0, "高分.txt",
         "编号    姓名    简体笔划    繁体笔划    五行    五格    三才    评分\n"
         "1    王小明    12    15    土金火    5,7,11,15,9    土金木    92\n"
         "2    王\"明,华    13    17    土火水    5,12,11,16,5    土木木    90\n"},
        {"按钮_超吉导出", 0, "超吉.txt",
         "编号    姓名    简体笔划    繁体笔划    五行    五格    三才    评分\n"
         "1    李安然    25    28    火土金    8,13,19,25,13    金火水    100\n"},
        {"按钮_经典导出", 0, "经典.txt", "王明  王华  \n\n王一  "},
        // CSV: headings, then the rows, quoted where they must be.
        {"按钮_高分导出", 1, "高分.csv",
         bom + "编号,姓名,简体笔划,繁体笔划,五行,五格,三才,评分\r\n"
               "1,王小明,12,15,土金火,\"5,7,11,15,9\",土金木,92\r\n"
               "2,\"王\"\"明,华\",13,17,土火水,\"5,12,11,16,5\",土木木,90\r\n"},
        {"按钮_超吉导出", 1, "超吉.csv",
         bom + "编号,姓名,简体笔划,繁体笔划,五行,五格,三才,评分\r\n"
               "1,李安然,25,28,火土金,\"8,13,19,25,13\",金火水,100\r\n"},
        {"按钮_经典导出", 1, "经典.csv", bom + "姓名\r\n王明\r\n王华\r\n王一\r\n"},
    };
    const QString out = h.path("导出");
    QVERIFY(QDir().mkpath(out));
    QStringList written;
    for (const Case& c : cases) {
        const QString file = out + QLatin1Char('/') + u(c.file);
        h.exportFrom(c.button, file, c.filter);
        QCOMPARE(fileBytes(file), c.bytes);
        QVERIFY(h.window->statusBar()->currentMessage().contains(QDir::toNativeSeparators(file)));
        QVERIFY(!h.openFolder()->isHidden());
        written.append(file);
    }
    // The first dialog offered Documents and the list's own file name, the
    // later ones the folder used before; every one offered the three formats.
    QCOMPARE(h.asked.size(), std::size(cases));
    QCOMPARE(h.asked[0].suggestedPath, h.documents + u("/NameList.txt"));
    QCOMPARE(h.asked[1].suggestedPath, out + u("/100NameList.txt"));
    QCOMPARE(h.asked[2].suggestedPath, out + u("/ClassNameList.txt"));
    for (const Asked& a : h.asked) {
        QCOMPARE(a.filters.size(), 3);
        QVERIFY(a.filters[0].contains(u("UTF-8")) && a.filters[0].endsWith(u("(*.txt)")));
        QVERIFY(a.filters[1].startsWith(u("CSV")) && a.filters[1].endsWith(u("(*.csv)")));
        QVERIFY(a.filters[2].startsWith(u("GBK文本")) && a.filters[2].endsWith(u("(*.txt)")));
    }
    QCOMPARE(h.asked[0].title, u("导出高分名单"));
    QCOMPARE(h.asked[1].title, u("导出超吉名单"));
    QCOMPARE(h.asked[2].title, u("导出经典名字"));
    // Every file was handed to the desktop, and opened without complaint.
    QTRY_COMPARE(h.openedPaths().size(), written.size());
    const QStringList opened = h.openedPaths();
    QCOMPARE(QSet<QString>(opened.begin(), opened.end()), QSet<QString>(written.begin(), written.end()));
    QVERIFY(h.messages.empty());

    // Saving over a file replaces all of it.
    h.window->findChild<QPlainTextEdit*>(u("编辑框_经典名字"))->setPlainText(u("赵一"));
    h.exportFrom("按钮_经典导出", written[5], 0);
    QCOMPARE(fileBytes(written[5]), std::string("赵一"));
    QTRY_COMPARE(h.openedPaths().size(), written.size() + 1);
}

void ExportTest::cancelWritesNothing()
{
    Harness h;
    fillPages(*h.window);
    const auto before = QDir(h.documents).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    for (const char* button : {"按钮_高分导出", "按钮_超吉导出", "按钮_经典导出"})
        h.exportFrom(button, QString());
    QCOMPARE(h.asked.size(), size_t(3));
    QCOMPARE(QDir(h.documents).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), before);
    QVERIFY(!QFile::exists(h.path("data")));
    QVERIFY(h.messages.empty());
    QCOMPARE(h.window->statusBar()->currentMessage(), QString());
    QVERIFY(h.openFolder()->isHidden());
    QCOMPARE(h.storedFolder(), u("<none>"));
    QVERIFY(h.openedPaths().isEmpty());
}

void ExportTest::unwritablePlaceIsToldWithTheReason()
{
    Harness h;
    fillPages(*h.window);
    // A folder where the file would go, and a file where a folder would go:
    // the path is shown with the system's reason.
    const QString folderInTheWay = h.path("NameList.txt");
    QVERIFY(QDir().mkpath(folderInTheWay + u("/里面")));
    const QString notAFolder = h.path("不是文件夹");
    Harness::writeFile(notAFolder, "x");
    struct Case {
        QString file;
        QString reason; // empty: any
    };
    const Case cases[] = {
        {folderInTheWay, QString::fromLocal8Bit(std::strerror(EISDIR))},
        {notAFolder + u("/NameList.txt"), QString()},
    };
    for (const Case& c : cases) {
        h.messages.clear();
        h.exportFrom("按钮_高分导出", c.file, 1);
        QCOMPARE(h.messages.size(), size_t(1));
        QCOMPARE(h.messages[0].icon, QMessageBox::Warning);
        const QString text = h.messages[0].text;
        const QString lead = u("无法写入导出文件 ") + QDir::toNativeSeparators(c.file) + u("：");
        QVERIFY2(text.startsWith(lead) && text.size() > lead.size(), qPrintable(text));
        QVERIFY2(text.endsWith(c.reason), qPrintable(text));
    }
    // Nothing written, opened, offered or remembered.
    QCOMPARE(fileBytes(notAFolder), std::string("x"));
    QCOMPARE(QDir(folderInTheWay).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList({u("里面")}));
    QVERIFY(h.openFolder()->isHidden());
    QCOMPARE(h.storedFolder(), u("<none>"));
    QVERIFY(h.openedPaths().isEmpty());
}

void ExportTest::folderRememberedAcrossRuns()
{
    Harness h;
    const QString chosen = h.path("名单/二〇二四");
    QVERIFY(QDir().mkpath(chosen));
    h.exportFrom("按钮_超吉导出", chosen + u("/超吉.csv"), 1);
    QCOMPARE(h.asked.back().suggestedPath, h.documents + u("/100NameList.txt"));
    QCOMPARE(h.storedFolder(), chosen);
    // The CSV saved is offered again, hence the suffix.
    h.exportFrom("按钮_高分导出", QString());
    QCOMPARE(h.asked.back().suggestedPath, chosen + u("/NameList.csv"));

    // Through the settings file into the next run.
    h.restart();
    h.exportFrom("按钮_经典导出", QString());
    QCOMPARE(h.asked.back().suggestedPath, chosen + u("/ClassNameList.csv"));

    // A folder the settings file cannot spell (GBK has no emoji) is not
    // stored: the one before stays.
    const QString emoji = h.path("宝宝\xF0\x9F\x98\x80");
    QVERIFY(QDir().mkpath(emoji));
    h.exportFrom("按钮_经典导出", emoji + u("/ClassNameList.txt"), 2);
    QVERIFY(QFile::exists(emoji + u("/ClassNameList.txt")));
    QCOMPARE(h.storedFolder(), chosen);

    // A remembered folder that has gone: Documents again.
    QVERIFY(QDir(h.path("名单")).removeRecursively());
    h.restart();
    h.exportFrom("按钮_高分导出", QString());
    QCOMPARE(h.asked.back().suggestedPath, h.documents + u("/NameList.txt"));
    QTRY_COMPARE(h.openedPaths().size(), 2);
}

// The dialog offers first the format of the last save, in this run and the
// next; a cancelled dialog changes nothing, and a stored value that is not
// one of the formats offers UTF-8 text.
void ExportTest::formatRememberedAcrossRuns()
{
    Harness h;
    const QString out = h.path("名单");
    QVERIFY(QDir().mkpath(out));
    auto offered = [&h] { return h.asked.back().filters.indexOf(h.asked.back().filter); };

    h.exportFrom("按钮_高分导出", QString());
    QCOMPARE(offered(), 0);
    h.exportFrom("按钮_高分导出", out + u("/a.csv"), 1);
    h.exportFrom("按钮_超吉导出", QString(), 2);
    QCOMPARE(offered(), 1);
    QCOMPARE(QFileInfo(h.asked.back().suggestedPath).fileName(), u("100NameList.csv"));
    h.restart();
    h.exportFrom("按钮_经典导出", out + u("/b.txt"), 2);
    QCOMPARE(offered(), 1);
    h.restart();
    h.exportFrom("按钮_经典导出", QString());
    QCOMPARE(offered(), 2);
    QCOMPARE(QFileInfo(h.asked.back().suggestedPath).fileName(), u("ClassNameList.txt"));

    for (const char* stored : {"3", "-1", "csv", ""}) {
        QVERIFY(SettingsStore::writeValue(h.settingsPath, gbk("设置"), gbk("导出格式"), stored));
        h.restart();
        h.exportFrom("按钮_高分导出", QString());
        QCOMPARE(offered(), 0);
    }
}

void ExportTest::openFolderButtonOpensTheFolder()
{
    Harness h;
    fillPages(*h.window);
    QToolButton* button = h.openFolder();
    QVERIFY(button);
    QCOMPARE(button->text(), u("打开所在文件夹"));
    QVERIFY(button->isHidden());
    const QString folder = h.path("给家人看");
    QVERIFY(QDir().mkpath(folder));
    h.exportFrom("按钮_高分导出", folder + u("/NameList.txt"));
    QTRY_COMPARE(h.openedPaths().size(), 1);
    QVERIFY(!button->isHidden());
    button->click();
    QTRY_COMPARE(h.openedPaths().size(), 2);
    QCOMPARE(h.openedPaths()[1], folder);
    QVERIFY(h.messages.empty());
    // The button goes with the message that names the file.
    h.window->statusBar()->showMessage(u("别的消息"));
    QVERIFY(button->isHidden());
}

void ExportTest::failingOpenerIsTold()
{
    struct Case {
        int status; // -1: the opener does not exist
        const char* errorText;
        const char* reason;
    };
    const Case cases[] = {
        {3, "xdg-open: no method available for opening", "桌面上没有可以打开它的程序（xdg-open: no method available for opening）"},
        {4, "", "打开它的程序报告失败"},
        {1, "", "以状态 1 结束"},
        {-1, "", "无法启动"},
    };
    for (const Case& c : cases) {
        Harness h;
        fillPages(*h.window);
        if (c.status < 0)
            QVERIFY(QFile::remove(h.launcher));
        else
            h.setOpener(c.status, c.errorText);
        const QString file = h.documents + u("/NameList.txt");
        h.exportFrom("按钮_高分导出", file, 2);
        // Written all the same, and said so with the reason it did not open.
        QVERIFY(QFile::exists(file));
        QTRY_COMPARE(h.messages.size(), size_t(1));
        QCOMPARE(h.messages[0].icon, QMessageBox::Information);
        QVERIFY2(h.messages[0].text.contains(QDir::toNativeSeparators(file)), qPrintable(h.messages[0].text));
        QVERIFY2(h.messages[0].text.contains(u(c.reason)), qPrintable(h.messages[0].text));
        // The folder neither.
        h.openFolder()->click();
        QTRY_COMPARE(h.messages.size(), size_t(2));
        QCOMPARE(h.messages[1].icon, QMessageBox::Warning);
        QVERIFY2(h.messages[1].text.startsWith(u("无法打开文件夹 ") + QDir::toNativeSeparators(h.documents)),
                 qPrintable(h.messages[1].text));
        QVERIFY2(h.messages[1].text.contains(u(c.reason)), qPrintable(h.messages[1].text));
    }
}

QTEST_MAIN(ExportTest)

#include "ExportTest.moc"
