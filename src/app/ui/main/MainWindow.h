#pragma once

#include "app/ui/main/MainCommand.h"
#include "generation/GenerationCharRule.h"
#include "generation/GenerationMode.h"
#include "numerology/ListedName.h"
#include "app/ui/shell/ShellOptions.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLineEdit;
class QTabWidget;

namespace quelmo {

class AboutWindow;
class ArticleWindow;
class BirthChartPage;
class CharLookupWindow;
class ClassicPage;
class CombinationPage;
class EnglishPage;
class HighScorePage;
class KeptNamesPage;
class ModePage;
class PetNamePage;
class NameDatabase;
class NameDetailWindow;
class ScoringPage;
class DatabaseLoader;
class GenerationController;
class GenerationDriver;
class PoetryPage;
class Pronouncer;
class ResultListModel;
class ResultListView;
class SkinSwitcher;
class SuperPage;
class StatusPane;
class ListExporter;
class MainMenus;
struct InputSettings;

// The one top-level window: the menus and toolbar (MainMenus), one page per
// mode, result list or tool (each its own class, switched by the tab bar,
// the commands and the start button) and the status pane. The window builds
// the frame, assembles the pages and wires them to each other and to the
// generation driver; the pages' controls carry their control names
// ("按钮_起名", "超级列表框_高分起名", ...) as objectNames for tests and
// accessibility, and code reaches them through the pages' typed members.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // The pages of the tab control, in tab order (the value is the index).
    enum class Tab {
        Mode = 0,
        HighScore = 1,
        Poetry = 2,
        Combination = 3,
        PetName = 4,
        English = 5,
        BirthChart = 6,
        Scoring = 7,
        KeptNames = 8,
        Super = 9,
        Classic = 10,
    };
    // The commands of the toolbar and the "操作菜单[&C]" menu.
    using Command = MainCommand;

    explicit MainWindow(ShellOptions options, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Everything start-up does once the window exists, in this order: the
    // default look, the window shown, the skin counter, the date selectors,
    // the chart of the default date, lastFamilyName, the status pane, the
    // saved inputs and kept names, no generation character, and the
    // database load started on its own thread.
    void startUp();
    // Stops a running generation, closes the database once nothing can use
    // it, saves the inputs and kept names, then reports shutDownFinished().
    // Runs once however often it is asked for.
    void shutDown();
    bool isShutDown() const { return shutDown_; }

    void showPage(Tab tab);
    // The one handler behind the toolbar and the "操作菜单[&C]" menu.
    void dispatchCommand(Command command);

    // "更换皮肤": the next look of the table, until the table is used up.
    void changeSkin();
    int skinCounter() const;
    // The look in force: 0 the default, 1..79 the table entries.
    int currentSkin() const;
    void openHelp();
    void openAbout();
    AboutWindow* aboutWindow() const;
    // The article window while it is open, else null.
    ArticleWindow* articleWindow() const;

    // The generation character: none at every start, not stored.
    const GenerationCharRule& generationCharRule() const { return charRule_; }
    GenerationCharRule& generationCharRule() { return charRule_; }
    void openGenerationCharWindow();
    // The marker's colour follows the rule: red while a position is fixed.
    void updateGenerationCharMarker();

    // The generation engine registers its run here, so that shut-down can
    // stop it before the database closes. Null while none exists.
    // The window registers its own GenerationDriver at construction.
    void setGenerationController(GenerationController* controller) { generation_ = controller; }
    // The generation controls: start, generate, pause and continue buttons.
    GenerationDriver* generationDriver() const { return driver_.get(); }
    // The dictionary window comes with the character lookup; command 8
    // opens it through this when it is set.
    void setCharLookupOpener(std::function<void(QWidget* parent)> opener) { charLookupOpener_ = std::move(opener); }
    // Command 8 without an opener of its own: "汉字查询", modal.
    void openCharLookup();
    // The lookup window while it is open (for tests), null otherwise.
    CharLookupWindow* charLookupWindow() const;

    // The family name of the last high-score or super-auspicious run (GBK).
    const std::string& lastFamilyName() const { return lastFamilyName_; }
    void setLastFamilyName(const std::string& gbkName) { lastFamilyName_ = gbkName; }

    // The status pane's image (see StatusPane) and text.
    void setStatus(int iconIndex, const QString& text);
    // The mode whose radio button is checked (exactly one is; the radio's
    // id in the group is the mode).
    GenerationMode checkedMode() const;

    // A double-click on a row of a Chinese-name list: the name's report,
    // character and family-name pages in a new detail window; a name from
    // a generation list joins the kept names. Null when the row holds no
    // name.
    NameDetailWindow* openNameDetail(ResultListView* list, int row);
    // The name of a list's row split into family and given name; generated
    // tells whether it comes from a generation list.
    std::optional<ListedName> listedName(ResultListView* list, int row, bool& generated) const;
    // "删除记录": asks first, then removes the selected kept name; false when
    // nothing was selected or the user said no.
    bool deleteKeptName();
    // "加入起名记录" of a list's context menu: the row's name joins the kept
    // names without opening it. False when the row holds no name.
    bool keepListedName(ResultListView* list, int row);
    // A double-click on a name of the classic box: its detail window, and
    // the name joins the kept names. Null for text that is no name.
    NameDetailWindow* openClassicName(const QString& fullName);
    // A Chinese- or English-name list by its control name, and its model.
    ResultListView* resultList(const QString& controlName) const;
    ResultListModel* listModel(const QString& controlName) const;

    // The export buttons: the list (or the classic text) to the file and
    // format the user chooses, then the file opened. False when nothing was
    // written.
    bool exportList(Tab page);

    // The database the windows query (an empty one when none was given).
    NameDatabase& database() const { return *database_; }
    // <program directory>/data, where the pages and exports are written.
    QString dataDirectory() const;
    const ShellOptions& options() const { return options_; }

    // The parts of the frame, and the pages with their controls as typed
    // members.
    MainMenus* menus() const { return menus_; }
    QTabWidget* pages() const { return tabs_; }
    StatusPane* statusPane() const { return status_; }
    ModePage* modePage() const { return modePage_; }
    QLineEdit* familyNameBox() const;
    HighScorePage* highScorePage() const { return highScorePage_; }
    PoetryPage* poetryPage() const { return poetryPage_; }
    CombinationPage* combinationPage() const { return combinationPage_; }
    PetNamePage* petNamePage() const { return petNamePage_; }
    EnglishPage* englishPage() const { return englishPage_; }
    BirthChartPage* birthChartPage() const { return chartPage_; }
    ScoringPage* scoringPage() const { return scoringPage_; }
    KeptNamesPage* keptNamesPage() const { return keptPage_; }
    SuperPage* superPage() const { return superPage_; }
    ClassicPage* classicPage() const { return classicPage_; }
    Pronouncer* pronouncer() const { return pronouncer_; }
    DatabaseLoader* databaseLoader() const { return loader_; }

    // Shows a message box through the window's options (real or caught).
    void showMessage(QMessageBox::Icon icon, const QString& title, const QString& text);

signals:
    // The shut-down sequence is complete: the program may end.
    void shutDownFinished();
    // An article category was chosen in "育儿知识[&Y]" or "算命风水[&S]":
    // the table without its "ND_" prefix and the category's caption.
    void articleRequested(const QString& table, const QString& category);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // What reaching a page does before it is shown, by command or by tab.
    void preparePage(Tab tab);
    // The saved inputs and where they are shown.
    InputSettings inputSettings() const;

    ShellOptions options_;
    bool started_ = false;
    bool shutDown_ = false;
    std::unique_ptr<SkinSwitcher> skins_;
    std::string lastFamilyName_;
    GenerationCharRule charRule_;
    GenerationController* generation_ = nullptr;
    std::unique_ptr<GenerationDriver> driver_;
    std::function<void(QWidget*)> charLookupOpener_;
    QPointer<CharLookupWindow> charLookup_;
    std::unique_ptr<NameDatabase> ownDatabase_; // when the program gave none
    NameDatabase* database_ = nullptr;
    DatabaseLoader* loader_ = nullptr;

    MainMenus* menus_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    StatusPane* status_ = nullptr;
    ListExporter* exporter_ = nullptr;
    QPointer<AboutWindow> about_;
    QPointer<ArticleWindow> articles_;
    Pronouncer* pronouncer_ = nullptr;

    // The pages, in tab order.
    ModePage* modePage_ = nullptr;
    HighScorePage* highScorePage_ = nullptr;
    PoetryPage* poetryPage_ = nullptr;
    CombinationPage* combinationPage_ = nullptr;
    PetNamePage* petNamePage_ = nullptr;
    EnglishPage* englishPage_ = nullptr;
    BirthChartPage* chartPage_ = nullptr;
    ScoringPage* scoringPage_ = nullptr;
    KeptNamesPage* keptPage_ = nullptr;
    SuperPage* superPage_ = nullptr;
    ClassicPage* classicPage_ = nullptr;
    // Every Chinese- and English-name list, found by control name.
    std::vector<ResultListView*> lists_;
};

} // namespace quelmo
