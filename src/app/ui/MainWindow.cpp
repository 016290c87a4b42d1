#include "app/ui/MainWindow.h"

#include "app/GenerationController.h"
#include "app/ui/AboutWindow.h"
#include "app/ui/BirthChartPage.h"
#include "app/ui/ClickableLabel.h"
#include "app/ui/DatabaseLoader.h"
#include "app/ui/GenerationCharWindow.h"
#include "app/ui/GenerationDriver.h"
#include "app/ui/HelpLauncher.h"
#include "app/ui/QtGbk.h"
#include "app/ui/ResultListModel.h"
#include "app/ui/ResultListView.h"
#include "app/ui/ShellIcons.h"
#include "app/ui/Skins.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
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
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

namespace quelmo {
namespace {

const QString settingsSection = QStringLiteral("设置");
const QString listCaption = QStringLiteral("姓名列表(双击姓名可查看详细解释)");

// The toolbar buttons and the "操作菜单[&C]" items share these numbers:
// a toolbar click reports the button's position counting the separators.
struct Command {
    int number;
    const char* caption;
};
constexpr Command commands[5] = {{0, "模式选择"}, {2, "生辰八字"}, {4, "姓名评分"}, {6, "起名记录"}, {8, "新华字典"}};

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

const char* const elementCaptions[5] = {"金", "木", "水", "火", "土"};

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

const char* const introduction =
    "赐子千金，不如教子一艺；教子一艺，不如赐子好名。\n"
    "名字伴随人的一生：入学、求职、交友、成家，每一次介绍自己都从名字开始，"
    "一个响亮、吉祥、寓意美好的名字会让孩子终身受益。\n"
    "本软件从经典典籍、唐诗宋词和字典中为宝宝挑选成千上万个名字，可按笔划、拼音、五行或指定的字进行筛选；"
    "起名时综合考虑宝宝的姓氏、性别、生辰八字、五格数理、三才配置和五行喜忌。\n"
    "提供经典起名、高分起名、超吉起名、诗词起名、组合起名、起小名和起英文名七种模式，"
    "英文名字可以自动朗读发音。\n"
    "另附约3000篇起名与命理文章、约6000篇育儿知识文章，以及一部可随时查阅的新华字典。";

const char* const superExplanation =
    "名字里缺少的五行，选择对应的五行，就可以进行后天补救。五格是根据姓名的康熙笔画数计算出来的，"
    "然后再对照81灵动数，查看吉凶。三才是按数字对应五行属性计算的，再对照三才凶吉表，查看吉凶。"
    "所以筛选时，选择吉祥的参照，就能获得五格，三才超“吉”的名字。由于姓是固定的，天格也是固定的，"
    "所以天格为凶时无法得到100分！";

// Every page stacks its rows in a column with the same narrow margins.
QVBoxLayout* pageLayout(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    return layout;
}

QLabel* unitLabel(const char* text, QWidget* parent)
{
    return new QLabel(QString::fromUtf8(text), parent);
}

int selectorWidth(const QWidget* box, int digits)
{
    return box->fontMetrics().horizontalAdvance(QString(digits, QChar(u'0'))) + 32;
}

// The rows of date selectors must fit the window's width of about 730
// pixels: the selectors are only as wide as their longest item needs.
QComboBox* compactSelector(const QString& controlName, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(controlName);
    box->setFixedWidth(selectorWidth(box, 2));
    return box;
}

} // namespace

MainWindow::MainWindow(ShellOptions options, QWidget* parent) : QMainWindow(parent), options_(std::move(options))
{
    setWindowTitle(QStringLiteral("QuelmoV23.0"));
    resize(729, 513);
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

    tabs_->addTab(buildModePage(), QStringLiteral("模式选择"));
    tabs_->addTab(buildHighScorePage(), QStringLiteral("高分模式"));
    tabs_->addTab(buildPoetryPage(), QStringLiteral("诗词起名"));
    tabs_->addTab(buildCombinationPage(), QStringLiteral("组合起名"));
    tabs_->addTab(buildPetNamePage(), QStringLiteral("起小名"));
    tabs_->addTab(buildEnglishPage(), QStringLiteral("起英文名"));
    chartPage_ = new BirthChartPage({birthDate_[0], birthDate_[1], birthDate_[2], birthDate_[3]},
                                    [this](const QString& text) {
                                        showMessage(QMessageBox::Information, QStringLiteral("提示"), text);
                                    });
    tabs_->addTab(chartPage_, QStringLiteral("生辰八字"));
    tabs_->addTab(buildScoringPage(), QStringLiteral("姓名评分"));
    tabs_->addTab(buildKeptNamesPage(), QStringLiteral("起名记录"));
    tabs_->addTab(buildSuperPage(), QStringLiteral("超吉模式"));
    tabs_->addTab(buildClassicPage(), QStringLiteral("经典模式"));

    buildStatusBar();
    updateGenerationCharMarker();

    driver_ = std::make_unique<GenerationDriver>(*this, options_.database);
    setGenerationController(driver_.get());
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
    auto* button = new QPushButton(caption);
    button->setObjectName(controlName);
    return button;
}

ResultListView* MainWindow::addResultList(const QString& controlName, bool english)
{
    auto* model = new ResultListModel(english ? ResultListModel::englishColumns() : ResultListModel::nameColumns(),
                                      listRowIcon());
    auto* view = new ResultListView(model, controlName);
    lists_.push_back(view);
    return view;
}

QWidget* MainWindow::resultGroup(const QString& caption, QWidget* view)
{
    auto* group = new QGroupBox(caption);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(view);
    return group;
}

QWidget* MainWindow::buildModePage()
{
    auto* page = new QWidget;
    auto* layout = pageLayout(page);

    auto* info = new QGroupBox(QStringLiteral("宝宝信息："), page);
    info->setObjectName(QStringLiteral("分组框_宝宝信息"));
    auto* row = new QHBoxLayout(info);
    row->setSpacing(3);
    row->addWidget(new QLabel(QStringLiteral("姓氏:"), info));
    familyName_ = new QLineEdit(info);
    familyName_->setObjectName(QStringLiteral("编辑框_姓氏"));
    familyName_->setMaximumWidth(48);
    row->addWidget(familyName_);
    row->addWidget(new QLabel(QStringLiteral("性别:"), info));
    sex_ = new QComboBox(info);
    sex_->setObjectName(QStringLiteral("组合框_性别"));
    sex_->addItems({QStringLiteral("男"), QStringLiteral("女")});
    row->addWidget(sex_);
    row->addWidget(new QLabel(QStringLiteral("名字个数:"), info));
    nameLength_ = new QComboBox(info);
    nameLength_->setObjectName(QStringLiteral("组合框_名字个数"));
    nameLength_->addItems({QStringLiteral("一字"), QStringLiteral("二字")});
    row->addWidget(nameLength_);
    charMarker_ = new ClickableLabel(QStringLiteral("▽"), info);
    charMarker_->setObjectName(QStringLiteral("标签_辈份"));
    charMarker_->setToolTip(QStringLiteral("设置辈份"));
    charMarker_->setCursor(Qt::PointingHandCursor);
    connect(charMarker_, &ClickableLabel::released, this, [this] { openGenerationCharWindow(); });
    row->addWidget(charMarker_);
    row->addSpacing(2);
    row->addWidget(new QLabel(QStringLiteral("出生日期(公历):"), info));
    const char* names[5] = {"组合框_年份", "组合框_月份", "组合框_日子", "组合框_时间", "组合框_分钟"};
    const char* units[5] = {"年", "月", "日", "时", "分"};
    for (int i = 0; i < 5; ++i) {
        birthDate_[i] = compactSelector(QString::fromUtf8(names[i]), info);
        birthDate_[i]->setFixedWidth(selectorWidth(birthDate_[i], i == 0 ? 4 : 2));
        row->addWidget(birthDate_[i]);
        row->addWidget(unitLabel(units[i], info));
    }
    row->addStretch(1);
    layout->addWidget(info);

    auto* intro = new QPlainTextEdit(page);
    intro->setObjectName(QStringLiteral("编辑框_介绍"));
    intro->setReadOnly(true);
    intro->setPlainText(QString::fromUtf8(introduction));
    layout->addWidget(intro, 1);

    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(new QLabel(QStringLiteral("请选择起名模式:"), page));
    modeGroup_ = new QButtonGroup(this);
    for (int i = 0; i < ModeRadioCount; ++i) {
        modeRadios_[i] = new QRadioButton(QString::fromUtf8(modes[i].caption), page);
        modeRadios_[i]->setObjectName(QString::fromUtf8(modes[i].control));
        modeGroup_->addButton(modeRadios_[i], i);
        modeRow->addWidget(modeRadios_[i]);
    }
    modeRadios_[Classic]->setChecked(true);
    connect(modeGroup_, &QButtonGroup::idClicked, this, [this](int id) { modeRadioClicked(id); });
    modeRow->addStretch(1);
    layout->addLayout(modeRow);

    auto* startRow = new QHBoxLayout;
    startRow->addStretch(1);
    startRow->addWidget(namedButton(QStringLiteral("开始起名"), QStringLiteral("按钮_起名")));
    startRow->addStretch(1);
    layout->addLayout(startRow);
    return page;
}

QWidget* MainWindow::buildHighScorePage()
{
    auto* page = new QWidget;
    auto* layout = pageLayout(page);
    layout->addWidget(resultGroup(listCaption, addResultList(QStringLiteral("超级列表框_高分起名"))), 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* pause = namedButton(QStringLiteral("暂停"), QStringLiteral("按钮_高分暂停"));
    // Only a running high-score run can be paused.
    pause->setEnabled(false);
    buttons->addWidget(pause);
    buttons->addWidget(namedButton(QStringLiteral("不满意?再生成一次"), QStringLiteral("按钮_再生成一次")));
    buttons->addWidget(namedButton(QStringLiteral("导出列表"), QStringLiteral("按钮_高分导出")));
    layout->addLayout(buttons);
    return page;
}

QWidget* MainWindow::buildPoetryPage()
{
    auto* page = new QWidget;
    auto* layout = pageLayout(page);
    auto* inner = new QTabWidget(page);
    inner->setObjectName(QStringLiteral("选择夹_诗词"));
    layout->addWidget(inner);

    // "选取诗词": poet, poem and the poem page side by side.
    auto* choose = new QWidget;
    auto* chooseLayout = new QGridLayout(choose);
    auto* poets = new ResultListView(
        new ResultListModel({{QStringLiteral("编号"), 40}, {QStringLiteral("诗人"), 80}}, listRowIcon()),
        QStringLiteral("超级列表框_诗人列表"), choose);
    auto* poems = new ResultListView(
        new ResultListModel({{QStringLiteral("编号"), 40}, {QStringLiteral("诗词标题"), 140}}, listRowIcon()),
        QStringLiteral("超级列表框_诗词列表"), choose);
    poets->setMaximumWidth(150);
    poems->setMaximumWidth(210);
    auto* poemPage = new QTextBrowser(choose);
    poemPage->setObjectName(QStringLiteral("浏览框_诗词"));
    poemPage->setContextMenuPolicy(Qt::NoContextMenu);
    chooseLayout->addWidget(poets, 0, 0);
    chooseLayout->addWidget(poems, 0, 1);
    chooseLayout->addWidget(poemPage, 0, 2);
    chooseLayout->setColumnStretch(2, 1);
    auto* hints = new QHBoxLayout;
    hints->addWidget(new QLabel(QStringLiteral("① 选择诗人"), choose));
    hints->addSpacing(24);
    hints->addWidget(new QLabel(QStringLiteral("② 选择诗词"), choose));
    hints->addSpacing(24);
    hints->addWidget(new QLabel(QStringLiteral("③ 使用本诗词,点击按钮"), choose));
    hints->addWidget(namedButton(QStringLiteral("使用此诗词"), QStringLiteral("按钮_使用此诗词")));
    hints->addStretch(1);
    chooseLayout->addLayout(hints, 1, 0, 1, 3);
    inner->addTab(choose, QStringLiteral("选取诗词"));

    // "诗词取名": the character boxes of the poem go into the frame.
    auto* tick = new QWidget;
    auto* tickLayout = new QHBoxLayout(tick);
    auto* scroll = new QScrollArea(tick);
    scroll->setWidgetResizable(true);
    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("框架_诗词字"));
    scroll->setWidget(frame);
    tickLayout->addWidget(scroll, 1);
    auto* tickButtons = new QVBoxLayout;
    tickButtons->addWidget(namedButton(QStringLiteral("全选"), QStringLiteral("按钮_全选")));
    tickButtons->addWidget(namedButton(QStringLiteral("反选"), QStringLiteral("按钮_反选")));
    tickButtons->addWidget(namedButton(QStringLiteral("全清"), QStringLiteral("按钮_全清")));
    tickButtons->addWidget(namedButton(QStringLiteral("生成"), QStringLiteral("按钮_诗词起名")));
    tickButtons->addStretch(1);
    tickLayout->addLayout(tickButtons);
    inner->addTab(tick, QStringLiteral("诗词取名"));

    auto* names = new QWidget;
    auto* namesLayout = new QVBoxLayout(names);
    namesLayout->addWidget(resultGroup(listCaption, addResultList(QStringLiteral("超级列表框_诗名列表"))));
    inner->addTab(names, QStringLiteral("生成名字"));
    return page;
}

QWidget* MainWindow::buildCombinationPage()
{
    auto* page = new QWidget;
    auto* layout = pageLayout(page);
    auto* input = new QGroupBox(QStringLiteral("请在此处输入要组合的字"), page);
    auto* row = new QHBoxLayout(input);
    combineChars_ = new QLineEdit(input);
    combineChars_->setObjectName(QStringLiteral("编辑框_组合的字"));
    combineChars_->setText(QStringLiteral("圣诚杰泽鹤航轩辉皓君豪博楷国益佑天南泰宇"));
    row->addWidget(combineChars_, 1);
    row->addWidget(namedButton(QStringLiteral("生成"), QStringLiteral("按钮_组合起名")));
    layout->addWidget(input);
    layout->addWidget(resultGroup(listCaption, addResultList(QStringLiteral("超级列表框_组合列表"))), 1);
    return page;
}

QWidget* MainWindow::buildPetNamePage()
{
    auto* page = new QWidget;
    auto* layout = pageLayout(page);
    auto* row = new QHBoxLayout;
    const char* styles[4][2] = {
        {"AA型", "单选框_AA型"}, {"小A型", "单选框_小A型"}, {"A儿型", "单选框_A儿型"}, {"阿A型", "单选框_阿A型"}};
    auto* group = new QButtonGroup(page);
    for (int i = 0; i < 4; ++i) {
        auto* radio = new QRadioButton(QString::fromUtf8(styles[i][0]), page);
        radio->setObjectName(QString::fromUtf8(styles[i][1]));
        radio->setChecked(i == 0);
        group->addButton(radio, i);
        row->addWidget(radio);
    }
    row->addSpacing(12);
    row->addWidget(namedButton(QStringLiteral("生成"), QStringLiteral("按钮_起小名")));
    row->addStretch(1);
    layout->addLayout(row);
    layout->addWidget(resultGroup(listCaption, addResultList(QStringLiteral("超级列表框_小名列表"))), 1);
    return page;
}

QWidget* MainWindow::buildEnglishPage()
{
    auto* page = new QWidget;
    auto* layout = pageLayout(page);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("姓氏:"), page));
    auto* family = new QLineEdit(page);
    family->setObjectName(QStringLiteral("编辑框_英文姓氏"));
    family->setMaximumWidth(48);
    row->addWidget(family);
    row->addWidget(new QLabel(QStringLiteral("名字:"), page));
    englishGivenName_ = new QLineEdit(page);
    englishGivenName_->setObjectName(QStringLiteral("编辑框_英文名字"));
    englishGivenName_->setMaximumWidth(64);
    row->addWidget(englishGivenName_);
    row->addSpacing(6);
    row->addWidget(new QLabel(QStringLiteral("性别设置:"), page));
    const char* sexes[3][2] = {{"男性化", "单选框_男性化"}, {"女性化", "单选框_女性化"}, {"中性化", "单选框_中性化"}};
    auto* group = new QButtonGroup(page);
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(QString::fromUtf8(sexes[i][0]), page);
        radio->setObjectName(QString::fromUtf8(sexes[i][1]));
        radio->setChecked(i == 0);
        group->addButton(radio, i + 1);
        row->addWidget(radio);
    }
    row->addSpacing(6);
    row->addWidget(new QLabel(QStringLiteral("名字长度:"), page));
    const QStringList lengths = {QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")};
    auto* shortest = compactSelector(QStringLiteral("组合框_日子1"), page);
    shortest->addItems(lengths);
    auto* longest = compactSelector(QStringLiteral("组合框_时间1"), page);
    longest->addItems(lengths);
    longest->setCurrentIndex(int(lengths.size()) - 1);
    row->addWidget(shortest);
    row->addWidget(new QLabel(QStringLiteral("-"), page));
    row->addWidget(longest);
    row->addSpacing(6);
    row->addWidget(namedButton(QStringLiteral("生成"), QStringLiteral("按钮_英文起名")));
    row->addStretch(1);
    layout->addLayout(row);
    layout->addWidget(resultGroup(QStringLiteral("姓名列表(双击英文名字可以自动朗读)"),
                                  addResultList(QStringLiteral("超级列表框_英文列表"), true)),
                      1);
    return page;
}

QWidget* MainWindow::buildScoringPage()
{
    auto* page = new QWidget;
    auto* layout = pageLayout(page);
    auto* row = new QHBoxLayout;
    row->setSpacing(3);
    row->addWidget(new QLabel(QStringLiteral("姓氏:"), page));
    scoringFamilyName_ = new QLineEdit(page);
    scoringFamilyName_->setObjectName(QStringLiteral("编辑框_评分姓氏"));
    scoringFamilyName_->setMaximumWidth(48);
    row->addWidget(scoringFamilyName_);
    row->addWidget(new QLabel(QStringLiteral("名字:"), page));
    scoringGivenName_ = new QLineEdit(page);
    scoringGivenName_->setObjectName(QStringLiteral("编辑框_评分名字"));
    scoringGivenName_->setMaximumWidth(64);
    row->addWidget(scoringGivenName_);
    row->addSpacing(6);
    row->addWidget(new QLabel(QStringLiteral("出生日期:"), page));
    const char* names[5] = {"组合框_评分年份", "组合框_评分月份", "组合框_评分日子", "组合框_评分时间",
                            "组合框_评分分钟"};
    const char* units[5] = {"年", "月", "日", "时", "分"};
    for (int i = 0; i < 5; ++i) {
        scoringDate_[i] = compactSelector(QString::fromUtf8(names[i]), page);
        scoringDate_[i]->setFixedWidth(selectorWidth(scoringDate_[i], i == 0 ? 4 : 2));
        row->addWidget(scoringDate_[i]);
        row->addWidget(unitLabel(units[i], page));
    }
    row->addSpacing(6);
    row->addWidget(namedButton(QStringLiteral("评分"), QStringLiteral("按钮_评分")));
    row->addStretch(1);
    layout->addLayout(row);
    layout->addWidget(resultGroup(listCaption, addResultList(QStringLiteral("超级列表框_评分列表"))), 1);
    return page;
}

QWidget* MainWindow::buildKeptNamesPage()
{
    auto* page = new QWidget;
    auto* layout = pageLayout(page);
    keptList_ = addResultList(QStringLiteral("超级列表框_记录列表"));
    keptList_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(keptList_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { keptMenu_->popup(keptList_->viewport()->mapToGlobal(pos)); });
    layout->addWidget(
        resultGroup(QStringLiteral("姓名列表(双击姓名可查看详细解释,右键点击姓名可以删除不要的记录)"), keptList_), 1);
    return page;
}

QWidget* MainWindow::buildSuperPage()
{
    auto* page = new QWidget;
    auto* layout = pageLayout(page);

    auto* filter = new QGroupBox(QStringLiteral("请设置五行筛选条件"), page);
    auto* grid = new QGridLayout(filter);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(2);
    struct RowInfo {
        const char* caption;
        const char* control;
        int gridRow;
        int gridColumn;
        bool checked;
    };
    const RowInfo rows[4] = {
        {"第二个字五行限定", "选择框_第二个字五行限定", 0, 0, false},
        {"第三个字五行限定", "选择框_第三个字五行限定", 1, 0, false},
        {"所有字必须带五行(含姓)", "选择框_所有字必带五行", 0, 7, true},
        {"所有字不能带五行(含姓)", "选择框_所有字不能带五行", 1, 7, false},
    };
    for (int r = 0; r < 4; ++r) {
        elementModes_[r] = new QCheckBox(QString::fromUtf8(rows[r].caption), filter);
        elementModes_[r]->setObjectName(QString::fromUtf8(rows[r].control));
        elementModes_[r]->setChecked(rows[r].checked);
        grid->addWidget(elementModes_[r], rows[r].gridRow, rows[r].gridColumn);
        for (int e = 0; e < 5; ++e) {
            auto* box = new QCheckBox(QString::fromUtf8(elementCaptions[e]), filter);
            box->setObjectName(QStringLiteral("选择框_%1%2").arg(QString::fromUtf8(elementCaptions[e])).arg(r));
            box->setChecked(rows[r].checked);
            elementBoxes_[r][e] = box;
            grid->addWidget(box, rows[r].gridRow, rows[r].gridColumn + 1 + e);
        }
        const auto row = ElementRow(r);
        connect(elementModes_[r], &QCheckBox::clicked, this, [this, row] { elementModeClicked(row); });
    }
    grid->setColumnMinimumWidth(6, 6);
    grid->setColumnStretch(13, 1);
    layout->addWidget(filter);
    refreshElementBoxes();

    layout->addWidget(resultGroup(listCaption, addResultList(QStringLiteral("超级列表框_超吉起名"))), 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(namedButton(QStringLiteral("生成"), QStringLiteral("按钮_超吉生成")));
    QPushButton* pause = namedButton(QStringLiteral("暂停"), QStringLiteral("按钮_超吉暂停"));
    pause->setEnabled(false);
    buttons->addWidget(pause);
    buttons->addWidget(namedButton(QStringLiteral("导出"), QStringLiteral("按钮_超吉导出")));
    layout->addLayout(buttons);

    auto* principle = new QGroupBox(QStringLiteral("超“吉”筛选原理"), page);
    auto* principleLayout = new QVBoxLayout(principle);
    auto* text = new QLabel(QString::fromUtf8(superExplanation), principle);
    text->setWordWrap(true);
    principleLayout->addWidget(text);
    layout->addWidget(principle);
    return page;
}

QWidget* MainWindow::buildClassicPage()
{
    auto* page = new QWidget;
    auto* layout = pageLayout(page);
    auto* names = new QPlainTextEdit(page);
    names->setObjectName(QStringLiteral("编辑框_经典名字"));
    layout->addWidget(names, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(namedButton(QStringLiteral("不满意?再生成一次"), QStringLiteral("按钮_经典生成")));
    buttons->addWidget(namedButton(QStringLiteral("导出"), QStringLiteral("按钮_经典导出")));
    layout->addLayout(buttons);
    return page;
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
    fillMainDateSelectors();
    // "姓名评分" refills these, but the page's tab reaches it without that.
    fillScoringDateSelectors();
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

void MainWindow::fillMainDateSelectors()
{
    refillSelector(birthDate_[0], yearItems(), QStringLiteral("2013"));
    refillSelector(birthDate_[1], monthItems(), QStringLiteral("1"));
    refillSelector(birthDate_[2], dayItems(), QStringLiteral("1"));
    refillSelector(birthDate_[3], hourItems(), QStringLiteral("0"));
    refillSelector(birthDate_[4], minuteItems(), QStringLiteral("0"));
}

void MainWindow::fillScoringDateSelectors()
{
    refillSelector(scoringDate_[0], yearItems(), QStringLiteral("2013"));
    refillSelector(scoringDate_[1], monthItems(), QStringLiteral("1"));
    refillSelector(scoringDate_[2], dayItems(), QStringLiteral("1"));
    refillSelector(scoringDate_[3], hourItems(), QStringLiteral("0"));
    refillSelector(scoringDate_[4], minuteItems(), QStringLiteral("0"));
}

void MainWindow::queryChart()
{
    chartPage_->queryChart();
}

// ---------------------------------------------------------------- settings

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
    combineChars_->setText(fromGbk(read("组合的字")));
    englishGivenName_->setText(fromGbk(read("英文名字")));
    scoringGivenName_->setText(fromGbk(read("评分名字")));

    ResultListModel* kept = keptList_->resultModel();
    kept->clear();
    QList<QStringList> rows;
    int number = 0;
    for (const KeptNameRecord& record : decodeKeptNames(read("名字记录"))) {
        QStringList cells{QString::number(++number)};
        for (const std::string& column : record.columns)
            cells.append(fromGbk(column));
        rows.append(cells);
    }
    kept->appendRows(rows);
}

void MainWindow::saveSettings()
{
    const std::string& path = options_.settingsPath;
    const std::string section = toGbk(settingsSection);
    auto write = [&](const char* key, const std::string& value) {
        SettingsStore::writeValue(path, section, gbk(key), value);
    };
    write("姓氏", toGbk(familyName_->text()));
    write("性别", std::to_string(sex_->currentIndex()));
    write("名字个数", std::to_string(nameLength_->currentIndex()));
    write("组合的字", toGbk(combineChars_->text()));
    write("英文名字", toGbk(englishGivenName_->text()));
    write("评分名字", toGbk(scoringGivenName_->text()));
    write("名字记录", encodeKeptNames(keptNames()));
}

// ---------------------------------------------------------------- kept names

std::vector<KeptNameRecord> MainWindow::keptNames() const
{
    std::vector<KeptNameRecord> records;
    const ResultListModel* kept = keptList_->resultModel();
    for (int row = 0; row < kept->rowCount(); ++row) {
        KeptNameRecord record;
        for (int column = 1; column <= 7; ++column) {
            // A line break written into the settings file would end the
            // value there and lose the rest of the list; every break is kept
            // as a blank, which restoring turns back into a break.
            QString text = kept->cell(row, column);
            text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
            text.replace(QChar(u'\r'), QChar(u' '));
            text.replace(QChar(u'\n'), QChar(u' '));
            record.columns[column - 1] = toGbk(text);
        }
        records.push_back(std::move(record));
    }
    return records;
}

void MainWindow::keepName(const QStringList& sourceRow, const QString& familyName, const QString& givenName)
{
    ResultListModel* kept = keptList_->resultModel();
    const QString fullName = familyName + givenName;
    for (int row = 0; row < kept->rowCount(); ++row) {
        QString stored = kept->cell(row, 1);
        if (stored.remove(QStringLiteral("\r\n")) == fullName)
            return;
    }
    QStringList cells{QString::number(kept->rowCount() + 1), familyName + QStringLiteral("\r\n") + givenName};
    for (int column = 2; column <= 7; ++column)
        cells.append(sourceRow.value(column));
    kept->appendRow(cells);
}

void MainWindow::deleteSelectedKeptName()
{
    ResultListModel* kept = keptList_->resultModel();
    const int row = keptList_->selectedRow();
    if (row < 0 || kept->cell(row, 1).isEmpty())
        return;
    kept->removeRowAt(row);
    for (int i = 0; i < kept->rowCount(); ++i)
        kept->setCell(i, 0, QString::number(i + 1));
}

// ---------------------------------------------------------------- commands

void MainWindow::showPage(int index)
{
    if (index >= 0 && index < tabs_->count())
        tabs_->setCurrentIndex(index);
}

void MainWindow::dispatchCommand(int command)
{
    switch (command) {
    case 0:
        showPage(ModePage);
        break;
    case 2:
        chartPage_->prepare();
        showPage(BirthChartPageIndex);
        break;
    case 4:
        scoringFamilyName_->setText(familyName_->text());
        fillScoringDateSelectors();
        showPage(ScoringPage);
        break;
    case 6:
        showPage(KeptNamesPage);
        break;
    case 8:
        if (charLookupOpener_)
            charLookupOpener_(this);
        break;
    default:
        break;
    }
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
    // The rows pair up: the two position limits, and the two whole-name rules.
    const ElementRow sibling = ElementRow(row ^ 1);
    const bool positionGroup = row == SecondCharRow || row == ThirdCharRow;
    const ElementRow others[2] = {positionGroup ? RequiredRow : SecondCharRow,
                                  positionGroup ? ExcludedRow : ThirdCharRow};
    if (elementModes_[row]->isChecked()) {
        for (ElementRow other : others) {
            elementModes_[other]->setEnabled(false);
            elementModes_[other]->setChecked(false);
        }
    } else if (!elementModes_[sibling]->isChecked()) {
        for (ElementRow other : others)
            elementModes_[other]->setEnabled(true);
    }
    refreshElementBoxes();
}

void MainWindow::refreshElementBoxes()
{
    // An element box can be changed only while its mode box is ticked; its
    // own tick survives being disabled.
    for (int r = 0; r < 4; ++r)
        for (QCheckBox* box : elementBoxes_[r])
            box->setEnabled(elementModes_[r]->isChecked());
    // The other group stays locked while a box of one group is ticked.
    const bool positionTicked = elementModes_[SecondCharRow]->isChecked() || elementModes_[ThirdCharRow]->isChecked();
    const bool wholeTicked = elementModes_[RequiredRow]->isChecked() || elementModes_[ExcludedRow]->isChecked();
    if (wholeTicked) {
        elementModes_[SecondCharRow]->setEnabled(false);
        elementModes_[ThirdCharRow]->setEnabled(false);
    }
    if (positionTicked) {
        elementModes_[RequiredRow]->setEnabled(false);
        elementModes_[ExcludedRow]->setEnabled(false);
    }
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
    openUserManual(this, manualDirectory(), options_.openUrl);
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
