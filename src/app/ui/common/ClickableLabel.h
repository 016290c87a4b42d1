#pragma once

#include <QLabel>

namespace quelmo {

// A label that reports the release of the left mouse button over it, and
// Space or Enter while it has the keyboard focus (it takes the focus by Tab,
// so that what it opens can be reached without a mouse).
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickableLabel(const QString& text, QWidget* parent = nullptr);

signals:
    void released();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Its keys win over a page's shortcut for the same key (Enter starts a
    // run on the main page).
    bool event(QEvent* event) override;
};

} // namespace quelmo
