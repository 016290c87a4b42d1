// The window as a process during the largest combination run (every pair of
// 600 characters, 360,000 names): out of memory the run is stopped, the
// window says so and goes on working, and the settings are saved at the end;
// a stop signal ends the program promptly at every stage of the run, the
// hand-over of the finished list included.
//
// The program is its own child: started with "--window" it runs the main
// window as the program does (stop signals included) on a database with a
// row for every character of the run, and reports on its standard output.

#include "app/SettingsStore.h"
#include "app/ui/generation/GenerationDriver.h"
#include "app/ui/main/MainWindow.h"
#include "app/ui/shell/ShutdownSignals.h"
#include "GenerationHarness.h"
#include "generation/InputLimits.h"
#include "support/FixtureDb.h"
#include "text/Gbk.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

using namespace quelmo;

namespace {

// The 600 characters of the run, GBK.
std::string largestCombination()
{
    std::string chars;
    for (size_t i = 0; i < kMaxPairChars; ++i)
        chars += highScorePool(Sex::Male).at(i);
    return chars;
}

constexpr int kLargestRows = 360000; // 601 characters squared, less the pairs with 谭

long long monotonicMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

// The address space the process uses now (bytes).
unsigned long long addressSpaceNow()
{
    std::ifstream statm("/proc/self/statm");
    unsigned long long pages = 0;
    statm >> pages;
    return pages * static_cast<unsigned long long>(::sysconf(_SC_PAGESIZE));
}

void say(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// The child: argv = --window SETTINGS DATADIR MODE [ARG [ARG]].
//  - MODE "memory" ARG: the run gets ARG MB of address space above what the
//    window uses before it; when it has ended, a small run follows, then the
//    window closes.
//  - MODE "stop" ROWS DELAY: once the list holds ROWS rows, DELAY ms later,
//    the process sends itself SIGTERM and says when ("signal <µs>").
int runWindow(int argc, char** argv)
{
    if (argc < 5)
        return 2;
    const std::string settings = argv[2];
    const QString dataDir = QString::fromLocal8Bit(argv[3]);
    const std::string mode = argv[4];
    QApplication app(argc, argv);
    ShutdownSignals stopSignals;
    if (!stopSignals.install())
        return 3;
    test::FixtureDatabase database(fullPoolSql());
    if (!database.loaded())
        return 4;

    ShellOptions options;
    options.settingsPath = settings;
    options.programDirectory = dataDir;
    options.database = &database.db();
    options.generationSeed = 7;
    options.openUrl = [](const QUrl&) {};
    options.openFile = [](const QUrl&) { return true; };
    options.showMessage = [](QWidget*, QMessageBox::Icon, const QString&, const QString& text) {
        say(QStringLiteral("message ") + text);
    };
    MainWindow window(options);
    QObject::connect(&stopSignals, &ShutdownSignals::shutdownRequested, &window, [&window] { window.shutDown(); });
    QObject::connect(&window, &MainWindow::shutDownFinished, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    window.startUp();

    auto find = [&window](const char* name) {
        QWidget* w = window.findChild<QWidget*>(QString::fromUtf8(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    };
    auto* chars = static_cast<QLineEdit*>(find("编辑框_组合的字"));
    auto* generate = static_cast<QPushButton*>(find("按钮_组合起名"));
    static_cast<QLineEdit*>(find("编辑框_姓氏"))->setText(QStringLiteral("谭"));
    static_cast<QComboBox*>(find("组合框_性别"))->setCurrentText(QStringLiteral("男"));
    static_cast<QComboBox*>(find("组合框_名字个数"))->setCurrentText(QStringLiteral("二字"));
    chars->setText(QString::fromStdString(gbkToUtf8(largestCombination())));
    ResultListModel* list = window.listModel(QStringLiteral("超级列表框_组合列表"));
    GenerationDriver* driver = window.generationDriver();

    if (mode == "memory") {
        const unsigned long long headroom = std::stoull(argv[5]) << 20;
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = addressSpaceNow() + headroom;
        if (::setrlimit(RLIMIT_AS, &limit) != 0)
            return 5;
        int runs = 0;
        QObject::connect(driver, &GenerationDriver::runFinished, &window, [&] {
            say(QStringLiteral("rows %1").arg(list->rowCount()));
            if (++runs == 1) {
                // The window still works: a small run of its own.
                chars->setText(QStringLiteral("明华"));
                QTimer::singleShot(0, generate, [generate] { generate->click(); });
            } else {
                window.close();
            }
        });
    } else if (mode == "stop") {
        const int rows = std::stoi(argv[5]);
        const int delay = std::stoi(argv[6]);
        auto sent = std::make_shared<bool>(false);
        auto check = [list, rows, delay, sent] {
            if (*sent || list->rowCount() < rows)
                return;
            *sent = true;
            QTimer::singleShot(delay, [] {
                say(QStringLiteral("signal %1").arg(monotonicMicroseconds()));
                ::kill(::getpid(), SIGTERM);
            });
        };
        QObject::connect(list, &QAbstractItemModel::rowsInserted, list, check);
        QObject::connect(list, &QAbstractItemModel::modelReset, list, check);
    } else {
        return 2;
    }
    QTimer::singleShot(0, generate, [generate] { generate->click(); });
    const int rc = app.exec();
    say(QStringLiteral("exec %1").arg(monotonicMicroseconds()));
    return rc;
}

struct Child {
    test::TempDir dir{"quelmo-genprocess"};
    std::string settings = dir.file("config.dat");
    QProcess process;
    QStringList lines;

    void start(const QStringList& args)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QCoreApplication::applicationFilePath(),
                      QStringList{QStringLiteral("--window"), QString::fromStdString(settings),
                                  QString::fromStdString(dir.path())}
                          + args);
    }
    // Reads what the child says until a line starts with `prefix`; that line.
    QString waitForLine(const QString& prefix, int timeoutMs)
    {
        QElapsedTimer timer;
        timer.start();
        for (;;) {
            while (process.canReadLine()) {
                const QString line = QString::fromUtf8(process.readLine()).trimmed();
                lines.append(line);
                if (line.startsWith(prefix))
                    return line;
            }
            if (timer.elapsed() > timeoutMs || (process.state() == QProcess::NotRunning && !process.canReadLine()))
                return {};
            process.waitForReadyRead(50);
        }
    }
    ~Child()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
};

} // namespace

class GenerationProcessTest : public QObject {
    Q_OBJECT

private slots:
    void outOfMemoryStopsTheRunAndTheProgramGoesOn_data();
    void outOfMemoryStopsTheRunAndTheProgramGoesOn();
    void stopSignalEndsTheProgramPromptly_data();
    void stopSignalEndsTheProgramPromptly();
};

// The address space the run may take above the window's: less than the
// largest run needs (about 800 MB more), so that memory runs out at some
// stage of it: while the worker writes the rows, while the window appends
// them, or while the finished list is handed over.
void GenerationProcessTest::outOfMemoryStopsTheRunAndTheProgramGoesOn_data()
{
    QTest::addColumn<int>("headroomMb");
    for (int mb : {300, 450, 600})
        QTest::addRow("%d MB", mb) << mb;
}

void GenerationProcessTest::outOfMemoryStopsTheRunAndTheProgramGoesOn()
{
    QFETCH(int, headroomMb);
    Child child;
    child.start({QStringLiteral("memory"), QString::number(headroomMb)});
    const QString firstEnd = child.waitForLine(QStringLiteral("rows "), 240000);
    QVERIFY2(!firstEnd.isEmpty(), qPrintable(child.lines.join(QLatin1Char('\n'))));
    QVERIFY2(child.lines.contains(QStringLiteral("message ") + QString::fromStdString(gbkToUtf8(outOfMemoryMessage()))),
             qPrintable(child.lines.join(QLatin1Char('\n'))));
    // What the stopped run held is given back: its list is empty.
    QCOMPARE(firstEnd, QStringLiteral("rows 0"));
    // The small run after it lists its names.
    const QString secondEnd = child.waitForLine(QStringLiteral("rows "), 60000);
    QVERIFY2(!secondEnd.isEmpty() && secondEnd != QStringLiteral("rows 0"), qPrintable(secondEnd));
    QVERIFY(child.process.waitForFinished(30000));
    QCOMPARE(child.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.process.exitCode(), 0);
    QCOMPARE(SettingsStore::readValue(child.settings, gbk("设置"), gbk("组合的字"), "<missing>"), gbk("明华"));
}

void GenerationProcessTest::stopSignalEndsTheProgramPromptly_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("delayMs");
    QTest::newRow("first rows") << 1 << 0;
    QTest::newRow("half the list") << kLargestRows / 2 << 0;
    // Every row is written: the run sorts and hands the finished list over.
    QTest::newRow("list written") << kLargestRows << 0;
    QTest::newRow("hand-over") << kLargestRows << 300;
    QTest::newRow("hand-over, later") << kLargestRows << 700;
    QTest::newRow("after the run") << kLargestRows << 3000;
}

// The bound is generous for a loaded machine; what it catches is a stop that
// waits for a stage of the run (the whole hand-over took over a second).
void GenerationProcessTest::stopSignalEndsTheProgramPromptly()
{
    QFETCH(int, rows);
    QFETCH(int, delayMs);
    Child child;
    child.start({QStringLiteral("stop"), QString::number(rows), QString::number(delayMs)});
    const QString line = child.waitForLine(QStringLiteral("signal "), 240000);
    QVERIFY2(!line.isEmpty(), qPrintable(child.lines.join(QLatin1Char('\n'))));
    QVERIFY(child.process.waitForFinished(30000));
    const long long tookMs = (monotonicMicroseconds() - line.mid(7).toLongLong()) / 1000;
    qInfo("stop took %lld ms", tookMs);
    child.waitForLine(QStringLiteral("gone"), 1000);
    qInfo("%s", qPrintable(child.lines.filter(QRegularExpression(QStringLiteral("^(signal|exec|gone) "))).join(QLatin1Char(' '))));
    QCOMPARE(child.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.process.exitCode(), 0);
    QVERIFY2(tookMs < 1000, qPrintable(QString::number(tookMs)));
    QCOMPARE(SettingsStore::readValue(child.settings, gbk("设置"), gbk("组合的字"), "<missing>"), largestCombination());
}

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--window") == 0) {
        const int rc = runWindow(argc, argv);
        say(QStringLiteral("gone %1").arg(monotonicMicroseconds()));
        return rc;
    }
    QCoreApplication app(argc, argv);
    GenerationProcessTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "GenerationProcessTest.moc"
