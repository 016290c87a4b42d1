#include "generation/RunGate.h"

namespace quelmo {

void RunGate::attachWorker()
{
    std::lock_guard lock(mutex_);
    worker_ = std::this_thread::get_id();
}

void RunGate::reset()
{
    std::lock_guard lock(mutex_);
    paused_ = cancelled_ = delivering_ = false;
    worker_ = std::thread::id();
    attention_.store(false, std::memory_order_release);
}

bool RunGate::onWorker() const
{
    return worker_ == std::this_thread::get_id();
}

void RunGate::pause()
{
    std::unique_lock lock(mutex_);
    paused_ = true;
    attention_.store(true, std::memory_order_release);
    // An output call already under way finishes before the pause counts; the
    // worker itself cannot wait for its own call.
    if (!onWorker())
        changed_.wait(lock, [this] { return !delivering_; });
}

void RunGate::resume()
{
    std::lock_guard lock(mutex_);
    paused_ = false;
    attention_.store(cancelled_, std::memory_order_release);
    changed_.notify_all();
}

void RunGate::cancel()
{
    std::unique_lock lock(mutex_);
    cancelled_ = true;
    attention_.store(true, std::memory_order_release);
    changed_.notify_all();
    if (!onWorker())
        changed_.wait(lock, [this] { return !delivering_; });
}

bool RunGate::paused() const
{
    std::lock_guard lock(mutex_);
    return paused_;
}

bool RunGate::cancelled() const
{
    std::lock_guard lock(mutex_);
    return cancelled_;
}

bool RunGate::isWorkerThread() const
{
    std::lock_guard lock(mutex_);
    return onWorker();
}

bool RunGate::proceedSlow()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !paused_ || cancelled_; });
    return !cancelled_;
}

bool RunGate::enterDelivery()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !paused_ || cancelled_; });
    if (cancelled_)
        return false;
    delivering_ = true;
    return true;
}

void RunGate::leaveDelivery()
{
    std::lock_guard lock(mutex_);
    delivering_ = false;
    changed_.notify_all();
}

} // namespace quelmo
