#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace quelmo {

class ResultListView;

// "组合起名": the characters to combine, "生成" and the list.
class CombinationPage : public QWidget {
    Q_OBJECT
public:
    explicit CombinationPage(QWidget* parent = nullptr);
    QLineEdit* chars() const { return chars_; }
    QPushButton* generateButton() const { return generate_; }
    ResultListView* list() const { return list_; }

private:
    QLineEdit* chars_ = nullptr;
    QPushButton* generate_ = nullptr;
    ResultListView* list_ = nullptr;
};

} // namespace quelmo
