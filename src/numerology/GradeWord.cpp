#include "numerology/GradeWord.h"

#include <mutex>
#include <ostream>
#include <unordered_set>

namespace quelmo {
namespace {

// Node-based, so the address of a stored word never changes.
struct WordStore {
    std::mutex mutex;
    std::unordered_set<std::string> words;
};

WordStore& store()
{
    static WordStore* s = new WordStore; // never destroyed: words outlive every GradeWord
    return *s;
}

} // namespace

const std::string& GradeWord::emptyText() noexcept
{
    static const std::string empty;
    return empty;
}

GradeWord::GradeWord(std::string_view text)
    : text_(&emptyText())
{
    if (text.empty())
        return;
    WordStore& s = store();
    std::string key(text);
    std::lock_guard<std::mutex> lock(s.mutex);
    text_ = &*s.words.insert(std::move(key)).first;
}

std::ostream& operator<<(std::ostream& os, GradeWord word)
{
    return os << word.text();
}

} // namespace quelmo
