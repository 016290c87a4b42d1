#include "app/ui/shell/Skins.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace quelmo {
namespace {

// The hues of the table, about a tenth of the colour wheel apart, so that
// neighbouring looks of one scheme are told apart at a glance.
struct Hue {
    const char* name;
    int degrees;
};
constexpr Hue hues[] = {
    {"朱砂", 5},   {"琥珀", 40},  {"橄榄", 75},  {"嫩芽", 110},   {"翠竹", 150},
    {"碧水", 185}, {"天青", 215}, {"靛蓝", 250}, {"紫罗兰", 285}, {"桃红", 320},
};
constexpr int hueCount = int(sizeof hues / sizeof hues[0]);

// One colour of a scheme, relative to the look's hue: an offset on the
// colour wheel, saturation and lightness (0 to 255).
struct Shade {
    int hueOffset;
    int saturation;
    int lightness;
};

// A scheme says how a hue is drawn: which Qt style and how light and
// saturated each surface is. Lists, edit boxes and HTML views always lie on
// a light base, since the program's HTML pages bring their own dark text.
// Eight schemes of ten hues give eighty looks; the table uses the first
// seventy-nine.
struct Scheme {
    const char* name;
    const char* style;
    Shade window, base, alternate, button, highlight, link;
    Shade accent;  // the current tab and the toolbar's lower edge
    Shade heading; // list headings
};
constexpr Scheme schemes[] = {
    {"清新", "Fusion", {0, 90, 232}, {0, 0, 255}, {0, 70, 244}, {0, 80, 220}, {0, 160, 95}, {0, 200, 70},
     {0, 160, 95}, {0, 90, 212}},
    {"浓彩", "Fusion", {0, 150, 200}, {0, 60, 250}, {0, 110, 236}, {0, 140, 178}, {180, 200, 85}, {180, 200, 60},
     {180, 170, 70}, {0, 140, 120}},
    {"暗夜", "Fusion", {0, 60, 56}, {0, 25, 248}, {0, 45, 234}, {0, 60, 88}, {0, 200, 100}, {0, 200, 60},
     {0, 170, 150}, {0, 70, 80}},
    {"经典", "Windows", {0, 25, 222}, {0, 0, 255}, {0, 30, 240}, {0, 30, 210}, {0, 220, 80}, {0, 200, 60},
     {0, 200, 60}, {0, 35, 200}},
    {"素雅", "Windows", {0, 20, 246}, {0, 0, 255}, {0, 25, 240}, {0, 20, 236}, {0, 120, 110}, {0, 160, 70},
     {0, 150, 60}, {0, 150, 60}},
    {"深邃", "Fusion", {0, 110, 88}, {0, 30, 248}, {0, 60, 236}, {0, 110, 72}, {180, 150, 170}, {0, 200, 60},
     {180, 150, 170}, {0, 140, 70}},
    {"撞色", "Fusion", {0, 60, 225}, {0, 0, 255}, {0, 60, 242}, {120, 120, 190}, {120, 170, 80}, {120, 200, 60},
     {120, 170, 80}, {0, 110, 150}},
    {"金属", "Windows", {0, 10, 192}, {0, 10, 250}, {0, 12, 236}, {0, 12, 176}, {0, 190, 95}, {0, 200, 60},
     {0, 190, 95}, {0, 15, 150}},
};
constexpr int schemeCount = int(sizeof schemes / sizeof schemes[0]);
static_assert(schemeCount * hueCount >= skinTableSize);

double channel(double c)
{
    c /= 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c)
{
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

using Backgrounds = std::initializer_list<QColor>;

double leastContrast(const QColor& text, Backgrounds backgrounds)
{
    double least = 21;
    for (const QColor& background : backgrounds)
        least = std::min(least, contrastRatio(text, background));
    return least;
}

// Black or white, whichever stands out more against the backgrounds a text
// is drawn on. Against one background either extreme reaches 4.5 : 1.
QColor textOn(Backgrounds backgrounds)
{
    const QColor black(0, 0, 0), white(255, 255, 255);
    return leastContrast(black, backgrounds) >= leastContrast(white, backgrounds) ? black : white;
}

// The grey of disabled text: visibly fainter than normal text but still
// legible, about 3.5 : 1 against its backgrounds.
QColor fadedOn(Backgrounds backgrounds)
{
    const QColor text = textOn(backgrounds);
    const bool darkText = text.lightness() < 128;
    QColor best = text;
    for (int step = 0; step <= 255; ++step) {
        const int g = darkText ? step : 255 - step;
        const QColor grey(g, g, g);
        if (leastContrast(grey, backgrounds) < 3.5)
            break;
        best = grey;
    }
    return best;
}

QColor textOn(const QColor& background)
{
    return textOn(Backgrounds{background});
}

QColor fadedOn(const QColor& background)
{
    return fadedOn(Backgrounds{background});
}

QColor hsl(int hue, int saturation, int lightness)
{
    return QColor::fromHsl(((hue % 360) + 360) % 360, saturation, lightness);
}

void setGroup(QPalette& p, QPalette::ColorRole role, const QColor& colour)
{
    p.setColor(QPalette::Active, role, colour);
    p.setColor(QPalette::Inactive, role, colour);
}

// The surfaces of one look. Lists, edit boxes and HTML views always lie on a
// light base: the program's HTML pages bring their own dark text colours.
struct Surfaces {
    QColor window;
    QColor base;
    QColor alternate;
    QColor button;
    QColor highlight;
    QColor link;
};

// A palette from the surfaces; texts are derived for contrast and the
// disabled group is a faded copy so that disabled controls stay legible.
QPalette makePalette(const Surfaces& s)
{
    QPalette p;
    setGroup(p, QPalette::Window, s.window);
    // Fusion paints tab pages in the button colour, so the labels on them
    // have to read against both surfaces.
    setGroup(p, QPalette::WindowText, textOn({s.window, s.button}));
    setGroup(p, QPalette::Base, s.base);
    setGroup(p, QPalette::AlternateBase, s.alternate);
    setGroup(p, QPalette::Text, textOn(s.base));
    setGroup(p, QPalette::Button, s.button);
    setGroup(p, QPalette::ButtonText, textOn(s.button));
    setGroup(p, QPalette::Highlight, s.highlight);
    setGroup(p, QPalette::HighlightedText, textOn(s.highlight));
    setGroup(p, QPalette::ToolTipBase, s.base);
    setGroup(p, QPalette::ToolTipText, textOn(s.base));
    setGroup(p, QPalette::PlaceholderText, fadedOn(s.base));
    setGroup(p, QPalette::Link, s.link);
    setGroup(p, QPalette::LinkVisited, s.link.darker(130));
    setGroup(p, QPalette::BrightText, QColor(255, 255, 255));
    setGroup(p, QPalette::Light, s.button.lighter(150));
    setGroup(p, QPalette::Midlight, s.button.lighter(120));
    setGroup(p, QPalette::Mid, s.button.darker(130));
    setGroup(p, QPalette::Dark, s.button.darker(170));
    setGroup(p, QPalette::Shadow, QColor(0, 0, 0));

    p.setColor(QPalette::Disabled, QPalette::Window, s.window);
    p.setColor(QPalette::Disabled, QPalette::Base, s.window);
    p.setColor(QPalette::Disabled, QPalette::AlternateBase, s.window);
    p.setColor(QPalette::Disabled, QPalette::Button, s.button);
    p.setColor(QPalette::Disabled, QPalette::WindowText, fadedOn({s.window, s.button}));
    p.setColor(QPalette::Disabled, QPalette::Text, fadedOn(s.window));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, fadedOn(s.button));
    p.setColor(QPalette::Disabled, QPalette::Highlight, s.window.darker(120));
    p.setColor(QPalette::Disabled, QPalette::HighlightedText, textOn(s.window.darker(120)));
    p.setColor(QPalette::Disabled, QPalette::Light, s.button.lighter(150));
    p.setColor(QPalette::Disabled, QPalette::Midlight, s.button.lighter(120));
    p.setColor(QPalette::Disabled, QPalette::Mid, s.button.darker(130));
    p.setColor(QPalette::Disabled, QPalette::Dark, s.button.darker(170));
    p.setColor(QPalette::Disabled, QPalette::Shadow, QColor(0, 0, 0));
    p.setColor(QPalette::Disabled, QPalette::ToolTipBase, s.base);
    p.setColor(QPalette::Disabled, QPalette::ToolTipText, textOn(s.base));
    p.setColor(QPalette::Disabled, QPalette::PlaceholderText, fadedOn(s.window));
    p.setColor(QPalette::Disabled, QPalette::Link, s.link);
    return p;
}

// List headings, the current tab and the toolbar's lower edge carry the hue,
// so that a look is more than a background colour.
void addStyleSheet(SkinLook& look, const QColor& accent, const QColor& headerBack)
{
    const QColor accentText = textOn(accent);
    const QColor headerText = textOn(headerBack);
    look.styleSheet =
        QStringLiteral("QGroupBox { font-weight: bold; }"
                       "QHeaderView::section { background-color: %1; color: %2; padding: 2px 4px;"
                       " border: 0px; border-right: 1px solid %3; border-bottom: 1px solid %3; }"
                       "QTabBar::tab:selected { background-color: %4; color: %5; }"
                       "QToolBar { border-bottom: 2px solid %4; }")
            .arg(headerBack.name(), headerText.name(), headerBack.darker(125).name(), accent.name(),
                 accentText.name());
    look.sheetColours = {{headerText, headerBack}, {accentText, accent}};
}

SkinLook makeLook(int number)
{
    const int index = number - 1;
    const Hue& hue = hues[index % hueCount];
    const Scheme& scheme = schemes[index / hueCount];
    auto colour = [&hue](const Shade& shade) {
        return hsl(hue.degrees + shade.hueOffset, shade.saturation, shade.lightness);
    };

    SkinLook look;
    look.name = QString::fromUtf8(scheme.name) + QString::fromUtf8(hue.name);
    look.styleName = QString::fromUtf8(scheme.style);
    look.palette = makePalette({colour(scheme.window), colour(scheme.base), colour(scheme.alternate),
                                colour(scheme.button), colour(scheme.highlight), colour(scheme.link)});
    addStyleSheet(look, colour(scheme.accent), colour(scheme.heading));
    return look;
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    double la = luminance(a), lb = luminance(b);
    if (la < lb)
        std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}

SkinLook defaultSkin()
{
    SkinLook look;
    look.name = QStringLiteral("默认");
    look.styleName = QStringLiteral("Fusion");
    look.palette = makePalette({QColor(240, 240, 240), QColor(255, 255, 255), QColor(246, 248, 252),
                                QColor(232, 232, 232), QColor(48, 112, 200), QColor(0, 80, 180)});
    look.styleSheet = QStringLiteral("QGroupBox { font-weight: bold; }");
    return look;
}

SkinLook tableSkin(int number)
{
    if (number < 1 || number > skinTableSize)
        return defaultSkin();
    return makeLook(number);
}

void applySkin(QApplication& app, const SkinLook& look)
{
    // Once a style sheet is in force, app.style() is the sheet's wrapper and
    // no longer tells which style lies beneath; the name is kept on the
    // application instead, so that a step between looks of one style does
    // not make every window re-polish twice.
    static const char styleProperty[] = "quelmoSkinStyle";
    const QString current = app.styleSheet().isEmpty() ? app.style()->name()
                                                        : app.property(styleProperty).toString();
    if (current.compare(look.styleName, Qt::CaseInsensitive) != 0) {
        if (QStyle* style = QStyleFactory::create(look.styleName)) {
            app.setStyle(style);
            app.setProperty(styleProperty, look.styleName);
        }
    }
    app.setPalette(look.palette);
    app.setStyleSheet(look.styleSheet);
}

void SkinSwitcher::applyDefault()
{
    applySkin(app_, defaultSkin());
    counter_ = 1;
    current_ = 0;
}

bool SkinSwitcher::changeSkin()
{
    const int number = counter_;
    ++counter_;
    if (number < 1 || number > skinTableSize)
        return false;
    applySkin(app_, tableSkin(number));
    current_ = number;
    return true;
}

} // namespace quelmo
