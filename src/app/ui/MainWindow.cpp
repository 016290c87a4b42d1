#include "app/ui/MainWindow.h"

#include "generation/GenerationController.h"
#include "app/ui/AboutWindow.h"
#include "app/ui/BirthChartPage.h"
#include "app/ui/ClickableLabel.h"
#include "app/ui/DateSelectorRow.h"
#include "app/ui/DatabaseLoader.h"
#include "app/ui/GenerationCharWindow.h"
#include "app/ui/GenerationDriver.h"
#include "app/ui/HelpLauncher.h"
#include "app/ui/ListExport.h"
#include "app/ui/reading/ArticleWindow.h"
#include "app/ui/reading/PoetryPage.h"
#include "app/ui/reading/Pronouncer.h"
#include "app/ui/QtGbk.h"
#include "app/ui/ResultListModel.h"
#include "app/ui/ResultListView.h"
#include "app/ui/pages/ScoringPage.h"
#include "app/ui/pages/ClassicPage.h"
#include "app/ui/pages/CombinationPage.h"
#include "app/ui/pages/EnglishPage.h"
#include "app/ui/pages/HighScorePage.h"
#include "app/ui/pages/KeptNamesPage.h"
#include "app/ui/pages/ModePage.h"
#include "app/ui/pages/PageParts.h"
#include "app/ui/pages/PetNamePage.h"
#include "app/ui/pages/SuperPage.h"
#include "app/ui/ShellIcons.h"
#include "app/ui/Skins.h"
#include "app/ui/details/CharLookupWindow.h"
#include "app/ui/details/NameDetailWindow.h"
#include "db/NameDatabase.h"
#include "generation/ResultExport.h"
#include "numerology/ListedName.h"

#include <iostream>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace quelmo {
namespace {

const QString settingsSection = QStringLiteral("设置");
const QString listCaption = QStringLiteral("姓名列表(双击姓名可查看详细解释)");

// The toolbar buttons and the "操作菜单[&C]" items, in order.
struct CommandInfo {
    MainWindow::Command number;
    const char* caption;
};
constexpr CommandInfo commands[5] = {{MainWindow::ModeCommand, "模式选择"},
                                     {MainWindow::BirthChartCommand, "生辰八字"},
                                     {MainWindow::ScoringCommand, "姓名评分"},
                                     {MainWindow::KeptNamesCommand, "起名记录"},
                                     {MainWindow::DictionaryCommand, "新华字典"}};

int commandSlot(int command)
{
    for (int i = 0; i < 5; ++i)
        if (commands[i].number == command)
            return i;
    return -1;
}

struct ModeInfo {
    const char* caption;
    const char* control;
    int statusIcon;
    const char* statusText;
};
constexpr ModeInfo modes[MainWindow::ModeRadioCount] = {
    {"经典起名", "单选框_经典起名", 0, "高速生成,以好听为主,不考虑名字的五行数理等因素"},
    {"高分起名", "单选框_高分起名", 1, "1-20秒内生成10000个90分以上的高分姓名"},
    {"超吉起名", "单选框_超吉起名", 6, "系统将在1000万个名字中提取超吉名字,起名时间较长,并且不考虑单字名"},
    {"诗词起名", "单选框_诗词起名", 2, "使用近3000位诗人的数十万诗词进行组合起名"},
    {"组合起名", "单选框_组合起名", 3, "使用您自定义的字进行组合起名"},
    {"起小名", "单选框_起小名", 4, "小名即为乳名,以好听为主,侧重好记好听顺口,评分不用考虑"},
    {"起英文名", "单选框_起英文名", 5, "有了中文名之后,还应该给宝宝起个英文名字,向国际化接轨"},
};

// The article menus as they are laid out: a submenu heading with its items,
// a separator (nullptr heading and no items), or a lone item (heading with
// no items).
struct ArticleEntry {
    const char* heading;
    std::vector<const char*> items;
};

const std::vector<ArticleEntry>& childCareMenu()
{
    static const std::vector<ArticleEntry> menu = {
        {"育儿百科", {"备孕百科", "孕期百科", "分娩百科", "0-1岁百科", "1-3岁百科", "3-6岁百科"}},
        {nullptr, {}},
        {"孕育指南", {}},
        {nullptr, {}},
        {"儿童教育", {"教育早知道", "胎教", "早教资源", "才艺培养", "游戏玩具", "智力开发", "行为心理", "学前教育"}},
        {"营养知识",
         {"母乳喂养", "人工喂养", "补钙攻略", "辅食添加", "营养元素", "食疗保健", "食谱大全", "饮食宜忌", "均衡营养"}},
        {"健康讲座", {"护理保健", "生长发育", "体格检查", "预防免疫", "成人疾病", "儿科疾病", "药物手册"}},
        {"安全知识", {"出行安全", "用品安全", "家居安全", "宠物安全", "医药安全", "食品安全", "幼儿园安全"}},
    };
    return menu;
}

const std::vector<ArticleEntry>& fortuneMenu()
{
    static const std::vector<ArticleEntry> menu = {
        {"起名知识", {}}, {nullptr, {}},     {"算命知识", {}}, {"星座算命", {}}, {"相术算命", {}},
        {"血型算命", {}}, {nullptr, {}},     {"风水知识", {}}, {nullptr, {}},     {"开运技巧", {}},
    };
    return menu;
}

const QString childCareTable = QStringLiteral("育儿百科");
const QString fortuneTable = QStringLiteral("算命风水");

// The lists a double-click opens a name from, and whether the name is kept.
struct DetailList {
    const char* control;
    bool generated; // split by the family name of the run; kept
};
constexpr DetailList detailLists[] = {
    {"超级列表框_高分起名", true}, {"超级列表框_超吉起名", true}, {"超级列表框_组合列表", true},
    {"超级列表框_小名列表", true}, {"超级列表框_诗名列表", true}, {"超级列表框_记录列表", false},
    {"超级列表框_评分列表", false},
};

} // namespace

MainWindow::MainWindow(ShellOptions options, QWidget* parent) : QMainWindow(parent), options_(std::move(options))
{
    setWindowTitle(QStringLiteral("QuelmoV23.0"));
    resize(729, 513);
    if (options_.database) {
        database_ = options_.database;
    } else {
        ownDatabase_ = std::make_unique<NameDatabase>();
        database_ = ownDatabase_.get();
    }
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        skins_ = std::make_unique<SkinSwitcher>(*app);

    loader_ = new DatabaseLoader(this);
    connect(loader_, &DatabaseLoader::failure, this, [this](const QString& message) {
        showMessage(QMessageBox::Critical, QStringLiteral("提示"), message);
    });

    buildMenus();
    buildToolBar();

    auto* body = new QWidget(this);
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->setSpacing(0);
    auto* divider = new QFrame(body);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    bodyLayout->addWidget(divider);

    tabs_ = new QTabWidget(body);
    tabs_->setObjectName(QStringLiteral("选择夹_主页"));
    bodyLayout->addWidget(tabs_, 1);
    setCentralWidget(body);

    QList<quelmo::ModePage::ModeChoice> choices;
    for (const ModeInfo& m : modes)
        choices.append({QString::fromUtf8(m.caption), QString::fromUtf8(m.control)});
    modePage_ = new quelmo::ModePage(choices);
    familyName_ = modePage_->familyName();
    sex_ = modePage_->sex();
    nameLength_ = modePage_->nameLength();
    charMarker_ = modePage_->charMarker();
    birthDate_ = modePage_->birthDate();
    startButton_ = modePage_->startButton();
    modeGroup_ = modePage_->modeGroup();
    for (int i = 0; i < ModeRadioCount; ++i)
        modeRadios_[i] = modePage_->modeRadio(i);
    connect(charMarker_, &ClickableLabel::released, this, [this] { openGenerationCharWindow(); });
    connect(modeGroup_, &QButtonGroup::idClicked, this, [this](int id) { modeRadioClicked(id); });
    tabs_->addTab(modePage_, QStringLiteral("模式选择"));
    highScorePage_ = new quelmo::HighScorePage;
    lists_.push_back(highScorePage_->list());
    tabs_->addTab(highScorePage_, QStringLiteral("高分模式"));
    tabs_->addTab(buildPoetryPage(), QStringLiteral("诗词起名"));
    combinationPage_ = new quelmo::CombinationPage;
    lists_.push_back(combinationPage_->list());
    tabs_->addTab(combinationPage_, QStringLiteral("组合起名"));
    petNamePage_ = new quelmo::PetNamePage;
    lists_.push_back(petNamePage_->list());
    tabs_->addTab(petNamePage_, QStringLiteral("起小名"));
    englishPage_ = new quelmo::EnglishPage;
    lists_.push_back(englishPage_->list());
    tabs_->addTab(englishPage_, QStringLiteral("起英文名"));
    chartPage_ = new BirthChartPage({birthDate_->selector(DateSelectorRow::Year),
                                     birthDate_->selector(DateSelectorRow::Month),
                                     birthDate_->selector(DateSelectorRow::Day),
                                     birthDate_->selector(DateSelectorRow::Hour)},
                                    [this](const QString& text) {
                                        showMessage(QMessageBox::Information, QStringLiteral("提示"), text);
                                    });
    tabs_->addTab(chartPage_, QStringLiteral("生辰八字"));
    scoringPage_ = new ScoringPage(*database_, dataDirectory(), [this](const QString& text) {
        showMessage(QMessageBox::NoIcon, QStringLiteral("提示"), text);
    });
    lists_.push_back(scoringPage_->list());
    tabs_->addTab(scoringPage_, QStringLiteral("姓名评分"));
    keptPage_ = new quelmo::KeptNamesPage(options_.settingsPath, toGbk(settingsSection), keptMenu_);
    lists_.push_back(keptPage_->list());
    tabs_->addTab(keptPage_, QStringLiteral("起名记录"));
    superPage_ = new quelmo::SuperPage;
    lists_.push_back(superPage_->list());
    tabs_->addTab(superPage_, QStringLiteral("超吉模式"));
    classicPage_ = new quelmo::ClassicPage;
    tabs_->addTab(classicPage_, QStringLiteral("经典模式"));

    connect(highScorePage_->exportButton(), &QPushButton::clicked, this, [this] { exportList(HighScorePage); });
    connect(superPage_->exportButton(), &QPushButton::clicked, this, [this] { exportList(SuperPage); });
    connect(classicPage_->exportButton(), &QPushButton::clicked, this, [this] { exportList(ClassicPage); });

    buildStatusBar();
    updateGenerationCharMarker();

    // Every page's tab shows at the first size: the tab bar does not scroll,
    // and the window opens as wide as the tabs need. The original 729 × 513
    // fitted a narrower font; the extra height shows more rows of the lists,
    // which grow with the window.
    tabs_->tabBar()->setUsesScrollButtons(false);
    resize(std::max(729, minimumSizeHint().width()), 600);

    // The tab bar is visible: a page reached by its tab is prepared as its
    // command prepares it.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) { preparePage(index); });
    for (const DetailList& d : detailLists) {
        ResultListView* view = resultList(QString::fromUtf8(d.control));
        if (!view)
            continue; // a page that registers its list elsewhere connects it itself
        connect(view, &QAbstractItemView::doubleClicked, this,
                [this, view](const QModelIndex& index) { openNameDetail(view, index.row()); });
    }

    driver_ = std::make_unique<GenerationDriver>(*this, database_);
    setGenerationController(driver_.get());

    // Poetry naming, the article reader and the English names' pronunciation.
    connect(driver_.get(), &GenerationDriver::poetryPageOpened, poetryPage_, &quelmo::PoetryPage::showPoets);
    driver_->setPoemCharSource([this] { return poetryPage_->poemChars(); });
    connect(this, &MainWindow::articleRequested, this, [this](const QString& table, const QString& category) {
        articles_ = ArticleWindow::openCategory(articles_, this, options_.database, options_.programDirectory, table,
                                                category);
    });
    pronouncer_ = new Pronouncer(options_.settingsPath, this);
    connect(pronouncer_, &Pronouncer::note, this, [this](const QString& text) { statusBar()->showMessage(text, 5000); });
    // The player's control: top right, beside the menus; it plays the last
    // pronunciation again.
    auto* player = new QToolButton(this);
    player->setObjectName(QStringLiteral("媒体播放器"));
    player->setFixedSize(26, 26);
    player->setAutoRaise(true);
    player->setIcon(style()->standardIcon(QStyle::SP_MediaVolume));
    player->setToolTip(QStringLiteral("再听一遍"));
    player->setEnabled(false);
    menuBar()->setCornerWidget(player, Qt::TopRightCorner);
    connect(player, &QToolButton::clicked, pronouncer_, &Pronouncer::replay);
    connect(pronouncer_, &Pronouncer::playbackStarted, player, [player] { player->setEnabled(true); });
    for (ResultListView* view : lists_) {
        if (view->objectName() != QStringLiteral("超级列表框_英文列表"))
            continue;
        connect(view, &QAbstractItemView::doubleClicked, this, [this, view](const QModelIndex& index) {
            if (index.isValid())
                pronouncer_->pronounceName(view->resultModel()->cell(index.row(), 1));
        });
    }
}

MainWindow::~MainWindow()
{
    // A run still going writes through the driver: it ends before the
    // widgets it reports to go away.
    if (generation_ == driver_.get())
        generation_ = nullptr;
    driver_.reset();
}

// ---------------------------------------------------------------- menus

void MainWindow::buildMenus()
{
    QMenu* operations = menuBar()->addMenu(QStringLiteral("操作菜单[&C]"));
    operations->setObjectName(QStringLiteral("操作菜单"));
    for (int i = 0; i < 5; ++i) {
        const int number = commands[i].number;
        menuActions_[i] = operations->addAction(commandIcon(number), QString::fromUtf8(commands[i].caption));
        connect(menuActions_[i], &QAction::triggered, this, [this, number] { dispatchCommand(number); });
    }
    operations->addSeparator();
    exitAction_ = operations->addAction(QStringLiteral("退出程序"));
    connect(exitAction_, &QAction::triggered, this, [this] { shutDown(); });

    buildArticleMenus();

    QMenu* help = menuBar()->addMenu(QStringLiteral("帮助[&H]"));
    help->setObjectName(QStringLiteral("帮助菜单"));
    connect(help->addAction(QStringLiteral("更换皮肤")), &QAction::triggered, this, [this] { changeSkin(); });
    connect(help->addAction(QStringLiteral("使用帮助")), &QAction::triggered, this, [this] { openHelp(); });
    help->addSeparator();
    connect(help->addAction(QStringLiteral("关于软件")), &QAction::triggered, this, [this] { openAbout(); });

    // Not part of the menu bar: the kept-names list pops it up.
    keptMenu_ = new QMenu(QStringLiteral("记录列表菜单"), this);
    keptMenu_->setObjectName(QStringLiteral("记录列表菜单"));
    connect(keptMenu_->addAction(QStringLiteral("删除记录")), &QAction::triggered, this,
            [this] { deleteSelectedKeptName(); });
}

void MainWindow::buildArticleMenus()
{
    auto build = [this](QMenu* menu, const QString& table, const std::vector<ArticleEntry>& entries) {
        auto addCategory = [this, &table](QMenu* into, const char* caption) {
            const QString category = QString::fromUtf8(caption);
            connect(into->addAction(category), &QAction::triggered, this,
                    [this, table, category] { emit articleRequested(table, category); });
        };
        for (const ArticleEntry& entry : entries) {
            if (!entry.heading) {
                menu->addSeparator();
            } else if (entry.items.empty()) {
                addCategory(menu, entry.heading);
            } else {
                QMenu* sub = menu->addMenu(QString::fromUtf8(entry.heading));
                for (const char* item : entry.items)
                    addCategory(sub, item);
            }
        }
    };
    QMenu* childCare = menuBar()->addMenu(QStringLiteral("育儿知识[&Y]"));
    childCare->setObjectName(QStringLiteral("育儿知识菜单"));
    build(childCare, childCareTable, childCareMenu());
    QMenu* fortune = menuBar()->addMenu(QStringLiteral("算命风水[&S]"));
    fortune->setObjectName(QStringLiteral("算命风水菜单"));
    build(fortune, fortuneTable, fortuneMenu());
}

QStringList MainWindow::articleCategories(const QString& table)
{
    const std::vector<ArticleEntry>* entries = nullptr;
    if (table == childCareTable)
        entries = &childCareMenu();
    else if (table == fortuneTable)
        entries = &fortuneMenu();
    QStringList categories;
    if (!entries)
        return categories;
    for (const ArticleEntry& entry : *entries) {
        if (!entry.heading)
            continue;
        if (entry.items.empty())
            categories.append(QString::fromUtf8(entry.heading));
        for (const char* item : entry.items)
            categories.append(QString::fromUtf8(item));
    }
    return categories;
}

void MainWindow::buildToolBar()
{
    toolBar_ = addToolBar(QStringLiteral("工具栏"));
    toolBar_->setObjectName(QStringLiteral("工具条"));
    toolBar_->setMovable(false);
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolBar_->setIconSize(QSize(24, 24));
    for (int i = 0; i < 5; ++i) {
        if (i > 0)
            toolBar_->addSeparator();
        const int number = commands[i].number;
        toolbarActions_[i] = toolBar_->addAction(commandIcon(number), QString::fromUtf8(commands[i].caption));
        connect(toolbarActions_[i], &QAction::triggered, this, [this, number] { dispatchCommand(number); });
    }
}

void MainWindow::buildStatusBar()
{
    auto* pane = new QWidget(this);
    auto* layout = new QHBoxLayout(pane);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(4);
    statusIconLabel_ = new QLabel(pane);
    statusIconLabel_->setObjectName(QStringLiteral("状态栏图标"));
    statusTextLabel_ = new QLabel(pane);
    statusTextLabel_->setObjectName(QStringLiteral("状态栏文本"));
    layout->addWidget(statusIconLabel_);
    layout->addWidget(statusTextLabel_, 1);
    statusBar()->addWidget(pane, 1);
}

// ---------------------------------------------------------------- pages

QPushButton* MainWindow::namedButton(const QString& caption, const QString& controlName)
{
    return quelmo::namedButton(caption, controlName);
}

ResultListView* MainWindow::addResultList(const QString& controlName, bool english)
{
    ResultListView* view = newResultList(controlName, english);
    lists_.push_back(view);
    return view;
}

QWidget* MainWindow::resultGroup(const QString& caption, QWidget* view)
{
    return quelmo::resultGroup(caption, view);
}

QWidget* MainWindow::buildPoetryPage()
{
    QWidget* names = resultGroup(listCaption, addResultList(QStringLiteral("超级列表框_诗名列表")));
    poetryPage_ = new quelmo::PoetryPage(options_.database, options_.programDirectory,
                                 [this](const QString& text) {
                                     showMessage(QMessageBox::Information, QStringLiteral("提示"), text);
                                 },
                                 names);
    return poetryPage_;
}

// ---------------------------------------------------------------- start and end

void MainWindow::startUp()
{
    if (started_)
        return;
    started_ = true;
    if (skins_)
        skins_->applyDefault();
    show();
    birthDate_->reset();
    scoringPage_->dateRow()->reset();
    // The chart shown is the naming date's: the page's label says which.
    chartPage_->prepare();
    queryChart();
    lastFamilyName_ = toGbk(familyName_->text());
    setStatus(modes[Classic].statusIcon, QString::fromUtf8(modes[Classic].statusText));
    restoreSettings();
    charRule_ = GenerationCharRule{};
    updateGenerationCharMarker();
    if (options_.loadDatabase)
        loader_->start(options_.loadDatabase);
}

void MainWindow::shutDown()
{
    if (shutDown_)
        return;
    shutDown_ = true;
    // A generation worker may be inside a query: stopNow() returns only when
    // it can no longer touch the database.
    if (generation_ && generation_->running())
        generation_->stopNow();
    // A load still copying holds the database; closing waits for it rather
    // than pull the connection from under it.
    loader_->wait();
    if (options_.closeDatabase)
        options_.closeDatabase();
    saveSettings();
    emit shutDownFinished();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    shutDown();
    event->accept();
}

std::array<QComboBox*, 5> MainWindow::birthDateSelectors() const
{
    std::array<QComboBox*, 5> boxes{};
    for (int i = 0; i < 5; ++i)
        boxes[size_t(i)] = birthDate_->selector(DateSelectorRow::Field(i));
    return boxes;
}

std::array<QComboBox*, 5> MainWindow::scoringDateSelectors() const
{
    std::array<QComboBox*, 5> boxes{};
    for (int i = 0; i < 5; ++i)
        boxes[size_t(i)] = scoringPage_->dateRow()->selector(DateSelectorRow::Field(i));
    return boxes;
}

void MainWindow::queryChart()
{
    chartPage_->queryChart();
}

// ---------------------------------------------------------------- settings

namespace {

// The settings key of a 只用常用好字 box: its control name less "选择框_",
// e.g. 常用好字_高分 (UTF-8).
std::string goodCharsKey(const QCheckBox* box)
{
    return box->objectName().mid(4).toStdString();
}

} // namespace

QList<QCheckBox*> MainWindow::goodCharsBoxes() const
{
    return {highScorePage_->goodChars(), superPage_->goodChars(), petNamePage_->goodChars()};
}

void MainWindow::restoreSettings()
{
    const std::string& path = options_.settingsPath;
    const std::string section = toGbk(settingsSection);
    auto read = [&](const char* key) { return SettingsStore::readValue(path, section, gbk(key), std::string()); };

    familyName_->setText(fromGbk(read("姓氏")));
    const double sex = settingsNumber(read("性别"));
    sex_->setCurrentIndex(std::fabs(sex) > 1e-7 ? 1 : 0);
    const double length = settingsNumber(read("名字个数"));
    nameLength_->setCurrentIndex(std::fabs(length - 1) < 1e-7 ? 1 : 0);
    combinationPage_->chars()->setText(fromGbk(read("组合的字")));
    englishPage_->givenName()->setText(fromGbk(read("英文名字")));
    scoringPage_->givenNameBox()->setText(fromGbk(read("评分名字")));
    // Ticked unless the user unticked it: "0" alone turns a box off.
    for (QCheckBox* box : goodCharsBoxes())
        box->setChecked(read(goodCharsKey(box).c_str()) != "0");

    keptPage_->restore(read("名字记录"));
}

void MainWindow::saveSettings()
{
    const std::string& path = options_.settingsPath;
    const std::string section = toGbk(settingsSection);
    bool saved = true;
    auto write = [&](const char* key, const std::string& value) {
        saved = SettingsStore::writeValue(path, section, gbk(key), value) && saved;
    };
    write("姓氏", toGbk(familyName_->text()));
    write("性别", std::to_string(sex_->currentIndex()));
    write("名字个数", std::to_string(nameLength_->currentIndex()));
    write("组合的字", toGbk(combinationPage_->chars()->text()));
    write("英文名字", toGbk(englishPage_->givenName()->text()));
    write("评分名字", toGbk(scoringPage_->givenNameBox()->text()));
    for (QCheckBox* box : goodCharsBoxes())
        write(goodCharsKey(box).c_str(), box->isChecked() ? "1" : "0");
    write("名字记录", encodeKeptNames(keptNames()));
    // At exit no window may wait for an answer (a stop signal must end the
    // program): the failure goes to the error output.
    if (!saved)
        std::cerr << "quelmo: the settings could not be saved to " << path << '\n';
}

// ---------------------------------------------------------------- kept names

std::vector<KeptNameRecord> MainWindow::keptNames() const
{
    return keptPage_->records();
}

void MainWindow::keepName(const QStringList& sourceRow, const QString& familyName, const QString& givenName)
{
    keptPage_->keep(sourceRow, familyName, givenName);
}

bool MainWindow::saveKeptNames()
{
    return keptPage_->save();
}

void MainWindow::deleteSelectedKeptName()
{
    keptPage_->deleteSelected();
}

// ---------------------------------------------------------------- name details

ResultListView* MainWindow::resultList(const QString& controlName) const
{
    for (ResultListView* view : lists_)
        if (view->objectName() == controlName)
            return view;
    return nullptr;
}

QString MainWindow::dataDirectory() const
{
    return options_.programDirectory + QStringLiteral("/data");
}

NameDetailWindow* MainWindow::openNameDetail(ResultListView* list, int row)
{
    if (!list || row < 0)
        return nullptr;
    const ResultListModel* model = list->resultModel();
    const ResultRow source = model->row(row);
    const QString listed = model->cell(row, 1);
    if (listed.isEmpty())
        return nullptr;
    bool generated = false;
    for (const DetailList& d : detailLists)
        if (list->objectName() == QString::fromUtf8(d.control))
            generated = d.generated;
    const ListedName name = generated
        ? splitGeneratedName(toGbk(listed), toGbk(source.familyName), toGbk(familyName_->text()))
        : splitStoredName(toGbk(listed));
    QString shown = listed;
    shown.remove(QStringLiteral("\r\n"));
    NameDetailWindow* window =
        NameDetailWindow::open(*database_, dataDirectory(), name, shown, options_.pageDialogs, this);
    if (generated)
        keepName(source.cells, fromGbk(name.familyName), fromGbk(name.givenName));
    return window;
}

CharLookupWindow* MainWindow::charLookupWindow() const
{
    return charLookup_;
}

void MainWindow::openCharLookup()
{
    CharLookupWindow lookup(*database_, dataDirectory(), options_.pageDialogs, this);
    charLookup_ = &lookup;
    lookup.exec();
}

// ---------------------------------------------------------------- exports

bool MainWindow::exportList(int page)
{
    std::string text;
    ExportList which = ExportList::Classic;
    if (page == ClassicPage) {
        text = classicExportText(toGbk(classicPage_->names()->toPlainText()));
    } else {
        const bool super = page == SuperPage;
        which = super ? ExportList::SuperAuspicious : ExportList::HighScore;
        text = listExportText(exportRows(*(super ? superPage_->list() : highScorePage_->list())->resultModel()));
    }
    auto open = [this](const QUrl& url) {
        if (options_.openFile)
            return options_.openFile(url);
        if (options_.openUrl) {
            options_.openUrl(url);
            return true;
        }
        return QDesktopServices::openUrl(url);
    };
    auto tell = [this](QMessageBox::Icon icon, const QString& text) {
        showMessage(icon, QStringLiteral("提示"), text);
    };
    const QString written = writeAndOpenExport(dataDirectory(), which, text, open, tell);
    if (written.isEmpty())
        return false;
    // Installed, the list is written to the user's data folder rather than
    // beside the program: say where it is.
    statusBar()->showMessage(QStringLiteral("名单已导出到 %1").arg(QDir::toNativeSeparators(written)), 15000);
    return true;
}

// ---------------------------------------------------------------- commands

void MainWindow::showPage(int index)
{
    if (index >= 0 && index < tabs_->count())
        tabs_->setCurrentIndex(index);
}

void MainWindow::dispatchCommand(int command)
{
    // A page already shown is prepared again; any other is prepared when
    // the tab control changes to it.
    auto showPrepared = [this](int index) {
        if (tabs_->currentIndex() == index)
            preparePage(index);
        else
            showPage(index);
    };
    switch (command) {
    case ModeCommand:
        showPage(ModePage);
        break;
    case BirthChartCommand:
        showPrepared(BirthChartPageIndex);
        break;
    case ScoringCommand:
        showPrepared(ScoringPageIndex);
        break;
    case KeptNamesCommand:
        showPage(KeptNamesPage);
        break;
    case DictionaryCommand:
        if (charLookupOpener_)
            charLookupOpener_(this);
        else
            openCharLookup();
        break;
    default:
        break;
    }
}

void MainWindow::preparePage(int index)
{
    if (index == BirthChartPageIndex)
        chartPage_->prepare();
    else if (index == ScoringPageIndex)
        scoringPage_->prepare(familyName_->text());
}

QAction* MainWindow::toolbarCommand(int command) const
{
    const int slot = commandSlot(command);
    return slot < 0 ? nullptr : toolbarActions_[slot];
}

QAction* MainWindow::menuCommand(int command) const
{
    const int slot = commandSlot(command);
    return slot < 0 ? nullptr : menuActions_[slot];
}

ResultListModel* MainWindow::listModel(const QString& controlName) const
{
    for (ResultListView* view : lists_)
        if (view->objectName() == controlName)
            return view->resultModel();
    return nullptr;
}

// ---------------------------------------------------------------- status and modes

void MainWindow::setStatus(int iconIndex, const QString& text)
{
    statusIcon_ = iconIndex;
    statusIconLabel_->setPixmap(statusIcon(iconIndex).pixmap(16, 16));
    statusTextLabel_->setText(text);
}

QString MainWindow::statusText() const
{
    return statusTextLabel_->text();
}

int MainWindow::modeStatusIcon(ModeRadio radio)
{
    return radio >= 0 && radio < ModeRadioCount ? modes[radio].statusIcon : 0;
}

QString MainWindow::modeStatusText(ModeRadio radio)
{
    return radio >= 0 && radio < ModeRadioCount ? QString::fromUtf8(modes[radio].statusText) : QString();
}

MainWindow::ModeRadio MainWindow::checkedMode() const
{
    const int id = modeGroup_->checkedId();
    return id >= 0 ? ModeRadio(id) : Classic;
}

void MainWindow::modeRadioClicked(int radio)
{
    if (radio < 0 || radio >= ModeRadioCount)
        return;
    setStatus(modes[radio].statusIcon, QString::fromUtf8(modes[radio].statusText));
}

// ---------------------------------------------------------------- element filter

void MainWindow::elementModeClicked(ElementRow row)
{
    superPage_->elementModeClicked(row);
}

QCheckBox* MainWindow::elementModeBox(ElementRow row) const
{
    return superPage_->elementModeBox(row);
}

QCheckBox* MainWindow::elementBox(ElementRow row, int element) const
{
    return superPage_->elementBox(row, element);
}

// ---------------------------------------------------------------- generation character

void MainWindow::openGenerationCharWindow()
{
    GenerationCharWindow::editRule(charRule_, charMarker_, this);
    updateGenerationCharMarker();
}

void MainWindow::updateGenerationCharMarker()
{
    showGenerationCharMarker(charMarker_, charRule_);
}

// ---------------------------------------------------------------- help menu

void MainWindow::changeSkin()
{
    if (skins_)
        skins_->changeSkin();
}

int MainWindow::skinCounter() const
{
    return skins_ ? skins_->counter() : 0;
}

int MainWindow::currentSkin() const
{
    return skins_ ? skins_->current() : 0;
}

QString MainWindow::helpFilePath() const
{
    return userManualPath(manualDirectory());
}

QString MainWindow::manualDirectory() const
{
    return options_.resourceDirectory.isEmpty() ? options_.programDirectory : options_.resourceDirectory;
}

void MainWindow::openHelp()
{
    openUserManual(this, manualDirectory(), options_.openUrl, options_.desktopLauncher);
}

ArticleWindow* MainWindow::articleWindow() const
{
    return articles_;
}

AboutWindow* MainWindow::aboutWindow() const
{
    return about_;
}

void MainWindow::openAbout()
{
    if (!about_) {
        about_ = new AboutWindow(this);
        about_->setAttribute(Qt::WA_DeleteOnClose);
    }
    about_->show();
    about_->raise();
    about_->activateWindow();
}

void MainWindow::showMessage(QMessageBox::Icon icon, const QString& title, const QString& text)
{
    if (options_.showMessage) {
        options_.showMessage(this, icon, title, text);
        return;
    }
    QMessageBox box(icon, title, text, QMessageBox::Ok, this);
    box.exec();
}

} // namespace quelmo
