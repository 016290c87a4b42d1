#include "app/ui/reading/PoetryPage.h"

#include "app/ui/common/QtGbk.h"
#include "app/ui/generation/ResultListModel.h"
#include "app/ui/generation/ResultListView.h"
#include "app/ui/shell/ShellIcons.h"
#include "app/ui/html/HtmlPageView.h"
#include "app/ui/pages/PageParts.h"
#include "app/ui/reading/GbkPage.h"
#include "reading/Poetry.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace quelmo {

namespace {

// Boxes per row of the tick page.
constexpr int boxesPerRow = 15;
// Rows added to a list between two chances for the window to repaint: the
// list grows visibly without paying for a repaint per row.
constexpr int rowsPerSlice = 200;

QPushButton* button(const QString& caption, const QString& controlName, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(controlName);
    return b;
}

// Fills a two-column list (number, text) slice by slice, letting the window
// repaint in between; user input waits until the list is complete.
void fillNumbered(ResultListModel* model, const std::vector<std::string>& texts)
{
    model->clear();
    QList<QStringList> slice;
    for (size_t i = 0; i < texts.size(); ++i) {
        slice.append({QString::number(i + 1), fromGbk(texts[i])});
        if (slice.size() == rowsPerSlice || i + 1 == texts.size()) {
            model->appendRows(slice);
            slice.clear();
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    }
}

} // namespace

PoetryPage::PoetryPage(NameDatabase* database, QString programDirectory, MessageFunction message, QWidget* parent)
    : QWidget(parent), database_(database), programDirectory_(std::move(programDirectory)),
      message_(std::move(message))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    inner_ = new QTabWidget(this);
    inner_->setObjectName(QStringLiteral("选择夹_诗词"));
    layout->addWidget(inner_);

    // "选取诗词": poet, poem and the poem page side by side.
    auto* choose = new QWidget;
    auto* chooseLayout = new QGridLayout(choose);
    poets_ = new ResultListView(
        new ResultListModel({{QStringLiteral("编号"), 64}, {QStringLiteral("诗人"), 80}}, listRowIcon()),
        QStringLiteral("超级列表框_诗人列表"), choose);
    poems_ = new ResultListView(
        new ResultListModel({{QStringLiteral("编号"), 64}, {QStringLiteral("诗词标题"), 160}}, listRowIcon()),
        QStringLiteral("超级列表框_诗词列表"), choose);
    poets_->setMaximumWidth(180);
    poems_->setMaximumWidth(250);
    pane_ = new HtmlPageView(choose);
    pane_->setObjectName(QStringLiteral("浏览框_诗词"));
    chooseLayout->addWidget(poets_, 0, 0);
    chooseLayout->addWidget(poems_, 0, 1);
    chooseLayout->addWidget(pane_, 0, 2);
    chooseLayout->setColumnStretch(2, 1);
    auto* hints = new QHBoxLayout;
    hints->addWidget(new QLabel(QStringLiteral("① 选择诗人"), choose));
    hints->addSpacing(24);
    hints->addWidget(new QLabel(QStringLiteral("② 选择诗词"), choose));
    hints->addSpacing(24);
    hints->addWidget(new QLabel(QStringLiteral("③ 使用本诗词,点击按钮"), choose));
    QPushButton* use = button(QStringLiteral("使用此诗词"), QStringLiteral("按钮_使用此诗词"), choose);
    hints->addWidget(use);
    hints->addStretch(1);
    chooseLayout->addLayout(hints, 1, 0, 1, 3);
    inner_->addTab(choose, QStringLiteral("选取诗词"));

    // "诗词取名": the boxes scroll, so a long poem keeps every box in reach.
    auto* tick = new QWidget;
    auto* tickLayout = new QHBoxLayout(tick);
    charArea_ = new QScrollArea(tick);
    charArea_->setObjectName(QStringLiteral("滚动框_诗词字"));
    charArea_->setWidgetResizable(true);
    charFrame_ = new QFrame;
    charFrame_->setObjectName(QStringLiteral("框架_诗词字"));
    charGrid_ = new QGridLayout(charFrame_);
    charGrid_->setContentsMargins(6, 6, 6, 6);
    charGrid_->setHorizontalSpacing(0);
    charGrid_->setVerticalSpacing(2);
    charGrid_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    charArea_->setWidget(charFrame_);
    tickLayout->addWidget(charArea_, 1);
    auto* tickButtons = new QVBoxLayout;
    QPushButton* all = button(QStringLiteral("全选"), QStringLiteral("按钮_全选"), tick);
    QPushButton* invert = button(QStringLiteral("反选"), QStringLiteral("按钮_反选"), tick);
    QPushButton* none = button(QStringLiteral("全清"), QStringLiteral("按钮_全清"), tick);
    tickButtons->addWidget(all);
    tickButtons->addWidget(invert);
    tickButtons->addWidget(none);
    // The run itself is the generation driver's.
    generate_ = button(QStringLiteral("生成"), QStringLiteral("按钮_诗词起名"), tick);
    tickButtons->addWidget(generate_);
    tickButtons->addStretch(1);
    tickLayout->addLayout(tickButtons);
    inner_->addTab(tick, QStringLiteral("诗词取名"));

    auto* names = new QWidget;
    auto* namesLayout = new QVBoxLayout(names);
    names_ = newResultList(QStringLiteral("超级列表框_诗名列表"));
    namesLayout->addWidget(resultGroup(QStringLiteral("姓名列表(双击姓名可查看详细解释)"), names_));
    inner_->addTab(names, QStringLiteral("生成名字"));

    connect(use, &QPushButton::clicked, this, &PoetryPage::usePoem);
    connect(all, &QPushButton::clicked, this, &PoetryPage::tickAll);
    connect(invert, &QPushButton::clicked, this, &PoetryPage::invertTicks);
    connect(none, &QPushButton::clicked, this, &PoetryPage::clearTicks);
    // The user's choice of a row; the fills below select their first rows
    // themselves.
    connect(poets_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!filling_ && current.isValid())
                    selectPoet(current.row());
            });
    connect(poems_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!filling_ && current.isValid())
                    selectPoem(current.row());
            });
}

void PoetryPage::showPoets()
{
    if (filling_)
        return;
    filling_ = true;
    fillNumbered(poets_->resultModel(), database_ ? queryPoets(*database_) : std::vector<std::string>{});
    if (poets_->resultModel()->rowCount() > 0)
        poets_->selectRow(0);
    filling_ = false;
    selectPoet(0);
}

void PoetryPage::selectPoet(int row)
{
    ResultListModel* model = poets_->resultModel();
    if (row < 0 || row >= model->rowCount() || !database_)
        return;
    const bool outer = !filling_;
    filling_ = true;
    const std::vector<PoemTitle> poems = queryPoems(*database_, toGbk(model->cell(row, 1)));
    poemIds_.clear();
    std::vector<std::string> titles;
    for (const PoemTitle& p : poems) {
        poemIds_.push_back(p.id);
        titles.push_back(p.title);
    }
    fillNumbered(poems_->resultModel(), titles);
    if (!poems.empty())
        poems_->selectRow(0);
    if (outer)
        filling_ = false;
    // The first poem is read at once, so the pane never shows the poem of
    // another poet.
    selectPoem(0);
}

int PoetryPage::poemIdAt(int row) const
{
    return row >= 0 && size_t(row) < poemIds_.size() ? poemIds_[size_t(row)] : 0;
}

void PoetryPage::selectPoem(int row)
{
    const int id = poemIdAt(row);
    if (!id || !database_)
        return;
    const Poem poem = queryPoem(*database_, id);
    if (!poem.found())
        return;
    showGbkPage(pane_, programDirectory_, buildPoemPage(poem.poet, poem.title, poem.text));
    shownPoem_ = id;
}

void PoetryPage::usePoem()
{
    for (QCheckBox* box : boxes_)
        delete box;
    boxes_.clear();
    const QModelIndex current = poems_->selectionModel()->currentIndex();
    const int id = current.isValid() ? poemIdAt(current.row()) : 0;
    const Poem poem = id && database_ ? queryPoem(*database_, id) : Poem{};
    if (!poem.found()) {
        if (message_)
            message_(QStringLiteral("请选择一首诗词"));
        return;
    }
    const std::vector<PoemCharBox> chars = quelmo::poemCharBoxes(poem.text, poem.initials);
    int i = 0;
    for (const PoemCharBox& c : chars) {
        auto* box = new QCheckBox(fromGbk(c.character), charFrame_);
        box->setChecked(c.ticked);
        charGrid_->addWidget(box, i / boxesPerRow, i % boxesPerRow);
        boxes_.push_back(box);
        ++i;
    }
    inner_->setCurrentIndex(1);
}

void PoetryPage::tickAll()
{
    for (QCheckBox* box : boxes_)
        box->setChecked(true);
}

void PoetryPage::invertTicks()
{
    for (QCheckBox* box : boxes_)
        box->setChecked(!box->isChecked());
}

void PoetryPage::clearTicks()
{
    for (QCheckBox* box : boxes_)
        box->setChecked(false);
}

std::vector<PoemChar> PoetryPage::poemChars() const
{
    std::vector<PoemChar> chars;
    for (const QCheckBox* box : boxes_)
        chars.push_back({toGbk(box->text()), box->isChecked()});
    return chars;
}

void PoetryPage::showPoemChoice()
{
    inner_->setCurrentIndex(0);
}

void PoetryPage::showFormedNames()
{
    inner_->setCurrentIndex(2);
}

} // namespace quelmo
