#pragma once

#include <QLabel>

namespace quelmo {

// A label that reports the release of the left mouse button over it.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void released();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace quelmo
