/*
 * Paints the program's small icons at run time with QPainter. glyphTile draws one rounded,
 * colour-graded tile with a white character on it. tileIcon gathers that tile at 16, 24 and 32
 * pixels into one QIcon. statusIcon and commandIcon map a number to a colour and a character, and
 * listRowIcon paints a plain red seal instead.
 */
#include "app/ui/shell/ShellIcons.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace quelmo {
namespace {

// A rounded tile in a colour of its own with one character on it: readable at
// 16 pixels and telling the modes apart by colour as well as by glyph.
QPixmap glyphTile(int size, const QColor& colour, const QString& glyph)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, size);
    fill.setColorAt(0, colour.lighter(135));
    fill.setColorAt(1, colour.darker(115));
    p.setBrush(fill);
    // The pen and corner radius scale with size: at 16 pixels the border is 1 pixel and the
    // corners 3.2; at 32 pixels they are 2 and 6.4.
    p.setPen(QPen(colour.darker(160), size / 16.0));
    p.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size / 5.0, size / 5.0);
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    // Two thirds of the tile, truncated: 10 pixels at 16, 15 at 24 and 21 at 32.
    font.setPixelSize(int(size * 0.66));
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, glyph);
    return pixmap;
}

QIcon tileIcon(const QColor& colour, const QString& glyph)
{
    QIcon icon;
    // One pixmap per size, so the icon can use the nearest drawn size instead of scaling a single
    // image.
    for (int size : {16, 24, 32})
        icon.addPixmap(glyphTile(size, colour, glyph));
    return icon;
}

} // namespace

QIcon statusIcon(int index)
{
    struct Tile {
        const char* colour;
        const char* glyph;
    };
    static const Tile tiles[statusIconCount] = {
        {"#2f7fd0", "经"}, {"#d04a2f", "高"}, {"#7a4fc0", "诗"}, {"#2f9f6a", "组"},
        {"#e0902a", "小"}, {"#2aa3b8", "英"}, {"#c0304f", "吉"},
    };
    // An out-of-range index returns a null QIcon rather than reading past the table.
    if (index < 0 || index >= statusIconCount)
        return {};
    return tileIcon(QColor(tiles[index].colour), QString::fromUtf8(tiles[index].glyph));
}

QIcon commandIcon(int command)
{
    // Only the even numbers have pictures; any other number yields a null icon.
    switch (command) {
    case 0: return tileIcon(QColor("#2f7fd0"), QStringLiteral("名"));
    case 2: return tileIcon(QColor("#b8862a"), QStringLiteral("八"));
    case 4: return tileIcon(QColor("#d04a2f"), QStringLiteral("评"));
    case 6: return tileIcon(QColor("#2f9f6a"), QStringLiteral("记"));
    case 8: return tileIcon(QColor("#7a4fc0"), QStringLiteral("字"));
    default: return {};
    }
}

QIcon listRowIcon()
{
    QIcon icon;
    for (int size : {16, 24}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        // A small red seal with a white dot: the name chop.
        p.setBrush(QColor("#c8322d"));
        p.setPen(QPen(QColor("#8a1f1b"), 1));
        // The half-pixel offset lands the 1-pixel pen on whole pixels. At 16 pixels the seal is 11
        // across, inside a transparent border.
        p.drawRoundedRect(QRectF(2.5, 2.5, size - 5, size - 5), 2, 2);
        p.setBrush(Qt::white);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(size / 2.0, size / 2.0), size / 7.0, size / 7.0);
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace quelmo
