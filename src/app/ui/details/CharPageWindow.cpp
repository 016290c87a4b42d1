#include "app/ui/details/CharPageWindow.h"

#include "app/ui/html/HtmlPageView.h"

#include <QUrl>

namespace quelmo {

CharPageWindow::CharPageWindow(const QString& text, const std::string& gbkPage, const QString& pagePath,
                               const PageDialogs& dialogs, QWidget* owner)
    : PageWindow(dialogs, owner)
{
    setObjectName(QStringLiteral("汉字详细解释窗口"));
    setWindowTitle(captionFor(text));
    resize(876, 534);
    view_ = new HtmlPageView(this);
    view_->setObjectName(QStringLiteral("浏览框_汉字"));
    setBody(view_);
    view_->showPage(gbkPage, QUrl::fromLocalFile(pagePath));
}

QString CharPageWindow::captionFor(const QString& text)
{
    return QStringLiteral(" 汉字[ ") + text + QStringLiteral(" ]的详细解释");
}

} // namespace quelmo
