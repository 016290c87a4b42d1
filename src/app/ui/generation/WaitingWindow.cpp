#include "app/ui/generation/WaitingWindow.h"

#include "app/ui/shell/ShellIcons.h"

#include <QHBoxLayout>
#include <QLabel>

namespace quelmo {

WaitingWindow::WaitingWindow(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("窗口_请稍等"));
    setWindowTitle(QStringLiteral("请稍等"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(380, 52);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 4, 10, 4);
    auto* picture = new QLabel(this);
    // The high-score status picture: the one that stands for "names being made".
    picture->setPixmap(statusIcon(1).pixmap(32, 32));
    layout->addWidget(picture);
    auto* text = new QLabel(QStringLiteral("正在生成,请稍等一下......"), this);
    text->setObjectName(QStringLiteral("标签_请稍等"));
    layout->addWidget(text, 1);
}

void WaitingWindow::showOverOwner()
{
    if (QWidget* owner = parentWidget()) {
        const QRect frame = owner->frameGeometry();
        move(frame.center() - QPoint(width() / 2, height() / 2));
    }
    show();
}

} // namespace quelmo
