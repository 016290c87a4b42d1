#include "app/ui/generation/GenerationCharWindow.h"

#include "app/ui/shell/Skins.h"
#include "text/Gbk.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quelmo {

QColor generationCharMarkerColour(const GenerationCharRule& rule)
{
    return rule.active() ? QColor(255, 0, 0) : QColor(96, 96, 96);
}

QColor generationCharMarkerPatch(const QColor& mark)
{
    // Pure red reaches only 4 : 1 on white but 5.25 : 1 on black, the grey
    // 6.3 : 1 on white and only 3.3 : 1 on black: each colour gets the patch
    // it reads best on.
    const QColor white(255, 255, 255), black(0, 0, 0);
    return contrastRatio(mark, white) >= contrastRatio(mark, black) ? white : black;
}

void showGenerationCharMarker(QLabel* marker, const GenerationCharRule& rule)
{
    if (!marker)
        return;
    const QColor colour = generationCharMarkerColour(rule);
    const QColor patch = generationCharMarkerPatch(colour);
    marker->setText(QStringLiteral("▽"));
    // The style sheet wins over the application-wide sheet of a skin; the
    // palette is set as well for styles that draw labels from it.
    QPalette palette = marker->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Window, patch);
    marker->setPalette(palette);
    marker->setStyleSheet(QStringLiteral("QLabel { color: %1; background-color: %2;"
                                         " border: 1px solid #a0a0a0; border-radius: 3px;"
                                         " padding: 0px 2px; }")
                              .arg(colour.name(), patch.name()));
}

GenerationCharWindow::GenerationCharWindow(GenerationCharRule& rule, QWidget* parent, QLabel* marker)
    : QDialog(parent), rule_(rule), marker_(marker)
{
    setObjectName(QStringLiteral("GenerationCharWindow"));
    setWindowTitle(QStringLiteral("设置辈份"));
    setModal(true);
    resize(498, 257);

    noneRadio_ = new QRadioButton(QStringLiteral("不设置辈份"), this);
    secondRadio_ = new QRadioButton(QStringLiteral("第  二  个字设定为"), this);
    thirdRadio_ = new QRadioButton(QStringLiteral("第  三  个字设定为"), this);
    noneRadio_->setObjectName(QStringLiteral("单选框_不设置辈份"));
    secondRadio_->setObjectName(QStringLiteral("单选框_第二个字"));
    thirdRadio_->setObjectName(QStringLiteral("单选框_第三个字"));
    auto* group = new QButtonGroup(this);
    group->addButton(noneRadio_);
    group->addButton(secondRadio_);
    group->addButton(thirdRadio_);

    // The boxes always open with the example characters, not the texts
    // stored in the rule.
    secondEdit_ = new QLineEdit(QStringLiteral("志"), this);
    thirdEdit_ = new QLineEdit(QStringLiteral("强"), this);
    secondEdit_->setObjectName(QStringLiteral("编辑框_第二个字"));
    thirdEdit_->setObjectName(QStringLiteral("编辑框_第三个字"));
    for (QLineEdit* edit : {secondEdit_, thirdEdit_}) {
        edit->setFixedWidth(48);
        edit->setAlignment(Qt::AlignCenter);
    }

    // Hints take the skin's text colour: a fixed grey would vanish on the
    // dark looks.
    auto hint = [this](const QString& text) {
        auto* label = new QLabel(text, this);
        label->setWordWrap(true);
        return label;
    };

    auto* grid = new QGridLayout;
    grid->setColumnStretch(2, 1);
    grid->addWidget(noneRadio_, 0, 0, 1, 2);
    grid->addWidget(hint(QStringLiteral("高分模式下建议不设置辈份,设置后生成名字较少,且很难取得高分名字")), 0, 2);
    grid->addWidget(secondRadio_, 1, 0);
    grid->addWidget(secondEdit_, 1, 1);
    grid->addWidget(hint(QStringLiteral("设定第二个字如李\"志\"强的\"志\"")), 1, 2);
    grid->addWidget(thirdRadio_, 2, 0);
    grid->addWidget(thirdEdit_, 2, 1);
    grid->addWidget(hint(QStringLiteral("设定第三个字如李志\"强\"的\"强\",即名字的最后一个字")), 2, 2);
    grid->setVerticalSpacing(18);

    auto* okButton = new QPushButton(QStringLiteral("确定"), this);
    auto* cancelButton = new QPushButton(QStringLiteral("取消"), this);
    okButton->setObjectName(QStringLiteral("按钮_确定"));
    cancelButton->setObjectName(QStringLiteral("按钮_取消"));
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, [this] { confirm(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);

    switch (rule_.position) {
    case GenerationCharRule::Position::None: noneRadio_->setChecked(true); break;
    case GenerationCharRule::Position::Second: secondRadio_->setChecked(true); break;
    case GenerationCharRule::Position::Third: thirdRadio_->setChecked(true); break;
    }
}

void GenerationCharWindow::editRule(GenerationCharRule& rule, QLabel* marker, QWidget* parent)
{
    GenerationCharWindow window(rule, parent, marker);
    window.exec();
}

QString GenerationCharWindow::emptySecondWarning()
{
    return QStringLiteral("请输入所设定的第二个字");
}

QString GenerationCharWindow::emptyThirdWarning()
{
    return QStringLiteral("请输入所设定的第三个字");
}

QString GenerationCharWindow::unusableCharWarning(const QString& text)
{
    return QStringLiteral("“%1”中有本软件无法使用的字符,请输入常用汉字").arg(text);
}

void GenerationCharWindow::warn(const QString& text)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("提示"), text, QMessageBox::Ok, this);
    box.exec();
}

// Reads a position's box into GBK. Surrounding blanks are dropped, since a
// blank can never be part of a name; a character GBK cannot carry would turn
// into "?" and end up in every generated name, so it is refused.
bool GenerationCharWindow::takeText(QLineEdit* edit, const QString& emptyWarning, std::string& gbkText)
{
    const QString text = edit->text().trimmed();
    if (text.isEmpty()) {
        warn(emptyWarning);
        return false;
    }
    const std::string utf8 = text.toStdString();
    std::string converted = utf8ToGbk(utf8);
    if (converted.empty() || gbkToUtf8(converted) != utf8) {
        warn(unusableCharWarning(text));
        return false;
    }
    gbkText = std::move(converted);
    return true;
}

bool GenerationCharWindow::confirm()
{
    if (secondRadio_->isChecked()) {
        std::string text;
        if (!takeText(secondEdit_, emptySecondWarning(), text))
            return false;
        rule_.position = GenerationCharRule::Position::Second;
        rule_.secondText = std::move(text);
    } else if (thirdRadio_->isChecked()) {
        std::string text;
        if (!takeText(thirdEdit_, emptyThirdWarning(), text))
            return false;
        rule_.position = GenerationCharRule::Position::Third;
        rule_.thirdText = std::move(text);
    } else {
        rule_.position = GenerationCharRule::Position::None;
    }
    showGenerationCharMarker(marker_, rule_);
    emit ruleChanged();
    accept();
    return true;
}

void GenerationCharWindow::cancel()
{
    // The stored texts stay for a later opening; only the position goes.
    rule_.position = GenerationCharRule::Position::None;
    showGenerationCharMarker(marker_, rule_);
    emit ruleChanged();
    reject();
}

} // namespace quelmo
