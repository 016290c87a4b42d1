#pragma once

// The base of the window tests: one started main window on a settings file
// and a program folder of its own, with every message box, question, file
// opening and save or print dialog answered by the test, so that nothing
// modal blocks it and everything the window says can be checked.

#include "app/SettingsStore.h"
#include "app/ui/generation/GenerationBridge.h"
#include "app/ui/generation/GenerationDriver.h"
#include "app/ui/generation/ResultListModel.h"
#include "app/ui/main/MainWindow.h"
#include "app/ui/pages/ModePage.h"
#include "support/FixtureDb.h"
#include "text/Gbk.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The control of this objectName below `window`; a missing one ends the test
// program at once, as every later step would dereference it.
template <typename T>
T* findControl(const QWidget* window, const char* name)
{
    T* widget = window->findChild<T*>(QString::fromUtf8(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

// Clicks a button as the user does. A disabled button fails the test: Qt
// drops the click, so whatever the test checks after it could not fail.
inline void clickEnabled(QAbstractButton* button)
{
    if (!button->isEnabled())
        QTest::qFail(qPrintable(QStringLiteral("clicked a disabled button: ") + button->objectName()), __FILE__,
                     __LINE__);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Waits for the driver's run to report its end and for the window to have
// shown everything it queued; false after timeoutMs.
inline bool waitForRunEnd(quelmo::GenerationDriver* driver, int timeoutMs = 120000)
{
    QElapsedTimer timer;
    timer.start();
    while (driver->running() || driver->bridge()->pendingCount() > 0) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QTest::qWait(5);
    }
    QCoreApplication::processEvents();
    return true;
}

namespace quelmo {

struct Message {
    QMessageBox::Icon icon;
    QString title;
    QString text;
};

class WindowHarness {
public:
    // tempName names the test's temporary folder; db may be null (a window
    // without data); a seed fixes the shuffle of every generation run.
    explicit WindowHarness(const char* tempName, NameDatabase* db = nullptr,
                           std::optional<std::uint64_t> seed = std::nullopt)
        : dir(tempName), settingsPath(dir.file("config.dat")), database(db), seed(seed)
    {
    }
    virtual ~WindowHarness() = default;

    test::TempDir dir;
    std::string settingsPath;
    NameDatabase* database = nullptr;
    std::optional<std::uint64_t> seed;
    std::vector<Message> messages;
    QStringList questions;          // the yes-or-no questions asked
    bool answerYes = true;          // their answer
    QList<QUrl> openedFiles;        // what the window handed to the desktop to open
    bool canOpenFiles = true;       // whether the desktop could open them
    QString savePath;               // the save dialog's answer (empty: cancelled)
    QString printPath;              // the print dialog prints to this PDF (empty: cancelled)
    std::vector<std::string> events; // the shut-down steps seen ("close")
    std::unique_ptr<MainWindow> window;

    // The options of a window whose every dialog the test answers.
    ShellOptions options()
    {
        ShellOptions o;
        o.settingsPath = settingsPath;
        o.programDirectory = QString::fromStdString(dir.path());
        o.database = database;
        o.generationSeed = seed;
        o.showMessage = [this](QWidget*, QMessageBox::Icon icon, const QString& title, const QString& text) {
            messages.push_back({icon, title, text});
        };
        // The page windows' messages go the same way.
        o.pageDialogs.showMessage = o.showMessage;
        o.openUrl = [](const QUrl&) {};
        o.openFile = [this](const QUrl& url) {
            openedFiles.append(url);
            return canOpenFiles;
        };
        o.pageDialogs.saveFileName = [this](QWidget*, const QString&) { return savePath; };
        // Exports go to the data folder as GBK text, under the names the
        // export suggests.
        o.saveExportFile = [this](QWidget*, const QString&, const QString& suggested, const QStringList& filters,
                                  QString* filter) {
            *filter = filters.filter(QStringLiteral("GBK")).value(0);
            return QString::fromStdString(dir.file("data/")) + QFileInfo(suggested).fileName();
        };
        o.pageDialogs.choosePrinter = [this](QWidget*, QPrinter& printer) {
            if (printPath.isEmpty())
                return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printPath);
            return true;
        };
        o.askYesNo = [this](QWidget*, const QString&, const QString& text) {
            questions.append(text);
            return answerYes;
        };
        o.closeDatabase = [this] { events.push_back("close"); };
        return o;
    }
    MainWindow& start(ShellOptions o)
    {
        window = std::make_unique<MainWindow>(std::move(o));
        window->startUp();
        return *window;
    }
    MainWindow& start() { return start(options()); }

    template <typename T>
    T* find(const char* name) const
    {
        return findControl<T>(window.get(), name);
    }
    QPushButton* button(const char* name) const { return find<QPushButton>(name); }
    ResultListModel* list(const char* name) const { return window->listModel(QString::fromUtf8(name)); }
    GenerationDriver* driver() const { return window->generationDriver(); }
    void click(const char* name) { clickEnabled(button(name)); }

    // The baby's information on the mode page.
    void setInputs(const char* family, const char* sex = "男", const char* length = "二字")
    {
        find<QLineEdit>("编辑框_姓氏")->setText(QString::fromUtf8(family));
        find<QComboBox>("组合框_性别")->setCurrentText(QString::fromUtf8(sex));
        find<QComboBox>("组合框_名字个数")->setCurrentText(QString::fromUtf8(length));
    }
    void chooseMode(GenerationMode radio) { window->modePage()->modeRadio(radio)->click(); }

    // Waits for the run to report its end and for the window to have shown
    // everything it queued.
    bool finish(int timeoutMs = 120000) { return waitForRunEnd(driver(), timeoutMs); }
    // Lets the window handle whatever is queued, for about ms milliseconds.
    void settle(int ms = 60) { QTest::qWait(ms); }

    QStringList messageTexts() const
    {
        QStringList texts;
        for (const Message& m : messages)
            texts.append(m.text);
        return texts;
    }

    void writeSetting(const char* key, const char* utf8Value)
    {
        SettingsStore::writeValue(settingsPath, gbk("设置"), gbk(key), gbk(utf8Value));
    }
    QString readSetting(const char* key)
    {
        return QString::fromStdString(
            gbkToUtf8(SettingsStore::readValue(settingsPath, gbk("设置"), gbk(key), "<missing>")));
    }
};

} // namespace quelmo
