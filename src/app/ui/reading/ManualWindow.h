#pragma once

#include <QMainWindow>
#include <QString>

class QTextBrowser;

namespace quelmo {

// The program's own reader of the user manual, for a desktop that cannot
// open it: the manual's page with its links followed inside the window.
class ManualWindow : public QMainWindow {
    Q_OBJECT
public:
    ManualWindow(const QString& manualPath, QWidget* owner);

    // Shows the manual in the window `owner` already has, or in a new one.
    static ManualWindow* show(QWidget* owner, const QString& manualPath);

    QTextBrowser* browser() const { return browser_; }
    QString manualPath() const { return path_; }

private:
    QString path_;
    QTextBrowser* browser_;
};

} // namespace quelmo
