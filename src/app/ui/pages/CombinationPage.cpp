#include "app/ui/pages/CombinationPage.h"

#include "app/ui/generation/ResultListView.h"
#include "app/ui/pages/PageParts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quelmo {

CombinationPage::CombinationPage(QWidget* parent) : QWidget(parent)
{
    auto* layout = pageColumn(this);
    auto* input = new QGroupBox(QStringLiteral("请在此处输入要组合的字"), this);
    auto* row = new QHBoxLayout(input);
    chars_ = new QLineEdit(input);
    chars_->setObjectName(QStringLiteral("编辑框_组合的字"));
    chars_->setText(QStringLiteral("圣诚杰泽鹤航轩辉皓君豪博楷国益佑天南泰宇"));
    row->addWidget(chars_, 1);
    generate_ = namedButton(QStringLiteral("生成"), QStringLiteral("按钮_组合起名"), input);
    row->addWidget(generate_);
    layout->addWidget(input);
    list_ = newResultList(QStringLiteral("超级列表框_组合列表"));
    layout->addWidget(resultGroup(nameListCaption(), list_), 1);
}

} // namespace quelmo
