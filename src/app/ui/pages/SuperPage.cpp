#include "app/ui/pages/SuperPage.h"

#include "app/ui/generation/ResultListView.h"
#include "app/ui/pages/PageParts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quelmo {
namespace {

const char* const elementCaptions[5] = {"金", "木", "水", "火", "土"};

const char* const superExplanation =
    "名字里缺少的五行，选择对应的五行，就可以进行后天补救。五格是根据姓名的康熙笔画数计算出来的，"
    "然后再对照81灵动数，查看吉凶。三才是按数字对应五行属性计算的，再对照三才凶吉表，查看吉凶。"
    "所以筛选时，选择吉祥的参照，就能获得五格，三才超“吉”的名字。由于姓是固定的，天格也是固定的，"
    "所以天格为凶时无法得到100分！";

} // namespace

SuperPage::SuperPage(QWidget* parent) : QWidget(parent)
{
    auto* layout = pageColumn(this);
    QWidget* page = this;

    auto* filter = new QGroupBox(QStringLiteral("请设置五行筛选条件"), page);
    auto* grid = new QGridLayout(filter);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(2);
    struct RowInfo {
        const char* caption;
        const char* control;
        int gridRow;
        int gridColumn;
        bool checked;
    };
    const RowInfo rows[4] = {
        {"第二个字五行限定", "选择框_第二个字五行限定", 0, 0, false},
        {"第三个字五行限定", "选择框_第三个字五行限定", 1, 0, false},
        {"所有字必须带五行(含姓)", "选择框_所有字必带五行", 0, 7, true},
        {"所有字不能带五行(含姓)", "选择框_所有字不能带五行", 1, 7, false},
    };
    for (int r = 0; r < 4; ++r) {
        modes_[r] = new QCheckBox(QString::fromUtf8(rows[r].caption), filter);
        modes_[r]->setObjectName(QString::fromUtf8(rows[r].control));
        modes_[r]->setChecked(rows[r].checked);
        grid->addWidget(modes_[r], rows[r].gridRow, rows[r].gridColumn);
        for (int e = 0; e < 5; ++e) {
            auto* box = new QCheckBox(QString::fromUtf8(elementCaptions[e]), filter);
            box->setObjectName(QStringLiteral("选择框_%1%2").arg(QString::fromUtf8(elementCaptions[e])).arg(r));
            box->setChecked(rows[r].checked);
            boxes_[r][e] = box;
            grid->addWidget(box, rows[r].gridRow, rows[r].gridColumn + 1 + e);
        }
        const auto row = ElementRow(r);
        connect(modes_[size_t(r)], &QCheckBox::clicked, this, [this, row] { elementModeClicked(row); });
    }
    grid->setColumnMinimumWidth(6, 6);
    grid->setColumnStretch(13, 1);
    layout->addWidget(filter);
    refreshElementBoxes();

    list_ = newResultList(QStringLiteral("超级列表框_超吉起名"));
    layout->addWidget(resultGroup(nameListCaption(), list_), 1);
    auto* buttons = new QHBoxLayout;
    goodChars_ = goodCharsBox("超吉", this);
    buttons->addWidget(goodChars_);
    buttons->addStretch(1);
    generate_ = namedButton(QStringLiteral("生成"), QStringLiteral("按钮_超吉生成"), this);
    buttons->addWidget(generate_);
    pause_ = namedButton(QStringLiteral("暂停"), QStringLiteral("按钮_超吉暂停"), this);
    pause_->setEnabled(false);
    buttons->addWidget(pause_);
    export_ = namedButton(QStringLiteral("导出"), QStringLiteral("按钮_超吉导出"), this);
    buttons->addWidget(export_);
    layout->addLayout(buttons);

    auto* principle = new QGroupBox(QStringLiteral("超“吉”筛选原理"), page);
    auto* principleLayout = new QVBoxLayout(principle);
    auto* text = new QLabel(QString::fromUtf8(superExplanation), principle);
    text->setWordWrap(true);
    principleLayout->addWidget(text);
    layout->addWidget(principle);
}


void SuperPage::elementModeClicked(ElementRow row)
{
    // The rows pair up: the two position limits, and the two whole-name rules.
    const ElementRow sibling = ElementRow(row ^ 1);
    const bool positionGroup = row == SecondCharRow || row == ThirdCharRow;
    const ElementRow others[2] = {positionGroup ? RequiredRow : SecondCharRow,
                                  positionGroup ? ExcludedRow : ThirdCharRow};
    if (modes_[row]->isChecked()) {
        for (ElementRow other : others) {
            modes_[other]->setEnabled(false);
            modes_[other]->setChecked(false);
        }
    } else if (!modes_[sibling]->isChecked()) {
        for (ElementRow other : others)
            modes_[other]->setEnabled(true);
    }
    refreshElementBoxes();
}

void SuperPage::limitPositionsTo(const QString& elements)
{
    for (ElementRow row : {SecondCharRow, ThirdCharRow}) {
        modes_[row]->setEnabled(true);
        modes_[row]->setChecked(true);
        for (QCheckBox* box : boxes_[row])
            box->setChecked(elements.contains(box->text()));
        elementModeClicked(row);
    }
}

void SuperPage::refreshElementBoxes()
{
    // An element box can be changed only while its mode box is ticked; its
    // own tick survives being disabled.
    for (int r = 0; r < 4; ++r)
        for (QCheckBox* box : boxes_[r])
            box->setEnabled(modes_[r]->isChecked());
    // The other group stays locked while a box of one group is ticked.
    const bool positionTicked = modes_[SecondCharRow]->isChecked() || modes_[ThirdCharRow]->isChecked();
    const bool wholeTicked = modes_[RequiredRow]->isChecked() || modes_[ExcludedRow]->isChecked();
    if (wholeTicked) {
        modes_[SecondCharRow]->setEnabled(false);
        modes_[ThirdCharRow]->setEnabled(false);
    }
    if (positionTicked) {
        modes_[RequiredRow]->setEnabled(false);
        modes_[ExcludedRow]->setEnabled(false);
    }
}

void SuperPage::renderRunState(const RunControlState& state)
{
    pause_->setEnabled(state.pauseEnabled(GenerationMode::SuperAuspicious));
    // The caption says what a click does: a halted run goes on.
    pause_->setText(state.isPaused(GenerationMode::SuperAuspicious) ? QStringLiteral("继续") : QStringLiteral("暂停"));
    generate_->setEnabled(state.generateEnabled(GenerationMode::SuperAuspicious));
    export_->setEnabled(state.exportEnabled(GenerationMode::SuperAuspicious));
}

} // namespace quelmo
