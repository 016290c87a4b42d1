#include "app/ui/BirthChartPage.h"

#include "app/ui/DateSelectorRow.h"
#include "app/ui/QtGbk.h"
#include "bazi/BaziChart.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quelmo {

BirthChartPage::BirthChartPage(DateSelectors namingDate, MessageFunction message, QWidget* parent)
    : QWidget(parent), namingDate_(namingDate), message_(std::move(message))
{
    namingRadio_ = new QRadioButton(QStringLiteral("使用起名日期:"), this);
    namingRadio_->setObjectName(QStringLiteral("单选框_使用起名日期"));
    namingRadio_->setChecked(true);
    namingLabel_ = new QLabel(this);
    namingLabel_->setObjectName(QStringLiteral("标签_起名日期"));
    namingLabel_->setMinimumWidth(90);
    customRadio_ = new QRadioButton(QStringLiteral("自定义日期:"), this);
    customRadio_->setObjectName(QStringLiteral("单选框_自定义日期"));
    auto* sources = new QButtonGroup(this);
    sources->addButton(namingRadio_);
    sources->addButton(customRadio_);

    auto* row = new QHBoxLayout;
    row->setSpacing(3);
    row->addWidget(namingRadio_);
    row->addWidget(namingLabel_);
    row->addSpacing(4);
    row->addWidget(customRadio_);
    row->addWidget(new QLabel(QStringLiteral("出生日期:"), this));
    dateRow_ = new DateSelectorRow({QStringLiteral("组合框_八字年份"), QStringLiteral("组合框_八字月份"),
                                    QStringLiteral("组合框_八字日子"), QStringLiteral("组合框_八字时间")},
                                   this);
    for (int i = 0; i < 4; ++i)
        own_[size_t(i)] = dateRow_->selector(DateSelectorRow::Field(i));
    row->addWidget(dateRow_);
    queryButton_ = new QPushButton(QStringLiteral("查询"), this);
    queryButton_->setObjectName(QStringLiteral("按钮_查询"));
    row->addSpacing(4);
    row->addWidget(queryButton_);
    row->addStretch(1);
    connect(queryButton_, &QPushButton::clicked, this, [this] { queryChart(); });

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* frameLayout = new QVBoxLayout(frame);
    text_ = new QPlainTextEdit(frame);
    text_->setObjectName(QStringLiteral("编辑框_八字"));
    text_->setMinimumSize(680, 240);
    text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    frameLayout->addWidget(text_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(row);
    layout->addWidget(frame, 1);

    fillOwnSelectors();
}

void BirthChartPage::fillOwnSelectors()
{
    dateRow_->reset();
}

bool BirthChartPage::queryChart()
{
    const std::array<QComboBox*, 4>& source = customRadio_->isChecked() ? own_ : namingDate_;
    std::array<int, 4> values{};
    bool complete = true;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = source[i] ? source[i]->currentText().toInt(&ok) : 0;
        complete = complete && ok;
    }
    std::string error;
    std::string text;
    if (complete)
        text = queryChartText(values[0], values[1], values[2], values[3], error);
    if (!complete || text.empty()) {
        // An empty selector cannot happen through the window; say so rather
        // than compute a chart of a made-up date.
        QString message = complete && !error.empty() ? fromGbk(error) : QStringLiteral("请选择完整的出生日期和时辰。");
        if (message_)
            message_(message);
        return false;
    }
    // The chart's lines end in "\r\n"; the text box wants plain line feeds.
    text_->setPlainText(fromGbk(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    return true;
}

void BirthChartPage::prepare()
{
    QString label;
    const char* units[4] = {"年", "月", "日", "时"};
    for (int i = 0; i < 4; ++i)
        label += (namingDate_[i] ? namingDate_[i]->currentText() : QString()) + QString::fromUtf8(units[i]);
    namingLabel_->setText(label);
    fillOwnSelectors();
}

QString BirthChartPage::chartText() const
{
    return text_->toPlainText();
}

QString BirthChartPage::namingDateText() const
{
    return namingLabel_->text();
}

bool BirthChartPage::customDateSelected() const
{
    return customRadio_->isChecked();
}

void BirthChartPage::selectCustomDate(bool custom)
{
    (custom ? customRadio_ : namingRadio_)->setChecked(true);
}

} // namespace quelmo
