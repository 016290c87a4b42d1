#include "generation/RunControlState.h"

namespace quelmo {

RunControlState RunControlState::started(GenerationMode mode)
{
    RunControlState s;
    s.phase = Phase::Running;
    s.mode = mode;
    return s;
}

RunControlState RunControlState::after(ControlEvent event) const
{
    RunControlState s = *this;
    switch (event) {
    case ControlEvent::RunStarted:
        s.phase = Phase::Running;
        break;
    case ControlEvent::HighScorePrepared:
    case ControlEvent::SuperAuspiciousPrepared:
        s.pagePrepared = true;
        break;
    case ControlEvent::FirstRowWritten:
        s.firstRowWritten = true;
        break;
    case ControlEvent::HighScorePassEnded:
    case ControlEvent::SuperAuspiciousPassEnded:
        s.passEnded = true;
        break;
    case ControlEvent::RunEnded:
        // Idle gives every control back; what the run did stays known for
        // the tests and the next run's start resets it.
        s.phase = Phase::Idle;
        break;
    case ControlEvent::ClassicPrepared:
    case ControlEvent::PoetryPrepared:
    case ControlEvent::CandidatesReady:
        break;
    }
    return s;
}

RunControlState RunControlState::paused() const
{
    RunControlState s = *this;
    if (phase == Phase::Running) {
        s.phase = Phase::Paused;
        s.modeToolbarOpened = true;
    }
    return s;
}

RunControlState RunControlState::continued() const
{
    RunControlState s = *this;
    if (phase == Phase::Paused)
        s.phase = Phase::Running;
    return s;
}

RunControlState RunControlState::stopped() const
{
    RunControlState s = *this;
    if (phase == Phase::Running || phase == Phase::Paused) {
        s.stoppedIn = phase;
        s.phase = Phase::Stopped;
    }
    return s;
}

RunControlState RunControlState::released(GenerationMode page) const
{
    RunControlState s = *this;
    if (phase == Phase::Stopped && mode == page)
        s.pageReleased = true;
    return s;
}

bool RunControlState::owns(GenerationMode page) const
{
    return phase != Phase::Idle && mode == page && pagePrepared;
}

bool RunControlState::pauseEnabled(GenerationMode page) const
{
    // Before the first row there is nothing to halt; a paused run's button
    // is the way to go on.
    return owns(page) && firstRowWritten;
}

bool RunControlState::generateEnabled(GenerationMode page) const
{
    // One run at a time: the page's own generate button waits for its pass.
    return !(owns(page) && !passEnded && !pageReleased);
}

bool RunControlState::exportEnabled(GenerationMode page) const
{
    // A list still being written is not exported; a halted one is, as far as
    // it goes.
    return !(owns(page) && shown() == Phase::Running && !passEnded);
}

bool RunControlState::radioEnabled(GenerationMode radio) const
{
    // While a run is halted the mode page can be reached, but only the
    // halted mode may be chosen there: a second run must not start beside it.
    return !(shown() == Phase::Paused && radio != mode);
}

bool RunControlState::modeToolbarEnabled() const
{
    return phase == Phase::Idle || modeToolbarOpened;
}

bool RunControlState::modeMenuEnabled() const
{
    return phase == Phase::Idle;
}

} // namespace quelmo
