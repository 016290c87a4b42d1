#include "app/ui/main/StatusPane.h"

#include "app/ui/shell/ShellIcons.h"

#include <QHBoxLayout>
#include <QLabel>

namespace quelmo {

StatusPane::StatusPane(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(4);
    iconLabel_ = new QLabel(this);
    iconLabel_->setObjectName(QStringLiteral("状态栏图标"));
    textLabel_ = new QLabel(this);
    textLabel_->setObjectName(QStringLiteral("状态栏文本"));
    layout->addWidget(iconLabel_);
    layout->addWidget(textLabel_, 1);
}

void StatusPane::setStatus(int iconIndex, const QString& text)
{
    icon_ = iconIndex;
    iconLabel_->setPixmap(statusIcon(iconIndex).pixmap(16, 16));
    textLabel_->setText(text);
}

QString StatusPane::text() const
{
    return textLabel_->text();
}

} // namespace quelmo
