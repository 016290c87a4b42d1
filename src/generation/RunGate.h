#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace quelmo {

// How the controlling thread halts, lets go on and stops a worker without
// killing it. The worker asks at every safe point (between two candidates,
// between two character queries) whether it may go on, and delivers every
// output call through deliver(), so that:
//  - after pause() returns, no output call starts until resume(), and no
//    call is still in progress (pause() waits for one that is);
//  - after cancel() returns, no output call starts any more;
//  - while halted the worker holds nothing: no statement, no lock of ours.
// The fast path of proceed() is one relaxed atomic load.
class RunGate {
public:
    // Called by the worker when it starts: calls from this thread never wait
    // for the worker (it would wait for itself).
    void attachWorker();
    void reset();

    void pause();
    void resume();
    void cancel();
    bool paused() const;
    bool cancelled() const;
    // True on the thread that last called attachWorker().
    bool isWorkerThread() const;

    // Worker side: waits while paused; false once cancelled.
    bool proceed()
    {
        if (!attention_.load(std::memory_order_acquire))
            return true;
        return proceedSlow();
    }

    // Worker side: runs f() unless the run is cancelled, after waiting out a
    // pause. f() runs without our lock held. Returns false when cancelled.
    template <typename F>
    bool deliver(F&& f)
    {
        if (!enterDelivery())
            return false;
        // An output call that throws (out of memory) must not leave the
        // gate marked busy: pause() and cancel() would wait for ever.
        struct Leave {
            RunGate* gate;
            ~Leave() { gate->leaveDelivery(); }
        } leave{this};
        f();
        return true;
    }

private:
    bool proceedSlow();
    bool enterDelivery();
    void leaveDelivery();
    bool onWorker() const;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::atomic<bool> attention_{false}; // paused_ || cancelled_
    bool paused_ = false;
    bool cancelled_ = false;
    bool delivering_ = false;
    std::thread::id worker_;
};

} // namespace quelmo
