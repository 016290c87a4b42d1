#pragma once

#include "generation/NameCandidate.h"

#include <string>
#include <vector>

namespace quelmo {

// The control-state changes a run makes, one event per moment. The comment of
// each names what the window does on it.
enum class ControlEvent {
    // Every run: WaitingWindow shown; the mode-selection toolbar button and
    // the menu item "模式选择" disabled.
    RunStarted,
    // Classic: page "经典模式" shown and "编辑框_经典名字" emptied.
    ClassicPrepared,
    // High score: "按钮_高分暂停", "按钮_再生成一次", "按钮_高分导出"
    // disabled; page "高分模式" shown.
    HighScorePrepared,
    // Super-auspicious: "按钮_超吉生成", "按钮_超吉暂停", "按钮_超吉导出"
    // disabled.
    SuperAuspiciousPrepared,
    // Poetry: inner page "生成名字" of the poetry page shown.
    PoetryPrepared,
    // Poetry, combination, pet name: candidates built, WaitingWindow closed
    // before scoring.
    CandidatesReady,
    // High score and super-auspicious: the first row is written;
    // WaitingWindow closed and the mode's pause button enabled.
    FirstRowWritten,
    // High score: the pass is over; "按钮_再生成一次" enabled.
    HighScorePassEnded,
    // Super-auspicious: the pass is over; "按钮_超吉生成" and "按钮_超吉导出"
    // enabled.
    SuperAuspiciousPassEnded,
    // Every run that was not stopped, last event: WaitingWindow closed if
    // still shown; toolbar button, menu item "模式选择", "按钮_高分导出" and
    // all seven mode radio buttons enabled.
    RunEnded,
};

// The event's name as written above ("RunStarted"), for logs and tests.
const char* controlEventName(ControlEvent event);

enum class MessageIcon { None, Information, Warning };

// A message box the run asks for (GBK texts).
struct GenerationMessage {
    std::string text;
    std::string title;
    MessageIcon icon = MessageIcon::None;
};

// Where a run delivers everything it produces. All calls come from the
// worker thread (or from the caller's thread for GenerationRun::runHere), one
// at a time, in the order the run makes them.
//
// A call must not wait for the thread that controls the run (for example a
// blocking queued call into the window thread): that thread may be waiting in
// pause() or stopNow() for the call to return. Posting the data on and
// returning is the intended use. A call may itself call pause(), resume() or
// stopNow() of its run.
//
// After a stop no call is made any more; a run that ends on its own makes
// RunEnded its last control event and then calls runFinished().
class GenerationOutput {
public:
    virtual ~GenerationOutput() = default;

    // Row `index` (0-based) of the mode's list was written: rows arrive as
    // 0, 1, 2, ... and are final until nameListFinished.
    virtual void nameRowWritten(size_t index, const NameCandidate& row) = 0;
    // The pass is over: the written rows sorted by score (stable) and
    // renumbered. Replaces the rows delivered before.
    virtual void nameListFinished(const std::vector<NameCandidate>& rows) = 0;
    // The finished list as the run hands it over: rows [begin, end) of it,
    // in order, one call per piece, so that a pause or a stop never waits
    // for the whole of a long list (an output that converts the rows does
    // it a piece per call). The piece that ends at rows.size() is the last;
    // a stop may come before it. By default the whole list goes to
    // nameListFinished with the last piece.
    virtual void nameListPiece(const std::vector<NameCandidate>& rows, size_t begin, size_t end)
    {
        (void)begin;
        if (end == rows.size())
            nameListFinished(rows);
    }
    // English mode: one row per matching name, in table order.
    virtual void englishRowWritten(const EnglishNameRow& row) = 0;
    // Classic mode: the whole text of "编辑框_经典名字" at once.
    virtual void classicTextWritten(const std::string& gbkText) = 0;

    virtual void controlEvent(ControlEvent event) = 0;
    virtual void message(const GenerationMessage& message) = 0;
    // The run ended on its own (not stopped), after RunEnded.
    virtual void runFinished() = 0;
};

// An output that ignores everything; derive from it to watch only some calls.
class NullGenerationOutput : public GenerationOutput {
public:
    void nameRowWritten(size_t, const NameCandidate&) override {}
    void nameListFinished(const std::vector<NameCandidate>&) override {}
    void englishRowWritten(const EnglishNameRow&) override {}
    void classicTextWritten(const std::string&) override {}
    void controlEvent(ControlEvent) override {}
    void message(const GenerationMessage&) override {}
    void runFinished() override {}
};

} // namespace quelmo
