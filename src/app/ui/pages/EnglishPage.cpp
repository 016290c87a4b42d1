#include "app/ui/pages/EnglishPage.h"

#include "app/ui/generation/ResultListView.h"
#include "app/ui/pages/PageParts.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quelmo {
namespace {

// The length range must fit the window's width of about 730 pixels: the
// selectors are only as wide as their two digits need.
QComboBox* lengthSelector(const QString& controlName, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(controlName);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00")) + 32);
    box->addItems({QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")});
    return box;
}

} // namespace

EnglishPage::EnglishPage(QWidget* parent) : QWidget(parent)
{
    auto* layout = pageColumn(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("姓氏:"), this));
    family_ = new QLineEdit(this);
    family_->setObjectName(QStringLiteral("编辑框_英文姓氏"));
    fitChineseText(family_, 4);
    row->addWidget(family_);
    row->addWidget(new QLabel(QStringLiteral("名字:"), this));
    given_ = new QLineEdit(this);
    given_->setObjectName(QStringLiteral("编辑框_英文名字"));
    fitChineseText(given_, 2);
    row->addWidget(given_);
    row->addSpacing(6);
    row->addWidget(new QLabel(QStringLiteral("性别设置:"), this));
    const char* sexes[3][2] = {{"男性化", "单选框_男性化"}, {"女性化", "单选框_女性化"}, {"中性化", "单选框_中性化"}};
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(QString::fromUtf8(sexes[i][0]), this);
        radio->setObjectName(QString::fromUtf8(sexes[i][1]));
        radio->setChecked(i == 0);
        group->addButton(radio, i + 1);
        row->addWidget(radio);
        sexStyles_[size_t(i)] = radio;
    }
    row->addSpacing(6);
    row->addWidget(new QLabel(QStringLiteral("名字长度:"), this));
    QComboBox* shortest = lengthSelector(QStringLiteral("组合框_日子1"), this);
    QComboBox* longest = lengthSelector(QStringLiteral("组合框_时间1"), this);
    longest->setCurrentIndex(longest->count() - 1);
    row->addWidget(shortest);
    row->addWidget(new QLabel(QStringLiteral("-"), this));
    row->addWidget(longest);
    row->addSpacing(6);
    generate_ = namedButton(QStringLiteral("生成"), QStringLiteral("按钮_英文起名"), this);
    row->addWidget(generate_);
    row->addStretch(1);
    layout->addLayout(row);
    list_ = newResultList(QStringLiteral("超级列表框_英文列表"), true);
    layout->addWidget(resultGroup(QStringLiteral("姓名列表(双击英文名字可以自动朗读)"), list_), 1);
}

int EnglishPage::sexStyle() const
{
    for (int i = 0; i < 3; ++i)
        if (sexStyles_[size_t(i)]->isChecked())
            return i + 1;
    return 0;
}

void EnglishPage::setFamilyName(const QString& name)
{
    family_->setText(name);
}

} // namespace quelmo
