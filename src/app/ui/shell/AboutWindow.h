#pragma once

#include <QPixmap>
#include <QWidget>

namespace quelmo {

// "关于软件": the product's picture, name and version, the licence and the
// sources of the name data. Not modal, so the main window stays usable while
// it is open.
class AboutWindow : public QWidget {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent = nullptr);

    static QString productText();
    // The licence and the data sources of the database, one short paragraph.
    static QString sourcesText();
    // The picture on the left, 300 by 294 pixels.
    static QPixmap drawPicture();
};

} // namespace quelmo
