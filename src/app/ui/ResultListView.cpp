#include "app/ui/ResultListView.h"

#include "app/ui/ResultListModel.h"

#include <QHeaderView>

#include <algorithm>

namespace quelmo {

ResultListView::ResultListView(ResultListModel* model, const QString& controlName, QWidget* parent)
    : QTableView(parent), model_(model)
{
    setObjectName(controlName);
    setModel(model);
    model->setParent(this);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    setAlternatingRowColors(true);
    verticalHeader()->setVisible(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setStretchLastSection(true);
    const auto& columns = model->columns();
    for (int i = 0; i < columns.size(); ++i)
        setColumnWidth(i, columns[i].width);
    // The number column holds up to 100000 rows: its width follows the font.
    if (!columns.isEmpty())
        setColumnWidth(0, std::max(columns[0].width, fontMetrics().horizontalAdvance(QStringLiteral("100000")) + 24));
}

int ResultListView::selectedRow() const
{
    const QModelIndexList rows = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
    return rows.isEmpty() ? -1 : rows.first().row();
}

} // namespace quelmo
