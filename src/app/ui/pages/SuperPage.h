#pragma once

#include "generation/RunControlState.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QPushButton;

namespace quelmo {

class ResultListView;

// "超吉模式": the five-element filter ("请设置五行筛选条件"), the list, the
// buttons "生成", "暂停", "导出" and the explanation of the filter.
class SuperPage : public QWidget {
    Q_OBJECT
public:
    // The filter rows: the two position limits, then the two whole-name
    // rules.
    enum ElementRow { SecondCharRow, ThirdCharRow, RequiredRow, ExcludedRow };

    explicit SuperPage(QWidget* parent = nullptr);

    // The rule of the mode boxes, after a click on one of them (the start
    // action calls it for "所有字必须带五行(含姓)" to refresh the enabling).
    void elementModeClicked(ElementRow row);
    QCheckBox* elementModeBox(ElementRow row) const { return modes_[size_t(row)]; }
    QCheckBox* elementBox(ElementRow row, int element) const { return boxes_[size_t(row)][size_t(element)]; }
    // Ticks both position limits with exactly the boxes of these element
    // characters, as clicks on the two rule boxes would (the whole-name
    // rules are then unticked and locked).
    void limitPositionsTo(const QString& elements);

    ResultListView* list() const { return list_; }
    QPushButton* generateButton() const { return generate_; }
    QCheckBox* goodChars() const { return goodChars_; }
    QPushButton* pauseButton() const { return pause_; }
    QPushButton* exportButton() const { return export_; }
    // The pause, generate and export buttons as the run state allows.
    void renderRunState(const RunControlState& state);

private:
    void refreshElementBoxes();

    std::array<QCheckBox*, 4> modes_{};
    std::array<std::array<QCheckBox*, 5>, 4> boxes_{};
    ResultListView* list_ = nullptr;
    QPushButton* generate_ = nullptr;
    QCheckBox* goodChars_ = nullptr;
    QPushButton* pause_ = nullptr;
    QPushButton* export_ = nullptr;
};

} // namespace quelmo
