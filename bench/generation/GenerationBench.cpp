// Engine time of generation on the real name data: one candidate score, a
// whole high-score run of two-character names (about 160,000 candidates) and
// a whole super-auspicious run with both position rules at all five
// elements (about 3.4 million candidates). Output calls go to an output that
// ignores them, so the figures are the engine's alone.

#include "db/NameDatabase.h"
#include "generation/BuiltinLists.h"
#include "generation/CharList.h"
#include "generation/GenerationRun.h"
#include "generation/NameLikeness.h"
#include "numerology/CharCache.h"
#include "numerology/CharFacts.h"
#include "numerology/GradeTable.h"
#include "numerology/NameAnalysis.h"
#include "text/Gbk.h"

#include "RealDatabase.h"

#include <benchmark/benchmark.h>

#include <filesystem>

using namespace quelmo;
using quelmo::bench::realDb;
using quelmo::bench::skipWithoutDb;

namespace {

// Counts rows so that the run's work cannot be optimised away.
class CountingOutput : public NullGenerationOutput {
public:
    void nameRowWritten(size_t, const NameCandidate&) override { ++rows; }
    size_t rows = 0;
};

void BM_ScoreFromCache(benchmark::State& state)
{
    if (skipWithoutDb(state))
        return;
    NameDatabase& db = *realDb();
    CharList list(highScorePool(Sex::Male));
    shuffle(list, 1);
    list.resize(400);
    const std::string family = gbk("王");
    list.push_back(family);
    CharCache cache;
    for (const std::string& c : list)
        fillCacheEntry(db, cache, c);
    GradeTable grades = GradeTable::read(db);
    std::vector<std::string> given;
    for (size_t i = 0; i < 64; ++i)
        given.push_back(list[i] + list[(i * 37 + 5) % 400]);
    NameAnalysis a;
    size_t i = 0;
    for (auto _ : state) {
        scoreFromCache(family, given[i++ % given.size()], cache, grades, a);
        benchmark::DoNotOptimize(a.score);
    }
}
BENCHMARK(BM_ScoreFromCache);

void runWhole(benchmark::State& state, const GenerationRequest& req)
{
    if (skipWithoutDb(state))
        return;
    CountingOutput out;
    GenerationRun run(*realDb(), out);
    for (auto _ : state) {
        out.rows = 0;
        run.runHere(req);
    }
    state.counters["rows"] = static_cast<double>(out.rows);
}

// 王, a boy, seed 1: the request every run benchmark below makes.
GenerationRequest wangBoy(GenerationMode mode, int givenLength, bool goodChars)
{
    GenerationRequest req;
    req.mode = mode;
    req.familyName = gbk("王");
    req.sex = Sex::Male;
    req.givenLength = givenLength;
    req.seed = 1;
    req.goodCharsOnly = goodChars;
    return req;
}

void highScore(benchmark::State& state, bool goodChars)
{
    runWhole(state, wangBoy(GenerationMode::HighScore, 2, goodChars));
}

void BM_HighScoreRun(benchmark::State& state)
{
    highScore(state, false);
}
BENCHMARK(BM_HighScoreRun)->Unit(benchmark::kMillisecond);

// The same with 只用常用好字, as the window and the command line run it by
// default: the facts read by the first run and the pool filtered first.
void BM_HighScoreRun_GoodChars(benchmark::State& state)
{
    highScore(state, true);
}
BENCHMARK(BM_HighScoreRun_GoodChars)->Unit(benchmark::kMillisecond);

// A new GenerationRun for every run, as each quelmo-cli process makes one:
// whatever a run reads once and keeps (the facts, the likeness data, the
// readings of the sound check) is read again every time.
void runNew(benchmark::State& state, const GenerationRequest& req)
{
    if (skipWithoutDb(state))
        return;
    CountingOutput out;
    for (auto _ : state) {
        out.rows = 0;
        GenerationRun run(*realDb(), out);
        run.runHere(req);
    }
    state.counters["rows"] = static_cast<double>(out.rows);
}

void highScoreNewRun(benchmark::State& state, bool goodChars)
{
    runNew(state, wangBoy(GenerationMode::HighScore, 2, goodChars));
}

void BM_HighScoreNewRun(benchmark::State& state)
{
    highScoreNewRun(state, false);
}
BENCHMARK(BM_HighScoreNewRun)->Unit(benchmark::kMillisecond);

void BM_HighScoreNewRun_GoodChars(benchmark::State& state)
{
    highScoreNewRun(state, true);
}
BENCHMARK(BM_HighScoreNewRun_GoodChars)->Unit(benchmark::kMillisecond);

// A classic run of one-character names scores nothing: with good characters
// it is the reading of the facts and the filter, little else.
void classicNewRun(benchmark::State& state, bool goodChars)
{
    runNew(state, wangBoy(GenerationMode::Classic, 1, goodChars));
}

void BM_ClassicNewRun(benchmark::State& state)
{
    classicNewRun(state, false);
}
BENCHMARK(BM_ClassicNewRun)->Unit(benchmark::kMillisecond);

void BM_ClassicNewRun_GoodChars(benchmark::State& state)
{
    classicNewRun(state, true);
}
BENCHMARK(BM_ClassicNewRun_GoodChars)->Unit(benchmark::kMillisecond);

// The facts of every character of the table, one query.
void BM_CharFactsWholeTable(benchmark::State& state)
{
    if (skipWithoutDb(state))
        return;
    for (auto _ : state) {
        std::optional<CharFacts> facts = CharFacts::read(*realDb());
        benchmark::DoNotOptimize(facts);
    }
}
BENCHMARK(BM_CharFactsWholeTable)->Unit(benchmark::kMillisecond);

// The name-likeness data the quality order reads, all of it.
void BM_NameLikenessRead(benchmark::State& state)
{
    if (skipWithoutDb(state))
        return;
    for (auto _ : state) {
        std::optional<NameLikeness> data = NameLikeness::read(*realDb());
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_NameLikenessRead)->Unit(benchmark::kMillisecond);

// The facts a high-score run for a boy reads: those of its pool.
void BM_CharFactsOfPool(benchmark::State& state)
{
    if (skipWithoutDb(state))
        return;
    for (auto _ : state) {
        std::optional<CharFacts> facts = CharFacts::read(*realDb(), highScorePool(Sex::Male));
        benchmark::DoNotOptimize(facts);
    }
}
BENCHMARK(BM_CharFactsOfPool)->Unit(benchmark::kMillisecond);

// 张 lets fewer than 100,000 names reach its threshold, so the pass scores
// every candidate; 王 fills the list and stops at the cap.
void superAuspicious(benchmark::State& state, const char* family, bool goodChars = false)
{
    GenerationRequest req;
    req.mode = GenerationMode::SuperAuspicious;
    req.familyName = gbk(family);
    req.sex = Sex::Male;
    req.seed = 1;
    req.filters.required = ElementRule{};
    req.filters.second = ElementRule::all();
    req.filters.third = ElementRule::all();
    req.goodCharsOnly = goodChars;
    runWhole(state, req);
}

void BM_SuperAuspiciousRun_AllCandidates(benchmark::State& state)
{
    superAuspicious(state, "张");
}
BENCHMARK(BM_SuperAuspiciousRun_AllCandidates)->Unit(benchmark::kMillisecond);

void BM_SuperAuspiciousRun_StopsAtCap(benchmark::State& state)
{
    superAuspicious(state, "王");
}
BENCHMARK(BM_SuperAuspiciousRun_StopsAtCap)->Unit(benchmark::kMillisecond);

void BM_SuperAuspiciousRun_AllCandidates_GoodChars(benchmark::State& state)
{
    superAuspicious(state, "张", true);
}
BENCHMARK(BM_SuperAuspiciousRun_AllCandidates_GoodChars)->Unit(benchmark::kMillisecond);

void BM_SuperAuspiciousRun_StopsAtCap_GoodChars(benchmark::State& state)
{
    superAuspicious(state, "王", true);
}
BENCHMARK(BM_SuperAuspiciousRun_StopsAtCap_GoodChars)->Unit(benchmark::kMillisecond);

} // namespace
