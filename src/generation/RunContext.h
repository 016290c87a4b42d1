#pragma once

#include "generation/CandidateList.h"
#include "generation/CharList.h"
#include "generation/GenerationOutput.h"
#include "generation/GenerationRequest.h"
#include "generation/NameQuality.h"
#include "generation/ResultList.h"
#include "generation/RunGate.h"
#include "numerology/CharCache.h"
#include "numerology/CharFacts.h"
#include "numerology/GradeTable.h"

#include <functional>
#include <memory>

namespace quelmo {

class NameDatabase;
class NameLikeness;

// The working state of one run, owned by the worker: the request, the
// character list with its cache, the candidates and the result rows, and the
// way out to the output through the gate. Every operation that reports to
// the output returns false once the run is stopped; the mode code then
// returns at once.
class RunContext {
public:
    RunContext(NameDatabase& db, const GenerationRequest& request, RunGate& gate, GenerationOutput& output,
               ResultList& results);

    NameDatabase& db;
    const GenerationRequest& request;
    RunGate& gate;
    GenerationOutput& output;
    ResultList& results;

    CharList charList;
    CharCache cache;
    CandidateList candidates;
    GradeTable grades;
    // Set by the run when the request asks for good characters only: gives
    // the facts of the characters asked for, or none when the database has
    // no facts.
    std::function<std::shared_ptr<const CharFacts>(const std::vector<std::string>&)> factsOf;
    // The facts usableChars() judged the pool by; none: the pools are used
    // whole.
    std::shared_ptr<const CharFacts> facts;
    // Set when the list takes the name-quality order (只用常用好字 with a
    // file that has the likeness tables); none: by score alone, as ever.
    std::shared_ptr<const NameLikeness> likeness;
    // The sound-and-meaning check the quality order asks; none by default.
    SoundWarningCheck soundWarning;

    bool ranksByQuality() const { return likeness != nullptr; }
    // The order's view of this run: its sex, its family name and the family
    // name's reading. Only while ranksByQuality().
    NameQuality nameQuality() const;

    // The pool characters the run may use: all of them, or those the facts
    // (read for the pool through factsOf, kept in facts) find fit for the
    // request's sex. Order kept.
    CharList usableChars(const std::vector<std::string>& pool);

    // Between two units of work: waits while paused, false once stopped.
    bool proceed() { return gate.proceed(); }

    bool event(ControlEvent e);
    bool message(const std::string& gbkText, MessageIcon icon);
    bool writeRow(const NameCandidate& row);
    // Sorts and renumbers the written rows (finishList) in short steps that
    // a pause or a stop may come between, then hands them out as the
    // finished list, a piece at a time (nameListPiece).
    bool finishRows();
    bool englishRow(const EnglishNameRow& row);
    bool classicText(const std::string& gbkText);

    // Appends the cache entry of charList[index] (which must be the next one
    // the cache lacks); returns whether it is usable.
    bool fillEntry(size_t index);
    // Fills the entries of the charList elements not yet cached, then adds the
    // characters of a family name of several characters and of the fixed
    // text that the cache does not hold yet, so that the score counts their
    // strokes. False when stopped.
    bool completeCache();
};

} // namespace quelmo
