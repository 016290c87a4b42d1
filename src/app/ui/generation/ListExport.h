#pragma once

#include "generation/ResultExport.h"

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <string>
#include <vector>

class QMainWindow;
class QToolButton;

namespace quelmo {

class ResultListModel;
struct ShellOptions;

// The rows of a Chinese-name list as the export reads them (GBK cells).
std::vector<std::array<std::string, 8>> exportRows(const ResultListModel& model);

// The formats the save dialog offers, as its name filters, in the order of
// ExportFormat: UTF-8 text, CSV, GBK text.
QStringList exportFilters();
// The format of one of those filters; UTF-8 text for any other.
ExportFormat exportFormatOfFilter(const QString& filter);

// Hands a file or a folder to the desktop's default application, by the
// options' openFile, else openUrl (taken to succeed), else their
// desktopLauncher (empty: xdg-open), which is waited for without blocking.
// `failed` gets the reason when nothing opened it, perhaps later; it is not
// called once `context` is gone.
void openOnDesktop(const ShellOptions& options, const QString& path, QObject* context,
                   const std::function<void(const QString& reason)>& failed);

// The export buttons of the result pages: asks where to save and in which
// format, writes the file (replacing one there), opens it on the desktop,
// names it in the status bar and offers to open its folder there. The
// folder is remembered in the settings file and offered next time; the
// user's Documents folder is offered first.
class ListExporter : public QObject {
    Q_OBJECT
public:
    using Tell = std::function<void(QMessageBox::Icon, const QString&)>;

    // The window's status bar gets the open-folder button; `options` must
    // outlive this; `section` is the settings section (GBK).
    ListExporter(QMainWindow& window, const ShellOptions& options, std::string section, Tell tell);

    // Exports one list: `content` gives the file's bytes in a format. False
    // when the user cancelled or the file could not be written (told).
    bool save(ExportList which, const std::function<std::string(ExportFormat)>& content);

    // Where the save dialog starts: the remembered folder while it is a
    // folder, else Documents, else the home folder; and the place among the
    // filters of the last export's format (kept in the settings), else the
    // first, UTF-8 text. Both from one reading of the settings file.
    struct StartChoice {
        QString folder;
        int filterPlace = 0;
    };
    StartChoice startChoice() const;
    // "打开所在文件夹" in the status bar, shown while the status bar names
    // the last export.
    QToolButton* openFolderButton() const { return openFolder_; }

private:
    void openLastFolder();
    // Keeps the folder and the filter place of a save for the next one, in
    // one write of the settings file.
    void remember(const QString& folder, int filterPlace) const;

    QMainWindow& window_;
    const ShellOptions& options_;
    std::string section_;
    Tell tell_;
    QToolButton* openFolder_ = nullptr;
    QString lastFolder_; // the folder of the last export
    QString notice_; // the status-bar message naming the last export
};

} // namespace quelmo
