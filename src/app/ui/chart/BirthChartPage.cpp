#include "app/ui/chart/BirthChartPage.h"

#include "app/ui/main/DateSelectorRow.h"
#include "app/ui/chart/ElementStrengthChart.h"
#include "app/ui/common/QtGbk.h"
#include "bazi/BaziChart.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quelmo {
namespace {

// The year, month, day and hour the four selectors show; false when one of
// them shows no number.
bool dateOf(const std::array<QComboBox*, 4>& selectors, std::array<int, 4>& values)
{
    for (size_t i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = selectors[i] ? selectors[i]->currentText().toInt(&ok) : 0;
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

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

    // What the chart asks of the name: the picture on the left, the facts,
    // the advice and the button on the right.
    auto* strengthBox = new QGroupBox(QStringLiteral("日主旺衰与喜用神"), this);
    strengthBox->setObjectName(QStringLiteral("分组框_喜用神"));
    auto* strengthLayout = new QHBoxLayout(strengthBox);
    picture_ = new ElementStrengthChart(strengthBox);
    strengthLayout->addWidget(picture_, 2);
    auto* facts = new QVBoxLayout;
    dayMasterLabel_ = new QLabel(strengthBox);
    dayMasterLabel_->setObjectName(QStringLiteral("标签_日主"));
    usefulLabel_ = new QLabel(strengthBox);
    usefulLabel_->setObjectName(QStringLiteral("标签_喜用神"));
    adviceLabel_ = new QLabel(strengthBox);
    adviceLabel_->setObjectName(QStringLiteral("标签_取名参考"));
    adviceLabel_->setWordWrap(true);
    adviceLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (QLabel* label : {dayMasterLabel_, usefulLabel_, adviceLabel_})
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    useButton_ = new QPushButton(QStringLiteral("按喜用神起名"), strengthBox);
    useButton_->setObjectName(QStringLiteral("按钮_喜用神起名"));
    useButton_->setToolTip(QStringLiteral("按用神、喜神设定超吉起名的第二、三字五行和高分起名的五行限定"));
    useButton_->setEnabled(false);
    connect(useButton_, &QPushButton::clicked, this, [this] {
        if (!strength_)
            return;
        QString elements = fromGbk(elementText(strength_->useful));
        if (strength_->favourable)
            elements += fromGbk(elementText(*strength_->favourable));
        emit usefulElementsChosen(elements);
    });
    facts->addWidget(dayMasterLabel_);
    facts->addWidget(usefulLabel_);
    facts->addWidget(adviceLabel_, 1);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(useButton_);
    facts->addLayout(buttonRow);
    strengthLayout->addLayout(facts, 3);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(row);
    layout->addWidget(frame, 3);
    layout->addWidget(strengthBox, 2);

    fillOwnSelectors();
}

void BirthChartPage::fillOwnSelectors()
{
    dateRow_->reset();
}

bool BirthChartPage::queryChart()
{
    std::array<int, 4> values{};
    const bool complete = dateOf(customRadio_->isChecked() ? own_ : namingDate_, values);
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
    std::optional<BaziChart> chart = computeChart({values[0], values[1], values[2], values[3], 0, 0});
    showStrength(chart ? chartStrength(*chart) : std::nullopt);
    return true;
}

void BirthChartPage::showStrength(const std::optional<ChartStrength>& strength)
{
    strength_ = strength;
    picture_->setStrength(strength);
    useButton_->setEnabled(strength.has_value());
    if (!strength) {
        dayMasterLabel_->setText(QStringLiteral("日主旺衰：无法计算"));
        usefulLabel_->clear();
        adviceLabel_->clear();
        return;
    }
    const ChartStrength& s = *strength;
    const QString none = QStringLiteral("无");
    dayMasterLabel_->setText(QStringLiteral("日主：%1%2　%3（比劫、印共占%4）")
                                 .arg(fromGbk(sexagenaryName(s.dayPillar).substr(0, 2)),
                                      fromGbk(elementText(s.dayMaster)), fromGbk(strengthLevelText(s.level)),
                                      fromGbk(sharePercentText(s.share))));
    usefulLabel_->setText(QStringLiteral("用神：%1　喜神：%2　调候：%3")
                              .arg(fromGbk(elementText(s.useful)),
                                   s.favourable ? fromGbk(elementText(*s.favourable)) : none,
                                   s.climate ? fromGbk(elementText(*s.climate)) : none));
    adviceLabel_->setText(fromGbk(strengthAdvice(s)));
}

std::optional<ChartStrength> BirthChartPage::namingDateStrength() const
{
    std::array<int, 4> values{};
    if (!dateOf(namingDate_, values))
        return std::nullopt;
    std::optional<BaziChart> chart = computeChart({values[0], values[1], values[2], values[3], 0, 0});
    return chart ? chartStrength(*chart) : std::nullopt;
}

QString BirthChartPage::strengthSummary() const
{
    return dayMasterLabel_->text() + QLatin1Char('\n') + usefulLabel_->text();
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
