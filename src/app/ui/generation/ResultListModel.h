#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <QList>
#include <QStringList>

#include <functional>
#include <vector>

namespace quelmo {

// One row of a result list: its cells and, for a generated name, the family
// name it was generated with (empty for the stored names of the scoring and
// kept lists, which carry their own split).
struct ResultRow {
    QStringList cells;
    QString familyName;
};

// The rows of one report-style result list: text cells under fixed column
// headings, every row starting with the list's icon. Rows are appended in
// batches so that long lists fill quickly. A list whose rows live elsewhere
// (the kept names) overrides the row functions below: everything else reads
// the rows through cell().
class ResultListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString heading;
        int width;
    };

    // The cell text exactly as stored (a kept name's "\r\n" included); the
    // display role shows a line break as a blank.
    static constexpr int RawTextRole = Qt::UserRole + 1;

    ResultListModel(QList<Column> columns, QIcon rowIcon, QObject* parent = nullptr);
    // A long list is freed on another thread: closing the window does not
    // wait for it.
    ~ResultListModel() override;

    // The eight columns of every Chinese-name list, and the four of the
    // English-name list.
    static QList<Column> nameColumns();
    static QList<Column> englishColumns();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const QList<Column>& columns() const { return columns_; }

    // What is wrong with a row's name (column 1), as the tooltip of a warning
    // marker beside it; empty for a name without a warning. None: no marker.
    using NameWarning = std::function<QString(const QString& fullName)>;
    void setNameWarning(NameWarning warning);
    QString nameWarning(int row) const;

    // Short rows are padded with empty cells, long ones cut to the columns.
    // When memory runs out (std::bad_alloc) an append or a replacement
    // changes nothing.
    void appendRow(const QStringList& cells);
    void appendRows(const QList<QStringList>& rows);
    virtual void appendRows(QList<ResultRow> rows);
    // Replaces every row at once (one model reset, no copy of the cells).
    virtual void replaceRows(QList<ResultRow> rows);
    virtual void removeRowAt(int row);
    virtual void clear();

    virtual QString cell(int row, int column) const;
    virtual void setCell(int row, int column, const QString& text);
    virtual QStringList rowCells(int row) const;
    virtual ResultRow row(int row) const;
    // A row's name (column 1) as one text: a stored name's line break
    // between family and given name left out (storedFullName).
    QString fullName(int row) const;
    // Whether a row's name, as fullName gives it, is fullName.
    virtual bool holdsName(const QString& fullName) const;

private:
    void fit(ResultRow& row) const;
    void fitAll(QList<ResultRow>& rows) const;

    QList<Column> columns_;
    QIcon rowIcon_;
    NameWarning nameWarning_;
    bool holds(int row) const;

    // A vector, not a QList: its growth reports a failed allocation
    // (QList::reserve of Qt 6.4 does not check it).
    std::vector<ResultRow> rows_;
};

} // namespace quelmo
