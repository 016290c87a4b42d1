/*
 * A read-only table over a ResultListModel: one whole row is selected at a time, rows have a fixed
 * height, and the column widths come from the model's columns. The view takes ownership of its
 * model. Calling enableNameMenu adds a right-click menu that emits detailRequested or
 * keepRequested with the clicked row, or copies names. It also makes the copy key copy the
 * selected rows' names from column 1, one per line, in list order.
 */
#include "app/ui/generation/ResultListView.h"

#include "app/ui/generation/ResultListModel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>

namespace quelmo {

ResultListView::ResultListView(ResultListModel* model, const QString& controlName, QWidget* parent)
    : QTableView(parent), model_(model)
{
    setObjectName(controlName);
    setModel(model);
    // Parenting the model to the view means the model is deleted with the view, which runs the
    // model's destructor that frees long lists on another thread.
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
    // Gives -1 when nothing is selected or there is no selection model yet.
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ResultListView::enableNameMenu()
{
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const QModelIndex index = indexAt(at);
        if (!index.isValid())
            return;
        // The row is selected first because copySelectedNames reads the selection, so "复制名字"
        // copies the row that was clicked.
        selectRow(index.row());
        const int row = index.row();
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("菜单_名字"));
        connect(menu.addAction(QStringLiteral("查看详细解释")), &QAction::triggered, this,
                [this, row] { emit detailRequested(row); });
        connect(menu.addAction(QStringLiteral("加入起名记录")), &QAction::triggered, this,
                [this, row] { emit keepRequested(row); });
        QAction* copy = menu.addAction(QStringLiteral("复制名字"));
        // The shortcut only appears beside the menu item; the key itself is handled by
        // keyPressEvent.
        copy->setShortcut(QKeySequence::Copy);
        connect(copy, &QAction::triggered, this, [this] { copySelectedNames(); });
        menu.exec(viewport()->mapToGlobal(at));
    });
}

QString ResultListView::selectedNamesText() const
{
    if (!selectionModel())
        return {};
    QModelIndexList rows = selectionModel()->selectedRows(1);
    // Selected rows are sorted by row number so the names come out in list order, whatever order
    // they were selected in.
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList names;
    for (const QModelIndex& index : rows) {
        const QString name = model_->fullName(index.row());
        if (!name.isEmpty())
            names.append(name);
    }
    return names.join(QLatin1Char('\n'));
}

bool ResultListView::copySelectedNames()
{
    const QString text = selectedNamesText();
    if (text.isEmpty())
        return false;
    QApplication::clipboard()->setText(text);
    return true;
}

void ResultListView::keyPressEvent(QKeyEvent* event)
{
    // The copy key copies names only after enableNameMenu; otherwise it falls through to
    // QTableView's default handling.
    if (event == QKeySequence::Copy && contextMenuPolicy() == Qt::CustomContextMenu) {
        copySelectedNames();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace quelmo
