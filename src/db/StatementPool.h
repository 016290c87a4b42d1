#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3_stmt;

namespace quelmo {

// Prepared statements waiting to be reused, keyed by their SQL text (GBK).
//
// Generation asks the same few statements hundreds of thousands of times;
// preparing one costs several times more than running it. A statement is out
// of the pool while a DbStatement holds it, so one thread at a time uses it.
// clear() (on close) finalizes the waiting statements and starts a new
// generation: statements of the old connection that come back later are
// finalized instead of pooled. The number of texts and of statements per text
// is bounded, so SQL built with changing text cannot make the pool grow.
class StatementPool {
public:
    struct Taken {
        sqlite3_stmt* stmt = nullptr; // null: nothing waiting, prepare one
        void* slot = nullptr;         // where to hand it back; null: finalize it
        std::uint64_t generation = 0;
    };

    StatementPool() = default;
    ~StatementPool();
    StatementPool(const StatementPool&) = delete;
    StatementPool& operator=(const StatementPool&) = delete;

    Taken take(const std::string& sql);
    // Resets the statement and keeps it, or finalizes it. Returns SQLite's
    // answer for the statement's last step (as finalize would).
    int give(sqlite3_stmt* stmt, void* slot, std::uint64_t generation);
    void clear();

private:
    struct Slot {
        std::vector<sqlite3_stmt*> waiting;
    };
    static constexpr size_t maxTexts = 256;
    static constexpr size_t maxPerText = 4;

    std::mutex mutex_;
    std::uint64_t generation_ = 1;
    std::unordered_map<std::string, Slot> slots_;
};

} // namespace quelmo
