#pragma once

#include <QWidget>

class QCheckBox;
class QPushButton;

namespace quelmo {

class ResultListView;

// "高分模式": the high-score list with "暂停", "不满意?再生成一次" and
// "导出列表".
class HighScorePage : public QWidget {
    Q_OBJECT
public:
    explicit HighScorePage(QWidget* parent = nullptr);
    ResultListView* list() const { return list_; }
    QPushButton* pauseButton() const { return pause_; }
    QPushButton* regenerateButton() const { return regenerate_; }
    QPushButton* exportButton() const { return export_; }
    QCheckBox* goodChars() const { return goodChars_; }

private:
    ResultListView* list_ = nullptr;
    QPushButton* pause_ = nullptr;
    QPushButton* regenerate_ = nullptr;
    QPushButton* export_ = nullptr;
    QCheckBox* goodChars_ = nullptr;
};

} // namespace quelmo
