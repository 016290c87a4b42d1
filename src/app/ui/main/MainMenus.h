#pragma once

#include "app/ui/main/MainCommand.h"
#include "generation/RunControlState.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

namespace quelmo {

// The main window's menu bar ("操作菜单[&C]", the two article menus,
// "帮助[&H]"), its toolbar and the kept-names pop-up menu. Each item only
// reports that it was chosen: the window decides what happens.
class MainMenus : public QObject {
    Q_OBJECT
public:
    // Adds the menus and the toolbar to window.
    explicit MainMenus(QMainWindow& window);

    // The toolbar button and the menu item of a command.
    QAction* toolbarCommand(MainCommand command) const;
    QAction* menuCommand(MainCommand command) const;
    QAction* exitAction() const { return exitAction_; }
    // The mode-selection button and item as the run state allows: a run
    // keeps the mode from changing under it.
    void renderRunState(const RunControlState& state);
    // Not part of the menu bar: the kept-names list pops it up.
    QMenu* keptNamesMenu() const { return keptMenu_; }

    // The categories of an article menu: the table (without "ND_") and the
    // items in menu order; submenu headings are not categories.
    static QStringList articleCategories(const QString& table);

signals:
    void commandChosen(quelmo::MainCommand command);
    void exitChosen();
    void skinChosen();
    void helpChosen();
    void aboutChosen();
    void deleteKeptNameChosen();
    // The table without its "ND_" prefix and the category's caption.
    void articleChosen(const QString& table, const QString& category);

private:
    void buildArticleMenus(QMainWindow& window);

    QToolBar* toolBar_ = nullptr;
    QMenu* keptMenu_ = nullptr;
    QAction* exitAction_ = nullptr;
    std::array<QAction*, 5> toolbarActions_{};
    std::array<QAction*, 5> menuActions_{};
};

} // namespace quelmo
