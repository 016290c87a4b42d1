#pragma once

#include <QIcon>

namespace quelmo {

// The program draws its own small pictures, so it ships no image files.
//
// Status-pane images, indexed as the mode radio buttons number them:
// 0 classic, 1 high score, 2 poetry, 3 combination, 4 pet name,
// 5 English name, 6 super-auspicious.
constexpr int statusIconCount = 7;
QIcon statusIcon(int index);

// Toolbar pictures by command number (0, 2, 4, 6, 8).
QIcon commandIcon(int command);

// Image 0 of the result lists: the mark at the start of every row.
QIcon listRowIcon();

} // namespace quelmo
