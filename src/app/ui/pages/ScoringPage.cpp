#include "app/ui/pages/ScoringPage.h"

#include "app/ui/main/DateSelectorRow.h"
#include "app/ui/common/QtGbk.h"
#include "app/ui/generation/ResultListModel.h"
#include "app/ui/generation/ResultListView.h"
#include "app/ui/shell/ShellIcons.h"
#include "app/ui/pages/PageParts.h"
#include "db/NameDatabase.h"
#include "generation/ScoringPass.h"
#include "numerology/CharFacts.h"
#include "numerology/ListedName.h"
#include "numerology/NameSound.h"
#include "numerology/NameReport.h"
#include "text/NameText.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quelmo {

ScoringPage::ScoringPage(NameDatabase& db, QString dataDirectory, MessageFunction message, QWidget* parent)
    : QWidget(parent), db_(db), dataDirectory_(std::move(dataDirectory)), message_(std::move(message))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* row = new QHBoxLayout;
    row->setSpacing(3);
    row->addWidget(new QLabel(QStringLiteral("姓氏:"), this));
    family_ = new QLineEdit(this);
    family_->setObjectName(QStringLiteral("编辑框_评分姓氏"));
    fitChineseText(family_, 4);
    row->addWidget(family_);
    row->addWidget(new QLabel(QStringLiteral("名字:"), this));
    given_ = new QLineEdit(this);
    given_->setObjectName(QStringLiteral("编辑框_评分名字"));
    fitChineseText(given_, 2);
    row->addWidget(given_);
    row->addSpacing(6);
    row->addWidget(new QLabel(QStringLiteral("出生日期:"), this));
    date_ = new DateSelectorRow({QStringLiteral("组合框_评分年份"), QStringLiteral("组合框_评分月份"),
                                 QStringLiteral("组合框_评分日子"), QStringLiteral("组合框_评分时间"),
                                 QStringLiteral("组合框_评分分钟")},
                                this);
    row->addWidget(date_);
    row->addSpacing(6);
    scoreButton_ = new QPushButton(QStringLiteral("评分"), this);
    scoreButton_->setObjectName(QStringLiteral("按钮_评分"));
    row->addWidget(scoreButton_);
    row->addStretch(1);
    layout->addLayout(row);

    list_ = new ResultListView(new ResultListModel(ResultListModel::nameColumns(), listRowIcon()),
                               QStringLiteral("超级列表框_评分列表"));
    // As in the generated lists: a name with a warning carries the marker.
    list_->resultModel()->setNameWarning([this](const QString& storedName) { return warningOf(storedName); });
    auto* group = new QGroupBox(QStringLiteral("姓名列表(双击姓名可查看详细解释)"), this);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->setContentsMargins(4, 4, 4, 4);
    groupLayout->addWidget(list_);
    layout->addWidget(group, 1);

    connect(scoreButton_, &QPushButton::clicked, this, [this] { score(); });
}

void ScoringPage::prepare(const QString& familyName)
{
    family_->setText(familyName);
    date_->reset();
}

bool ScoringPage::score()
{
    if (family_->text().isEmpty()) {
        message_(QStringLiteral("请输入姓氏"));
        return false;
    }
    if (given_->text().isEmpty()) {
        message_(QStringLiteral("请输入名字"));
        return false;
    }
    // Checked as typed, before anything becomes GBK: a character GBK cannot
    // hold would otherwise be scored, listed and kept as "?". The boxes keep
    // what was typed; the message names the character.
    const std::pair<QLineEdit*, const char*> parts[] = {{family_, "姓氏"}, {given_, "名字"}};
    for (const auto& [box, part] : parts) {
        if (std::optional<std::string> why = nameTextRefusal(box->text().toStdString(), part)) {
            message_(QString::fromStdString(*why));
            return false;
        }
    }
    const ListedName name{toGbk(family_->text()), toGbk(given_->text())};
    std::optional<NameAnalysis> analysis =
        buildNameReport(db_, name.familyName, name.givenName, dataDirectory_.toStdString() + "/temp.html");
    if (!analysis) {
        // Not reached since both boxes hold Chinese characters only; kept for
        // a report that cannot be built.
        message_(QStringLiteral("姓氏和名字里要有汉字才能评分"));
        return false;
    }
    ResultListModel* model = list_->resultModel();
    if (model->holdsName(fromGbk(name.fullName())))
        return false;
    NameCandidate row;
    fillRow(*analysis, row, size_t(model->rowCount()) + 1);
    row.cells[NameCandidate::FullName] = storedName(name);
    QStringList cells;
    for (const std::string& cell : row.cells)
        cells.append(fromGbk(cell));
    model->appendRow(cells);
    emit nameWarned(model->nameWarning(model->rowCount() - 1));
    return true;
}

QString ScoringPage::warningOf(const QString& storedName)
{
    if (!db_.isLoaded())
        return {};
    if (!facts_)
        if (std::optional<CharFacts> read = CharFacts::read(db_))
            facts_ = std::make_shared<const CharFacts>(std::move(*read));
    if (!sounds_)
        sounds_ = std::make_shared<const NameSounds>(db_);
    const ListedName name = splitStoredName(toGbk(storedName));
    return fromGbk(nameWarning(facts_.get(), *sounds_, name.familyName, name.givenName));
}

} // namespace quelmo
