#pragma once

#include "generation/GenerationController.h"
#include "generation/GenerationOutput.h"
#include "generation/GenerationRequest.h"
#include "generation/NameQuality.h"
#include "generation/ResultList.h"
#include "generation/RunGate.h"

#include <atomic>
#include <mutex>
#include <memory>
#include <thread>
#include <vector>

namespace quelmo {

class CharFacts;
class NameDatabase;
class NameLikeness;
class RunContext;

enum class RunState { Idle, Running, Paused };

// The generation driver: runs one GenerationRequest at a time on a worker
// thread and hands everything it produces to a GenerationOutput.
//
// Control (from any thread but the worker's, unless noted):
//  - pause(): the worker halts before its next candidate (or character
//    query); when pause() returns, no output call is under way and none
//    starts until resume(). The worker holds no statement while halted.
//  - resume(): lets a paused worker go on.
//  - stopNow(): ends the run at once, without its end-of-run step, and
//    returns when the worker has ended: nothing is written afterwards and
//    nothing of the run uses the database any more. Called from the worker
//    (inside an output call) it only marks the run stopped.
// No thread is ever killed: the worker tests the gate between two units of
// work, each of which is short (one score, one query).
class GenerationRun final : public GenerationController {
public:
    GenerationRun(NameDatabase& db, GenerationOutput& output);
    ~GenerationRun() override; // stops a running run
    GenerationRun(const GenerationRun&) = delete;
    GenerationRun& operator=(const GenerationRun&) = delete;

    // Starts a worker for the request; false (nothing started) while a run
    // is active, since only one may be.
    bool start(GenerationRequest request);
    // Runs the request on the calling thread, start to end (the command line,
    // benchmarks); that thread is then the worker for pause and stop. False
    // when a run is active, or the run was stopped.
    bool runHere(GenerationRequest request);

    void pause();
    void resume();
    RunState state() const;
    // True from start() until the worker has made its last call.
    bool running() const override;
    void stopNow() override;
    // Waits until a started run has ended (on its own or stopped).
    void wait();

    // The rows the current (or last) scored run has written so far, in
    // written order, or the finished list once the pass is over. Taken during
    // a pause it holds exactly the rows delivered to the output.
    std::vector<NameCandidate> writtenRows() const { return results_.snapshot(); }
    // Gives back the memory of the rows kept for writtenRows(); nothing
    // while a run is active.
    void releaseRows()
    {
        if (!active_.load())
            results_.clear();
    }

    // The facts of every character, read the first time they are asked for
    // and kept (the table never changes after the load). Empty while the
    // database has no such table, or is not loaded yet: then asked again next
    // time. Called by the owner (the window's warning markers) only while no
    // run is active; the runs use them once they are read.
    std::shared_ptr<const CharFacts> charFacts();
    // The name-likeness data, read and kept like the facts; empty for a file
    // built before its tables existed (the lists are then ranked by score
    // alone).
    std::shared_ptr<const NameLikeness> nameLikeness();

    // The sound-and-meaning check whose warned names the quality order
    // lowers: by default the sound check of the names' readings (an empty
    // check turns it off). Set it while no run is active.
    void setSoundWarningCheck(SoundWarningCheck check) { soundWarning_ = std::move(check); }

private:
    bool execute(const GenerationRequest& request);
    // The facts a run judges its pool by (the worker's): those of every
    // character when they were read, else those of the characters asked for
    // by this run and the runs before it, which are read once.
    std::shared_ptr<const CharFacts> charFactsOf(const std::vector<std::string>& characters);
    bool runMode(RunContext& ctx);
    void joinFinished();

    NameDatabase& db_;
    GenerationOutput& output_;
    // See charFacts(): reading the table costs more than a whole high-score
    // run, so it is read once, and by the window only; a run alone reads the
    // characters of its pool (poolFacts_).
    std::shared_ptr<const CharFacts> facts_;
    std::shared_ptr<const CharFacts> poolFacts_;
    std::shared_ptr<const NameLikeness> likeness_;
    SoundWarningCheck soundWarning_;
    RunGate gate_;
    ResultList results_;
    std::mutex control_; // start, stop and wait
    std::thread worker_;
    std::atomic<bool> active_{false};
};

} // namespace quelmo
