// What the run controls may do at each moment of a run: the pause, generate
// and export buttons of the high-score and super-auspicious pages, the mode
// radios and the mode-selection command, after each step of a run.
#include "generation/RunControlState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quelmo {
namespace {

using Phase = RunControlState::Phase;

// One step the driver applies: a run's event, the pause button, the
// continue button, a stop, the start action taking a page back.
struct Step {
    enum Kind { Start, Event, Pause, Continue, Stop, Release } kind;
    ControlEvent event = ControlEvent::RunStarted;
    GenerationMode mode = GenerationMode::Classic;
};

Step start(GenerationMode m) { return {Step::Start, ControlEvent::RunStarted, m}; }
Step ev(ControlEvent e) { return {Step::Event, e, GenerationMode::Classic}; }
const Step pause{Step::Pause};
const Step resume{Step::Continue};
const Step stop{Step::Stop};
Step release(GenerationMode m) { return {Step::Release, ControlEvent::RunStarted, m}; }

RunControlState play(const std::vector<Step>& steps)
{
    RunControlState s;
    for (const Step& step : steps) {
        switch (step.kind) {
        case Step::Start: s = RunControlState::started(step.mode); break;
        case Step::Event: s = s.after(step.event); break;
        case Step::Pause: s = s.paused(); break;
        case Step::Continue: s = s.continued(); break;
        case Step::Stop: s = s.stopped(); break;
        case Step::Release: s = s.released(step.mode); break;
        }
    }
    return s;
}

// The controls of one page as letters: P pause enabled, "继续" as c, G
// generate enabled, E export enabled; '-' for a disabled one.
std::string pageControls(const RunControlState& s, GenerationMode page)
{
    std::string out;
    out += s.pauseEnabled(page) ? (s.isPaused(page) ? 'c' : 'P') : '-';
    out += s.generateEnabled(page) ? 'G' : '-';
    out += s.exportEnabled(page) ? 'E' : '-';
    return out;
}

// The seven radios in their order, then the toolbar button and the menu item.
std::string modeControls(const RunControlState& s)
{
    std::string out;
    for (int r = 0; r < 7; ++r)
        out += s.radioEnabled(GenerationMode(r)) ? '1' : '0';
    out += ' ';
    out += s.modeToolbarEnabled() ? 'T' : '-';
    out += s.modeMenuEnabled() ? 'M' : '-';
    return out;
}

struct Case {
    const char* what;
    std::vector<Step> steps;
    const char* high;  // pageControls of the high-score page
    const char* super; // pageControls of the super-auspicious page
    const char* mode;  // modeControls
};

constexpr auto H = GenerationMode::HighScore;
constexpr auto S = GenerationMode::SuperAuspicious;
constexpr auto C = GenerationMode::Combination;

TEST(RunControlStateTest, ControlsFollowEveryMomentOfARun)
{
    using E = ControlEvent;
    const std::vector<Case> cases = {
        {"before any run", {}, "-GE", "-GE", "1111111 TM"},
        {"high score started", {start(H)}, "-GE", "-GE", "1111111 --"},
        {"high score prepared", {start(H), ev(E::HighScorePrepared)}, "---", "-GE", "1111111 --"},
        {"first high-score row", {start(H), ev(E::HighScorePrepared), ev(E::FirstRowWritten)}, "P--", "-GE",
         "1111111 --"},
        {"high score paused",
         {start(H), ev(E::HighScorePrepared), ev(E::FirstRowWritten), pause},
         "c-E", "-GE", "0100000 T-"},
        {"high score going on after a pause: the toolbar stays open",
         {start(H), ev(E::HighScorePrepared), ev(E::FirstRowWritten), pause, resume},
         "P--", "-GE", "1111111 T-"},
        {"high-score pass ended",
         {start(H), ev(E::HighScorePrepared), ev(E::FirstRowWritten), ev(E::HighScorePassEnded)},
         "PGE", "-GE", "1111111 --"},
        {"high-score run ended",
         {start(H), ev(E::HighScorePrepared), ev(E::FirstRowWritten), ev(E::HighScorePassEnded), ev(E::RunEnded)},
         "-GE", "-GE", "1111111 TM"},
        {"super-auspicious paused",
         {start(S), ev(E::SuperAuspiciousPrepared), ev(E::FirstRowWritten), pause},
         "-GE", "c-E", "0010000 T-"},
        {"super-auspicious pass ended: export before the run's end",
         {start(S), ev(E::SuperAuspiciousPrepared), ev(E::FirstRowWritten), ev(E::SuperAuspiciousPassEnded)},
         "-GE", "PGE", "1111111 --"},
        {"a stopped run leaves its controls as they were",
         {start(S), ev(E::SuperAuspiciousPrepared), ev(E::FirstRowWritten), stop},
         "-GE", "P--", "1111111 --"},
        {"a run stopped while halted stays halted on screen",
         {start(S), ev(E::SuperAuspiciousPrepared), ev(E::FirstRowWritten), pause, stop},
         "-GE", "c-E", "0010000 T-"},
        {"the start action takes the stopped run's page back",
         {start(S), ev(E::SuperAuspiciousPrepared), ev(E::FirstRowWritten), pause, stop, release(S)},
         "-GE", "PGE", "0010000 T-"},
        {"taking back another page changes nothing",
         {start(S), ev(E::SuperAuspiciousPrepared), ev(E::FirstRowWritten), stop, release(H)},
         "-GE", "P--", "1111111 --"},
        {"the next run's end unlocks what a stopped one left",
         {start(S), ev(E::SuperAuspiciousPrepared), ev(E::FirstRowWritten), pause, stop, start(C), ev(E::RunEnded)},
         "-GE", "-GE", "1111111 TM"},
        {"a refused run never takes its page",
         {start(H), ev(E::RunEnded)}, "-GE", "-GE", "1111111 TM"},
        {"a combination run leaves both pages alone",
         {start(C), ev(E::CandidatesReady)}, "-GE", "-GE", "1111111 --"},
        {"pause before the run's start changes nothing", {pause}, "-GE", "-GE", "1111111 TM"},
        {"a new run forgets the last one's pause",
         {start(H), ev(E::HighScorePrepared), ev(E::FirstRowWritten), pause, resume, ev(E::HighScorePassEnded),
          ev(E::RunEnded), start(S)},
         "-GE", "-GE", "1111111 --"},
    };
    for (const Case& c : cases) {
        const RunControlState s = play(c.steps);
        EXPECT_EQ(pageControls(s, H), c.high) << c.what;
        EXPECT_EQ(pageControls(s, S), c.super) << c.what;
        EXPECT_EQ(modeControls(s), c.mode) << c.what;
    }
}

TEST(RunControlStateTest, PauseAndContinueOnlyMoveBetweenRunningAndPaused)
{
    RunControlState running = RunControlState::started(H);
    EXPECT_EQ(running.paused().phase, Phase::Paused);
    EXPECT_EQ(running.paused().continued().phase, Phase::Running);
    EXPECT_EQ(running.continued(), running);
    EXPECT_EQ(RunControlState{}.paused(), RunControlState{});
    EXPECT_EQ(running.paused().after(ControlEvent::RunEnded).phase, Phase::Idle);
    // A stopped run neither halts nor goes on again.
    EXPECT_EQ(running.stopped().paused(), running.stopped());
    EXPECT_EQ(running.paused().stopped().continued(), running.paused().stopped());
}

} // namespace
} // namespace quelmo
