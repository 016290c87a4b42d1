#include "app/ui/pages/PageParts.h"

#include "app/ui/generation/ResultListModel.h"
#include "app/ui/generation/ResultListView.h"
#include "app/ui/shell/ShellIcons.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QStyle>
#include <QPushButton>
#include <QVBoxLayout>

namespace quelmo {

QVBoxLayout* pageColumn(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    return layout;
}

QPushButton* namedButton(const QString& caption, const QString& controlName, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(controlName);
    return button;
}

QCheckBox* goodCharsBox(const char* page, QWidget* parent)
{
    auto* box = new QCheckBox(QStringLiteral("只用常用好字"), parent);
    box->setObjectName(QStringLiteral("选择框_常用好字_") + QString::fromUtf8(page));
    box->setToolTip(QStringLiteral("只用《通用规范汉字表》中适合取名、合乎宝宝性别的字；不勾选则用全部字"));
    box->setChecked(true);
    return box;
}

ResultListView* newResultList(const QString& controlName, bool english)
{
    auto* model = new ResultListModel(english ? ResultListModel::englishColumns() : ResultListModel::nameColumns(),
                                      listRowIcon());
    return new ResultListView(model, controlName);
}

QGroupBox* resultGroup(const QString& caption, QWidget* view)
{
    auto* group = new QGroupBox(caption);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(view);
    return group;
}

QString nameListCaption()
{
    return QStringLiteral("姓名列表(双击姓名可查看详细解释)");
}

void fitChineseText(QLineEdit* box, int characters)
{
    // 国 is as wide as any character of the font; the frame and the text
    // margins come on top.
    const int text = box->fontMetrics().horizontalAdvance(QString(characters, QChar(u'国')));
    const int frame = 2 * box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box) + 8;
    box->setMinimumWidth(text + frame);
    box->setMaximumWidth(text + frame + box->fontMetrics().horizontalAdvance(QChar(u'国')));
}

} // namespace quelmo
