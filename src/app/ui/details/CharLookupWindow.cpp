#include "app/ui/details/CharLookupWindow.h"
#include "app/ui/common/WindowPlacement.h"

#include "app/ui/common/QtGbk.h"
#include "app/ui/details/CharPageWindow.h"
#include "numerology/CharPage.h"
#include "numerology/PageTemplate.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quelmo {

CharLookupWindow::CharLookupWindow(NameDatabase& db, QString dataDirectory, PageDialogs dialogs, QWidget* parent)
    : QDialog(parent), db_(db), dataDirectory_(std::move(dataDirectory)), dialogs_(std::move(dialogs))
{
    setObjectName(QStringLiteral("汉字查询窗口"));
    setWindowTitle(QStringLiteral("汉字查询"));
    resize(289, 109);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("请输入要查询的汉字:"), this));
    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("编辑框_查询汉字"));
    text_->setMaximumWidth(60);
    layout->addWidget(text_);
    lookup_ = new QPushButton(QStringLiteral("查询"), this);
    lookup_->setObjectName(QStringLiteral("按钮_查询"));
    lookup_->setAutoDefault(false);
    layout->addWidget(lookup_);
    connect(lookup_, &QPushButton::clicked, this, [this] { lookUp(); });
    // Enter in the box looks the text up too, as "查询" does.
    connect(text_, &QLineEdit::returnPressed, this, [this] { lookUp(); });
}

CharPageWindow* CharLookupWindow::lastPageWindow() const
{
    return last_;
}

CharPageWindow* CharLookupWindow::lookUp()
{
    const QString text = text_->text();
    // Nothing typed: say what the box wants rather than show a page of
    // empty values.
    if (text.trimmed().isEmpty()) {
        dialogs_.message(this, QMessageBox::Information, QStringLiteral("提示"), QStringLiteral("请输入要查询的汉字"));
        text_->setFocus();
        return nullptr;
    }
    const std::string page = charPage(db_, toGbk(text));
    const QString path = dataDirectory_ + QStringLiteral("/temp.html");
    writePageFile(path.toStdString(), page);
    last_ = new CharPageWindow(text, page, path, dialogs_, this);
    placeOver(last_, this);
    last_->show();
    return last_;
}

} // namespace quelmo
