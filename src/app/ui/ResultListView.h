#pragma once

#include <QTableView>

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

private:
    ResultListModel* model_;
};

} // namespace quelmo
