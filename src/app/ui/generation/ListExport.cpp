#include "app/ui/generation/ListExport.h"

#include "app/SettingsStore.h"
#include "app/ui/common/QtGbk.h"
#include "app/ui/generation/ResultListModel.h"
#include "app/ui/shell/ShellOptions.h"
#include "db/PrivateFiles.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <optional>

namespace quelmo {

std::vector<std::array<std::string, 8>> exportRows(const ResultListModel& model)
{
    std::vector<std::array<std::string, 8>> rows;
    rows.reserve(size_t(model.rowCount()));
    for (int r = 0; r < model.rowCount(); ++r) {
        std::array<std::string, 8> cells;
        for (int c = 0; c < 8; ++c)
            cells[size_t(c)] = toGbk(model.cell(r, c));
        rows.push_back(std::move(cells));
    }
    return rows;
}

QStringList exportFilters()
{
    return {QStringLiteral("文本文件，UTF-8 (*.txt)"), QStringLiteral("CSV 表格，UTF-8，可用电子表格打开 (*.csv)"),
            QStringLiteral("GBK文本，供旧版 Windows 程序使用 (*.txt)")};
}

ExportFormat exportFormatOfFilter(const QString& filter)
{
    switch (exportFilters().indexOf(filter)) {
    case 1: return ExportFormat::Csv;
    case 2: return ExportFormat::GbkText;
    default: return ExportFormat::Utf8Text;
    }
}

namespace {

// The settings key, in the window's section, of the folder the last export
// was saved in.
std::string exportFolderKey()
{
    return toGbk(QStringLiteral("导出文件夹"));
}

// The format of the last export, by its place among the dialog's filters
// ("0" UTF-8 text, "1" CSV, "2" GBK text).
std::string exportFormatKey()
{
    return toGbk(QStringLiteral("导出格式"));
}

QString suffixOf(ExportFormat format)
{
    return QString::fromStdString(exportSuffix(format));
}

// The save dialog of Qt. A name typed or suggested with the suffix of one
// format takes that of another when the other is chosen, so that a CSV is
// not saved as "NameList.txt" by accident; a name without a suffix gets the
// format's.
QString askWithFileDialog(QWidget* parent, const QString& title, const QString& suggestedPath,
                          const QStringList& filters, QString* filter)
{
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(*filter);
    dialog.setDefaultSuffix(suffixOf(exportFormatOfFilter(*filter)));
    const QFileInfo suggested(suggestedPath);
    dialog.setDirectory(suggested.absolutePath());
    dialog.selectFile(suggested.fileName());
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& chosen) {
        const QString suffix = suffixOf(exportFormatOfFilter(chosen));
        dialog.setDefaultSuffix(suffix);
        // Qt's own dialog names its file-name box so; a native one has none
        // and keeps the name as typed.
        auto* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!nameBox)
            return;
        const QString name = nameBox->text();
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot <= 0)
            return;
        const QString old = name.mid(dot + 1);
        if (old.compare(suffix, Qt::CaseInsensitive) != 0
            && (old.compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0
                || old.compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0))
            nameBox->setText(name.left(dot + 1) + suffix);
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    *filter = dialog.selectedNameFilter();
    return dialog.selectedFiles().constFirst();
}

// Why the launcher did not open the file, from its exit status (the codes
// xdg-open documents) and the last line it wrote to its error output.
QString launcherFailure(const QString& launcher, int code, const QString& errorLine)
{
    QString reason;
    switch (code) {
    case 2: reason = QStringLiteral("文件或文件夹不存在"); break;
    case 3: reason = QStringLiteral("桌面上没有可以打开它的程序"); break;
    case 4: reason = QStringLiteral("打开它的程序报告失败"); break;
    default: reason = QStringLiteral("%1 以状态 %2 结束").arg(launcher).arg(code); break;
    }
    if (!errorLine.isEmpty())
        reason += QStringLiteral("（%1）").arg(errorLine);
    return reason;
}

} // namespace

void openOnDesktop(const ShellOptions& options, const QString& path, QObject* context,
                   const std::function<void(const QString& reason)>& failed)
{
    const QUrl url = QUrl::fromLocalFile(path);
    if (options.openFile) {
        if (!options.openFile(url))
            failed(QStringLiteral("没有找到可以打开它的程序"));
        return;
    }
    if (options.openUrl) {
        options.openUrl(url);
        return;
    }
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // QDesktopServices reports success as soon as xdg-open has started, even
    // when it then finds nothing to open the file with; the exit status
    // tells. Without a desktop session xdg-open runs the editor itself and
    // ends with it, so it is waited for through signals, never blocking.
    // The process has no parent: an editor it runs must outlive the window.
    const QString launcher = options.desktopLauncher.isEmpty() ? QStringLiteral("xdg-open") : options.desktopLauncher;
    auto* process = new QProcess;
    process->setStandardOutputFile(QProcess::nullDevice());
    // Only the end of the error output is kept: an editor run in the
    // foreground may write to it for as long as it runs.
    auto errors = std::make_shared<QByteArray>();
    QObject::connect(process, &QProcess::readyReadStandardError, process, [process, errors] {
        errors->append(process->readAllStandardError());
        if (errors->size() > 4096)
            errors->remove(0, errors->size() - 4096);
    });
    QPointer<QObject> guard(context);
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, guard, failed, launcher](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         if (guard)
                             failed(QStringLiteral("无法启动 %1：%2").arg(launcher, process->errorString()));
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::finished, process,
                     [process, guard, failed, launcher, errors](int code, QProcess::ExitStatus status) {
                         errors->append(process->readAllStandardError());
                         process->deleteLater();
                         if (!guard || (status == QProcess::NormalExit && code == 0))
                             return;
                         if (status != QProcess::NormalExit) {
                             failed(QStringLiteral("%1 意外中止").arg(launcher));
                             return;
                         }
                         const QStringList lines =
                             QString::fromLocal8Bit(*errors).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
                         failed(launcherFailure(launcher, code, lines.isEmpty() ? QString() : lines.last().trimmed()));
                     });
    process->start(launcher, {path});
#else
    Q_UNUSED(context);
    if (!QDesktopServices::openUrl(url))
        failed(QStringLiteral("没有找到可以打开它的程序"));
#endif
}

ListExporter::ListExporter(QMainWindow& window, const ShellOptions& options, std::string section, Tell tell)
    : QObject(&window), window_(window), options_(options), section_(std::move(section)), tell_(std::move(tell))
{
    openFolder_ = new QToolButton(&window);
    openFolder_->setObjectName(QStringLiteral("按钮_打开导出文件夹"));
    openFolder_->setText(QStringLiteral("打开所在文件夹"));
    // An icon beside the words, so that it reads as something to click and
    // not as more of the message.
    openFolder_->setIcon(window.style()->standardIcon(QStyle::SP_DirOpenIcon));
    openFolder_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    openFolder_->setAutoRaise(true);
    openFolder_->setCursor(Qt::PointingHandCursor);
    openFolder_->hide();
    window.statusBar()->addPermanentWidget(openFolder_);
    connect(openFolder_, &QToolButton::clicked, this, &ListExporter::openLastFolder);
    // The button belongs to the message naming the export: it goes when
    // that message times out or another takes its place.
    connect(window.statusBar(), &QStatusBar::messageChanged, this, [this](const QString& message) {
        if (message != notice_)
            openFolder_->hide();
    });
}

ListExporter::StartChoice ListExporter::startChoice() const
{
    StartChoice choice;
    std::optional<std::string> folder;
    std::optional<std::string> format;
    if (!options_.settingsPath.empty()) {
        // One reading of the settings file for both keys.
        const auto values =
            SettingsStore::readValues(options_.settingsPath, section_, {exportFolderKey(), exportFormatKey()});
        folder = values[0];
        format = values[1];
    }
    const QString remembered = folder ? fromGbk(*folder) : QString();
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir()) {
        choice.folder = remembered;
    } else {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        choice.folder = !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
    }
    // Anything but one of the filters' places (an edited or damaged file)
    // offers the first format.
    bool number = false;
    const int place = format ? QString::fromStdString(*format).toInt(&number) : 0;
    if (number && place >= 0 && place < exportFilters().size())
        choice.filterPlace = place;
    return choice;
}

void ListExporter::remember(const QString& folder, int filterPlace) const
{
    if (options_.settingsPath.empty())
        return;
    std::vector<std::pair<std::string, std::string>> values;
    values.emplace_back(exportFormatKey(), std::to_string(filterPlace));
    // The settings file is GBK: a folder GBK cannot spell is not stored,
    // rather than stored as a folder that does not exist.
    const std::string stored = toGbk(folder);
    if (fromGbk(stored) == folder && !folder.contains(QLatin1Char('\n')) && !folder.contains(QLatin1Char('\r')))
        values.emplace_back(exportFolderKey(), stored);
    SettingsStore::writeValues(options_.settingsPath, section_, values);
}

bool ListExporter::save(ExportList which, const std::function<std::string(ExportFormat)>& content)
{
    const QString title = which == ExportList::Classic       ? QStringLiteral("导出经典名字")
        : which == ExportList::SuperAuspicious ? QStringLiteral("导出超吉名单")
                                               : QStringLiteral("导出高分名单");
    const QStringList filters = exportFilters();
    const StartChoice start = startChoice();
    QString filter = filters[start.filterPlace];
    // The list's own file name, with the suffix of the format offered.
    QString name = QString::fromStdString(exportFileName(which));
    name = name.left(name.lastIndexOf(QLatin1Char('.')) + 1) + suffixOf(exportFormatOfFilter(filter));
    const QString suggested = QDir(start.folder).filePath(name);
    const QString path = options_.saveExportFile
        ? options_.saveExportFile(&window_, title, suggested, filters, &filter)
        : askWithFileDialog(&window_, title, suggested, filters, &filter);
    if (path.isEmpty())
        return false;

    const QString shownPath = QDir::toNativeSeparators(path);
    // The names are the owner's alone: the file is made readable by its
    // owner only, wherever it is saved.
    std::string why;
    if (!writePrivateFile(QFile::encodeName(path).toStdString(), content(exportFormatOfFilter(filter)), &why)) {
        tell_(QMessageBox::Warning,
              QStringLiteral("无法写入导出文件 %1：%2").arg(shownPath, QString::fromLocal8Bit(why.c_str())));
        return false;
    }
    lastFolder_ = QFileInfo(path).absolutePath();
    remember(lastFolder_, int(std::max<qsizetype>(0, filters.indexOf(filter))));

    notice_ = QStringLiteral("名单已导出到 %1").arg(shownPath);
    window_.statusBar()->showMessage(notice_, 60000);
    openFolder_->setToolTip(QDir::toNativeSeparators(lastFolder_));
    openFolder_->show();

    openOnDesktop(options_, path, this, [this, shownPath](const QString& reason) {
        tell_(QMessageBox::Information, QStringLiteral("名单已导出到 %1，但无法打开它：%2。").arg(shownPath, reason));
    });
    return true;
}

void ListExporter::openLastFolder()
{
    if (lastFolder_.isEmpty())
        return;
    const QString folder = lastFolder_;
    openOnDesktop(options_, folder, this, [this, folder](const QString& reason) {
        tell_(QMessageBox::Warning,
              QStringLiteral("无法打开文件夹 %1：%2。").arg(QDir::toNativeSeparators(folder), reason));
    });
}

} // namespace quelmo
