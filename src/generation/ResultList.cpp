#include "generation/ResultList.h"

#include "generation/ScoringPass.h"

namespace quelmo {

const std::vector<NameCandidate>& ResultList::finish()
{
    std::lock_guard lock(mutex_);
    finishList(rows_);
    return rows_;
}

} // namespace quelmo
