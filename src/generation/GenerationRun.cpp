#include "generation/GenerationRun.h"

#include "numerology/NameSound.h"

#include "db/NameDatabase.h"

#include "generation/GoodChars.h"
#include "generation/InputLimits.h"
#include "generation/Modes.h"
#include "generation/NameLikeness.h"
#include "generation/RunContext.h"
#include "text/Gbk.h"

#include <new>

namespace quelmo {

GenerationRun::GenerationRun(NameDatabase& db, GenerationOutput& output) : db_(db), output_(output)
{
    // The ranked lists lower names that sound like a joke or a rude word.
    // The readings are looked up the first time a character is ranked and
    // kept for the runs after it.
    auto sounds = std::make_shared<NameSounds>(db);
    soundWarning_ = [sounds](const std::string& family, const std::string& given) {
        return !soundWarnings(*sounds, family, given).empty();
    };
}

GenerationRun::~GenerationRun()
{
    stopNow();
    std::lock_guard lock(control_);
    if (worker_.joinable())
        worker_.join();
}

void GenerationRun::joinFinished()
{
    if (worker_.joinable() && !active_.load() && worker_.get_id() != std::this_thread::get_id())
        worker_.join();
}

bool GenerationRun::start(GenerationRequest request)
{
    std::lock_guard lock(control_);
    if (active_.load())
        return false;
    joinFinished();
    if (worker_.joinable())
        return false; // only when called from the finishing worker itself
    gate_.reset();
    results_.clear();
    active_.store(true);
    worker_ = std::thread([this, request = std::move(request)] {
        gate_.attachWorker();
        try {
            execute(request);
        } catch (const std::bad_alloc&) {
            // Even the message of the failure found no memory: the run ends
            // without it rather than take the program with it.
        }
        active_.store(false);
        active_.notify_all();
    });
    return true;
}

bool GenerationRun::runHere(GenerationRequest request)
{
    {
        std::lock_guard lock(control_);
        if (active_.load())
            return false;
        joinFinished();
        gate_.reset();
        results_.clear();
        active_.store(true);
        gate_.attachWorker();
    }
    bool ended = execute(request);
    active_.store(false);
    active_.notify_all();
    return ended;
}

void GenerationRun::pause()
{
    if (active_.load())
        gate_.pause();
}

void GenerationRun::resume()
{
    gate_.resume();
}

RunState GenerationRun::state() const
{
    if (!active_.load())
        return RunState::Idle;
    return gate_.paused() ? RunState::Paused : RunState::Running;
}

bool GenerationRun::running() const
{
    return active_.load();
}

void GenerationRun::stopNow()
{
    gate_.cancel();
    if (gate_.isWorkerThread())
        return; // from an output call: the worker ends at its next step
    {
        std::lock_guard lock(control_);
        if (worker_.joinable())
            worker_.join();
    }
    // A run made by runHere on another thread ends at its next step.
    active_.wait(true);
}

void GenerationRun::wait()
{
    if (gate_.isWorkerThread())
        return;
    std::lock_guard lock(control_);
    if (worker_.joinable())
        worker_.join();
}

std::shared_ptr<const CharFacts> GenerationRun::charFacts()
{
    // A file without the table, or a query before the load has finished,
    // finds nothing: read again next time.
    if (!facts_ && db_.isLoaded())
        if (std::optional<CharFacts> read = CharFacts::read(db_))
            facts_ = std::make_shared<const CharFacts>(std::move(*read));
    return facts_;
}

std::shared_ptr<const CharFacts> GenerationRun::charFactsOf(const std::vector<std::string>& characters)
{
    if (facts_ || !db_.isLoaded())
        return facts_;
    std::vector<std::string> unread;
    for (const std::string& c : characters)
        if (!poolFacts_ || !poolFacts_->knows(c))
            unread.push_back(c);
    if (unread.empty())
        return poolFacts_;
    std::optional<CharFacts> read = CharFacts::read(db_, unread);
    if (!read)
        return nullptr; // a file without the table
    if (poolFacts_) {
        // A new object: an earlier run may still hold the old one.
        CharFacts more = *poolFacts_;
        more.merge(*read);
        read = std::move(more);
    }
    poolFacts_ = std::make_shared<const CharFacts>(std::move(*read));
    return poolFacts_;
}

std::shared_ptr<const NameLikeness> GenerationRun::nameLikeness()
{
    if (!likeness_ && db_.isLoaded())
        if (std::optional<NameLikeness> read = NameLikeness::read(db_))
            likeness_ = std::make_shared<const NameLikeness>(std::move(*read));
    return likeness_;
}

bool GenerationRun::runMode(RunContext& ctx)
{
    const GenerationRequest& request = ctx.request;
    if (isScoredMode(request.mode))
        ctx.grades = GradeTable::read(db_);
    if (request.goodCharsOnly && usesGoodChars(request.mode))
        ctx.factsOf = [this](const std::vector<std::string>& characters) { return charFactsOf(characters); };
    // The quality order goes with 只用常用好字; unticked, the lists are the
    // plain ones.
    if (request.goodCharsOnly && ranksByQuality(request.mode)) {
        ctx.likeness = nameLikeness();
        ctx.soundWarning = soundWarning_;
    }
    switch (ctx.request.mode) {
    case GenerationMode::Classic: return runClassicMode(ctx);
    case GenerationMode::HighScore: return runHighScoreMode(ctx);
    case GenerationMode::SuperAuspicious: return runSuperAuspiciousMode(ctx);
    case GenerationMode::Poetry: return runPoetryMode(ctx);
    case GenerationMode::Combination: return runCombinationMode(ctx);
    case GenerationMode::PetName: return runPetNameMode(ctx);
    case GenerationMode::English: return runEnglishMode(ctx);
    }
    return true;
}

// The run outline: start, mode step, end. Returns false when stopped.
bool GenerationRun::execute(const GenerationRequest& request)
{
    RunContext ctx(db_, request, gate_, output_, results_);
    if (!ctx.event(ControlEvent::RunStarted))
        return false;
    // The English page checks its own family-name box.
    if (request.mode != GenerationMode::English && request.familyName.empty()) {
        if (!ctx.message(gbk("请输入姓氏"), MessageIcon::None))
            return false;
    }
    // Input that would make the run's work or memory grow without bound is
    // refused before any of it is done; the run then ends as usual, so the
    // window gets its controls back.
    bool ok = true;
    if (std::optional<std::string> why = requestRefusal(request, surnameTableLookup(db_))) {
        ok = ctx.message(*why, MessageIcon::Warning);
    } else {
        try {
            ok = runMode(ctx);
        } catch (const std::bad_alloc&) {
            // Whatever the run holds goes first, so that the message and the
            // end of the run have memory to work with.
            ctx.candidates = CandidateList{};
            ctx.charList = CharList{};
            results_.clear();
            ok = ctx.message(outOfMemoryMessage(), MessageIcon::Warning);
        }
    }
    if (!ok || !ctx.event(ControlEvent::RunEnded))
        return false;
    return gate_.deliver([this] { output_.runFinished(); });
}

const char* controlEventName(ControlEvent event)
{
    switch (event) {
    case ControlEvent::RunStarted: return "RunStarted";
    case ControlEvent::ClassicPrepared: return "ClassicPrepared";
    case ControlEvent::HighScorePrepared: return "HighScorePrepared";
    case ControlEvent::SuperAuspiciousPrepared: return "SuperAuspiciousPrepared";
    case ControlEvent::PoetryPrepared: return "PoetryPrepared";
    case ControlEvent::CandidatesReady: return "CandidatesReady";
    case ControlEvent::FirstRowWritten: return "FirstRowWritten";
    case ControlEvent::HighScorePassEnded: return "HighScorePassEnded";
    case ControlEvent::SuperAuspiciousPassEnded: return "SuperAuspiciousPassEnded";
    case ControlEvent::RunEnded: return "RunEnded";
    }
    return "";
}

} // namespace quelmo
