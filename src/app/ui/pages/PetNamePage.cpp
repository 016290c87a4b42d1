#include "app/ui/pages/PetNamePage.h"

#include "app/ui/generation/ResultListView.h"
#include "app/ui/pages/PageParts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quelmo {
namespace {

struct PatternInfo {
    const char* caption;
    const char* control;
    PetPattern pattern;
};
constexpr PatternInfo patternInfo[4] = {{"AA型", "单选框_AA型", PetPattern::AA},
                                        {"小A型", "单选框_小A型", PetPattern::XiaoA},
                                        {"A儿型", "单选框_A儿型", PetPattern::AEr},
                                        {"阿A型", "单选框_阿A型", PetPattern::AhA}};

} // namespace

PetNamePage::PetNamePage(QWidget* parent) : QWidget(parent)
{
    auto* layout = pageColumn(this);
    auto* row = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("小名样式:"), this);
    caption->setObjectName(QStringLiteral("标签_小名样式"));
    row->addWidget(caption);
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        auto* radio = new QRadioButton(QString::fromUtf8(patternInfo[i].caption), this);
        radio->setObjectName(QString::fromUtf8(patternInfo[i].control));
        radio->setChecked(i == 0);
        group->addButton(radio, i);
        row->addWidget(radio);
        patterns_[size_t(i)] = radio;
    }
    row->addSpacing(12);
    generate_ = namedButton(QStringLiteral("生成"), QStringLiteral("按钮_起小名"), this);
    row->addWidget(generate_);
    row->addSpacing(12);
    goodChars_ = goodCharsBox("小名", this);
    row->addWidget(goodChars_);
    row->addStretch(1);
    layout->addLayout(row);
    list_ = newResultList(QStringLiteral("超级列表框_小名列表"));
    layout->addWidget(resultGroup(nameListCaption(), list_), 1);
}

PetPattern PetNamePage::pattern() const
{
    for (int i = 0; i < 4; ++i)
        if (patterns_[size_t(i)]->isChecked())
            return patternInfo[i].pattern;
    return PetPattern::None;
}

} // namespace quelmo
