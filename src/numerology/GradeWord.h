#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace quelmo {

// A grade word (吉凶) of ND_八一灵动数 or ND_三才配置, GBK. Each distinct word
// is stored once for the life of the process and a GradeWord points at it,
// so that the scoring loop of generation copies a pointer per grade instead
// of a text, and two words are equal exactly when they point at the same
// text. The store only grows; it holds the few distinct words the tables
// use (an empty text is the default word and is not stored).
class GradeWord {
public:
    GradeWord() noexcept : text_(&emptyText()) {}
    // Finds or stores text; safe to call from several threads at once.
    explicit GradeWord(std::string_view text);

    const std::string& text() const noexcept { return *text_; }
    // Reads as the text, so that code written for a plain grade text keeps working.
    operator const std::string&() const noexcept { return *text_; }
    bool empty() const noexcept { return text_->empty(); }

    friend bool operator==(GradeWord a, GradeWord b) noexcept { return a.text_ == b.text_; }
    friend bool operator==(GradeWord a, std::string_view b) noexcept { return *a.text_ == b; }

private:
    static const std::string& emptyText() noexcept;

    const std::string* text_;
};

std::ostream& operator<<(std::ostream& os, GradeWord word);

} // namespace quelmo
