#pragma once

#include "app/ui/main/DateSelectorRow.h"
#include "bazi/ChartStrength.h"

#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QLabel;

namespace quelmo {

class DateSelectorRow;
class ElementStrengthChart;

// The birth-chart page (生辰八字): the chart of either the naming date of the
// main page or a date of the user's own choice, shown as text, and below it
// the strength of the day master with the 喜用神 as a picture and a few
// lines. The chart is computed only by queryChart(): at start-up and by
// "查询". "按喜用神起名" hands the 用神 and 喜神 on (usefulElementsChosen).
class BirthChartPage : public QWidget {
    Q_OBJECT
public:
    // The naming date: the four selectors (year, month, day, hour) of the
    // main page, read whenever the chart or the label needs them.
    using DateSelectors = std::array<QComboBox*, 4>;
    // Shows a message; the page keeps its text when the date has no chart.
    using MessageFunction = std::function<void(const QString& text)>;

    BirthChartPage(DateSelectors namingDate, MessageFunction message, QWidget* parent = nullptr);

    // Computes the chart of the chosen date and replaces the text. A date
    // that does not exist (31 April, 30 February ...) is reported and the
    // text stays as it was; no chart of a shifted date is ever shown.
    // Returns whether a chart was shown.
    bool queryChart();

    // What opening the page from the menu does before it is shown: the
    // naming-date label follows the main page, the page's own selectors are
    // refilled and reset to 2013-1-1 0 h. The chart is not recomputed.
    void prepare();

    QString chartText() const;
    QString namingDateText() const;
    bool customDateSelected() const;
    void selectCustomDate(bool custom);
    const std::array<QComboBox*, 4>& ownSelectors() const { return own_; }

    // The strength of the chart shown; none before a chart or when the
    // tables could not be read.
    const std::optional<ChartStrength>& strength() const { return strength_; }
    ElementStrengthChart* strengthChart() const { return picture_; }
    QPushButton* usefulElementsButton() const { return useButton_; }
    QString strengthSummary() const;
    // The strength of the naming date's chart (the main page's birth date),
    // whatever the page shows; none for a date without a chart.
    std::optional<ChartStrength> namingDateStrength() const;

signals:
    // "按喜用神起名": the elements a name should bring, 用神 first, as
    // element characters (金木水火土).
    void usefulElementsChosen(const QString& elements);

private:
    void fillOwnSelectors();
    void showStrength(const std::optional<ChartStrength>& strength);

    DateSelectors namingDate_;
    MessageFunction message_;
    QRadioButton* namingRadio_ = nullptr;
    QRadioButton* customRadio_ = nullptr;
    QLabel* namingLabel_ = nullptr;
    DateSelectorRow* dateRow_ = nullptr;
    std::array<QComboBox*, 4> own_{};
    QPushButton* queryButton_ = nullptr;
    QPlainTextEdit* text_ = nullptr;

    std::optional<ChartStrength> strength_;
    ElementStrengthChart* picture_ = nullptr;
    QLabel* dayMasterLabel_ = nullptr;
    QLabel* usefulLabel_ = nullptr;
    QLabel* adviceLabel_ = nullptr;
    QPushButton* useButton_ = nullptr;
};

} // namespace quelmo
