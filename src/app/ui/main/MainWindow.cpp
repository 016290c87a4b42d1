#include "app/ui/main/MainWindow.h"
#include "app/ui/common/WindowPlacement.h"

#include "app/SettingsStore.h"
#include "app/ui/shell/AboutWindow.h"
#include "app/ui/chart/BirthChartPage.h"
#include "app/ui/common/ClickableLabel.h"
#include "app/ui/shell/DatabaseLoader.h"
#include "app/ui/main/DateSelectorRow.h"
#include "app/ui/generation/GenerationCharWindow.h"
#include "app/ui/generation/GenerationDriver.h"
#include "app/ui/shell/HelpLauncher.h"
#include "app/ui/main/InputSettings.h"
#include "app/ui/generation/ListExport.h"
#include "app/ui/main/MainMenus.h"
#include "app/ui/common/QtGbk.h"
#include "app/ui/generation/ResultListModel.h"
#include "app/ui/generation/ResultListView.h"
#include "app/ui/shell/Skins.h"
#include "app/ui/main/StatusPane.h"
#include "app/ui/details/CharLookupWindow.h"
#include "app/ui/details/NameDetailWindow.h"
#include "app/ui/pages/ClassicPage.h"
#include "app/ui/pages/CombinationPage.h"
#include "app/ui/pages/EnglishPage.h"
#include "app/ui/pages/HighScorePage.h"
#include "app/ui/pages/KeptNamesPage.h"
#include "app/ui/pages/ModePage.h"
#include "app/ui/pages/PetNamePage.h"
#include "app/ui/pages/ScoringPage.h"
#include "app/ui/pages/SuperPage.h"
#include "app/ui/reading/ArticleWindow.h"
#include "app/ui/reading/PoetryPage.h"
#include "app/ui/reading/Pronouncer.h"
#include "db/NameDatabase.h"
#include "generation/GenerationController.h"
#include "generation/ResultExport.h"
#include "generation/ScoringPass.h"
#include "numerology/NameAnalysis.h"
#include "numerology/ListedName.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iostream>

namespace quelmo {

MainWindow::MainWindow(ShellOptions options, QWidget* parent) : QMainWindow(parent), options_(std::move(options))
{
    setWindowTitle(QStringLiteral("QuelmoV23.0"));
    if (options_.database) {
        database_ = options_.database;
    } else {
        ownDatabase_ = std::make_unique<NameDatabase>();
        database_ = ownDatabase_.get();
    }
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        skins_ = std::make_unique<SkinSwitcher>(*app);

    loader_ = new DatabaseLoader(this);
    connect(loader_, &DatabaseLoader::failure, this,
            [this](const QString& message) { showMessage(QMessageBox::Critical, QStringLiteral("提示"), message); });

    menus_ = new MainMenus(*this);
    connect(menus_, &MainMenus::commandChosen, this, &MainWindow::dispatchCommand);
    connect(menus_, &MainMenus::exitChosen, this, &MainWindow::shutDown);
    connect(menus_, &MainMenus::skinChosen, this, &MainWindow::changeSkin);
    connect(menus_, &MainMenus::helpChosen, this, &MainWindow::openHelp);
    connect(menus_, &MainMenus::aboutChosen, this, &MainWindow::openAbout);
    connect(menus_, &MainMenus::articleChosen, this, &MainWindow::articleRequested);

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

    auto tellInformation = [this](const QString& text) {
        showMessage(QMessageBox::Information, QStringLiteral("提示"), text);
    };
    modePage_ = new ModePage;
    connect(modePage_->charMarker(), &ClickableLabel::released, this, [this] { openGenerationCharWindow(); });
    connect(modePage_->modeGroup(), &QButtonGroup::idClicked, this, [this](int id) {
        setStatus(ModePage::statusIcon(id), ModePage::statusText(id));
    });
    highScorePage_ = new HighScorePage;
    poetryPage_ = new PoetryPage(options_.database, options_.programDirectory, tellInformation);
    combinationPage_ = new CombinationPage;
    petNamePage_ = new PetNamePage;
    englishPage_ = new EnglishPage;
    const DateSelectorRow* birthDate = modePage_->birthDate();
    chartPage_ = new BirthChartPage({birthDate->selector(DateSelectorRow::Year),
                                     birthDate->selector(DateSelectorRow::Month),
                                     birthDate->selector(DateSelectorRow::Day),
                                     birthDate->selector(DateSelectorRow::Hour)},
                                    tellInformation);
    scoringPage_ = new ScoringPage(*database_, dataDirectory(), [this](const QString& text) {
        showMessage(QMessageBox::NoIcon, QStringLiteral("提示"), text);
    });
    connect(scoringPage_, &ScoringPage::nameWarned, this, [this](const QString& warning) {
        if (warning.isEmpty()) {
            // The note of an earlier name does not stay beside this one.
            statusBar()->clearMessage();
            return;
        }
        QString line = warning;
        line.replace(QLatin1Char('\n'), QStringLiteral("；"));
        statusBar()->showMessage(QStringLiteral("注意：%1").arg(line), 30000);
    });
    keptPage_ = new KeptNamesPage(options_.settingsPath, InputSettings::section(), menus_->keptNamesMenu());
    connect(menus_, &MainMenus::deleteKeptNameChosen, this, [this] { deleteKeptName(); });
    superPage_ = new SuperPage;
    classicPage_ = new ClassicPage;
    // In the order of the Page indexes.
    const std::pair<QWidget*, const char*> tabs[] = {
        {modePage_, "模式选择"},    {highScorePage_, "高分模式"}, {poetryPage_, "诗词起名"},
        {combinationPage_, "组合起名"}, {petNamePage_, "起小名"},    {englishPage_, "起英文名"},
        {chartPage_, "生辰八字"},   {scoringPage_, "姓名评分"},   {keptPage_, "起名记录"},
        {superPage_, "超吉模式"},   {classicPage_, "经典模式"},
    };
    for (const auto& [page, caption] : tabs)
        tabs_->addTab(page, QString::fromUtf8(caption));
    lists_ = {highScorePage_->list(), poetryPage_->namesList(), combinationPage_->list(),
              petNamePage_->list(), englishPage_->list(), scoringPage_->list(), keptPage_->list(), superPage_->list()};

    // The birth chart's "按喜用神起名": the 用神 and 喜神 become the element
    // limits of the super-auspicious and the high-score page.
    connect(chartPage_, &BirthChartPage::usefulElementsChosen, this, [this](const QString& elements) {
        superPage_->limitPositionsTo(elements);
        highScorePage_->setGivenElements(elements);
        showPage(Tab::Super);
        QStringList names;
        for (QChar c : elements)
            names << QString(c);
        const QString list = names.join(QStringLiteral("、"));
        statusBar()->showMessage(QStringLiteral("已按喜用神设定：超吉起名的第二、三字五行限定为%1，"
                                                "高分起名的“名字须带五行”为%1。按“生成”开始起名。")
                                     .arg(list),
                                 30000);
    });
    connect(highScorePage_->exportButton(), &QPushButton::clicked, this, [this] { exportList(Tab::HighScore); });
    connect(superPage_->exportButton(), &QPushButton::clicked, this, [this] { exportList(Tab::Super); });
    connect(classicPage_->exportButton(), &QPushButton::clicked, this, [this] { exportList(Tab::Classic); });
    // A kept name that could not be saved: the first failure in a row is a
    // message, the ones after it a note in the status bar.
    connect(keptPage_, &KeptNamesPage::saveFailed, this, [this](const QString& message, bool repeated) {
        if (repeated)
            statusBar()->showMessage(message, 15000);
        else
            showMessage(QMessageBox::Warning, QStringLiteral("提示"), message);
    });

    status_ = new StatusPane(this);
    statusBar()->addWidget(status_, 1);
    exporter_ = new ListExporter(*this, options_, InputSettings::section(),
                                 [this](QMessageBox::Icon icon, const QString& message) {
                                     showMessage(icon, QStringLiteral("提示"), message);
                                 });
    updateGenerationCharMarker();

    // Every page's tab shows at the first size: the tab bar does not scroll,
    // and the window opens as wide as the tabs need. The original 729 × 513
    // fitted a narrower font; the extra height shows more rows of the lists,
    // which grow with the window.
    tabs_->tabBar()->setUsesScrollButtons(false);
    resize(std::max(729, minimumSizeHint().width()), 600);

    // The tab bar is visible: a page reached by its tab is prepared as its
    // command prepares it.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) { preparePage(Tab(index)); });
    for (ResultListView* view : {highScorePage_->list(), superPage_->list(), combinationPage_->list(),
                                 petNamePage_->list(), poetryPage_->namesList(), keptPage_->list(), scoringPage_->list()})
        connect(view, &QAbstractItemView::doubleClicked, this,
                [this, view](const QModelIndex& index) { openNameDetail(view, index.row()); });
    // The lists of names a parent may want to keep get the name menu; the
    // kept names have their own ("删除记录").
    for (ResultListView* view : {highScorePage_->list(), superPage_->list(), combinationPage_->list(),
                                 petNamePage_->list(), poetryPage_->namesList(), scoringPage_->list()}) {
        view->enableNameMenu();
        connect(view, &ResultListView::detailRequested, this, [this, view](int row) { openNameDetail(view, row); });
        connect(view, &ResultListView::keepRequested, this, [this, view](int row) { keepListedName(view, row); });
    }
    connect(classicPage_, &ClassicPage::nameActivated, this,
            [this](const QString& name) { openClassicName(name); });

    driver_ = std::make_unique<GenerationDriver>(*this, database_);
    setGenerationController(driver_.get());
    // Each page renders its own run controls from the driver's state.
    connect(driver_.get(), &GenerationDriver::runStateChanged, modePage_, &ModePage::renderRunState);
    connect(driver_.get(), &GenerationDriver::runStateChanged, highScorePage_, &HighScorePage::renderRunState);
    connect(driver_.get(), &GenerationDriver::runStateChanged, superPage_, &SuperPage::renderRunState);
    connect(driver_.get(), &GenerationDriver::runStateChanged, menus_, &MainMenus::renderRunState);

    // Poetry naming, the article reader and the English names' pronunciation.
    connect(driver_.get(), &GenerationDriver::poetryPageOpened, poetryPage_, &PoetryPage::showPoets);
    driver_->setPoemCharSource([this] { return poetryPage_->poemChars(); });
    connect(this, &MainWindow::articleRequested, this, [this](const QString& table, const QString& category) {
        articles_ = ArticleWindow::openCategory(articles_, this, options_.database, options_.programDirectory, table,
                                                category);
    });
    pronouncer_ = new Pronouncer(options_.settingsPath, this);
    connect(pronouncer_, &Pronouncer::note, this, [this](const QString& text) { statusBar()->showMessage(text, 5000); });
    // Top right, beside the menus: it plays the last pronunciation again.
    menuBar()->setCornerWidget(pronouncer_->newReplayButton(this), Qt::TopRightCorner);
    ResultListView* english = englishPage_->list();
    connect(english, &QAbstractItemView::doubleClicked, this, [this, english](const QModelIndex& index) {
        if (index.isValid())
            pronouncer_->pronounceName(english->resultModel()->cell(index.row(), 1));
    });
}

MainWindow::~MainWindow()
{
    // A run still going writes through the driver: it ends before the
    // widgets it reports to go away.
    if (generation_ == driver_.get())
        generation_ = nullptr;
    driver_.reset();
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
    modePage_->birthDate()->reset();
    scoringPage_->dateRow()->reset();
    lastFamilyName_ = toGbk(familyNameBox()->text());
    setStatus(ModePage::statusIcon(int(GenerationMode::Classic)), ModePage::statusText(int(GenerationMode::Classic)));
    const QString settingsNotes = inputSettings().restore(options_.settingsPath);
    // The chart shown is the naming date's, as restored: the page's label
    // says which.
    chartPage_->prepare();
    chartPage_->queryChart();
    charRule_ = GenerationCharRule{};
    updateGenerationCharMarker();
    if (options_.loadDatabase)
        loader_->start(options_.loadDatabase);
    // A settings file larger than what is read, or one a save will refuse,
    // is said once at the start (and on the error output, for a terminal),
    // while the database loads. The box waits for the event loop: shown
    // before it runs, a stop signal could not end the program.
    if (!settingsNotes.isEmpty()) {
        std::cerr << "quelmo: " << settingsNotes.toStdString() << '\n';
        QMetaObject::invokeMethod(
            this, [this, settingsNotes] { showMessage(QMessageBox::Warning, QStringLiteral("提示"), settingsNotes); },
            Qt::QueuedConnection);
    }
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
    // At exit no window may wait for an answer (a stop signal must end the
    // program): a failed save goes to the error output.
    if (!inputSettings().save(options_.settingsPath)) {
        const std::string refusal = SettingsStore::saveRefusal(options_.settingsPath);
        std::cerr << "quelmo: the settings could not be saved to " << options_.settingsPath
                  << (refusal.empty() ? std::string() : ": " + refusal) << '\n';
    }
    emit shutDownFinished();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    shutDown();
    event->accept();
}

// ---------------------------------------------------------------- settings and kept names

InputSettings MainWindow::inputSettings() const
{
    return {familyNameBox(),
            modePage_->sex(),
            modePage_->nameLength(),
            combinationPage_->chars(),
            englishPage_->givenName(),
            scoringPage_->givenNameBox(),
            modePage_->birthDate()->selectors(),
            {highScorePage_->goodChars(), superPage_->goodChars(), petNamePage_->goodChars(),
             classicPage_->goodChars()},
            keptPage_};
}

// ---------------------------------------------------------------- name details and lookup

ResultListView* MainWindow::resultList(const QString& controlName) const
{
    for (ResultListView* view : lists_)
        if (view->objectName() == controlName)
            return view;
    return nullptr;
}

ResultListModel* MainWindow::listModel(const QString& controlName) const
{
    ResultListView* view = resultList(controlName);
    return view ? view->resultModel() : nullptr;
}

QString MainWindow::dataDirectory() const
{
    return options_.programDirectory + QStringLiteral("/data");
}

namespace {

// A name from a generated list is read against the birth chart of the
// naming date: the report says which given-name characters bring its 用神 or
// 喜神.
std::optional<ChartWish> wishOf(const BirthChartPage& chart)
{
    std::optional<ChartStrength> s = chart.namingDateStrength();
    if (!s)
        return std::nullopt;
    return ChartWish{elementText(s->useful), s->favourable ? elementText(*s->favourable) : std::string()};
}

} // namespace

std::optional<ListedName> MainWindow::listedName(ResultListView* list, int row, bool& generated) const
{
    if (!list || row < 0)
        return std::nullopt;
    const ResultListModel* model = list->resultModel();
    const QString listed = model->cell(row, 1);
    if (listed.isEmpty())
        return std::nullopt;
    // A generated name is split by the family name of its run; a kept or
    // scored one by its stored split.
    generated = list != keptPage_->list() && list != scoringPage_->list();
    return generated ? splitGeneratedName(toGbk(listed), toGbk(model->row(row).familyName),
                                          toGbk(familyNameBox()->text()))
                     : splitStoredName(toGbk(listed));
}

NameDetailWindow* MainWindow::openNameDetail(ResultListView* list, int row)
{
    bool generated = false;
    const std::optional<ListedName> name = listedName(list, row, generated);
    if (!name)
        return nullptr;
    const QString shown = list->resultModel()->fullName(row);
    const std::optional<ChartWish> wish = generated ? wishOf(*chartPage_) : std::nullopt;
    NameDetailWindow* window = NameDetailWindow::open(*database_, dataDirectory(), *name, shown, options_.pageDialogs,
                                                      this, wish ? &*wish : nullptr);
    if (generated)
        keptPage_->keep(list->resultModel()->row(row).cells, fromGbk(name->familyName), fromGbk(name->givenName));
    return window;
}

bool MainWindow::deleteKeptName()
{
    const int row = keptPage_->list()->selectedRow();
    const QString name = row >= 0 ? fromGbk(keptPage_->names().fullName(size_t(row))) : QString();
    if (name.isEmpty()) {
        statusBar()->showMessage(QStringLiteral("请先选中要删除的名字"), 5000);
        return false;
    }
    const QString question = QStringLiteral("确定要从起名记录中删除“%1”吗？").arg(name);
    const bool yes = options_.askYesNo
        ? options_.askYesNo(this, QStringLiteral("删除记录"), question)
        : QMessageBox::question(this, QStringLiteral("删除记录"), question) == QMessageBox::Yes;
    if (!yes)
        return false;
    // Said first: a failure to save the change then takes the status bar.
    statusBar()->showMessage(QStringLiteral("已从起名记录中删除“%1”").arg(name), 5000);
    keptPage_->deleteSelected();
    return true;
}

bool MainWindow::keepListedName(ResultListView* list, int row)
{
    bool generated = false;
    const std::optional<ListedName> name = listedName(list, row, generated);
    if (!name || list == keptPage_->list())
        return false;
    keptPage_->keep(list->resultModel()->row(row).cells, fromGbk(name->familyName), fromGbk(name->givenName));
    statusBar()->showMessage(QStringLiteral("已加入起名记录：%1").arg(fromGbk(name->fullName())), 5000);
    return true;
}

NameDetailWindow* MainWindow::openClassicName(const QString& fullName)
{
    const std::string family = toGbk(familyNameBox()->text());
    const ListedName name = splitGeneratedName(toGbk(fullName.trimmed()), family, family);
    std::optional<NameAnalysis> analysis =
        database_ ? analyzeName(*database_, name.familyName, name.givenName) : std::nullopt;
    if (!analysis) {
        statusBar()->showMessage(QStringLiteral("“%1”不是可以查看的名字").arg(fullName), 5000);
        return nullptr;
    }
    const std::optional<ChartWish> wish = wishOf(*chartPage_);
    NameDetailWindow* window = NameDetailWindow::open(*database_, dataDirectory(), name, fullName.trimmed(),
                                                      options_.pageDialogs, this, wish ? &*wish : nullptr);
    // The kept names show the columns of the other lists: the classic
    // name's row is made as the scored names' rows are.
    NameCandidate row;
    fillRow(*analysis, row, 0);
    QStringList cells;
    for (const std::string& cell : row.cells)
        cells.append(fromGbk(cell));
    keptPage_->keep(cells, fromGbk(name.familyName), fromGbk(name.givenName));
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

bool MainWindow::exportList(Tab page)
{
    const ExportList which = page == Tab::Classic ? ExportList::Classic
        : page == Tab::Super                      ? ExportList::SuperAuspicious
                                                 : ExportList::HighScore;
    // The content is read once the user has chosen where and how to save.
    return exporter_->save(which, [this, which](ExportFormat format) {
        if (which == ExportList::Classic)
            return classicExport(toGbk(classicPage_->names()->toPlainText()), format);
        const ResultListView* list = which == ExportList::SuperAuspicious ? superPage_->list() : highScorePage_->list();
        return listExport(exportRows(*list->resultModel()), format);
    });
}

QLineEdit* MainWindow::familyNameBox() const
{
    return modePage_->familyName();
}

// ---------------------------------------------------------------- commands

void MainWindow::showPage(Tab tab)
{
    tabs_->setCurrentIndex(int(tab));
}

void MainWindow::dispatchCommand(Command command)
{
    // A page already shown is prepared again; any other is prepared when
    // the tab control changes to it.
    auto showPrepared = [this](Tab tab) {
        if (tabs_->currentIndex() == int(tab))
            preparePage(tab);
        else
            showPage(tab);
    };
    switch (command) {
    case Command::Mode:
        showPage(Tab::Mode);
        break;
    case Command::BirthChart:
        showPrepared(Tab::BirthChart);
        break;
    case Command::Scoring:
        showPrepared(Tab::Scoring);
        break;
    case Command::KeptNames:
        showPage(Tab::KeptNames);
        break;
    case Command::Dictionary:
        if (charLookupOpener_)
            charLookupOpener_(this);
        else
            openCharLookup();
        break;
    }
}

void MainWindow::preparePage(Tab tab)
{
    if (tab == Tab::BirthChart) {
        chartPage_->prepare();
    } else if (tab == Tab::Scoring) {
        scoringPage_->prepare(familyNameBox()->text());
    } else if (tab == Tab::English) {
        // The start action copies the family name; a page reached by its tab
        // gets it only when its box is empty, so a name typed there stays.
        if (englishPage_->familyName()->text().isEmpty())
            englishPage_->setFamilyName(familyNameBox()->text());
    }
}

// ---------------------------------------------------------------- status, modes, element filter

void MainWindow::setStatus(int iconIndex, const QString& text)
{
    status_->setStatus(iconIndex, text);
}

GenerationMode MainWindow::checkedMode() const
{
    const int id = modePage_->modeGroup()->checkedId();
    return id >= 0 ? GenerationMode(id) : GenerationMode::Classic;
}

// ---------------------------------------------------------------- generation character

void MainWindow::openGenerationCharWindow()
{
    GenerationCharWindow::editRule(charRule_, modePage_->charMarker(), this);
    updateGenerationCharMarker();
}

void MainWindow::updateGenerationCharMarker()
{
    showGenerationCharMarker(modePage_->charMarker(), charRule_);
}

// ---------------------------------------------------------------- help menu and windows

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

void MainWindow::openHelp()
{
    // Help/ lies in the resource directory, or beside the program.
    const QString manual =
        options_.resourceDirectory.isEmpty() ? options_.programDirectory : options_.resourceDirectory;
    openUserManual(this, manual, options_.openUrl, options_.desktopLauncher);
}

void MainWindow::openAbout()
{
    if (!about_) {
        about_ = new AboutWindow(this);
        about_->setAttribute(Qt::WA_DeleteOnClose);
        placeOver(about_, this);
    }
    about_->show();
    about_->raise();
    about_->activateWindow();
}

ArticleWindow* MainWindow::articleWindow() const
{
    return articles_;
}

AboutWindow* MainWindow::aboutWindow() const
{
    return about_;
}

void MainWindow::showMessage(QMessageBox::Icon icon, const QString& title, const QString& text)
{
    if (options_.showMessage) {
        options_.showMessage(this, icon, title, text);
        return;
    }
    QMessageBox box(icon, title, text, QMessageBox::Ok, this);
    // Messages are text, and some quote what was typed or what the data
    // file holds: never read as rich text, whatever tags they quote.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace quelmo
