#include "app/ui/pages/HighScorePage.h"

#include "app/ui/generation/ResultListView.h"
#include "app/ui/pages/PageParts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace quelmo {

HighScorePage::HighScorePage(QWidget* parent) : QWidget(parent)
{
    auto* layout = pageColumn(this);
    list_ = newResultList(QStringLiteral("超级列表框_高分起名"));
    layout->addWidget(resultGroup(nameListCaption(), list_), 1);
    auto* buttons = new QHBoxLayout;
    goodChars_ = goodCharsBox("高分", this);
    buttons->addWidget(goodChars_);
    buttons->addSpacing(8);
    limit_ = new QCheckBox(QStringLiteral("名字须带五行:"), this);
    limit_->setObjectName(QStringLiteral("选择框_高分五行限定"));
    limit_->setToolTip(QStringLiteral("只列出名字中至少有一个字属所选五行的名字"));
    buttons->addWidget(limit_);
    static const char* const captions[5] = {"金", "木", "水", "火", "土"};
    for (int e = 0; e < 5; ++e) {
        elements_[size_t(e)] = new QCheckBox(QString::fromUtf8(captions[e]), this);
        elements_[size_t(e)]->setObjectName(QStringLiteral("选择框_高分") + QString::fromUtf8(captions[e]));
        buttons->addWidget(elements_[size_t(e)]);
    }
    connect(limit_, &QCheckBox::toggled, this, [this] { refreshElementBoxes(); });
    refreshElementBoxes();
    buttons->addStretch(1);
    pause_ = namedButton(QStringLiteral("暂停"), QStringLiteral("按钮_高分暂停"), this);
    // Only a running high-score run can be paused.
    pause_->setEnabled(false);
    buttons->addWidget(pause_);
    regenerate_ = namedButton(QStringLiteral("不满意?再生成一次"), QStringLiteral("按钮_再生成一次"), this);
    buttons->addWidget(regenerate_);
    export_ = namedButton(QStringLiteral("导出列表"), QStringLiteral("按钮_高分导出"), this);
    buttons->addWidget(export_);
    layout->addLayout(buttons);
}

void HighScorePage::refreshElementBoxes()
{
    for (QCheckBox* box : elements_)
        box->setEnabled(limit_->isChecked());
}

ElementRule HighScorePage::givenElements() const
{
    ElementRule rule;
    rule.ticked = limit_->isChecked();
    for (size_t e = 0; e < 5; ++e)
        rule.elements[e] = elements_[e]->isChecked();
    return rule;
}

void HighScorePage::setGivenElements(const QString& elements)
{
    for (QCheckBox* box : elements_)
        box->setChecked(elements.contains(box->text()));
    limit_->setChecked(true);
}

void HighScorePage::renderRunState(const RunControlState& state)
{
    pause_->setEnabled(state.pauseEnabled(GenerationMode::HighScore));
    // The caption says what a click does: a halted run goes on.
    pause_->setText(state.isPaused(GenerationMode::HighScore) ? QStringLiteral("继续") : QStringLiteral("暂停"));
    regenerate_->setEnabled(state.generateEnabled(GenerationMode::HighScore));
    export_->setEnabled(state.exportEnabled(GenerationMode::HighScore));
}

} // namespace quelmo
