#include "app/ui/generation/ResultListModel.h"

#include "app/KeptNames.h"
#include "app/ui/common/QtGbk.h"

#include <QApplication>
#include <QStyle>

#include <algorithm>
#include <system_error>
#include <thread>
#include <utility>

namespace quelmo {
namespace {

// Freeing 100,000 rows of eight texts takes the window thread most of a
// tenth of a second; the texts are not shared with anything else, so a long
// list is freed on another thread (here when none can be made).
void release(std::vector<ResultRow>&& rows)
{
    if (rows.size() <= 5000)
        return;
    try {
        std::thread([dropped = std::move(rows)]() mutable { dropped = {}; }).detach();
    } catch (const std::system_error&) {
    }
}

} // namespace

ResultListModel::ResultListModel(QList<Column> columns, QIcon rowIcon, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)), rowIcon_(std::move(rowIcon))
{
}

ResultListModel::~ResultListModel()
{
    release(std::move(rows_));
}

QList<ResultListModel::Column> ResultListModel::nameColumns()
{
    return {{QStringLiteral("编号"), 60},     {QStringLiteral("姓名"), 70},
            {QStringLiteral("简体笔划"), 80}, {QStringLiteral("繁体笔划"), 80},
            {QStringLiteral("五行"), 70},     {QStringLiteral("五格"), 120},
            {QStringLiteral("三才"), 50},     {QStringLiteral("评分"), 70}};
}

QList<ResultListModel::Column> ResultListModel::englishColumns()
{
    return {{QStringLiteral("编号"), 60},
            {QStringLiteral("英文名"), 100},
            {QStringLiteral("中文读音"), 200},
            {QStringLiteral("相关含义"), 280}};
}

int ResultListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

bool ResultListModel::holds(int row) const
{
    return row >= 0 && size_t(row) < rows_.size();
}

int ResultListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

void ResultListModel::setNameWarning(NameWarning warning)
{
    beginResetModel();
    nameWarning_ = std::move(warning);
    endResetModel();
}

QString ResultListModel::nameWarning(int row) const
{
    if (!nameWarning_ || row < 0 || row >= rowCount() || columns_.size() < 2)
        return {};
    return nameWarning_(cell(row, 1));
}

QVariant ResultListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columns_.size())
        return {};
    if (index.column() == 1 && nameWarning_ && (role == Qt::DecorationRole || role == Qt::ToolTipRole)) {
        const QString warning = nameWarning(index.row());
        if (!warning.isEmpty())
            return role == Qt::ToolTipRole ? QVariant(warning)
                                           : QVariant(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning));
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: {
        QString shown = cell(index.row(), index.column());
        shown.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        return shown;
    }
    case RawTextRole:
        return cell(index.row(), index.column());
    case Qt::DecorationRole:
        if (index.column() == 0)
            return rowIcon_;
        return {};
    case Qt::TextAlignmentRole:
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant ResultListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size())
        return {};
    if (role == Qt::DisplayRole)
        return columns_[section].heading;
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

void ResultListModel::fit(ResultRow& row) const
{
    QStringList& cells = row.cells;
    if (cells.size() == columns_.size())
        return;
    while (cells.size() < columns_.size())
        cells.append(QString());
    if (cells.size() > columns_.size())
        cells = cells.mid(0, columns_.size());
}

void ResultListModel::appendRow(const QStringList& cells)
{
    appendRows(QList<QStringList>{cells});
}

void ResultListModel::appendRows(const QList<QStringList>& rows)
{
    QList<ResultRow> converted;
    converted.reserve(rows.size());
    for (const QStringList& cells : rows)
        converted.append({cells, QString()});
    appendRows(std::move(converted));
}

void ResultListModel::appendRows(QList<ResultRow> rows)
{
    if (rows.isEmpty())
        return;
    fitAll(rows);
    // The room is made before the view hears of the rows: when memory runs
    // out (std::bad_alloc) the list is as it was. It grows by doubling, so
    // that a long list is not moved at every batch. The rows are copied in
    // (a copy of a row only counts references to its texts), so a list
    // shared with the caller is never copied whole.
    const size_t added = size_t(rows.size());
    if (rows_.capacity() - rows_.size() < added)
        rows_.reserve(std::max(rows_.size() + added, 2 * rows_.size()));
    beginInsertRows({}, int(rows_.size()), int(rows_.size() + added - 1));
    for (const ResultRow& r : std::as_const(rows))
        rows_.push_back(r);
    endInsertRows();
}

void ResultListModel::fitAll(QList<ResultRow>& rows) const
{
    // Looked at through a const list first: touching a shared list through
    // a non-const reference would copy all of it.
    const QList<ResultRow>& peek = rows;
    bool fitting = true;
    for (const ResultRow& r : peek)
        fitting = fitting && r.cells.size() == columns_.size();
    if (fitting)
        return;
    for (ResultRow& r : rows)
        fit(r);
}

void ResultListModel::replaceRows(QList<ResultRow> rows)
{
    fitAll(rows);
    // Made whole before the reset, as appendRows does.
    std::vector<ResultRow> fresh;
    fresh.reserve(size_t(rows.size()));
    for (const ResultRow& r : std::as_const(rows))
        fresh.push_back(r);
    beginResetModel();
    rows_.swap(fresh);
    endResetModel();
    release(std::move(fresh));
}

void ResultListModel::removeRowAt(int row)
{
    if (!holds(row))
        return;
    beginRemoveRows({}, row, row);
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
}

void ResultListModel::clear()
{
    std::vector<ResultRow> old;
    beginResetModel();
    rows_.swap(old);
    endResetModel();
    release(std::move(old));
}

QString ResultListModel::cell(int row, int column) const
{
    if (!holds(row) || column < 0 || column >= columns_.size())
        return {};
    return rows_[size_t(row)].cells[column];
}

void ResultListModel::setCell(int row, int column, const QString& text)
{
    if (!holds(row) || column < 0 || column >= columns_.size())
        return;
    rows_[size_t(row)].cells[column] = text;
    emit dataChanged(index(row, column), index(row, column));
}

QStringList ResultListModel::rowCells(int row) const
{
    if (!holds(row))
        return {};
    return rows_[size_t(row)].cells;
}

QString ResultListModel::fullName(int row) const
{
    return fromGbk(storedFullName(toGbk(cell(row, 1))));
}

bool ResultListModel::holdsName(const QString& fullName) const
{
    const std::string wanted = toGbk(fullName);
    for (const ResultRow& r : rows_)
        if (storedFullName(toGbk(r.cells.value(1))) == wanted)
            return true;
    return false;
}

ResultRow ResultListModel::row(int row) const
{
    if (!holds(row))
        return {};
    return rows_[size_t(row)];
}

} // namespace quelmo
