#include "app/ui/chart/ElementStrengthChart.h"

#include "app/ui/common/QtGbk.h"

#include <QPainter>
#include <QPaintEvent>

#include <algorithm>

namespace quelmo {
namespace {

struct BarStyle {
    Element element;
    QColor fill;
};

// In the order of generation, as the points are listed everywhere else.
const BarStyle kBars[5] = {
    {Element::Wood, QColor(0x3c, 0x9a, 0x4a)},
    {Element::Fire, QColor(0xd6, 0x45, 0x32)},
    {Element::Earth, QColor(0xc0, 0x8a, 0x2e)},
    {Element::Metal, QColor(0xd4, 0xaf, 0x37)},
    {Element::Water, QColor(0x2f, 0x6d, 0xb5)},
};

} // namespace

ElementStrengthChart::ElementStrengthChart(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("图表_五行旺衰"));
    setAccessibleName(QStringLiteral("五行旺衰图"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
}

void ElementStrengthChart::setStrength(const std::optional<ChartStrength>& strength)
{
    strength_ = strength;
    QString description;
    if (strength_) {
        for (const BarStyle& bar : kBars)
            description += fromGbk(elementText(bar.element)) + QString::number(strength_->pointsOf(bar.element)) +
                           QStringLiteral(" ");
    }
    setAccessibleDescription(description.trimmed());
    update();
}

QSize ElementStrengthChart::sizeHint() const
{
    const int em = fontMetrics().height();
    return {em * 16, em * 10};
}

QSize ElementStrengthChart::minimumSizeHint() const
{
    const int em = fontMetrics().height();
    return {em * 12, em * 7};
}

void ElementStrengthChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect area = rect().adjusted(4, 4, -4, -4);
    p.fillRect(rect(), palette().base());
    p.setPen(palette().mid().color());
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!strength_) {
        p.setPen(palette().text().color());
        p.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, QStringLiteral("没有可显示的五行旺衰"));
        return;
    }

    const QFontMetrics fm = fontMetrics();
    const int line = fm.height();
    // Rows from the top: the mark (用/喜), the points, the bar, the element.
    const int top = area.top() + line * 2 + 2;
    const int bottom = area.bottom() - line - 4;
    const int barSpace = std::max(1, bottom - top);
    int most = 1;
    for (const BarStyle& bar : kBars)
        most = std::max(most, strength_->pointsOf(bar.element));

    const int slot = area.width() / 5;
    const int barWidth = std::max(6, slot * 3 / 5);
    for (int i = 0; i < 5; ++i) {
        const BarStyle& bar = kBars[i];
        const int value = strength_->pointsOf(bar.element);
        const int h = int(double(barSpace) * value / most);
        const int x = area.left() + i * slot + (slot - barWidth) / 2;
        const QRect barRect(x, bottom - h, barWidth, h);
        p.fillRect(barRect, bar.fill);
        p.setPen(bar.fill.darker(140));
        if (h > 0)
            p.drawRect(barRect.adjusted(0, 0, -1, -1));

        p.setPen(palette().text().color());
        const QRect column(area.left() + i * slot, 0, slot, 0);
        p.drawText(QRect(column.left(), bottom - h - line - 1, slot, line), Qt::AlignCenter, QString::number(value));
        QFont bold = font();
        bold.setBold(true);
        p.setFont(bold);
        p.drawText(QRect(column.left(), bottom + 2, slot, line), Qt::AlignCenter, fromGbk(elementText(bar.element)));
        // The mark stands just above the bar's number, kept inside the
        // picture for the tallest bar.
        QString mark;
        if (bar.element == strength_->useful)
            mark = QStringLiteral("用神");
        else if (strength_->favourable && bar.element == *strength_->favourable)
            mark = QStringLiteral("喜神");
        if (!mark.isEmpty()) {
            p.setPen(bar.fill.darker(150));
            const int y = std::max(area.top(), bottom - h - 2 * line - 2);
            p.drawText(QRect(column.left(), y, slot, line), Qt::AlignCenter, mark);
        }
        p.setFont(font());
    }
}

} // namespace quelmo
