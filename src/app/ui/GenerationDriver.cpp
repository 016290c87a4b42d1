#include "app/ui/GenerationDriver.h"

#include "app/ui/GenerationBridge.h"
#include "app/ui/MainWindow.h"
#include "app/ui/QtGbk.h"
#include "app/ui/ResultListModel.h"
#include "app/ui/WaitingWindow.h"
#include "db/NameDatabase.h"
#include "generation/EnglishNameMode.h"
#include "generation/GenerationRun.h"
#include "numerology/CharFacts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace quelmo {
namespace {

const QString pauseCaption = QStringLiteral("暂停");
const QString continueCaption = QStringLiteral("继续");

MainWindow::ModeRadio radioOf(GenerationMode mode)
{
    switch (mode) {
    case GenerationMode::Classic: return MainWindow::Classic;
    case GenerationMode::HighScore: return MainWindow::HighScore;
    case GenerationMode::SuperAuspicious: return MainWindow::Super;
    case GenerationMode::Poetry: return MainWindow::Poetry;
    case GenerationMode::Combination: return MainWindow::Combination;
    case GenerationMode::PetName: return MainWindow::PetName;
    case GenerationMode::English: return MainWindow::English;
    }
    return MainWindow::Classic;
}

GenerationMode modeOf(MainWindow::ModeRadio radio)
{
    switch (radio) {
    case MainWindow::HighScore: return GenerationMode::HighScore;
    case MainWindow::Super: return GenerationMode::SuperAuspicious;
    case MainWindow::Poetry: return GenerationMode::Poetry;
    case MainWindow::Combination: return GenerationMode::Combination;
    case MainWindow::PetName: return GenerationMode::PetName;
    case MainWindow::English: return GenerationMode::English;
    default: return GenerationMode::Classic;
    }
}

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
        if (ResultListModel* english = list("超级列表框_英文列表"))
            english->appendRows(rows);
    });
    connect(bridge_.get(), &GenerationBridge::classicTextReady, this, [this](QString text) {
        // The box shows a line break as one break; "\r\n" would make two.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (auto* box = window_.findChild<QPlainTextEdit*>(QStringLiteral("编辑框_经典名字")))
            box->setPlainText(text);
    });
    connect(bridge_.get(), &GenerationBridge::controlEventReached, this, &GenerationDriver::applyEvent);
    connect(bridge_.get(), &GenerationBridge::messageRequested, this, &GenerationDriver::showRunMessage);
    connect(bridge_.get(), &GenerationBridge::runEnded, this, &GenerationDriver::runEnded);

    auto onClick = [this](const char* control, auto handler) {
        if (QPushButton* b = button(control))
            connect(b, &QPushButton::clicked, this, handler);
    };
    onClick("按钮_起名", [this] { startAction(); });
    onClick("按钮_经典生成", [this] { pageGenerate(GenerationMode::Classic); });
    onClick("按钮_再生成一次", [this] { pageGenerate(GenerationMode::HighScore); });
    onClick("按钮_超吉生成", [this] { pageGenerate(GenerationMode::SuperAuspicious); });
    onClick("按钮_诗词起名", [this] { pageGenerate(GenerationMode::Poetry); });
    onClick("按钮_组合起名", [this] { pageGenerate(GenerationMode::Combination); });
    onClick("按钮_起小名", [this] { pageGenerate(GenerationMode::PetName); });
    onClick("按钮_英文起名", [this] { englishGenerate(); });
    onClick("按钮_高分暂停", [this] { pauseClicked(GenerationMode::HighScore); });
    onClick("按钮_超吉暂停", [this] { pauseClicked(GenerationMode::SuperAuspicious); });
}

GenerationDriver::~GenerationDriver()
{
    // The run goes first: its worker may be writing into the bridge.
    run_.reset();
}

QPushButton* GenerationDriver::button(const char* controlName) const
{
    return window_.findChild<QPushButton*>(QString::fromUtf8(controlName));
}

ResultListModel* GenerationDriver::list(const char* controlName) const
{
    return window_.listModel(QString::fromUtf8(controlName));
}

ResultListModel* GenerationDriver::modeList(GenerationMode mode) const
{
    switch (mode) {
    case GenerationMode::HighScore: return list("超级列表框_高分起名");
    case GenerationMode::SuperAuspicious: return list("超级列表框_超吉起名");
    case GenerationMode::Poetry: return list("超级列表框_诗名列表");
    case GenerationMode::Combination: return list("超级列表框_组合列表");
    case GenerationMode::PetName: return list("超级列表框_小名列表");
    case GenerationMode::English: return list("超级列表框_英文列表");
    case GenerationMode::Classic: break;
    }
    return nullptr;
}

// ---------------------------------------------------------------- the request

GenerationRequest GenerationDriver::requestFor(GenerationMode mode) const
{
    auto text = [this](const char* control) {
        auto* edit = window_.findChild<QLineEdit*>(QString::fromUtf8(control));
        return edit ? toGbk(edit->text()) : std::string();
    };
    auto checked = [this](const char* control) {
        auto* box = window_.findChild<QAbstractButton*>(QString::fromUtf8(control));
        return box && box->isChecked();
    };

    GenerationRequest request;
    request.mode = mode;
    request.familyName = text(mode == GenerationMode::English ? "编辑框_英文姓氏" : "编辑框_姓氏");
    if (auto* sex = window_.findChild<QComboBox*>(QStringLiteral("组合框_性别")))
        request.sex = sexFromText(toGbk(sex->currentText()));
    auto* length = window_.findChild<QComboBox*>(QStringLiteral("组合框_名字个数"));
    request.givenLength = length && length->currentText() == QStringLiteral("二字") ? 2 : 1;
    request.charRule = window_.generationCharRule();

    // The filter panel as it stands: a rule box with the ticks of its row.
    ElementRule* rules[4] = {&request.filters.second, &request.filters.third, &request.filters.required,
                             &request.filters.excluded};
    for (int r = 0; r < 4; ++r) {
        const auto row = MainWindow::ElementRow(r);
        ElementRule rule;
        rule.ticked = window_.elementModeBox(row)->isChecked();
        for (int e = 0; e < 5; ++e)
            rule.elements[size_t(e)] = window_.elementBox(row, e)->isChecked();
        *rules[r] = rule;
    }

    request.combinationText = text("编辑框_组合的字");

    // The poem-character boxes of "诗词取名", in the order they were made.
    if (auto* frame = window_.findChild<QFrame*>(QStringLiteral("框架_诗词字"))) {
        for (QCheckBox* box : frame->findChildren<QCheckBox*>())
            request.poemChars.push_back({toGbk(box->text()), box->isChecked()});
    }

    request.petPattern = checked("单选框_AA型")    ? PetPattern::AA
                         : checked("单选框_小A型") ? PetPattern::XiaoA
                         : checked("单选框_A儿型") ? PetPattern::AEr
                         : checked("单选框_阿A型") ? PetPattern::AhA
                                                   : PetPattern::None;

    request.englishGivenName = text("编辑框_英文名字");
    request.englishSexStyle = checked("单选框_男性化")   ? 1
                              : checked("单选框_女性化") ? 2
                              : checked("单选框_中性化") ? 3
                                                         : 0;
    request.goodCharsOnly = (mode == GenerationMode::HighScore && checked("选择框_常用好字_高分"))
                            || (mode == GenerationMode::SuperAuspicious && checked("选择框_常用好字_超吉"))
                            || (mode == GenerationMode::PetName && checked("选择框_常用好字_小名"));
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
    paused_ = false;
    if (waiting_)
        waiting_->hide();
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
    paused_ = false;
    if (!run_->start(std::move(request))) {
        active_ = false;
        return false;
    }
    return true;
}

void GenerationDriver::startAction()
{
    auto* family = window_.findChild<QLineEdit*>(QStringLiteral("编辑框_姓氏"));
    const QString familyName = family ? family->text() : QString();
    if (familyName.isEmpty()) {
        window_.showMessage(QMessageBox::Information, QStringLiteral("提示"), QStringLiteral("请输入姓氏!"));
        return;
    }
    const GenerationMode mode = modeOf(window_.checkedMode());
    const bool newFamily = toGbk(familyName) != window_.lastFamilyName();
    switch (mode) {
    case GenerationMode::Classic:
        startRun(mode);
        break;
    case GenerationMode::Poetry:
        window_.showPage(MainWindow::PoetryPage);
        if (auto* inner = window_.findChild<QTabWidget*>(QStringLiteral("选择夹_诗词")))
            inner->setCurrentIndex(0);
        emit poetryPageOpened();
        break;
    case GenerationMode::HighScore:
        if (newFamily) {
            // A run of the old family name ends here, wherever it stands.
            if (busy())
                stopNow();
            list("超级列表框_高分起名")->clear();
            button("按钮_高分暂停")->setText(pauseCaption);
            button("按钮_再生成一次")->setEnabled(true);
            window_.setLastFamilyName(toGbk(familyName));
            window_.showPage(MainWindow::HighScorePage);
            startRun(mode);
        } else {
            window_.showPage(MainWindow::HighScorePage);
        }
        break;
    case GenerationMode::Combination:
        if (!busy())
            list("超级列表框_组合列表")->clear();
        window_.showPage(MainWindow::CombinationPage);
        break;
    case GenerationMode::PetName:
        if (!busy())
            list("超级列表框_小名列表")->clear();
        window_.showPage(MainWindow::PetNamePage);
        break;
    case GenerationMode::English:
        if (auto* englishFamily = window_.findChild<QLineEdit*>(QStringLiteral("编辑框_英文姓氏")))
            englishFamily->setText(familyName);
        if (!busy())
            list("超级列表框_英文列表")->clear();
        window_.showPage(MainWindow::EnglishPage);
        break;
    case GenerationMode::SuperAuspicious:
        if (newFamily) {
            if (busy())
                stopNow();
            list("超级列表框_超吉起名")->clear();
            button("按钮_超吉暂停")->setText(pauseCaption);
            button("按钮_超吉生成")->setEnabled(true);
            window_.setLastFamilyName(toGbk(familyName));
        }
        window_.showPage(MainWindow::SuperPage);
        window_.elementModeClicked(MainWindow::RequiredRow);
        break;
    }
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

void GenerationDriver::setOtherRadiosEnabled(GenerationMode mode, bool enabled)
{
    const MainWindow::ModeRadio own = radioOf(mode);
    for (int r = 0; r < MainWindow::ModeRadioCount; ++r)
        if (r != own)
            window_.modeRadio(MainWindow::ModeRadio(r))->setEnabled(enabled);
}

void GenerationDriver::setModeCommandEnabled(bool toolbar, bool menu)
{
    if (QAction* a = window_.toolbarCommand(0))
        a->setEnabled(toolbar);
    if (QAction* a = window_.menuCommand(0))
        a->setEnabled(menu);
}

void GenerationDriver::pauseClicked(GenerationMode mode)
{
    const bool high = mode == GenerationMode::HighScore;
    QPushButton* pause = button(high ? "按钮_高分暂停" : "按钮_超吉暂停");
    QPushButton* exportButton = button(high ? "按钮_高分导出" : "按钮_超吉导出");
    if (pause->text() == continueCaption) {
        pause->setText(pauseCaption);
        setOtherRadiosEnabled(mode, true);
        if (active_ && runMode_ == mode) {
            run_->resume();
            paused_ = false;
            exportButton->setEnabled(false);
        }
        return;
    }
    // The button stays usable after its run; with no run of its mode to halt
    // a click changes nothing (halting nothing must not lock the controls).
    if (!active_ || runMode_ != mode)
        return;
    run_->pause();
    // Every row written before the halt is shown now, so that what the user
    // sees (and exports) is the list as the halted worker holds it.
    bridge_->drain();
    if (!active_)
        return; // the run had already ended
    paused_ = true;
    // The toolbar leads back to the mode page; the menu item stays as it is.
    if (QAction* toolbar = window_.toolbarCommand(0))
        toolbar->setEnabled(true);
    setOtherRadiosEnabled(mode, false);
    exportButton->setEnabled(true);
    pause->setText(continueCaption);
}

// ---------------------------------------------------------------- what the run reports

void GenerationDriver::applyEvent(ControlEvent event)
{
    switch (event) {
    case ControlEvent::RunStarted:
        if (waiting_)
            waiting_->showOverOwner();
        setModeCommandEnabled(false, false);
        break;
    case ControlEvent::ClassicPrepared:
        window_.showPage(MainWindow::ClassicPage);
        if (auto* box = window_.findChild<QPlainTextEdit*>(QStringLiteral("编辑框_经典名字")))
            box->clear();
        break;
    case ControlEvent::HighScorePrepared:
        button("按钮_高分暂停")->setEnabled(false);
        button("按钮_再生成一次")->setEnabled(false);
        button("按钮_高分导出")->setEnabled(false);
        window_.showPage(MainWindow::HighScorePage);
        break;
    case ControlEvent::SuperAuspiciousPrepared:
        button("按钮_超吉生成")->setEnabled(false);
        button("按钮_超吉暂停")->setEnabled(false);
        button("按钮_超吉导出")->setEnabled(false);
        break;
    case ControlEvent::PoetryPrepared:
        if (auto* inner = window_.findChild<QTabWidget*>(QStringLiteral("选择夹_诗词")))
            inner->setCurrentIndex(2);
        break;
    case ControlEvent::CandidatesReady:
        if (waiting_)
            waiting_->hide();
        break;
    case ControlEvent::FirstRowWritten:
        if (waiting_)
            waiting_->hide();
        if (runMode_ == GenerationMode::HighScore)
            button("按钮_高分暂停")->setEnabled(true);
        else if (runMode_ == GenerationMode::SuperAuspicious)
            button("按钮_超吉暂停")->setEnabled(true);
        break;
    case ControlEvent::HighScorePassEnded:
        button("按钮_再生成一次")->setEnabled(true);
        break;
    case ControlEvent::SuperAuspiciousPassEnded:
        button("按钮_超吉生成")->setEnabled(true);
        button("按钮_超吉导出")->setEnabled(true);
        break;
    case ControlEvent::RunEnded:
        if (waiting_)
            waiting_->hide();
        setModeCommandEnabled(true, true);
        button("按钮_高分导出")->setEnabled(true);
        for (int r = 0; r < MainWindow::ModeRadioCount; ++r)
            window_.modeRadio(MainWindow::ModeRadio(r))->setEnabled(true);
        break;
    }
    emit controlEventApplied(event);
}

void GenerationDriver::showRunMessage(MessageIcon icon, const QString& title, const QString& text)
{
    window_.showMessage(boxIcon(icon), title, text);
}

void GenerationDriver::appendRows(const QList<QStringList>& rows)
{
    if (ResultListModel* model = modeList(runMode_))
        model->appendRows(rows);
}

void GenerationDriver::replaceRows(const QList<QStringList>& rows)
{
    if (ResultListModel* model = modeList(runMode_)) {
        model->clear();
        model->appendRows(rows);
    }
}

void GenerationDriver::markWarnings(GenerationMode mode, const std::string& familyName)
{
    // A query made before the load has finished finds no table: read again later.
    if (!facts_ && database_.isLoaded())
        if (std::optional<CharFacts> read = CharFacts::read(database_))
            facts_ = std::make_shared<const CharFacts>(std::move(*read));
    ResultListModel* model = modeList(mode);
    if (!model || !facts_)
        return;
    model->setNameWarning([facts = facts_, familyName](const QString& fullName) {
        const std::string name = toGbk(fullName);
        if (name.compare(0, familyName.size(), familyName) != 0)
            return QString();
        return fromGbk(givenNameWarning(*facts, std::string_view(name).substr(familyName.size())));
    });
}

void GenerationDriver::runEnded()
{
    active_ = false;
    paused_ = false;
    emit runFinished();
}

} // namespace quelmo
