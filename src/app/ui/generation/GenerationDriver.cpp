#include "app/ui/generation/GenerationDriver.h"

#include "app/ui/generation/GenerationBridge.h"
#include "app/ui/main/MainMenus.h"
#include "app/ui/main/MainWindow.h"
#include "app/ui/common/QtGbk.h"
#include "app/ui/generation/ResultListModel.h"
#include "app/ui/generation/ResultListView.h"
#include "app/ui/pages/ScoringPage.h"
#include "app/ui/generation/WaitingWindow.h"
#include "app/ui/pages/ClassicPage.h"
#include "app/ui/pages/CombinationPage.h"
#include "app/ui/pages/EnglishPage.h"
#include "app/ui/pages/HighScorePage.h"
#include "app/ui/pages/ModePage.h"
#include "app/ui/pages/PetNamePage.h"
#include "app/ui/pages/SuperPage.h"
#include "app/ui/reading/PoetryPage.h"
#include "db/NameDatabase.h"
#include "generation/EnglishNameMode.h"
#include "generation/GenerationRun.h"
#include "generation/InputLimits.h"
#include "numerology/CharFacts.h"
#include "numerology/NameSound.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <new>

namespace quelmo {
namespace {

QMessageBox::Icon boxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

QString GenerationDriver::runningMessage()
{
    return QStringLiteral("正在起名,请等本次起名结束(或暂停后切换模式)再开始新的起名。");
}

GenerationDriver::GenerationDriver(MainWindow& window, NameDatabase* database)
    : QObject(nullptr),
      window_(window),
      ownDatabase_(database ? nullptr : std::make_unique<NameDatabase>()),
      database_(database ? *database : *ownDatabase_),
      bridge_(std::make_unique<GenerationBridge>()),
      run_(std::make_unique<GenerationRun>(database_, *bridge_))
{
    waiting_ = new WaitingWindow(&window_);

    connect(bridge_.get(), &GenerationBridge::nameRowsWritten, this, &GenerationDriver::appendRows);
    connect(bridge_.get(), &GenerationBridge::nameListReplaced, this, &GenerationDriver::replaceRows);
    connect(bridge_.get(), &GenerationBridge::englishRowsWritten, this, [this](const QList<QStringList>& rows) {
        window_.englishPage()->list()->resultModel()->appendRows(rows);
    });
    connect(bridge_.get(), &GenerationBridge::classicTextReady, this,
            [this](const QString& text) { window_.classicPage()->showNames(text); });
    connect(bridge_.get(), &GenerationBridge::controlEventReached, this, &GenerationDriver::applyEvent);
    connect(bridge_.get(), &GenerationBridge::messageRequested, this, &GenerationDriver::showRunMessage);
    connect(bridge_.get(), &GenerationBridge::runOutOfMemory, this, &GenerationDriver::stopOutOfMemory);
    connect(bridge_.get(), &GenerationBridge::runEnded, this, &GenerationDriver::runEnded);

    auto onPress = [this](QPushButton* b, auto handler) { connect(b, &QPushButton::clicked, this, handler); };
    onPress(window_.modePage()->startButton(), [this] { startAction(); });
    onPress(window_.classicPage()->generateButton(), [this] { pageGenerate(GenerationMode::Classic); });
    onPress(window_.highScorePage()->regenerateButton(), [this] { pageGenerate(GenerationMode::HighScore); });
    onPress(window_.superPage()->generateButton(), [this] { pageGenerate(GenerationMode::SuperAuspicious); });
    onPress(window_.poetryPage()->generateButton(), [this] { pageGenerate(GenerationMode::Poetry); });
    onPress(window_.combinationPage()->generateButton(), [this] { combinationGenerate(); });
    onPress(window_.petNamePage()->generateButton(), [this] { pageGenerate(GenerationMode::PetName); });
    onPress(window_.englishPage()->generateButton(), [this] { englishGenerate(); });
    onPress(window_.highScorePage()->pauseButton(), [this] { pauseClicked(GenerationMode::HighScore); });
    onPress(window_.superPage()->pauseButton(), [this] { pauseClicked(GenerationMode::SuperAuspicious); });
}

GenerationDriver::~GenerationDriver()
{
    // The run goes first: its worker may be writing into the bridge.
    run_.reset();
}

QCheckBox* GenerationDriver::goodCharsBox(GenerationMode mode) const
{
    switch (mode) {
    case GenerationMode::HighScore: return window_.highScorePage()->goodChars();
    case GenerationMode::SuperAuspicious: return window_.superPage()->goodChars();
    case GenerationMode::PetName: return window_.petNamePage()->goodChars();
    case GenerationMode::Classic: return window_.classicPage()->goodChars();
    case GenerationMode::Poetry:
    case GenerationMode::Combination:
    case GenerationMode::English: break;
    }
    return nullptr;
}

ResultListModel* GenerationDriver::modeList(GenerationMode mode) const
{
    switch (mode) {
    case GenerationMode::HighScore: return window_.highScorePage()->list()->resultModel();
    case GenerationMode::SuperAuspicious: return window_.superPage()->list()->resultModel();
    case GenerationMode::Poetry: return window_.poetryPage()->namesList()->resultModel();
    case GenerationMode::Combination: return window_.combinationPage()->list()->resultModel();
    case GenerationMode::PetName: return window_.petNamePage()->list()->resultModel();
    case GenerationMode::English: return window_.englishPage()->list()->resultModel();
    case GenerationMode::Classic: break;
    }
    return nullptr;
}

// ---------------------------------------------------------------- the request

GenerationRequest GenerationDriver::requestFor(GenerationMode mode) const
{
    const EnglishPage* english = window_.englishPage();
    GenerationRequest request;
    request.mode = mode;
    request.familyName =
        toGbk(mode == GenerationMode::English ? english->familyName()->text() : window_.familyNameBox()->text());
    request.sex = sexFromText(toGbk(window_.modePage()->sex()->currentText()));
    request.givenLength = window_.modePage()->givenLength();
    request.charRule = window_.generationCharRule();

    // The filter panel as it stands: a rule box with the ticks of its row.
    ElementRule* rules[4] = {&request.filters.second, &request.filters.third, &request.filters.required,
                             &request.filters.excluded};
    for (int r = 0; r < 4; ++r) {
        const auto row = SuperPage::ElementRow(r);
        ElementRule rule;
        rule.ticked = window_.superPage()->elementModeBox(row)->isChecked();
        for (int e = 0; e < 5; ++e)
            rule.elements[size_t(e)] = window_.superPage()->elementBox(row, e)->isChecked();
        *rules[r] = rule;
    }

    if (mode == GenerationMode::HighScore)
        request.givenElements = window_.highScorePage()->givenElements();

    request.combinationText = toGbk(window_.combinationPage()->chars()->text());

    // The poem-character boxes of "诗词取名", in poem order.
    if (poemChars_)
        request.poemChars = poemChars_();

    request.petPattern = window_.petNamePage()->pattern();
    request.englishGivenName = toGbk(english->givenName()->text());
    request.englishSexStyle = english->sexStyle();
    const QCheckBox* goodChars = goodCharsBox(mode);
    request.goodCharsOnly = goodChars && goodChars->isChecked();
    request.seed = window_.options().generationSeed;
    return request;
}

// ---------------------------------------------------------------- starting

bool GenerationDriver::running() const
{
    // Also while what an ended run wrote is still on its way to the window:
    // shut-down then drops it instead of showing it on a closing window.
    return run_->running() || active_;
}

bool GenerationDriver::busy() const
{
    return run_->running();
}

void GenerationDriver::stopNow()
{
    run_->stopNow();
    // Nothing the stopped run queued may reach the window any more.
    bridge_->discardRun();
    active_ = false;
    if (waiting_)
        waiting_->hide();
    setRunState(state_.stopped());
}

bool GenerationDriver::startRun(GenerationMode mode)
{
    // After shut-down the database is closed: nothing may start on it.
    if (busy() || window_.isShutDown())
        return false;
    // What a run that ended on its own still has queued belongs to the
    // window before the next run starts writing.
    bridge_->drain();
    bridge_->beginRun();
    GenerationRequest request = requestFor(mode);
    if (isScoredMode(mode))
        markWarnings(mode, request.familyName);
    runMode_ = mode;
    active_ = true;
    if (!run_->start(std::move(request))) {
        active_ = false;
        return false;
    }
    return true;
}

void GenerationDriver::startAction()
{
    const QString familyName = window_.familyNameBox()->text();
    if (familyName.isEmpty()) {
        window_.showMessage(QMessageBox::Information, QStringLiteral("提示"), QStringLiteral("请输入姓氏!"));
        return;
    }
    const GenerationMode mode = window_.checkedMode();
    const bool newFamily = toGbk(familyName) != window_.lastFamilyName();
    switch (mode) {
    case GenerationMode::Classic:
        // The mode page can be reached by its tab during a run: say why
        // nothing starts rather than ignore the press.
        if (busy()) {
            window_.showMessage(QMessageBox::Information, QStringLiteral("提示"), runningMessage());
            break;
        }
        startRun(mode);
        break;
    case GenerationMode::Poetry:
        window_.showPage(MainWindow::Tab::Poetry);
        window_.poetryPage()->showPoemChoice();
        emit poetryPageOpened();
        break;
    case GenerationMode::HighScore:
        if (newFamily) {
            forgetOldFamily(mode, familyName);
            window_.showPage(MainWindow::Tab::HighScore);
            startRun(mode);
        } else {
            window_.showPage(MainWindow::Tab::HighScore);
        }
        break;
    case GenerationMode::Combination:
        if (!busy())
            modeList(mode)->clear();
        window_.showPage(MainWindow::Tab::Combination);
        break;
    case GenerationMode::PetName:
        if (!busy())
            modeList(mode)->clear();
        window_.showPage(MainWindow::Tab::PetName);
        break;
    case GenerationMode::English:
        window_.englishPage()->setFamilyName(familyName);
        if (!busy())
            modeList(mode)->clear();
        window_.showPage(MainWindow::Tab::English);
        break;
    case GenerationMode::SuperAuspicious:
        if (newFamily)
            forgetOldFamily(mode, familyName);
        window_.showPage(MainWindow::Tab::Super);
        window_.superPage()->elementModeClicked(SuperPage::RequiredRow);
        break;
    }
}

void GenerationDriver::forgetOldFamily(GenerationMode mode, const QString& familyName)
{
    // A run of the old family name ends here, wherever it stands, and its
    // list goes with it.
    if (busy())
        stopNow();
    modeList(mode)->clear();
    setRunState(state_.released(mode));
    window_.setLastFamilyName(toGbk(familyName));
}

void GenerationDriver::pageGenerate(GenerationMode mode)
{
    // One run at a time: a second generate button leaves the running run
    // and its list alone.
    if (busy())
        return;
    if (ResultListModel* model = modeList(mode))
        model->clear();
    startRun(mode);
}

void GenerationDriver::combinationGenerate()
{
    if (busy())
        return;
    const GenerationRequest request = requestFor(GenerationMode::Combination);
    if (std::optional<GenerationMessage> problem = combinationInputProblem(request)) {
        showRunMessage(problem->icon, fromGbk(problem->title), fromGbk(problem->text));
        return;
    }
    pageGenerate(GenerationMode::Combination);
}

void GenerationDriver::englishGenerate()
{
    if (busy())
        return;
    const GenerationRequest request = requestFor(GenerationMode::English);
    if (std::optional<GenerationMessage> problem = englishInputProblem(request)) {
        showRunMessage(problem->icon, fromGbk(problem->title), fromGbk(problem->text));
        return;
    }
    pageGenerate(GenerationMode::English);
}

// ---------------------------------------------------------------- pause and continue

void GenerationDriver::setRunState(const RunControlState& state)
{
    if (state == state_)
        return;
    state_ = state;
    emit runStateChanged(state_);
}

void GenerationDriver::pauseClicked(GenerationMode mode)
{
    if (state_.phase == RunControlState::Phase::Paused && state_.mode == mode) {
        run_->resume();
        setRunState(state_.continued());
        return;
    }
    // With no run of its mode to halt a click changes nothing (halting
    // nothing must not lock the controls); the end of a run disables it.
    if (!active_ || runMode_ != mode || state_.phase != RunControlState::Phase::Running)
        return;
    run_->pause();
    // Every row written before the halt is shown now, so that what the user
    // sees (and exports) is the list as the halted worker holds it.
    bridge_->drain();
    if (!active_)
        return; // the run had already ended
    setRunState(state_.paused());
}

// ---------------------------------------------------------------- what the run reports

void GenerationDriver::applyEvent(ControlEvent event)
{
    switch (event) {
    case ControlEvent::RunStarted:
        if (waiting_)
            waiting_->showOverOwner();
        break;
    case ControlEvent::ClassicPrepared:
        window_.showPage(MainWindow::Tab::Classic);
        window_.classicPage()->clearNames();
        break;
    case ControlEvent::HighScorePrepared:
        window_.showPage(MainWindow::Tab::HighScore);
        break;
    case ControlEvent::PoetryPrepared:
        window_.poetryPage()->showFormedNames();
        break;
    case ControlEvent::CandidatesReady:
    case ControlEvent::FirstRowWritten:
    case ControlEvent::RunEnded:
        if (waiting_)
            waiting_->hide();
        break;
    case ControlEvent::SuperAuspiciousPrepared:
    case ControlEvent::HighScorePassEnded:
    case ControlEvent::SuperAuspiciousPassEnded:
        break;
    }
    // The buttons follow the state; a new run starts from a clean one.
    setRunState(event == ControlEvent::RunStarted ? RunControlState::started(runMode_) : state_.after(event));
    emit controlEventApplied(event);
}

void GenerationDriver::showRunMessage(MessageIcon icon, const QString& title, const QString& text)
{
    window_.showMessage(boxIcon(icon), title, text);
}

void GenerationDriver::appendRows(const QList<ResultRow>& rows)
{
    ResultListModel* model = modeList(runMode_);
    if (!model)
        return;
    try {
        model->appendRows(rows);
    } catch (const std::bad_alloc&) {
        // The list is as it was: the run stops here.
        stopOutOfMemory(QStringLiteral("提示"), fromGbk(outOfMemoryMessage()));
    }
}

void GenerationDriver::replaceRows(const QList<ResultRow>& rows)
{
    ResultListModel* model = modeList(runMode_);
    if (!model)
        return;
    try {
        model->replaceRows(rows);
    } catch (const std::bad_alloc&) {
        stopOutOfMemory(QStringLiteral("提示"), fromGbk(outOfMemoryMessage()));
    }
}

void GenerationDriver::stopOutOfMemory(const QString& title, const QString& text)
{
    const bool wasActive = active_;
    // The worker first (it may still be writing), then what it queued and
    // what it kept, then what the window shows of the run: the message and
    // whatever the user does next get memory back.
    run_->stopNow();
    bridge_->discardRun();
    run_->releaseRows();
    if (ResultListModel* model = modeList(runMode_))
        model->clear();
    else if (runMode_ == GenerationMode::Classic)
        window_.classicPage()->clearNames();
    active_ = false;
    // The controls come back as after a pass that ended: the page's
    // generate button, the pause buttons, the radios and the mode command.
    if (runMode_ == GenerationMode::HighScore)
        applyEvent(ControlEvent::HighScorePassEnded);
    else if (runMode_ == GenerationMode::SuperAuspicious)
        applyEvent(ControlEvent::SuperAuspiciousPassEnded);
    applyEvent(ControlEvent::RunEnded);
    showRunMessage(MessageIcon::Warning, title, text);
    if (wasActive)
        emit runFinished();
}

void GenerationDriver::markWarnings(GenerationMode mode, const std::string& familyName)
{
    // Called before the run starts: the run's own facts, no second copy.
    const std::shared_ptr<const CharFacts> facts = run_->charFacts();
    ResultListModel* model = modeList(mode);
    if (!model)
        return;
    if (!sounds_)
        sounds_ = std::make_shared<const NameSounds>(database_);
    model->setNameWarning([facts, sounds = sounds_, familyName](const QString& fullName) {
        const std::string name = toGbk(fullName);
        if (name.compare(0, familyName.size(), familyName) != 0)
            return QString();
        const std::string_view given = std::string_view(name).substr(familyName.size());
        return fromGbk(nameWarning(facts.get(), *sounds, familyName, given));
    });
}

void GenerationDriver::runEnded()
{
    active_ = false;
    emit runFinished();
}

} // namespace quelmo
