#pragma once

#include "app/ui/html/PageDialogs.h"

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace quelmo {

class NameDatabase;

// What the main window gets from the program around it. Tests leave the
// database out and catch the message boxes and the URLs the window would hand
// to the desktop, so that nothing modal blocks them.
struct ShellOptions {
    using MessageSink = std::function<void(const std::string& gbkMessage)>;

    // The settings file (SettingsStore::defaultPath() in the program).
    std::string settingsPath;
    // Where the program writes its pages and exports (data/ below it): the
    // directory of the executable when it is the program's own folder and
    // writable, else a per-user folder (outputDirectory()).
    QString programDirectory;
    // Where Help/ lies (resourceDirectory()); empty: programDirectory.
    QString resourceDirectory;

    // The process-wide database, for the windows that query it; may be null.
    NameDatabase* database = nullptr;
    // Loads the database; runs on the loader thread. Empty: nothing is loaded.
    std::function<bool(const MessageSink& onError)> loadDatabase;
    // Closes the database at shut-down, once nothing can use it any more.
    std::function<void()> closeDatabase;

    // Opens a file with the desktop's default application (empty: the
    // desktop services of Qt).
    std::function<void(const QUrl&)> openUrl;
    // Opens an exported file, or the folder it was saved in, with the
    // desktop's default application; false when nothing could open it
    // (empty: openUrl when set, which is taken to succeed, else
    // desktopLauncher, whose exit status tells).
    std::function<bool(const QUrl&)> openFile;

    // Asks where to save an export and in which format (empty: a real file
    // dialog). It is given the suggested path and the formats as name
    // filters, *filter holding the one chosen at first; it returns the path,
    // empty when the user cancelled, and leaves the chosen filter in *filter.
    std::function<QString(QWidget* parent, const QString& title, const QString& suggestedPath,
                          const QStringList& filters, QString* filter)>
        saveExportFile;

    // The save and print dialogs of the page windows (empty: the real ones).
    PageDialogs pageDialogs;

    // Seed of the shuffle of every generation run; none seeds it from the
    // clock, as a user's run does. Tests fix it to get a known list.
    std::optional<std::uint64_t> generationSeed;

    // Shows a modal message box (empty: a real QMessageBox).
    std::function<void(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text)>
        showMessage;

    // Asks a yes-or-no question (empty: a real QMessageBox); true for yes.
    std::function<bool(QWidget* parent, const QString& title, const QString& text)> askYesNo;

    // The program that opens the user manual, an export or its folder on the
    // desktop when openUrl (and for exports openFile) is empty (empty:
    // xdg-open). It is waited for: a start that fails or a non-zero exit
    // status means nothing opened the file. For the manual the program's own
    // reader then shows it; for an export a message says why.
    QString desktopLauncher;
};

} // namespace quelmo
