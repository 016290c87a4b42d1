#pragma once

#include "app/ui/details/PageWindow.h"

#include <string>

namespace quelmo {

// The dictionary page of a looked-up text, captioned
// " 汉字[ " + text + " ]的详细解释".
class CharPageWindow : public PageWindow {
    Q_OBJECT
public:
    CharPageWindow(const QString& text, const std::string& gbkPage, const QString& pagePath,
                   const PageDialogs& dialogs, QWidget* owner);

    HtmlPageView* currentView() const override { return view_; }
    static QString captionFor(const QString& text);

private:
    HtmlPageView* view_ = nullptr;
};

} // namespace quelmo
