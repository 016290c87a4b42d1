#pragma once

#include "generation/GenerationRequest.h"
#include "generation/RunControlState.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QPushButton;

namespace quelmo {

class ResultListView;

// "高分模式": the high-score list with "暂停", "不满意?再生成一次" and
// "导出列表", and the element limit "名字须带五行:" (a name keeps at least one
// given-name character of a ticked element), which the birth chart's
// "按喜用神起名" fills.
class HighScorePage : public QWidget {
    Q_OBJECT
public:
    explicit HighScorePage(QWidget* parent = nullptr);
    ResultListView* list() const { return list_; }
    QPushButton* pauseButton() const { return pause_; }
    QPushButton* regenerateButton() const { return regenerate_; }
    QPushButton* exportButton() const { return export_; }
    QCheckBox* goodChars() const { return goodChars_; }

    QCheckBox* elementLimitBox() const { return limit_; }
    // The element boxes in the order 金 木 水 火 土.
    QCheckBox* elementBox(int element) const { return elements_[size_t(element)]; }
    // The limit as the run takes it: unticked, or ticked with its boxes.
    ElementRule givenElements() const;
    // Ticks the limit with exactly the boxes of these element characters.
    void setGivenElements(const QString& elements);
    // The pause, generate and export buttons as the run state allows.
    void renderRunState(const RunControlState& state);

private:
    ResultListView* list_ = nullptr;
    QPushButton* pause_ = nullptr;
    QPushButton* regenerate_ = nullptr;
    QPushButton* export_ = nullptr;
    QCheckBox* goodChars_ = nullptr;
    QCheckBox* limit_ = nullptr;
    std::array<QCheckBox*, 5> elements_{};

    void refreshElementBoxes();
};

} // namespace quelmo
