#pragma once

#include "generation/ResultExport.h"

#include <QMessageBox>
#include <QString>
#include <QUrl>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace quelmo {

class ResultListModel;
struct ShellOptions;

// The rows of a Chinese-name list as the export reads them (GBK cells).
std::vector<std::array<std::string, 8>> exportRows(const ResultListModel& model);

// Writes an export file below dataDirectory (replacing it) and opens it with
// open, without waiting. A file that cannot be written is reported with its
// reason and nothing is opened; a file nothing could open is reported with
// the place it was written to. Returns the file's path, empty when nothing
// was written.
QString writeAndOpenExport(const QString& dataDirectory, ExportList which, const std::string& gbkText,
                        const std::function<bool(const QUrl&)>& open,
                        const std::function<void(QMessageBox::Icon, const QString&)>& tell);

// How an export is opened: the options' openFile, else their openUrl (taken
// to succeed), else the desktop's default program through Qt.
std::function<bool(const QUrl&)> exportOpener(const ShellOptions& options);

} // namespace quelmo
