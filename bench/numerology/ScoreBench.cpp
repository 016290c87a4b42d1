// Scoring speed of generation candidates: a warm CharCache of 400 characters
// plus the family name, the grades read once into a GradeTable, and every
// two-character given name formed from the list (160,000 candidates).

#include "numerology/CharCache.h"
#include "numerology/GradeTable.h"
#include "numerology/NameAnalysis.h"
#include "support/FixtureDb.h"
#include "text/Gbk.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace quelmo;

namespace {

struct Workload {
    test::FixtureDatabase fixture;
    GradeTable grades;
    CharCache cache;
    std::string family;
    std::vector<std::string> givenNames;

    Workload()
    {
        grades = GradeTable::read(fixture.db());
        family = gbk("王");
        cache.reserve(401);
        std::mt19937 rng(7);
        std::uniform_int_distribution<int> strokes(2, 24);
        static const char* const elements[] = {"金", "木", "水", "火", "土"};
        std::vector<std::string> chars;
        // 400 distinct GB2312 characters from the level-1 block.
        for (int lead = 0xB0; chars.size() < 400; ++lead)
            for (int trail = 0xA1; trail <= 0xFE && chars.size() < 400; ++trail)
                chars.push_back(std::string{char(lead), char(trail)});
        for (const std::string& c : chars) {
            int s = strokes(rng);
            cache.add(CachedChar{c, s, s + int(rng() % 4), gbk(elements[rng() % 5])});
        }
        cache.add(CachedChar{family, 4, 4, gbk("土")});
        givenNames.reserve(chars.size() * chars.size());
        for (const std::string& a : chars)
            for (const std::string& b : chars)
                givenNames.push_back(a + b);
    }
};

Workload& workload()
{
    static Workload w;
    return w;
}

// Scores the 160,000 names in turn, one per iteration, with `score`.
template <class Score>
void scoreEachName(benchmark::State& state, Score score)
{
    Workload& w = workload();
    size_t i = 0;
    for (auto _ : state) {
        score(w, w.givenNames[i]);
        if (++i == w.givenNames.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

// The full record, reusing the caller's NameAnalysis as a generation loop does.
void BM_ScoreFromCache_Reused(benchmark::State& state)
{
    NameAnalysis a;
    scoreEachName(state, [&a](Workload& w, const std::string& given) {
        scoreFromCache(w.family, given, w.cache, w.grades, a);
        benchmark::DoNotOptimize(a.score);
    });
}
BENCHMARK(BM_ScoreFromCache_Reused);

// The full record, a new one per candidate.
void BM_ScoreFromCache_Fresh(benchmark::State& state)
{
    scoreEachName(state, [](Workload& w, const std::string& given) {
        auto a = scoreFromCache(w.family, given, w.cache, w.grades);
        benchmark::DoNotOptimize(a);
    });
}
BENCHMARK(BM_ScoreFromCache_Fresh);

// The score alone, for filtering before building a record.
void BM_ScoreHundredthsFromCache(benchmark::State& state)
{
    scoreEachName(state, [](Workload& w, const std::string& given) {
        int h = scoreHundredthsFromCache(w.family, given, w.cache, w.grades);
        benchmark::DoNotOptimize(h);
    });
}
BENCHMARK(BM_ScoreHundredthsFromCache);

// For comparison: six indexed queries per candidate.
void BM_ScoreFromCache_Sql(benchmark::State& state)
{
    scoreEachName(state, [](Workload& w, const std::string& given) {
        auto a = scoreFromCache(w.family, given, w.cache, w.fixture.db());
        benchmark::DoNotOptimize(a);
    });
}
BENCHMARK(BM_ScoreFromCache_Sql);

} // namespace
