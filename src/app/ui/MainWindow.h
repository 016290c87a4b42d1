#pragma once

#include "generation/GenerationCharRule.h"
#include "app/SettingsStore.h"
#include "app/ui/ShellOptions.h"
#include "app/ui/pages/SuperPage.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTextBrowser;
class QToolBar;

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
class DateSelectorRow;
class NameDatabase;
class NameDetailWindow;
class ScoringPage;
class ClickableLabel;
class DatabaseLoader;
class GenerationController;
class GenerationDriver;
class PoetryPage;
class Pronouncer;
class ResultListModel;
class ResultListView;
class SkinSwitcher;

// The one top-level window: the baby's information, the choice of naming
// mode, and one page per mode, result list or tool, switched by the toolbar,
// the "操作菜单[&C]" menu and the start button. Every control the program's
// parts refer to carries its control name ("按钮_起名", "超级列表框_高分起名",
// ...) as its objectName; the other parts find them by that name.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Page indexes of the tab control.
    enum Page {
        ModePage = 0,
        HighScorePage = 1,
        PoetryPage = 2,
        CombinationPage = 3,
        PetNamePage = 4,
        EnglishPage = 5,
        BirthChartPageIndex = 6,
        ScoringPageIndex = 7,
        KeptNamesPage = 8,
        SuperPage = 9,
        ClassicPage = 10,
    };

    // The mode radio buttons, left to right.
    enum ModeRadio { Classic, HighScore, Super, Poetry, Combination, PetName, English, ModeRadioCount };

    // The element-filter rows of the super-auspicious page.
    using ElementRow = quelmo::SuperPage::ElementRow;
    static constexpr ElementRow SecondCharRow = quelmo::SuperPage::SecondCharRow;
    static constexpr ElementRow ThirdCharRow = quelmo::SuperPage::ThirdCharRow;
    static constexpr ElementRow RequiredRow = quelmo::SuperPage::RequiredRow;
    static constexpr ElementRow ExcludedRow = quelmo::SuperPage::ExcludedRow;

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

    void showPage(int index);
    // The one handler behind the toolbar and the "操作菜单[&C]" menu:
    // 0 mode page, 2 birth chart, 4 name scoring, 6 kept names, 8 dictionary.
    void dispatchCommand(int command);
    // The command numbers of the toolbar and the menu: a toolbar click
    // reports the button's position counting the separators between them.
    enum Command { ModeCommand = 0, BirthChartCommand = 2, ScoringCommand = 4, KeptNamesCommand = 6,
                   DictionaryCommand = 8 };

    void queryChart();
    void restoreSettings();
    void saveSettings();

    // "更换皮肤": the next look of the table, until the table is used up.
    void changeSkin();
    int skinCounter() const;
    // The look in force: 0 the default, 1..79 the table entries.
    int currentSkin() const;
    void openHelp();
    QString helpFilePath() const;
    // Where Help/ lies: the resource directory, or the program directory.
    QString manualDirectory() const;
    void openAbout();
    AboutWindow* aboutWindow() const;

    // The generation character: none at every start, not stored.
    const GenerationCharRule& generationCharRule() const { return charRule_; }
    GenerationCharRule& generationCharRule() { return charRule_; }
    void openGenerationCharWindow();
    // The marker's colour follows the rule: red while a position is fixed.
    void updateGenerationCharMarker();
    ClickableLabel* generationCharMarker() const { return charMarker_; }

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

    // The status pane: image index (0 classic, 1 high score, 2 poetry,
    // 3 combination, 4 pet name, 5 English, 6 super-auspicious) and text.
    void setStatus(int iconIndex, const QString& text);
    int statusIconIndex() const { return statusIcon_; }
    QString statusText() const;

    // The status image and text of a mode radio button.
    static int modeStatusIcon(ModeRadio radio);
    static QString modeStatusText(ModeRadio radio);
    // The radio button that is checked (exactly one is).
    ModeRadio checkedMode() const;
    QRadioButton* modeRadio(ModeRadio radio) const { return modeRadios_[radio]; }

    // The rule of the element mode boxes of the super-auspicious filter; the
    // start action calls it for "所有字必须带五行(含姓)" to refresh the
    // enabling.
    void elementModeClicked(ElementRow row);
    QCheckBox* elementModeBox(ElementRow row) const;
    QCheckBox* elementBox(ElementRow row, int element) const;

    // The kept-names list (起名记录). keepName adds a row unless the name is
    // there already; the row's columns 2 to 7 come from the source row.
    // Every change is saved at once: a crash loses no kept name.
    void keepName(const QStringList& sourceRow, const QString& familyName, const QString& givenName);
    // "删除记录": removes the selected row and numbers the rest 1..n.
    void deleteSelectedKeptName();
    // Writes the kept names to the settings file now; false when it failed.
    bool saveKeptNames();

    // A double-click on a row of a Chinese-name list: the name's report,
    // character and family-name pages in a new detail window; a name from
    // a generation list joins the kept names. Null when the row holds no
    // name.
    NameDetailWindow* openNameDetail(ResultListView* list, int row);
    // The seven lists a double-click opens details from.
    ResultListView* resultList(const QString& controlName) const;

    // The export buttons: the list (or the classic text) to its file below
    // "data", then the file opened. False when nothing was written.
    bool exportList(int page);

    // The database the windows query (an empty one when none was given).
    NameDatabase& database() const { return *database_; }
    // <program directory>/data, where the pages and exports are written.
    QString dataDirectory() const;
    // The pages, each with its controls as typed members.
    ScoringPage* scoringPage() const { return scoringPage_; }
    quelmo::HighScorePage* highScorePage() const { return highScorePage_; }
    quelmo::SuperPage* superPage() const { return superPage_; }
    quelmo::ClassicPage* classicPage() const { return classicPage_; }
    quelmo::CombinationPage* combinationPage() const { return combinationPage_; }
    quelmo::PetNamePage* petNamePage() const { return petNamePage_; }
    quelmo::EnglishPage* englishPage() const { return englishPage_; }
    // The inputs of the baby's information.
    QLineEdit* familyNameBox() const { return familyName_; }
    QComboBox* sexBox() const { return sex_; }
    QComboBox* nameLengthBox() const { return nameLength_; }
    QPushButton* startButton() const { return startButton_; }
    // The rows in their stored form, line breaks turned into blanks.
    std::vector<KeptNameRecord> keptNames() const;

    const ShellOptions& options() const { return options_; }
    // The model behind a result list, by the list's control name.
    ResultListModel* listModel(const QString& controlName) const;
    QTabWidget* pages() const { return tabs_; }
    QAction* toolbarCommand(int command) const;
    QAction* menuCommand(int command) const;
    QAction* exitAction() const { return exitAction_; }
    QMenu* keptNamesMenu() const { return keptMenu_; }
    BirthChartPage* birthChartPage() const { return chartPage_; }
    quelmo::PoetryPage* poetryPage() const { return poetryPage_; }
    // The article window while it is open, else null.
    ArticleWindow* articleWindow() const;
    Pronouncer* pronouncer() const { return pronouncer_; }
    DatabaseLoader* databaseLoader() const { return loader_; }
    // The birth-date selectors of the baby information: year, month, day,
    // hour, minute.
    std::array<QComboBox*, 5> birthDateSelectors() const;
    std::array<QComboBox*, 5> scoringDateSelectors() const;

    // Shows a message box through the window's options (real or caught).
    void showMessage(QMessageBox::Icon icon, const QString& title, const QString& text);

    // The two article menus: the table (without "ND_") and the items, in
    // menu order; the submenu headings are not categories.
    static QStringList articleCategories(const QString& table);

signals:
    // The shut-down sequence is complete: the program may end.
    void shutDownFinished();
    // An article category was chosen in "育儿知识[&Y]" or "算命风水[&S]":
    // the table without its "ND_" prefix and the category's caption.
    void articleRequested(const QString& table, const QString& category);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Layout, one builder per part of the window.
    void buildMenus();
    void buildArticleMenus();
    void buildToolBar();
    void buildStatusBar();
    QWidget* buildPoetryPage();
    ResultListView* addResultList(const QString& controlName, bool english = false);
    QWidget* resultGroup(const QString& caption, QWidget* view);
    QPushButton* namedButton(const QString& caption, const QString& controlName);
    // "只用常用好字" of the high-score, super-auspicious and pet-name pages.
    QList<QCheckBox*> goodCharsBoxes() const;

    // What reaching a page does before it is shown, by command or by tab.
    void preparePage(int index);
    void modeRadioClicked(int radio);

    ShellOptions options_;
    bool started_ = false;
    bool shutDown_ = false;
    std::unique_ptr<SkinSwitcher> skins_;
    int statusIcon_ = 0;
    std::string lastFamilyName_;
    GenerationCharRule charRule_;
    GenerationController* generation_ = nullptr;
    std::unique_ptr<GenerationDriver> driver_;
    std::function<void(QWidget*)> charLookupOpener_;
    QPointer<CharLookupWindow> charLookup_;
    std::unique_ptr<NameDatabase> ownDatabase_; // when the program gave none
    NameDatabase* database_ = nullptr;
    DatabaseLoader* loader_ = nullptr;

    QTabWidget* tabs_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QLabel* statusIconLabel_ = nullptr;
    QLabel* statusTextLabel_ = nullptr;
    QMenu* keptMenu_ = nullptr;
    QAction* exitAction_ = nullptr;
    QPointer<AboutWindow> about_;
    std::array<QAction*, 5> toolbarActions_{};
    std::array<QAction*, 5> menuActions_{};

    // Page 0 and its controls the window itself uses.
    quelmo::ModePage* modePage_ = nullptr;
    QLineEdit* familyName_ = nullptr;
    QComboBox* sex_ = nullptr;
    QComboBox* nameLength_ = nullptr;
    ClickableLabel* charMarker_ = nullptr;
    DateSelectorRow* birthDate_ = nullptr;
    std::array<QRadioButton*, ModeRadioCount> modeRadios_{};
    QButtonGroup* modeGroup_ = nullptr;

    QPushButton* startButton_ = nullptr;

    quelmo::HighScorePage* highScorePage_ = nullptr;
    quelmo::CombinationPage* combinationPage_ = nullptr;
    quelmo::PetNamePage* petNamePage_ = nullptr;
    quelmo::EnglishPage* englishPage_ = nullptr;
    ScoringPage* scoringPage_ = nullptr;
    quelmo::SuperPage* superPage_ = nullptr;
    quelmo::ClassicPage* classicPage_ = nullptr;
    quelmo::KeptNamesPage* keptPage_ = nullptr;
    std::vector<ResultListView*> lists_;

    BirthChartPage* chartPage_ = nullptr;
    quelmo::PoetryPage* poetryPage_ = nullptr;
    QPointer<ArticleWindow> articles_;
    Pronouncer* pronouncer_ = nullptr;

};

} // namespace quelmo
