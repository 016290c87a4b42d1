#include "app/ui/DateSelectorRow.h"

#include "app/ui/BirthChartPage.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

namespace quelmo {
namespace {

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

QComboBox* DateSelectorRow::selector(Field field) const
{
    return size_t(field) < boxes_.size() ? boxes_[size_t(field)] : nullptr;
}

} // namespace quelmo
