#include "app/SettingsStore.h"
#include "app/ui/shell/ChineseFont.h"
#include "app/ui/shell/ChineseTranslations.h"
#include "app/ui/shell/InstanceGuard.h"
#include "app/ui/main/MainWindow.h"
#include "app/ui/shell/ShutdownSignals.h"
#include "db/NameDatabase.h"
#include "db/ProgramPaths.h"

#include "text/Gbk.h"

#include <QApplication>

#include <cstdio>
#include <iostream>

using namespace quelmo;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("quelmo"));

    // Logout, kill and Ctrl+C end the program the way "退出程序" does, so
    // the inputs and the kept names are saved then too. Caught from the
    // start: a signal that comes during start-up waits in the pipe and is
    // handled once the window is up.
    ShutdownSignals stopSignals;
    if (!stopSignals.install())
        std::cerr << "quelmo: cannot catch SIGTERM and SIGINT; the settings are saved only when the window is closed\n";

    // One instance per user: a second start ends at once, without a word
    // and without disturbing the running one.
    InstanceGuard guard;
    if (!guard.acquire())
        return 0;

    selectChineseFont(app);
    installChineseTranslations(app);

    NameDatabase database;
    ShellOptions options;
    options.settingsPath = SettingsStore::defaultPath();
    SettingsStore::removeLeftovers(options.settingsPath);
    options.programDirectory = QString::fromStdString(outputDirectory());
    options.resourceDirectory = QString::fromStdString(resourceDirectory());
    options.database = &database;
    // A failed load is shown in a message box; it is also written to the
    // standard error, where a terminal or the session's journal keeps it.
    options.loadDatabase = [&database](const ShellOptions::MessageSink& onError) {
        return database.load(defaultDatabasePath(), [&onError](const std::string& gbkMessage) {
            std::fprintf(stderr, "quelmo: %s\n", gbkToUtf8(gbkMessage).c_str());
            onError(gbkMessage);
        });
    };
    options.closeDatabase = [&database] { database.close(); };

    MainWindow window(options);
    QObject::connect(&stopSignals, &ShutdownSignals::shutdownRequested, &window, [&window] { window.shutDown(); });
    QObject::connect(&window, &MainWindow::shutDownFinished, &app, &QCoreApplication::quit, Qt::QueuedConnection);

    window.startUp();
    return app.exec();
}
