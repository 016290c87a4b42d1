#pragma once

#include "bazi/ChartStrength.h"

#include <QWidget>

#include <optional>

namespace quelmo {

// The five elements' points of a chart as bars in the elements' customary
// colours (木 green, 火 red, 土 ochre, 金 gold, 水 blue), the 用神 and 喜神
// marked above their bars. Paints only: the numbers come from the core.
class ElementStrengthChart : public QWidget {
    Q_OBJECT
public:
    explicit ElementStrengthChart(QWidget* parent = nullptr);

    void setStrength(const std::optional<ChartStrength>& strength);
    const std::optional<ChartStrength>& strength() const { return strength_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<ChartStrength> strength_;
};

} // namespace quelmo
