// The quelmo program as a process: one instance per user, and a shut-down by
// SIGTERM that saves the settings like "退出程序" does.

#include "app/SettingsStore.h"
#include "support/FixtureDb.h"
#include "text/Gbk.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTest>

#include <csignal>

using namespace quelmo;

namespace {

// A program run with its settings file, runtime directory and database in a
// temporary directory of the test.
struct Sandbox {
    test::TempDir dir{"quelmo-process"};
    QString runtime = QString::fromStdString(dir.file("runtime"));
    std::string settings = dir.file("config.dat");
    std::string database;

    Sandbox()
    {
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        database = test::makeFixtureDb(dir.path());
    }
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        env.insert(QStringLiteral("QUELMO_CONFIG"), QString::fromStdString(settings));
        env.insert(QStringLiteral("QUELMO_DB"), QString::fromStdString(database));
        return env;
    }
    void start(QProcess& process) const
    {
        process.setProcessEnvironment(environment());
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral(QUELMO_EXECUTABLE), {});
    }
    // The instance guard's socket appears once the program holds the guard.
    bool waitUntilRunning(QProcess& process) const
    {
        const QString socket = runtime + QStringLiteral("/quelmo-instance.socket");
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 20000) {
            if (QFile::exists(socket))
                return true;
            if (process.state() == QProcess::NotRunning)
                return false;
            QTest::qWait(50);
        }
        return false;
    }
    std::string setting(const char* key) const
    {
        return gbkToUtf8(SettingsStore::readValue(settings, gbk("设置"), gbk(key), "<missing>"));
    }
    void setSetting(const char* key, const char* value) const
    {
        SettingsStore::writeValue(settings, gbk("设置"), gbk(key), gbk(value));
    }
};

void stop(QProcess& process)
{
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(5000);
    }
}

} // namespace

class ShellProcessTest : public QObject {
    Q_OBJECT

private slots:
    void secondInstanceEndsAtOnce();
    void staleLockOfAKilledInstanceDoesNotBlock();
    void sigtermSavesTheSettings_data();
    void sigtermSavesTheSettings();
};

void ShellProcessTest::secondInstanceEndsAtOnce()
{
    Sandbox box;
    QProcess first;
    box.start(first);
    QVERIFY(box.waitUntilRunning(first));

    QProcess second;
    box.start(second);
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(second.readAllStandardOutput(), QByteArray());
    // The running one is undisturbed, and it has not saved anything yet.
    QCOMPARE(first.state(), QProcess::Running);
    QVERIFY(!QFile::exists(QString::fromStdString(box.settings)));
    stop(first);
}

void ShellProcessTest::staleLockOfAKilledInstanceDoesNotBlock()
{
    Sandbox box;
    QProcess killed;
    box.start(killed);
    QVERIFY(box.waitUntilRunning(killed));
    killed.kill(); // no shut-down: the lock file stays behind
    QVERIFY(killed.waitForFinished(5000));

    QProcess next;
    box.start(next);
    // It took over: a server answers on the socket the killed one left, and
    // only the new instance can be that server.
    QElapsedTimer timer;
    timer.start();
    bool answered = false;
    while (!answered && timer.elapsed() < 20000 && next.state() != QProcess::NotRunning) {
        QLocalSocket probe;
        probe.connectToServer(box.runtime + QStringLiteral("/quelmo-instance.socket"));
        answered = probe.waitForConnected(200);
        if (!answered)
            QTest::qWait(50);
    }
    QVERIFY(answered);
    QCOMPARE(next.state(), QProcess::Running);
    stop(next);
}

void ShellProcessTest::sigtermSavesTheSettings_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void ShellProcessTest::sigtermSavesTheSettings()
{
    QFETCH(int, signalNumber);
    Sandbox box;
    // Values the program writes back in another form, so that the test sees
    // that the file was written at shut-down and not just left as it was.
    box.setSetting("姓氏", "欧阳");
    box.setSetting("性别", "5");
    box.setSetting("名字个数", "2");
    box.setSetting("名字记录", "王 明;12;15;土水;5,15,10,14,4;土土土;95");
    QProcess process;
    box.start(process);
    QVERIFY(box.waitUntilRunning(process));
    QVERIFY(::kill(pid_t(process.processId()), signalNumber) == 0);
    QVERIFY(process.waitForFinished(20000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(box.setting("姓氏"), std::string("欧阳"));
    QCOMPARE(box.setting("性别"), std::string("1"));
    QCOMPARE(box.setting("名字个数"), std::string("0"));
    QCOMPARE(box.setting("组合的字"), std::string());
    QCOMPARE(box.setting("评分名字"), std::string());
    QCOMPARE(box.setting("名字记录"), std::string("王 明;12;15;土水;5,15,10,14,4;土土土;95|"));
    // The guard is given up: the next start runs.
    QVERIFY(!QFile::exists(box.runtime + QStringLiteral("/quelmo-instance.lock")));
}

QTEST_MAIN(ShellProcessTest)
#include "ShellProcessTest.moc"
