#pragma once

#include <QWidget>

namespace quelmo {

// "请稍等": the small modeless window a generation run shows while it
// prepares its characters and candidates. It belongs to the main window and
// never takes the focus from it.
class WaitingWindow : public QWidget {
    Q_OBJECT
public:
    explicit WaitingWindow(QWidget* owner);
    // Shows the window centred over its owner.
    void showOverOwner();
};

} // namespace quelmo
