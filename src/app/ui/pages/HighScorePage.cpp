#include "app/ui/pages/HighScorePage.h"

#include "app/ui/ResultListView.h"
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

} // namespace quelmo
