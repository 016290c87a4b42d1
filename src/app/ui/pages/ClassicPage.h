#pragma once

#include <QWidget>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

namespace quelmo {

// "经典模式": the classic names as text, "只用常用好字" (for the one-character
// names), "不满意?再生成一次" and "导出".
class ClassicPage : public QWidget {
    Q_OBJECT
public:
    explicit ClassicPage(QWidget* parent = nullptr);
    QPlainTextEdit* names() const { return names_; }
    QPushButton* generateButton() const { return generate_; }
    QPushButton* exportButton() const { return export_; }
    QCheckBox* goodChars() const { return goodChars_; }
    // The names of a classic run as the run wrote them (lines may end in
    // "\r\n"); clearNames() empties the box for the next run.
    void showNames(QString text);
    void clearNames();

    // The name the text holds at a position of the box's viewport: the run
    // of non-blank characters there; empty between names.
    QString nameAt(const QPoint& viewportPosition) const;

signals:
    // A double-click on a name of the box.
    void nameActivated(const QString& fullName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPlainTextEdit* names_ = nullptr;
    QPushButton* generate_ = nullptr;
    QPushButton* export_ = nullptr;
    QCheckBox* goodChars_ = nullptr;
};

} // namespace quelmo
