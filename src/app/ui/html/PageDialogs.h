#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class QPrinter;
class QWidget;

namespace quelmo {

// The modal dialogs a page window needs, injected so that tests can run
// offscreen: each one left empty falls back to the real Qt dialog.
struct PageDialogs {
    // Asks where to save a page; an empty answer means the user cancelled.
    std::function<QString(QWidget* parent, const QString& suggestedPath)> saveFileName;
    // Lets the user set up the printer; false when the dialog was cancelled.
    std::function<bool(QWidget* parent, QPrinter& printer)> choosePrinter;
    // Tells the user something went wrong (a page that could not be saved).
    std::function<void(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text)>
        showMessage;

    QString askSaveFileName(QWidget* parent, const QString& suggestedPath) const;
    bool askPrinter(QWidget* parent, QPrinter& printer) const;
    void message(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) const;
};

} // namespace quelmo
