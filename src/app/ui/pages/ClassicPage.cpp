#include "app/ui/pages/ClassicPage.h"

#include "app/ui/pages/PageParts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quelmo {

ClassicPage::ClassicPage(QWidget* parent) : QWidget(parent)
{
    auto* layout = pageColumn(this);
    names_ = new QPlainTextEdit(this);
    names_->setObjectName(QStringLiteral("编辑框_经典名字"));
    layout->addWidget(names_, 1);
    auto* buttons = new QHBoxLayout;
    goodChars_ = goodCharsBox("经典", this);
    goodChars_->setToolTip(QStringLiteral("一字名只用《通用规范汉字表》中适合取名、合乎宝宝性别的字；"
                                          "二字名是现成的词语，不受影响"));
    buttons->addWidget(goodChars_);
    buttons->addStretch(1);
    generate_ = namedButton(QStringLiteral("不满意?再生成一次"), QStringLiteral("按钮_经典生成"), this);
    buttons->addWidget(generate_);
    export_ = namedButton(QStringLiteral("导出"), QStringLiteral("按钮_经典导出"), this);
    buttons->addWidget(export_);
    layout->addLayout(buttons);
}

} // namespace quelmo
