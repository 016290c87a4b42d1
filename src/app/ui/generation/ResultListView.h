#pragma once

#include <QTableView>

class QKeyEvent;

namespace quelmo {

class ResultListModel;

// A report-style list over a ResultListModel: whole-row selection, the
// model's column widths, fixed row heights (sizing rows to their contents
// makes long lists crawl), no editing.
class ResultListView : public QTableView {
    Q_OBJECT
public:
    ResultListView(ResultListModel* model, const QString& controlName, QWidget* parent = nullptr);

    ResultListModel* resultModel() const { return model_; }
    // The selected row, -1 when none.
    int selectedRow() const;

    // The context menu of a Chinese-name list: "查看详细解释",
    // "加入起名记录", "复制名字" (the first two reported as requests, the
    // last done here). Without it the view has no menu of its own.
    void enableNameMenu();
    // The names of the selected rows, one a line, as a parent would paste
    // them (a kept name's line break between family and given name goes).
    QString selectedNamesText() const;
    // Puts selectedNamesText() on the clipboard; false when nothing is
    // selected. Ctrl+C does the same.
    bool copySelectedNames();

signals:
    void detailRequested(int row);
    void keepRequested(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    ResultListModel* model_;
};

} // namespace quelmo
