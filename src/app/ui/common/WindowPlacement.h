#pragma once

class QWidget;

namespace quelmo {

// Puts a secondary window (not yet shown) centred over the window it
// belongs to and wholly inside the screen that window is on: a window of
// its own otherwise opens wherever the window manager puts new ones, often
// at the screen's edge.
void placeOver(QWidget* window, const QWidget* owner);

} // namespace quelmo
