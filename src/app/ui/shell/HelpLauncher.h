#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

namespace quelmo {

// The user manual: "Help/用户手册.html" below the program directory, opened
// with the desktop's default application for HTML.
QString userManualPath(const QString& programDirectory);

// "使用帮助": opens the manual beside the running program. A missing file is
// told in a message box over parent. When the desktop cannot open it (no
// launcher, or the launcher reports failure), the manual opens in the
// program's own reader window, owned by parent.
void openUserManual(QWidget* parent);

// The same for a given program directory. openUrl, when set, is handed the
// manual's URL instead of the desktop (the shell's tests catch it there);
// it is trusted to succeed. Otherwise `launcher` (empty: the desktop's
// xdg-open) is run with the file; it fails by not starting or by a non-zero
// exit status. Returns whether the manual was handed on.
bool openUserManual(QWidget* parent, const QString& programDirectory,
                    const std::function<void(const QUrl&)>& openUrl, const QString& launcher = {});

} // namespace quelmo
