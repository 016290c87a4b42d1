#include "app/ui/common/WindowPlacement.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace quelmo {

void placeOver(QWidget* window, const QWidget* owner)
{
    if (!window || !owner)
        return;
    const QWidget* top = owner->window();
    const QScreen* screen = top->screen();
    QRect area = screen ? screen->availableGeometry() : QRect();
    QRect frame(QPoint(0, 0), window->size());
    frame.moveCenter(top->frameGeometry().center());
    if (area.isValid()) {
        // Larger than the screen: its top left corner stays on the screen.
        frame.moveLeft(std::max(area.left(), std::min(frame.left(), area.right() - frame.width() + 1)));
        frame.moveTop(std::max(area.top(), std::min(frame.top(), area.bottom() - frame.height() + 1)));
    }
    window->move(frame.topLeft());
}

} // namespace quelmo
