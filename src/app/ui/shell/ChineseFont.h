#pragma once

#include <QString>

class QApplication;

namespace quelmo {

// Makes a font with Chinese glyphs the application font. Left to itself the
// toolkit may pick a Latin font and draw every Chinese character as a box.
// Returns the family chosen, empty when none of the known ones is installed
// (the font in force is then kept).
QString selectChineseFont(QApplication& app);

} // namespace quelmo
