#pragma once

#include <QString>

#include <string>

namespace quelmo {

class HtmlPageView;

// The page file every HTML page of the program goes to: data/temp.html below
// the program directory; the last page shown wins.
QString temporaryPagePath(const QString& programDirectory);

// Writes a GBK page to the page file (its directory made when missing) and
// shows the page's own bytes in the view, never the file read back: another
// window may have overwritten it by then. Returns whether the file was
// written; the page is shown in any case.
bool showGbkPage(HtmlPageView* view, const QString& programDirectory, const std::string& gbkPage);

} // namespace quelmo
