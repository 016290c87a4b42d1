#pragma once

#include <QStringList>
#include <QWidget>

#include <array>
#include <vector>

class QComboBox;

namespace quelmo {

// A row of birth-date selectors, each followed by its unit label: year "年",
// month "月", day "日", hour "时" and, when asked for, minute "分". Each
// selector is only as wide as its longest item needs, so that a row fits the
// window's width.
class DateSelectorRow : public QWidget {
    Q_OBJECT
public:
    enum Field { Year, Month, Day, Hour, Minute };

    // controlNames: one objectName per selector, year first; four names give
    // a row without the minute.
    DateSelectorRow(const QStringList& controlNames, QWidget* parent = nullptr);

    // Empties every selector, fills in its items and selects 2013-1-1 0:00.
    void reset();
    QComboBox* selector(Field field) const;
    // Year to minute; null for the minute of a row without one.
    std::array<QComboBox*, 5> selectors() const;
    int count() const { return int(boxes_.size()); }

private:
    std::vector<QComboBox*> boxes_;
};

// The items of the date selectors, shared by every date row of the window:
// years "1970" .. "2030", months "1" .. "12", days "1" .. "31" (whatever the
// month), hours "0" .. "23", minutes "0" .. "59".
QStringList yearItems();
QStringList monthItems();
QStringList dayItems();
QStringList hourItems();
QStringList minuteItems();
// Empties the selector, puts the items in and selects the given item.
void refillSelector(QComboBox* box, const QStringList& items, const QString& selected);

} // namespace quelmo
