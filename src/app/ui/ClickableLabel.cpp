#include "app/ui/ClickableLabel.h"

#include <QMouseEvent>

namespace quelmo {

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit released();
}

} // namespace quelmo
