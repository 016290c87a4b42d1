#include "app/ui/pages/ClassicPage.h"

#include "app/ui/pages/PageParts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

namespace quelmo {

ClassicPage::ClassicPage(QWidget* parent) : QWidget(parent)
{
    auto* layout = pageColumn(this);
    names_ = new QPlainTextEdit(this);
    names_->setObjectName(QStringLiteral("编辑框_经典名字"));
    names_->setToolTip(QStringLiteral("双击名字查看详细解释，并加入起名记录"));
    // The box stays a text box (names can be selected and copied); a
    // double-click on a name opens it, as in the other lists.
    names_->viewport()->installEventFilter(this);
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

QString ClassicPage::nameAt(const QPoint& viewportPosition) const
{
    // The cursor nearest the point stands between two characters; the one
    // under the point is the one before it when the point lies left of it.
    const QTextCursor cursor = names_->cursorForPosition(viewportPosition);
    const QString line = cursor.block().text();
    const int before = cursor.positionInBlock();
    const int at = viewportPosition.x() < names_->cursorRect(cursor).left() ? before - 1 : before;
    auto blank = [&](int i) { return i < 0 || i >= line.size() || line.at(i).isSpace(); };
    if (blank(at))
        return {};
    int start = at, end = at;
    while (!blank(start - 1))
        --start;
    while (!blank(end))
        ++end;
    return line.mid(start, end - start);
}

bool ClassicPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == names_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const QString name = nameAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (!name.isEmpty()) {
            emit nameActivated(name);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ClassicPage::showNames(QString text)
{
    // The box shows a line break as one break; "\r\n" would make two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    names_->setPlainText(text);
}

void ClassicPage::clearNames()
{
    names_->clear();
}

} // namespace quelmo
