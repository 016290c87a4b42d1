/*
 * Keeps prepared statements for reuse, one slot per SQL text. take() hands out a waiting statement
 * along with its slot and the current generation. give() resets the statement and puts it back
 * only while that generation is still current, and finalizes it otherwise. clear() swaps every
 * slot out under the lock and advances the generation, so statements still out are finalized when
 * they come back.
 */
#include "db/StatementPool.h"

#include <sqlite3.h>

namespace quelmo {

StatementPool::~StatementPool()
{
    clear();
}

StatementPool::Taken StatementPool::take(const std::string& sql)
{
    std::lock_guard lock(mutex_);
    Taken taken;
    taken.generation = generation_;
    auto it = slots_.find(sql);
    if (it == slots_.end()) {
        // Once 256 texts have slots, a new text gets none: the caller prepares its own statement,
        // and give() finalizes it because the slot is null.
        if (slots_.size() >= maxTexts)
            return taken;
        it = slots_.emplace(sql, Slot{}).first;
    }
    Slot& slot = it->second;
    taken.slot = &slot; // nodes of an unordered_map stay put until erased
    if (!slot.waiting.empty()) {
        taken.stmt = slot.waiting.back();
        slot.waiting.pop_back();
    }
    return taken;
}

int StatementPool::give(sqlite3_stmt* stmt, void* slot, std::uint64_t generation)
{
    if (!stmt)
        return SQLITE_OK;
    const int rc = sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    {
        std::lock_guard lock(mutex_);
        // A slot of an older generation was freed by clear(): never touch it.
        if (slot && generation == generation_) {
            auto* s = static_cast<Slot*>(slot);
            if (s->waiting.size() < maxPerText) {
                s->waiting.push_back(stmt);
                return rc;
            }
        }
    }
    sqlite3_finalize(stmt);
    return rc;
}

void StatementPool::clear()
{
    std::unordered_map<std::string, Slot> old;
    {
        std::lock_guard lock(mutex_);
        // Statements are finalized after the lock is released, so a give() on another thread does
        // not wait for them.
        old.swap(slots_);
        ++generation_;
    }
    for (auto& [sql, slot] : old)
        for (sqlite3_stmt* stmt : slot.waiting)
            sqlite3_finalize(stmt);
}

} // namespace quelmo
