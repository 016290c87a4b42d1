// How long the window thread stalls while a run fills a list. The real main
// window runs the super-auspicious mode (100,000 rows) and the high-score
// mode on the built name database; a timer ticks every 5 ms from the click
// until the sorted list is shown, and the benchmark reports the largest gap
// between two ticks (max_stall_ms) and the time to the sorted list.
//
// Run offscreen: QT_QPA_PLATFORM=offscreen build/bench/app/window_stall_bench

#include "app/ui/generation/GenerationDriver.h"
#include "app/ui/main/MainWindow.h"
#include "app/ui/generation/ResultListModel.h"
#include "db/NameDatabase.h"
#include "support/FixtureDb.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "RealDatabase.h"

#include <benchmark/benchmark.h>

#include <filesystem>

using namespace quelmo;
using quelmo::bench::realDb;
using quelmo::bench::skipWithoutDb;

namespace {

struct Stall {
    double maxGapMs = 0;
    double totalMs = 0;
    int rows = 0;
};

// One run started by its page button, measured from the click to the end
// of the run (the sorted list has replaced the rows by then).
Stall measureRun(const char* radio, const char* button, const char* list)
{
    test::TempDir dir("quelmo-stall");
    ShellOptions o;
    o.settingsPath = dir.file("config.dat");
    o.programDirectory = QString::fromStdString(dir.path());
    o.database = realDb();
    o.generationSeed = 11;
    o.openUrl = [](const QUrl&) {};
    o.showMessage = [](QWidget*, QMessageBox::Icon, const QString&, const QString&) {};
    MainWindow window(o);
    window.startUp();
    window.findChild<QLineEdit*>(QStringLiteral("编辑框_姓氏"))->setText(QStringLiteral("王"));
    window.findChild<QComboBox*>(QStringLiteral("组合框_名字个数"))->setCurrentIndex(1); // 二字
    window.findChild<QRadioButton*>(QString::fromUtf8(radio))->setChecked(true);

    QElapsedTimer clock;
    Stall stall;
    qint64 last = 0;
    QTimer tick;
    tick.setInterval(5);
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        stall.maxGapMs = std::max(stall.maxGapMs, (now - last) / 1e6);
        last = now;
    });
    QEventLoop loop;
    QObject::connect(window.generationDriver(), &GenerationDriver::runFinished, &loop, &QEventLoop::quit);
    QTimer::singleShot(300000, &loop, &QEventLoop::quit);

    clock.start();
    tick.start();
    window.findChild<QPushButton*>(QString::fromUtf8(button))->click();
    // The click itself counts: it runs on the window thread too.
    last = 0;
    loop.exec();
    // One more tick after the end: the last report's work is measured too.
    QEventLoop settle;
    QTimer::singleShot(20, &settle, &QEventLoop::quit);
    settle.exec();
    stall.totalMs = clock.nsecsElapsed() / 1e6;
    stall.rows = window.listModel(QString::fromUtf8(list))->rowCount();
    window.shutDown();
    return stall;
}

void report(benchmark::State& state, const char* radio, const char* button, const char* list)
{
    if (skipWithoutDb(state))
        return;
    Stall worst;
    for (auto _ : state) {
        const Stall s = measureRun(radio, button, list);
        worst.maxGapMs = std::max(worst.maxGapMs, s.maxGapMs);
        worst.totalMs = s.totalMs;
        worst.rows = s.rows;
    }
    state.counters["max_stall_ms"] = worst.maxGapMs;
    state.counters["run_ms"] = worst.totalMs;
    state.counters["rows"] = worst.rows;
}

void BM_SuperAuspiciousWindowStall(benchmark::State& state)
{
    report(state, "单选框_超吉起名", "按钮_超吉生成", "超级列表框_超吉起名");
}
BENCHMARK(BM_SuperAuspiciousWindowStall)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

void BM_HighScoreWindowStall(benchmark::State& state)
{
    report(state, "单选框_高分起名", "按钮_再生成一次", "超级列表框_高分起名");
}
BENCHMARK(BM_HighScoreWindowStall)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
