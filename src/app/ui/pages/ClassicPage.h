#pragma once

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace quelmo {

// "经典模式": the classic names as text, "不满意?再生成一次" and "导出".
class ClassicPage : public QWidget {
    Q_OBJECT
public:
    explicit ClassicPage(QWidget* parent = nullptr);
    QPlainTextEdit* names() const { return names_; }
    QPushButton* generateButton() const { return generate_; }
    QPushButton* exportButton() const { return export_; }

private:
    QPlainTextEdit* names_ = nullptr;
    QPushButton* generate_ = nullptr;
    QPushButton* export_ = nullptr;
};

} // namespace quelmo
