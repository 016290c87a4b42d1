#pragma once

#include "generation/GenerationMode.h"
#include "generation/GenerationOutput.h"

namespace quelmo {

// Where the one generation run of the window stands, and what the controls
// of the mode pages, the mode radios and the mode command may do in that
// state. The driver changes it (a run's control events, pause, continue,
// stop) and every page renders its own controls from it, so no control is
// switched by anyone but its page and no state is read back from a caption.
struct RunControlState {
    enum class Phase {
        Idle,    // no run, or the last one ended or was stopped
        Running, // from the run's start to its end
        Paused,  // halted by the pause button of its page
        // Ended where it stood (a new family name, the window closing),
        // without the end of a run: the controls stay as the run left them
        // (locked, halted) until the next run ends.
        Stopped,
    };

    Phase phase = Phase::Idle;
    GenerationMode mode = GenerationMode::Classic;
    // The run's page (high score or super-auspicious) has taken the run: its
    // buttons belong to the run until the pass ends.
    bool pagePrepared = false;
    bool firstRowWritten = false;
    bool passEnded = false;
    // A pause opened the way back to the mode page; going on does not close
    // it again, only the next run does.
    bool modeToolbarOpened = false;
    // Stopped: whether the run was going or halted when it was stopped.
    Phase stoppedIn = Phase::Idle;
    // Stopped: the start action took the run's page back for a new family
    // name (its pause button says "暂停" again, its generate button is back).
    bool pageReleased = false;

    bool operator==(const RunControlState&) const = default;

    // The state after a control event of the run.
    RunControlState after(ControlEvent event) const;
    // A run of this mode has reported its start: nothing of the run before
    // it carries over.
    static RunControlState started(GenerationMode mode);
    // After the pause button of the run's page: halted, or going on again.
    RunControlState paused() const;
    RunControlState continued() const;
    // After the run was stopped where it stood.
    RunControlState stopped() const;
    // After the start action took this page back from a stopped run.
    RunControlState released(GenerationMode page) const;

    // The page of this mode holds the run (running, paused or stopped).
    bool owns(GenerationMode page) const;
    // The phase the controls show: a stopped run's as it was at the stop.
    Phase shown() const { return phase == Phase::Stopped ? stoppedIn : phase; }
    // The page's pause button says "继续".
    bool isPaused(GenerationMode page) const { return owns(page) && shown() == Phase::Paused && !pageReleased; }

    // The controls of the high-score and super-auspicious pages.
    bool pauseEnabled(GenerationMode page) const;
    bool generateEnabled(GenerationMode page) const;
    bool exportEnabled(GenerationMode page) const;
    // The radio button of a mode on the mode page.
    bool radioEnabled(GenerationMode radio) const;
    // The mode-selection toolbar button and menu item.
    bool modeToolbarEnabled() const;
    bool modeMenuEnabled() const;
};

} // namespace quelmo
