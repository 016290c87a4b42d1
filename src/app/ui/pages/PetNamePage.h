#pragma once

#include "generation/GenerationRequest.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace quelmo {

class ResultListView;

// "起小名": the pattern radio buttons "AA型", "小A型", "A儿型", "阿A型"
// (the first checked), "生成" and the list.
class PetNamePage : public QWidget {
    Q_OBJECT
public:
    explicit PetNamePage(QWidget* parent = nullptr);
    // The pattern checked now.
    PetPattern pattern() const;
    QRadioButton* patternRadio(int index) const { return patterns_[size_t(index)]; }
    QPushButton* generateButton() const { return generate_; }
    QCheckBox* goodChars() const { return goodChars_; }
    ResultListView* list() const { return list_; }

private:
    std::array<QRadioButton*, 4> patterns_{};
    QPushButton* generate_ = nullptr;
    QCheckBox* goodChars_ = nullptr;
    ResultListView* list_ = nullptr;
};

} // namespace quelmo
