#include "app/ui/main/MainMenus.h"

#include "app/ui/shell/ShellIcons.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <vector>

namespace quelmo {
namespace {

// The toolbar buttons and the "操作菜单[&C]" items, in order.
struct CommandInfo {
    MainCommand number;
    const char* caption;
};
constexpr CommandInfo commands[5] = {{MainCommand::Mode, "模式选择"},
                                     {MainCommand::BirthChart, "生辰八字"},
                                     {MainCommand::Scoring, "姓名评分"},
                                     {MainCommand::KeptNames, "起名记录"},
                                     {MainCommand::Dictionary, "新华字典"}};

int commandSlot(MainCommand command)
{
    for (int i = 0; i < 5; ++i)
        if (commands[i].number == command)
            return i;
    return -1;
}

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

} // namespace

MainMenus::MainMenus(QMainWindow& window) : QObject(&window)
{
    QMenuBar* bar = window.menuBar();
    QMenu* operations = bar->addMenu(QStringLiteral("操作菜单[&C]"));
    operations->setObjectName(QStringLiteral("操作菜单"));
    for (int i = 0; i < 5; ++i) {
        const MainCommand number = commands[i].number;
        menuActions_[i] = operations->addAction(commandIcon(int(number)), QString::fromUtf8(commands[i].caption));
        connect(menuActions_[i], &QAction::triggered, this, [this, number] { emit commandChosen(number); });
    }
    operations->addSeparator();
    exitAction_ = operations->addAction(QStringLiteral("退出程序"));
    connect(exitAction_, &QAction::triggered, this, &MainMenus::exitChosen);

    buildArticleMenus(window);

    QMenu* help = bar->addMenu(QStringLiteral("帮助[&H]"));
    help->setObjectName(QStringLiteral("帮助菜单"));
    connect(help->addAction(QStringLiteral("更换皮肤")), &QAction::triggered, this, &MainMenus::skinChosen);
    connect(help->addAction(QStringLiteral("使用帮助")), &QAction::triggered, this, &MainMenus::helpChosen);
    help->addSeparator();
    connect(help->addAction(QStringLiteral("关于软件")), &QAction::triggered, this, &MainMenus::aboutChosen);

    keptMenu_ = new QMenu(QStringLiteral("记录列表菜单"), &window);
    keptMenu_->setObjectName(QStringLiteral("记录列表菜单"));
    connect(keptMenu_->addAction(QStringLiteral("删除记录")), &QAction::triggered, this,
            &MainMenus::deleteKeptNameChosen);

    toolBar_ = window.addToolBar(QStringLiteral("工具栏"));
    toolBar_->setObjectName(QStringLiteral("工具条"));
    toolBar_->setMovable(false);
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolBar_->setIconSize(QSize(24, 24));
    for (int i = 0; i < 5; ++i) {
        if (i > 0)
            toolBar_->addSeparator();
        const MainCommand number = commands[i].number;
        toolbarActions_[i] = toolBar_->addAction(commandIcon(int(number)), QString::fromUtf8(commands[i].caption));
        connect(toolbarActions_[i], &QAction::triggered, this, [this, number] { emit commandChosen(number); });
    }
}

void MainMenus::buildArticleMenus(QMainWindow& window)
{
    auto build = [this](QMenu* menu, const QString& table, const std::vector<ArticleEntry>& entries) {
        auto addCategory = [this, &table](QMenu* into, const char* caption) {
            const QString category = QString::fromUtf8(caption);
            connect(into->addAction(category), &QAction::triggered, this,
                    [this, table, category] { emit articleChosen(table, category); });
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
    QMenu* childCare = window.menuBar()->addMenu(QStringLiteral("育儿知识[&Y]"));
    childCare->setObjectName(QStringLiteral("育儿知识菜单"));
    build(childCare, childCareTable, childCareMenu());
    QMenu* fortune = window.menuBar()->addMenu(QStringLiteral("算命风水[&S]"));
    fortune->setObjectName(QStringLiteral("算命风水菜单"));
    build(fortune, fortuneTable, fortuneMenu());
}

QStringList MainMenus::articleCategories(const QString& table)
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

QAction* MainMenus::toolbarCommand(MainCommand command) const
{
    const int slot = commandSlot(command);
    return slot < 0 ? nullptr : toolbarActions_[size_t(slot)];
}

QAction* MainMenus::menuCommand(MainCommand command) const
{
    const int slot = commandSlot(command);
    return slot < 0 ? nullptr : menuActions_[size_t(slot)];
}

void MainMenus::renderRunState(const RunControlState& state)
{
    const int slot = commandSlot(MainCommand::Mode);
    toolbarActions_[size_t(slot)]->setEnabled(state.modeToolbarEnabled());
    menuActions_[size_t(slot)]->setEnabled(state.modeMenuEnabled());
}

} // namespace quelmo
