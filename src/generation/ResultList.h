#pragma once

#include "generation/NameCandidate.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace quelmo {

// The rows a scored run has written, shared between the worker, which owns
// the writing, and a controlling thread that may copy them while the run is
// paused (an export then holds exactly the rows written so far).
// The positions of the rows in finished order: by score, highest first,
// equal scores keeping their order.
std::vector<std::uint32_t> finishOrder(const std::vector<NameCandidate>& rows);

class ResultList {
public:
    // Empties the list and gives its memory back.
    void clear()
    {
        std::vector<NameCandidate> dropped;
        std::lock_guard lock(mutex_);
        rows_.swap(dropped);
    }
    void reserve(size_t n)
    {
        std::lock_guard lock(mutex_);
        rows_.reserve(n);
    }
    // Returns the index of the appended row.
    size_t append(const NameCandidate& row)
    {
        std::lock_guard lock(mutex_);
        rows_.push_back(row);
        return rows_.size() - 1;
    }
    // Sorts the rows by score, highest first, equal scores keeping their
    // order, and renumbers them from 1 (see finishList), in short steps with
    // proceed() before each, so that a pause or a stop never waits for a
    // whole long list: false when proceed() said stop. Between steps the list
    // holds every row once, in an order part-way to the final one.
    bool finishInSteps(const std::function<bool()>& proceed);
    // The worker's view of the rows (no other thread changes them).
    const std::vector<NameCandidate>& rowsOnWorker() const { return rows_; }

    std::vector<NameCandidate> snapshot() const
    {
        std::lock_guard lock(mutex_);
        return rows_;
    }
    size_t size() const
    {
        std::lock_guard lock(mutex_);
        return rows_.size();
    }

private:
    mutable std::mutex mutex_;
    std::vector<NameCandidate> rows_;
};

} // namespace quelmo
