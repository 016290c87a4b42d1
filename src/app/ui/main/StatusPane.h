#pragma once

#include <QWidget>

class QLabel;

namespace quelmo {

// The left of the status bar: the image of the mode in force (0 classic,
// 1 high score, 2 poetry, 3 combination, 4 pet name, 5 English, 6 super-
// auspicious) and a line about it.
class StatusPane : public QWidget {
    Q_OBJECT
public:
    explicit StatusPane(QWidget* parent = nullptr);

    void setStatus(int iconIndex, const QString& text);
    int iconIndex() const { return icon_; }
    QString text() const;

private:
    int icon_ = 0;
    QLabel* iconLabel_ = nullptr;
    QLabel* textLabel_ = nullptr;
};

} // namespace quelmo
