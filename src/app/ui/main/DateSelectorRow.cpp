#include "app/ui/main/DateSelectorRow.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

namespace quelmo {
namespace {

QStringList numberItems(int first, int last)
{
    QStringList items;
    items.reserve(last - first + 1);
    for (int n = first; n <= last; ++n)
        items.append(QString::number(n));
    return items;
}

struct FieldInfo {
    const char* unit;
    int digits;
    QStringList (*items)();
    const char* start;
};
const FieldInfo fields[5] = {
    {"年", 4, yearItems, "2013"}, {"月", 2, monthItems, "1"}, {"日", 2, dayItems, "1"},
    {"时", 2, hourItems, "0"},    {"分", 2, minuteItems, "0"},
};

} // namespace

QStringList yearItems() { return numberItems(1970, 2030); }
QStringList monthItems() { return numberItems(1, 12); }
QStringList dayItems() { return numberItems(1, 31); }
QStringList hourItems() { return numberItems(0, 23); }
QStringList minuteItems() { return numberItems(0, 59); }

void refillSelector(QComboBox* box, const QStringList& items, const QString& selected)
{
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(std::max(0, int(items.indexOf(selected))));
}

DateSelectorRow::DateSelectorRow(const QStringList& controlNames, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    const int n = std::min<int>(int(controlNames.size()), 5);
    for (int i = 0; i < n; ++i) {
        auto* box = new QComboBox(this);
        box->setObjectName(controlNames[i]);
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(QString(fields[i].digits, QChar(u'0'))) + 32);
        boxes_.push_back(box);
        layout->addWidget(box);
        layout->addWidget(new QLabel(QString::fromUtf8(fields[i].unit), this));
    }
}

void DateSelectorRow::reset()
{
    for (size_t i = 0; i < boxes_.size(); ++i)
        refillSelector(boxes_[i], fields[i].items(), QString::fromUtf8(fields[i].start));
}

std::array<QComboBox*, 5> DateSelectorRow::selectors() const
{
    return {selector(Year), selector(Month), selector(Day), selector(Hour), selector(Minute)};
}

QComboBox* DateSelectorRow::selector(Field field) const
{
    return size_t(field) < boxes_.size() ? boxes_[size_t(field)] : nullptr;
}

} // namespace quelmo
