#include "app/ui/pages/KeptNamesPage.h"

#include "app/ui/common/QtGbk.h"
#include "app/ui/generation/ResultListModel.h"
#include "app/ui/generation/ResultListView.h"
#include "app/ui/pages/PageParts.h"

#include <QGroupBox>
#include <QMenu>
#include <QVBoxLayout>

namespace quelmo {

KeptNamesPage::KeptNamesPage(std::string settingsPath, std::string gbkSection, QMenu* menu, QWidget* parent)
    : QWidget(parent), settingsPath_(std::move(settingsPath)), section_(std::move(gbkSection))
{
    auto* layout = pageColumn(this);
    list_ = newResultList(QStringLiteral("超级列表框_记录列表"));
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& pos) { menu->popup(list_->viewport()->mapToGlobal(pos)); });
    layout->addWidget(
        resultGroup(QStringLiteral("姓名列表(双击姓名可查看详细解释,右键点击姓名可以删除不要的记录)"), list_), 1);
}

bool KeptNamesPage::restore(const std::string& storedValue)
{
    ResultListModel* kept = list_->resultModel();
    kept->clear();
    QList<QStringList> rows;
    int number = 0;
    bool more = false;
    for (const KeptNameRecord& record : decodeKeptNames(storedValue, SettingsStore::maxKeptNames, &more)) {
        QStringList cells{QString::number(++number)};
        for (const std::string& column : record.columns)
            cells.append(fromGbk(column));
        rows.append(cells);
    }
    kept->appendRows(rows);
    return !more;
}

std::vector<KeptNameRecord> KeptNamesPage::records() const
{
    std::vector<KeptNameRecord> records;
    const ResultListModel* kept = list_->resultModel();
    for (int row = 0; row < kept->rowCount(); ++row) {
        KeptNameRecord record;
        // Column 1 holds the break between family and given name; storing
        // turns every break into a blank (encodeKeptNames).
        for (int column = 1; column <= 7; ++column)
            record.columns[column - 1] = toGbk(kept->cell(row, column));
        records.push_back(std::move(record));
    }
    return records;
}

void KeptNamesPage::keep(const QStringList& sourceRow, const QString& familyName, const QString& givenName)
{
    ResultListModel* kept = list_->resultModel();
    if (kept->holdsName(familyName + givenName))
        return;
    if (size_t(kept->rowCount()) >= SettingsStore::maxKeptNames) {
        emit saveFailed(QStringLiteral("起名记录最多保留 %1 个，这个名字没有记下。请先删除一些不要的记录。")
                            .arg(SettingsStore::maxKeptNames),
                        false);
        return;
    }
    QStringList cells{QString::number(kept->rowCount() + 1), familyName + QStringLiteral("\r\n") + givenName};
    for (int column = 2; column <= 7; ++column)
        cells.append(sourceRow.value(column));
    kept->appendRow(cells);
    saveChange();
}

void KeptNamesPage::deleteSelected()
{
    ResultListModel* kept = list_->resultModel();
    const int row = list_->selectedRow();
    if (row < 0 || kept->cell(row, 1).isEmpty())
        return;
    kept->removeRowAt(row);
    for (int i = 0; i < kept->rowCount(); ++i)
        kept->setCell(i, 0, QString::number(i + 1));
    saveChange();
}

bool KeptNamesPage::save() const
{
    return SettingsStore::writeValue(settingsPath_, section_, gbk("名字记录"), encodeKeptNames(records()));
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
