#include "app/ui/common/ClickableLabel.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace quelmo {

ClickableLabel::ClickableLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit released();
}

namespace {

bool activates(int key)
{
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

bool ClickableLabel::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && activates(static_cast<QKeyEvent*>(event)->key())) {
        event->accept();
        return true;
    }
    return QLabel::event(event);
}

void ClickableLabel::keyPressEvent(QKeyEvent* event)
{
    if (activates(event->key())) {
        event->accept();
        emit released();
        return;
    }
    QLabel::keyPressEvent(event);
}

} // namespace quelmo
