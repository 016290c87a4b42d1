#include "app/ui/pages/ModePage.h"

#include "app/ui/common/ClickableLabel.h"
#include "app/ui/main/DateSelectorRow.h"
#include "app/ui/pages/PageParts.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quelmo {
namespace {

const char* const introduction =
    "赐子千金，不如教子一艺；教子一艺，不如赐子好名。\n"
    "名字伴随人的一生：入学、求职、交友、成家，每一次介绍自己都从名字开始，"
    "一个响亮、吉祥、寓意美好的名字会让孩子终身受益。\n"
    "本软件从经典名字、唐诗和常用的起名用字中为宝宝挑选名字，按姓氏、性别和名字字数组合，"
    "用五格数理和三才配置为每个名字评分；超吉模式还可以按五行挑选用字。软件还能排出宝宝的生辰八字。\n"
    "提供经典起名、高分起名、超吉起名、诗词起名、组合起名、起小名和起英文名七种模式，"
    "双击英文名字可以听到它的读音。\n"
    "另附育儿知识和起名、算命风水方面的文章，五万多首唐诗，以及一部可随时查阅的新华字典。";

// The radio buttons, left to right, with the status pane's image and text
// of each mode.
struct ModeInfo {
    const char* caption;
    const char* control;
    int statusIcon;
    const char* statusText;
};
constexpr ModeInfo modes[ModePage::ModeCount] = {
    {"经典起名", "单选框_经典起名", 0, "高速生成,以好听为主,不考虑名字的五行数理等因素"},
    {"高分起名", "单选框_高分起名", 1, "1-20秒内生成10000个90分以上的高分姓名"},
    {"超吉起名", "单选框_超吉起名", 6, "系统将在1000万个名字中提取超吉名字,起名时间较长,并且不考虑单字名"},
    {"诗词起名", "单选框_诗词起名", 2, "使用近3000位诗人的数十万诗词进行组合起名"},
    {"组合起名", "单选框_组合起名", 3, "使用您自定义的字进行组合起名"},
    {"起小名", "单选框_起小名", 4, "小名即为乳名,以好听为主,侧重好记好听顺口,评分不用考虑"},
    {"起英文名", "单选框_起英文名", 5, "有了中文名之后,还应该给宝宝起个英文名字,向国际化接轨"},
};

} // namespace

int ModePage::statusIcon(int mode)
{
    return mode >= 0 && mode < ModeCount ? modes[mode].statusIcon : 0;
}

QString ModePage::statusText(int mode)
{
    return mode >= 0 && mode < ModeCount ? QString::fromUtf8(modes[mode].statusText) : QString();
}

ModePage::ModePage(QWidget* parent) : QWidget(parent)
{
    auto* layout = pageColumn(this);
    QWidget* page = this;

    auto* info = new QGroupBox(QStringLiteral("宝宝信息："), page);
    info->setObjectName(QStringLiteral("分组框_宝宝信息"));
    auto* row = new QHBoxLayout(info);
    row->setSpacing(3);
    row->addWidget(new QLabel(QStringLiteral("姓氏:"), info));
    familyName_ = new QLineEdit(info);
    familyName_->setObjectName(QStringLiteral("编辑框_姓氏"));
    fitChineseText(familyName_, 4);
    row->addWidget(familyName_);
    row->addWidget(new QLabel(QStringLiteral("性别:"), info));
    sex_ = new QComboBox(info);
    sex_->setObjectName(QStringLiteral("组合框_性别"));
    sex_->addItems({QStringLiteral("男"), QStringLiteral("女")});
    row->addWidget(sex_);
    row->addWidget(new QLabel(QStringLiteral("名字个数:"), info));
    nameLength_ = new QComboBox(info);
    nameLength_->setObjectName(QStringLiteral("组合框_名字个数"));
    nameLength_->addItems({QStringLiteral("一字"), QStringLiteral("二字")});
    row->addWidget(nameLength_);
    charMarker_ = new ClickableLabel(QStringLiteral("▽"), info);
    charMarker_->setObjectName(QStringLiteral("标签_辈份"));
    charMarker_->setToolTip(QStringLiteral("设置辈份"));
    charMarker_->setCursor(Qt::PointingHandCursor);
    row->addWidget(charMarker_);
    row->addSpacing(2);
    row->addWidget(new QLabel(QStringLiteral("出生日期(公历):"), info));
    birthDate_ = new DateSelectorRow({QStringLiteral("组合框_年份"), QStringLiteral("组合框_月份"),
                                      QStringLiteral("组合框_日子"), QStringLiteral("组合框_时间"),
                                      QStringLiteral("组合框_分钟")},
                                     info);
    row->addWidget(birthDate_);
    row->addStretch(1);
    layout->addWidget(info);

    auto* intro = new QPlainTextEdit(page);
    intro->setObjectName(QStringLiteral("编辑框_介绍"));
    intro->setReadOnly(true);
    intro->setPlainText(QString::fromUtf8(introduction));
    layout->addWidget(intro, 1);

    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(new QLabel(QStringLiteral("请选择起名模式:"), page));
    modeGroup_ = new QButtonGroup(this);
    for (int i = 0; i < ModeCount; ++i) {
        auto* radio = new QRadioButton(QString::fromUtf8(modes[i].caption), page);
        radio->setObjectName(QString::fromUtf8(modes[i].control));
        modeGroup_->addButton(radio, i);
        modeRow->addWidget(radio);
        modeRadios_.push_back(radio);
    }
    if (!modeRadios_.empty())
        modeRadios_.front()->setChecked(true);
    modeRow->addStretch(1);
    layout->addLayout(modeRow);

    auto* startRow = new QHBoxLayout;
    startRow->addStretch(1);
    startButton_ = namedButton(QStringLiteral("开始起名"), QStringLiteral("按钮_起名"), this);
    startRow->addWidget(startButton_);
    startRow->addStretch(1);
    layout->addLayout(startRow);

    // Enter anywhere on the page starts the run, as on a dialog whose
    // default button "开始起名" is.
    startButton_->setDefault(true);
    for (QKeySequence key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        auto* shortcut = new QShortcut(key, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, startButton_, &QPushButton::click);
    }
}

void ModePage::renderRunState(const RunControlState& state)
{
    for (int r = 0; r < ModeCount; ++r)
        modeRadios_[size_t(r)]->setEnabled(state.radioEnabled(GenerationMode(r)));
}

int ModePage::givenLength() const
{
    return nameLength_->currentIndex() == 1 ? 2 : 1;
}

} // namespace quelmo
