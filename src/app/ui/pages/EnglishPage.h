#pragma once

#include <QWidget>

#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quelmo {

class ResultListView;

// "起英文名": family name, given name, the sex style "男性化", "女性化",
// "中性化", the name-length range, "生成" and the list.
class EnglishPage : public QWidget {
    Q_OBJECT
public:
    explicit EnglishPage(QWidget* parent = nullptr);
    QLineEdit* familyName() const { return family_; }
    QLineEdit* givenName() const { return given_; }
    // The start action carries the main page's family name over.
    void setFamilyName(const QString& name);
    // 1 男性化, 2 女性化, 3 中性化, 0 none checked.
    int sexStyle() const;
    QPushButton* generateButton() const { return generate_; }
    ResultListView* list() const { return list_; }

private:
    QLineEdit* family_ = nullptr;
    QLineEdit* given_ = nullptr;
    std::array<QRadioButton*, 3> sexStyles_{};
    QPushButton* generate_ = nullptr;
    ResultListView* list_ = nullptr;
};

} // namespace quelmo
