// Pause, continue and stop from another thread, and from inside an output
// call; one run at a time.

#include "GenerationTestSupport.h"

#include "generation/BuiltinLists.h"
#include "generation/InputLimits.h"
#include "numerology/CharLookup.h"

#include <thread>

namespace quelmo::test {
namespace {

using namespace std::chrono_literals;

// A long run: both position rules at all five elements over the made-up
// pool, millions of candidates.
GenerationRequest longRun()
{
    GenerationRequest r = request(GenerationMode::SuperAuspicious, "谭", Sex::Male, 2, 5);
    r.filters = ElementFilters{};
    r.filters.second = ElementRule::all();
    r.filters.third = ElementRule::all();
    return r;
}

TEST(RunControlTest, PauseHoldsTheRowsAndContinueFinishes)
{
    RecordingOutput out;
    GenerationRun run(bigPoolDb(), out);
    ASSERT_TRUE(run.start(longRun()));
    EXPECT_TRUE(run.running());
    ASSERT_TRUE(out.waitForRows(50));
    run.pause();
    EXPECT_EQ(run.state(), RunState::Paused);
    // What an export would write now: exactly the rows delivered so far.
    std::vector<NameCandidate> snapshot = run.writtenRows();
    const size_t calls = out.calls();
    EXPECT_EQ(snapshot.size(), out.rows().size());
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(out.calls(), calls);
    EXPECT_EQ(run.writtenRows().size(), snapshot.size());
    for (size_t i = 0; i < snapshot.size(); ++i)
        ASSERT_EQ(snapshot[i].cells[NameCandidate::Number], std::to_string(i + 1));
    // The database is free for the window thread meanwhile.
    EXPECT_TRUE(lookupChar(bigPoolDb(), gbk("王")).usable);

    run.resume();
    EXPECT_EQ(run.state(), RunState::Running);
    run.wait();
    EXPECT_FALSE(run.running());
    EXPECT_EQ(run.state(), RunState::Idle);
    EXPECT_TRUE(out.ended());
    std::vector<NameCandidate> rows = out.finished();
    EXPECT_EQ(rows.size(), 100000u);
    expectSortedAndNumbered(rows);
    EXPECT_EQ(run.writtenRows().size(), rows.size());
}

TEST(RunControlTest, StopEndsTheRunAtOnceAndWritesNothingMore)
{
    RecordingOutput out;
    GenerationRun run(bigPoolDb(), out);
    ASSERT_TRUE(run.start(longRun()));
    ASSERT_TRUE(out.waitForRows(20));
    run.stopNow();
    EXPECT_FALSE(run.running());
    const size_t calls = out.calls();
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(out.calls(), calls);
    // The run has millions of candidates left: had the stop not ended it, it
    // would still be writing rows, and would not be ended either.
    EXPECT_GT(out.calls(), 20u);
    EXPECT_LT(out.rows().size(), 100000u);
    EXPECT_FALSE(out.ended());
    EXPECT_FALSE(out.listFinished());
    std::vector<std::string> log = out.log();
    EXPECT_EQ(std::count(log.begin(), log.end(), "RunEnded"), 0);
    EXPECT_TRUE(lookupChar(bigPoolDb(), gbk("王")).usable);

    // The next run starts as usual.
    RecordingOutput second;
    GenerationRun again(bigPoolDb(), second);
    ASSERT_TRUE(again.runHere(request(GenerationMode::Classic, "王", Sex::Female, 1, 1)));
    EXPECT_TRUE(second.ended());
    ASSERT_TRUE(run.start(request(GenerationMode::Classic, "王", Sex::Female, 1, 1)));
    run.wait();
    EXPECT_TRUE(out.ended());
}

TEST(RunControlTest, StopWhilePausedAndBeforeTheFirstRow)
{
    using Stop = std::function<void(std::unique_ptr<GenerationRun>&, RecordingOutput&)>;
    struct Case {
        const char* what;
        Stop stop;
    };
    const Case cases[] = {
        {"paused after the first row",
         [](auto& run, auto& out) {
             ASSERT_TRUE(out.waitForRows(1));
             run->pause();
             run->stopNow();
         }},
        {"at once, perhaps while it fills its cache", [](auto& run, auto&) { run->stopNow(); }},
        {"paused before it starts working, let go and paused again",
         [](auto& run, auto&) {
             run->pause();
             run->resume();
             run->pause();
             std::this_thread::sleep_for(20ms);
             run->stopNow();
         }},
        {"by the destructor while running",
         [](auto& run, auto& out) {
             ASSERT_TRUE(out.waitForRows(1));
             run.reset();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingOutput out;
        auto run = std::make_unique<GenerationRun>(bigPoolDb(), out);
        ASSERT_TRUE(run->start(longRun()));
        c.stop(run, out);
        if (run) {
            EXPECT_FALSE(run->running());
        }
        EXPECT_FALSE(out.ended());
    }
}

TEST(RunControlTest, RepeatedPauseAndContinueKeepTheListConsistent)
{
    RecordingOutput out;
    GenerationRun run(bigPoolDb(), out);
    GenerationRequest req = request(GenerationMode::HighScore, "王", Sex::Male, 2, 3);
    ASSERT_TRUE(run.start(req));
    for (int i = 0; i < 20 && run.running(); ++i) {
        run.pause();
        const size_t rows = run.writtenRows().size();
        EXPECT_EQ(out.rows().size(), rows);
        std::this_thread::sleep_for(1ms);
        EXPECT_EQ(out.rows().size(), rows);
        run.resume();
        std::this_thread::sleep_for(1ms);
    }
    run.wait();
    RecordingOutput plain;
    runToEnd(bigPoolDb(), req, plain);
    std::vector<NameCandidate> a = out.finished(), b = plain.finished();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
        ASSERT_EQ(a[i].cells, b[i].cells);
}

TEST(RunControlTest, ControlFromInsideAnOutputCall)
{
    RecordingOutput out;
    GenerationRun run(bigPoolDb(), out);
    std::atomic<bool> pausedAt10{false};
    out.onRow = [&](size_t n) {
        if (n == 10) {
            run.pause(); // on the worker: takes effect at its next step
            pausedAt10 = true;
        }
        if (n == 30)
            run.stopNow();
    };
    ASSERT_TRUE(run.start(longRun()));
    for (int i = 0; i < 6000 && !pausedAt10; ++i)
        std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(pausedAt10);
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(out.rows().size(), 10u);
    EXPECT_EQ(run.state(), RunState::Paused);
    run.resume();
    ASSERT_TRUE(out.waitForRows(30));
    run.wait();
    EXPECT_EQ(out.rows().size(), 30u);
    EXPECT_FALSE(out.ended());
    EXPECT_FALSE(run.running());
}

TEST(RunControlTest, StopARunMadeOnTheCallersThread)
{
    RecordingOutput out;
    GenerationRun run(bigPoolDb(), out);
    std::atomic<bool> result{true};
    std::thread caller([&] { result = run.runHere(longRun()); });
    ASSERT_TRUE(out.waitForRows(5));
    run.pause();
    run.stopNow();
    EXPECT_FALSE(run.running()); // stopNow waited for the caller's run to end
    caller.join();
    EXPECT_FALSE(result);
    EXPECT_FALSE(out.ended());
}

TEST(RunControlTest, OneRunAtATime)
{
    RecordingOutput out;
    GenerationRun run(bigPoolDb(), out);
    ASSERT_TRUE(run.start(longRun()));
    EXPECT_FALSE(run.start(request(GenerationMode::Classic, "王", Sex::Male, 1, 1)));
    EXPECT_FALSE(run.runHere(request(GenerationMode::Classic, "王", Sex::Male, 1, 1)));
    EXPECT_EQ(out.classic(), "");
    run.stopNow();
    // Control calls on an idle run do nothing harmful.
    run.pause();
    run.resume();
    run.stopNow();
    run.wait();
    EXPECT_EQ(run.state(), RunState::Idle);
    ASSERT_TRUE(run.start(request(GenerationMode::Classic, "王", Sex::Male, 1, 1)));
    run.wait();
    EXPECT_NE(out.classic(), "");
    EXPECT_TRUE(out.ended());
}

// The largest input the combination mode accepts: every pair of 600 pool
// characters and the family name, 361,201 candidates, all of them listed.
GenerationRequest largestCombination()
{
    GenerationRequest r = request(GenerationMode::Combination, "谭", Sex::Male, 2, 5);
    const std::vector<std::string>& pool = highScorePool(Sex::Male);
    r.combinationText.clear();
    for (size_t i = 0; i < kMaxPairChars; ++i)
        r.combinationText += pool.at(i);
    return r;
}

// A stop ends the run promptly in every phase: building the pairs, scoring,
// ordering the finished list. The bound is generous (slow, sanitized builds
// pass it); what it catches is a phase that runs to its end before it looks.
TEST(RunControlTest, StopIsPromptInEveryPhaseOfTheLargestRun)
{
    size_t total = 0;
    {
        RecordingOutput out;
        GenerationRun run(bigPoolDb(), out);
        ASSERT_TRUE(run.runHere(largestCombination()));
        total = out.finished().size();
        ASSERT_GT(total, 300000u);
    }
    const size_t stopAt[] = {0, 1, total / 2, total};
    for (size_t rows : stopAt) {
        SCOPED_TRACE(rows);
        RecordingOutput out;
        GenerationRun run(bigPoolDb(), out);
        ASSERT_TRUE(run.start(largestCombination()));
        if (rows) {
            ASSERT_TRUE(out.waitForRows(rows));
        }
        const auto before = std::chrono::steady_clock::now();
        run.stopNow();
        const auto took = std::chrono::steady_clock::now() - before;
        EXPECT_FALSE(run.running());
        EXPECT_LT(took, 1s);
    }
}

// The finished list goes out in pieces, each a delivery of its own: a stop
// during the hand-over waits for one piece, not for the whole list (which an
// output like the window's converts as it takes it).
class PieceOutput : public RecordingOutput {
public:
    void nameListPiece(const std::vector<NameCandidate>& rows, size_t begin, size_t end) override
    {
        pieces.emplace_back(begin, end);
        total = rows.size();
        if (onPiece)
            onPiece();
        RecordingOutput::nameListPiece(rows, begin, end);
    }
    std::vector<std::pair<size_t, size_t>> pieces;
    size_t total = 0;
    std::function<void()> onPiece;
};

TEST(RunControlTest, TheFinishedListIsHandedOverInPieces)
{
    PieceOutput whole;
    GenerationRun run(bigPoolDb(), whole);
    ASSERT_TRUE(run.runHere(longRun()));
    ASSERT_GT(whole.pieces.size(), 1u);
    size_t next = 0;
    for (const auto& [begin, end] : whole.pieces) {
        EXPECT_EQ(begin, next);
        EXPECT_GT(end, begin);
        next = end;
    }
    EXPECT_EQ(next, whole.total);
    EXPECT_EQ(whole.finished().size(), whole.total);

    // Stopped from inside the first piece: nothing more is handed over.
    PieceOutput stopped;
    GenerationRun again(bigPoolDb(), stopped);
    stopped.onPiece = [&again] { again.stopNow(); };
    ASSERT_TRUE(again.start(longRun()));
    again.wait();
    ASSERT_EQ(stopped.pieces.size(), 1u);
    EXPECT_LT(stopped.pieces[0].second, stopped.total);
    EXPECT_FALSE(stopped.listFinished());
    EXPECT_FALSE(stopped.ended());
}

// Out of memory in the middle of a run ends it with a message instead of
// ending the program; the window gets its controls back as after any run.
TEST(RunControlTest, OutOfMemoryEndsTheRunWithAMessage)
{
    RecordingOutput out;
    out.onRow = [](size_t n) {
        if (n == 10)
            throw std::bad_alloc();
    };
    GenerationRun run(bigPoolDb(), out);
    ASSERT_TRUE(run.start(longRun()));
    run.wait();
    EXPECT_TRUE(out.ended());
    std::vector<GenerationMessage> messages = out.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, outOfMemoryMessage());
    const std::vector<std::string> events = out.events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "RunEnded"), 1);
    EXPECT_FALSE(out.listFinished());
    // The gate was left free: pause and stop of the next run return.
    EXPECT_EQ(run.state(), RunState::Idle);
    ASSERT_TRUE(run.start(longRun()));
    run.pause();
    run.stopNow();
    EXPECT_FALSE(run.running());
}

// Input beyond the bounds is refused before any work, with a message, and the
// run ends as usual.
TEST(RunControlTest, InputBeyondTheBoundsIsRefusedAndTheRunEnds)
{
    GenerationRequest tooMany = largestCombination();
    tooMany.combinationText += gbk("鑫");
    GenerationRequest longFamily = request(GenerationMode::SuperAuspicious, "王", Sex::Male);
    longFamily.familyName = std::string(40000, 'a');
    GenerationRequest poem = request(GenerationMode::Poetry, "王");
    poem.poemChars.assign(kMaxPoemChars + 1, PoemChar{gbk("春"), true});
    const std::pair<GenerationRequest, const char*> cases[] = {
        {tooMany, "组合的字最多600个"},
        {longFamily, "姓氏最多两个字"},
        {poem, "诗词最多1000个字"},
    };
    for (const auto& [req, message] : cases) {
        SCOPED_TRACE(message);
        RecordingOutput out;
        GenerationRun run(bigPoolDb(), out);
        ASSERT_TRUE(run.runHere(req));
        EXPECT_TRUE(out.ended());
        EXPECT_TRUE(out.rows().empty());
        std::vector<GenerationMessage> messages = out.messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(gbkToUtf8(messages[0].text).find(message), std::string::npos) << gbkToUtf8(messages[0].text);
    }
}

} // namespace
} // namespace quelmo::test
