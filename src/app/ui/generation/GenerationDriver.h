#pragma once

#include "generation/GenerationController.h"
#include "app/ui/generation/ResultListModel.h"
#include "generation/GenerationMode.h"
#include "generation/GenerationOutput.h"
#include "app/ui/generation/WaitingWindow.h"
#include "generation/GenerationRequest.h"
#include "generation/RunControlState.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QPushButton;

namespace quelmo {

class GenerationBridge;
class GenerationRun;
class MainWindow;
class CharFacts;
class NameSounds;
class NameDatabase;
class ResultListModel;

// The generation controls of the main window: the start button and the
// generate, pause and continue buttons of the mode pages. It reads a
// GenerationRequest from the window's controls, runs it on the one
// GenerationRun, and applies what the run reports (rows, message boxes) on
// the window thread through a GenerationBridge. What the run means for the
// controls is one RunControlState, announced by runStateChanged(): each page
// renders its own buttons from it.
//
// Only one run is active at a time: a generate button pressed while a run
// is active is ignored. The main window's shut-down stops a run through the
// GenerationController interface.
class GenerationDriver : public QObject, public GenerationController {
    Q_OBJECT
public:
    // database may be null (a window without data): runs then find no
    // characters and end with empty lists.
    GenerationDriver(MainWindow& window, NameDatabase* database);
    ~GenerationDriver() override;

    // The start action of "开始起名".
    void startAction();
    // Starts a run of the mode with the window's current inputs; false when
    // a run is active already.
    bool startRun(GenerationMode mode);
    // What the start button says when a run is going on.
    static QString runningMessage();
    // The request a run of this mode would read now.
    GenerationRequest requestFor(GenerationMode mode) const;
    // Where a poetry run takes the poem's character boxes from.
    void setPoemCharSource(std::function<std::vector<PoemChar>()> source) { poemChars_ = std::move(source); }

    // GenerationController: also used when the start action restarts a run.
    // Running from the start until the window has taken the run's last
    // report, or the run was stopped.
    bool running() const override;
    void stopNow() override;

    // The mode of the active (or last) run.
    GenerationMode runMode() const { return runMode_; }
    bool paused() const { return state_.phase == RunControlState::Phase::Paused; }
    const RunControlState& runState() const { return state_; }
    WaitingWindow* waitingWindow() const { return waiting_; }
    GenerationBridge* bridge() const { return bridge_.get(); }

signals:
    // The start action with "诗词起名" selected: the poetry page is shown
    // and wants its poet list.
    void poetryPageOpened();
    // A control-state change of the run has been applied to the window.
    void controlEventApplied(quelmo::ControlEvent event);
    // The run reported its end (after RunEnded), on the window thread.
    void runFinished();
    // The run state changed: the pages render their controls from it.
    void runStateChanged(const quelmo::RunControlState& state);

private:
    // The worker is active: no second run may start.
    bool busy() const;
    // The "只用常用好字" box of a mode's page; null for a mode without one.
    QCheckBox* goodCharsBox(GenerationMode mode) const;
    // The list a scored mode writes its rows to.
    ResultListModel* modeList(GenerationMode mode) const;
    // Mode start with a family name other than the last one: the running
    // run stops, the mode's list is emptied and the name becomes the last.
    void forgetOldFamily(GenerationMode mode, const QString& familyName);
    void pageGenerate(GenerationMode mode);
    // "生成" of the combination page: a box with no character to combine
    // gets a note, not a run.
    void combinationGenerate();
    void englishGenerate();
    void pauseClicked(GenerationMode mode);
    void setRunState(const RunControlState& state);

    void applyEvent(ControlEvent event);
    void showRunMessage(MessageIcon icon, const QString& title, const QString& text);
    void appendRows(const QList<ResultRow>& rows);
    void replaceRows(const QList<ResultRow>& rows);
    // The run, or the window taking what it wrote, ran out of memory: the
    // run is stopped, everything it holds (its queue, its rows, the mode's
    // list) is freed, the controls come back as at the end of a run, and
    // the user is told.
    void stopOutOfMemory(const QString& title, const QString& text);
    void runEnded();
    // Marks the names of the run's list whose given name has a rare, 不宜取名
    // or unreviewed character (when the database has character facts), or
    // that sound like a joke name or a bad word.
    void markWarnings(GenerationMode mode, const std::string& familyName);

    MainWindow& window_;
    std::unique_ptr<NameDatabase> ownDatabase_; // when the window has none
    NameDatabase& database_;
    // Declared before the run: the run writes into it until it is destroyed.
    std::unique_ptr<GenerationBridge> bridge_;
    std::unique_ptr<GenerationRun> run_;
    // The readings the sound warnings of the lists look up, kept across runs.
    std::shared_ptr<const NameSounds> sounds_;
    QPointer<WaitingWindow> waiting_;
    std::function<std::vector<PoemChar>()> poemChars_;
    GenerationMode runMode_ = GenerationMode::Classic;
    bool active_ = false; // a run started and not yet reported ended or stopped
    RunControlState state_;
};

} // namespace quelmo
