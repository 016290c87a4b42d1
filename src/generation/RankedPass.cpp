#include "generation/RankedPass.h"

#include "generation/CandidateScorer.h"
#include "generation/NameLikeness.h"
#include "generation/NameQuality.h"
#include "generation/ScoringPass.h"
#include "generation/VarietyOrder.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <unordered_map>

namespace quelmo {
namespace {

// The quality points of the run's candidates. A pair of two list elements,
// by far the most of them, is ranked from facts gathered once per element
// and per marked pair (classic names, everyday words); any other candidate
// (a fixed character, one character, a pet name) through NameQuality on its
// text. Both give the same points for the same name.
class CandidateRanker {
public:
    CandidateRanker(const RunContext& ctx, const NameQuality& quality, bool petNames)
        : ctx_(ctx), quality_(quality), petNames_(petNames)
    {
        const CharList& list = ctx.charList;
        traits_.reserve(list.size());
        charIds_.reserve(list.size());
        std::unordered_map<std::string, std::vector<std::int32_t>> indexes;
        for (size_t i = 0; i < list.size(); ++i) {
            traits_.push_back(quality.traits(list[i]));
            std::vector<std::int32_t>& same = indexes[list[i]];
            charIds_.push_back(same.empty() ? static_cast<std::int32_t>(i) : same.front());
            same.push_back(static_cast<std::int32_t>(i));
            unit_.push_back(isUnitChar(list[i]));
        }
        marks_.resize(list.size());
        auto mark = [&](const std::string& word, bool classic) {
            if (word.size() != 4 || !isUnitChar(word.substr(0, 2)) || !isUnitChar(word.substr(2)))
                return;
            auto a = indexes.find(word.substr(0, 2));
            auto b = indexes.find(word.substr(2));
            if (a == indexes.end() || b == indexes.end())
                return;
            for (std::int32_t i : a->second)
                for (std::int32_t k : b->second)
                    marks_[static_cast<size_t>(i)].push_back({k, classic});
        };
        for (const std::string& name : quality.classicNames())
            mark(name, true);
        for (const std::string& word : quality.data().plainWords())
            mark(word, false);
    }

    // The character id of a part (equal characters, equal ids); -1 for the
    // fixed text and for none.
    std::int32_t charId(std::int32_t part) const
    {
        return part >= 0 ? charIds_[static_cast<size_t>(part)] : -1;
    }

    int points(const Candidate& c, std::string& scratch) const
    {
        if (!petNames_ && c.first >= 0 && c.second >= 0 && unit_[static_cast<size_t>(c.first)]
            && unit_[static_cast<size_t>(c.second)])
            return pairPoints(c, scratch);
        scratch.assign(text(c.first));
        scratch.append(text(c.second));
        if (!petNames_)
            return quality_.points(scratch);
        // A pet name is the fixed 小, 阿 or 儿 with one pool character, or
        // the pool character twice.
        const std::int32_t own = c.first >= 0 ? c.first : c.second;
        return quality_.petPoints(scratch, std::string(text(own)));
    }

private:
    struct Mark {
        std::int32_t second;
        bool classic; // else an everyday word
    };

    std::string_view text(std::int32_t part) const
    {
        if (part >= 0)
            return ctx_.charList[static_cast<size_t>(part)];
        if (part == Candidate::kFixed)
            return ctx_.candidates.fixedText;
        return {};
    }

    int pairPoints(const Candidate& c, std::string& scratch) const
    {
        const auto a = static_cast<size_t>(c.first);
        const auto b = static_cast<size_t>(c.second);
        QualityFacts f = pairFacts(quality_.familySyllable(), traits_[a], traits_[b]);
        f.doubled = charIds_[a] == charIds_[b];
        for (const Mark& m : marks_[a]) {
            if (m.second != c.second)
                continue;
            (m.classic ? f.classic : f.plainWord) = true;
        }
        if (quality_.checksSound()) {
            scratch.assign(ctx_.charList[a]);
            scratch.append(ctx_.charList[b]);
            quality_.applySoundWarning(scratch, f);
        }
        return qualityPoints(f);
    }

    const RunContext& ctx_;
    const NameQuality& quality_;
    bool petNames_;
    std::vector<CharTraits> traits_;
    std::vector<std::int32_t> charIds_;
    std::vector<bool> unit_;
    std::vector<std::vector<Mark>> marks_; // by first element
};

// A ranked candidate: the key orders the list, highest first.
struct Ranked {
    std::uint64_t key;
    Candidate candidate;
};

constexpr int kScoreShift = 56;
constexpr int kBandShift = 40;
constexpr std::uint64_t kTieMask = (std::uint64_t{1} << kBandShift) - 1;

std::uint64_t mix(std::uint64_t x)
{
    // splitmix64's finaliser: every bit of the input moves every bit of the
    // output, so near pairs land far apart.
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

std::uint64_t runSeed(const RunContext& ctx)
{
    if (ctx.request.seed)
        return *ctx.request.seed;
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

bool higher(const Ranked& x, const Ranked& y)
{
    if (x.key != y.key)
        return x.key > y.key;
    // Equal keys are rare (a tie of the seeded order): candidate order.
    return std::tie(x.candidate.first, x.candidate.second) < std::tie(y.candidate.first, y.candidate.second);
}

} // namespace

bool rankedScoringPass(RunContext& ctx, const RankedPassOptions& o)
{
    ctx.results.clear();
    const NameQuality quality = ctx.nameQuality();
    CandidateRanker ranker(ctx, quality, o.petNames);
    CandidateScorer scorer(ctx);
    const std::uint64_t seed = mix(runSeed(ctx));
    const int minHundredths = o.minScore * 100;

    // First the scores alone (remembered per stroke pair, so cheap): the
    // lowest score the kept rows can have, below which no candidate needs
    // ranking.
    constexpr int kTopScore = 127;
    std::array<size_t, kTopScore + 1> perScore{};
    std::string scratch;
    std::uint64_t generation = 0;
    constexpr std::uint64_t kProceedEvery = 1024;
    const bool counted = ctx.candidates.forEach([&](const Candidate& c) {
        if (generation++ % kProceedEvery == 0 && !ctx.proceed())
            return false;
        const int h = scorer.score(c, scratch);
        if (h >= 0 && h >= minHundredths)
            ++perScore[static_cast<size_t>(std::clamp(h / 100, 0, kTopScore))];
        return true;
    });
    if (!counted)
        return false;
    int lowest = 0;
    size_t kept = 0;
    for (int score = kTopScore; score >= 0; --score) {
        kept += perScore[static_cast<size_t>(score)];
        lowest = score;
        if (o.rowCap && kept >= o.rowCap)
            break;
    }

    // Then rank the candidates of those scores.
    std::vector<Ranked> ranked;
    ranked.reserve(kept);
    generation = 0;
    const bool walked = ctx.candidates.forEach([&](const Candidate& c) {
        if (generation % kProceedEvery == 0 && !ctx.proceed())
            return false;
        const std::uint64_t index = generation++;
        const int h = scorer.score(c, scratch);
        if (h < 0 || h < minHundredths || h / 100 < lowest)
            return true;
        const auto score = static_cast<std::uint64_t>(std::clamp(h / 100, 0, kTopScore));
        const int points = ranker.points(c, scratch);
        const auto band = static_cast<std::uint64_t>(o.petNames ? petBand(points) : qualityBand(points));
        std::uint64_t tie;
        if (o.ties == TieOrder::Seeded)
            tie = mix(seed ^ (std::uint64_t(std::uint32_t(c.first)) << 32 | std::uint32_t(c.second))) & kTieMask;
        else
            tie = kTieMask - std::min(index, kTieMask);
        ranked.push_back({score << kScoreShift | band << kBandShift | tie, c});
        return true;
    });
    if (!walked)
        return false;

    // The best rowCap, in order.
    if (o.rowCap && ranked.size() > o.rowCap) {
        std::nth_element(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(o.rowCap), ranked.end(), higher);
        ranked.resize(o.rowCap);
    }
    if (!ctx.proceed())
        return false;
    std::sort(ranked.begin(), ranked.end(), higher);

    std::vector<size_t> order;
    if (o.variety) {
        std::vector<VarietyRow> rows(ranked.size());
        for (size_t i = 0; i < ranked.size(); ++i)
            rows[i] = {static_cast<int>(ranked[i].key >> kScoreShift),
                       {ranker.charId(ranked[i].candidate.first), ranker.charId(ranked[i].candidate.second)}};
        order = varietyOrder(rows);
    } else {
        order.resize(ranked.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
    }

    // The rows, in the order they will be listed; the finished list's sort
    // by score keeps it.
    ctx.results.reserve(order.size());
    const std::string& family = ctx.request.familyName;
    NameAnalysis analysis;
    NameCandidate row;
    size_t written = 0;
    for (size_t i : order) {
        if (!ctx.proceed())
            return false;
        scorer.joinInto(ranked[i].candidate, scratch);
        if (!scoreFromCache(family, scratch, ctx.cache, ctx.grades, analysis))
            continue;
        fillRow(analysis, row, written + 1);
        if (!ctx.writeRow(row))
            return false;
        ++written;
        if (written == 1 && o.announceFirstRow && !ctx.event(ControlEvent::FirstRowWritten))
            return false;
    }
    return ctx.finishRows();
}

bool listScoringPass(RunContext& ctx, const RankedPassOptions& o)
{
    if (ctx.ranksByQuality())
        return rankedScoringPass(ctx, o);
    return scoringPass(ctx, o.minScore, o.rowCap, o.announceFirstRow);
}

} // namespace quelmo
