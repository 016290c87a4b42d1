#include "app/ui/pages/KeptNamesPage.h"

#include "app/SettingsStore.h"
#include "app/ui/common/QtGbk.h"
#include "app/ui/generation/ResultListModel.h"
#include "app/ui/generation/ResultListView.h"
#include "app/ui/pages/PageParts.h"
#include "app/ui/shell/ShellIcons.h"

#include <QGroupBox>
#include <QMenu>
#include <QVBoxLayout>

#include <utility>

namespace quelmo {

// The kept names as the list shows them: the rows are the records of a
// KeptNames, each numbered by its place, and converted to the window's text
// only when shown. Rows handed to the list as cells (the generic row
// functions) become records of the list the same way.
class KeptNamesModel final : public ResultListModel {
public:
    KeptNamesModel() : ResultListModel(nameColumns(), listRowIcon()) {}

    const KeptNames& names() const { return names_; }

    void reset(KeptNames names)
    {
        beginResetModel();
        names_ = std::move(names);
        endResetModel();
    }

    KeptNames::Keep keep(const ListedName& name, const std::array<std::string, 6>& copied)
    {
        const KeptNames::Keep verdict = names_.wouldKeep(name);
        if (verdict != KeptNames::Keep::Kept)
            return verdict;
        const int at = int(names_.size());
        beginInsertRows({}, at, at);
        names_.keep(name, copied);
        endInsertRows();
        return verdict;
    }

    // Removes the row as "删除记录" does; the rows after it take the
    // numbers one less.
    bool removeName(int row)
    {
        if (row < 0 || !names_.removable(size_t(row)))
            return false;
        beginRemoveRows({}, row, row);
        names_.remove(size_t(row));
        endRemoveRows();
        renumberFrom(row);
        return true;
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(names_.size());
    }

    QString cell(int row, int column) const override
    {
        if (row < 0 || size_t(row) >= names_.size() || column < 0 || column >= columns().size())
            return {};
        if (column == 0)
            return fromGbk(KeptNames::rowNumber(size_t(row)));
        return fromGbk(names_.records()[size_t(row)].columns[size_t(column - 1)]);
    }

    // Column 0 follows the row's place and is not set.
    void setCell(int row, int column, const QString& text) override
    {
        if (row < 0 || size_t(row) >= names_.size() || column < 1 || column >= columns().size())
            return;
        KeptNameRecord record = names_.records()[size_t(row)];
        record.columns[size_t(column - 1)] = toGbk(text);
        names_.replace(size_t(row), std::move(record));
        emit dataChanged(index(row, column), index(row, column));
    }

    QStringList rowCells(int row) const override
    {
        if (row < 0 || size_t(row) >= names_.size())
            return {};
        QStringList cells;
        for (int column = 0; column < columns().size(); ++column)
            cells.append(cell(row, column));
        return cells;
    }

    ResultRow row(int row) const override { return {rowCells(row), QString()}; }

    using ResultListModel::appendRows;
    void appendRows(QList<ResultRow> rows) override
    {
        if (rows.isEmpty())
            return;
        const int first = int(names_.size());
        beginInsertRows({}, first, first + int(rows.size()) - 1);
        for (const ResultRow& r : std::as_const(rows))
            names_.append(recordOf(r.cells));
        endInsertRows();
    }

    void replaceRows(QList<ResultRow> rows) override
    {
        KeptNames names;
        for (const ResultRow& r : std::as_const(rows))
            names.append(recordOf(r.cells));
        reset(std::move(names));
    }

    void removeRowAt(int row) override
    {
        if (row < 0 || size_t(row) >= names_.size())
            return;
        KeptNames rest;
        for (size_t i = 0; i < names_.size(); ++i)
            if (i != size_t(row))
                rest.append(names_.records()[i]);
        beginRemoveRows({}, row, row);
        names_ = std::move(rest);
        endRemoveRows();
        renumberFrom(row);
    }

    void clear() override { reset(KeptNames()); }

    bool holdsName(const QString& fullName) const override { return names_.holds(toGbk(fullName)); }

private:
    // Cells 1 to 7 of a row as a record; cell 0, the number, follows the place.
    static KeptNameRecord recordOf(const QStringList& cells)
    {
        KeptNameRecord record;
        for (size_t c = 0; c < record.columns.size(); ++c)
            record.columns[c] = toGbk(cells.value(int(c) + 1));
        return record;
    }

    void renumberFrom(int row)
    {
        if (row < rowCount())
            emit dataChanged(index(row, 0), index(rowCount() - 1, 0));
    }

    KeptNames names_;
};

KeptNamesPage::KeptNamesPage(std::string settingsPath, std::string gbkSection, QMenu* menu, QWidget* parent)
    : QWidget(parent), settingsPath_(std::move(settingsPath)), section_(std::move(gbkSection))
{
    auto* layout = pageColumn(this);
    model_ = new KeptNamesModel;
    list_ = new ResultListView(model_, QStringLiteral("超级列表框_记录列表"));
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& pos) { menu->popup(list_->viewport()->mapToGlobal(pos)); });
    layout->addWidget(
        resultGroup(QStringLiteral("姓名列表(双击姓名可查看详细解释,右键点击姓名可以删除不要的记录)"), list_), 1);
}

void KeptNamesPage::restore(KeptNames names)
{
    model_->reset(std::move(names));
}

const KeptNames& KeptNamesPage::names() const
{
    return model_->names();
}

void KeptNamesPage::keep(const QStringList& sourceRow, const QString& familyName, const QString& givenName)
{
    std::array<std::string, 6> copied;
    for (size_t c = 0; c < copied.size(); ++c)
        copied[c] = toGbk(sourceRow.value(int(c) + 2));
    switch (model_->keep({toGbk(familyName), toGbk(givenName)}, copied)) {
    case KeptNames::Keep::AlreadyKept:
        return;
    case KeptNames::Keep::Full:
        emit saveFailed(QStringLiteral("起名记录最多保留 %1 个，这个名字没有记下。请先删除一些不要的记录。")
                            .arg(KeptNames::maxNames),
                        false);
        return;
    case KeptNames::Keep::Kept:
        saveChange();
        return;
    }
}

void KeptNamesPage::deleteSelected()
{
    if (model_->removeName(list_->selectedRow()))
        saveChange();
}

bool KeptNamesPage::save() const
{
    return SettingsStore::writeValue(settingsPath_, section_, KeptNames::settingsKey(), names().encode());
}

void KeptNamesPage::saveChange()
{
    if (save()) {
        lastSaveFailed_ = false;
        return;
    }
    const bool repeated = lastSaveFailed_;
    lastSaveFailed_ = true;
    QString message = QStringLiteral("起名记录未能保存到 %1，这次的改动在下次启动时不会保留。")
                          .arg(QString::fromStdString(settingsPath_));
    // The reason when it is known beforehand (a link the program will not
    // write through); otherwise where to look.
    const std::string refusal = SettingsStore::saveRefusal(settingsPath_);
    message += refusal.empty() ? QStringLiteral("请检查这个文件和它所在的文件夹是否可以写入。")
                               : QString::fromStdString(refusal);
    emit saveFailed(message, repeated);
}

} // namespace quelmo
