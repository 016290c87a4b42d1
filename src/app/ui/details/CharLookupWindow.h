#pragma once

#include "app/ui/html/PageDialogs.h"

#include <QDialog>
#include <QPointer>

class QLineEdit;
class QPushButton;

namespace quelmo {

class CharPageWindow;
class NameDatabase;

// "汉字查询": a text box and "查询", which writes the dictionary page of the
// typed text to "temp.html" and opens it in a CharPageWindow owned by this
// dialog.
class CharLookupWindow : public QDialog {
    Q_OBJECT
public:
    CharLookupWindow(NameDatabase& db, QString dataDirectory, PageDialogs dialogs, QWidget* parent);

    QLineEdit* textBox() const { return text_; }
    QPushButton* lookupButton() const { return lookup_; }
    // "查询": the text as typed (markup shown as text); an empty or blank
    // box gets a note instead, and no page (null).
    CharPageWindow* lookUp();
    CharPageWindow* lastPageWindow() const;

private:
    NameDatabase& db_;
    QString dataDirectory_;
    PageDialogs dialogs_;
    QLineEdit* text_ = nullptr;
    QPushButton* lookup_ = nullptr;
    QPointer<CharPageWindow> last_;
};

} // namespace quelmo
