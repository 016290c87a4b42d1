/*
 * Checks the high-score mode by running it to the end and comparing its finished list against
 * expectedHighScore, which rebuilds the same list one candidate at a time. That helper shuffles
 * the sex's pool with the request seed, keeps 400 characters, appends the family name, pairs every
 * usable first character with every list character, keeps scores of 90 or more and stops at 10,000
 * rows. The other tests cover the row cap, the threshold, the order of events, seeding,
 * one-character names, a fixed generation character, a compound family name, an empty family name
 * and the given-element limit.
 */
#include "GenerationTestSupport.h"

#include "generation/CharList.h"
#include "generation/ScoringPass.h"
#include "numerology/CharCache.h"
#include "numerology/CharLookup.h"
#include "numerology/GradeTable.h"
#include "numerology/NameAnalysis.h"

namespace quelmo::test {
namespace {

// The high-score list computed the slow way, candidate by candidate with
// scoreFromCache on a cache of full lookups: what the run must produce.
std::vector<NameCandidate> expectedHighScore(NameDatabase& db, const GenerationRequest& req)
{
    CharList list(highScorePool(req.sex));
    shuffle(list, req.seed);
    // Only the first 400 shuffled characters are candidates, so the seed decides which part of the
    // pool a run can use.
    list.resize(400);
    // The family name is appended after the cut, so its strokes are in the cache even when the
    // sample lacks it. As a candidate character it is later skipped by the boundary check.
    list.push_back(req.familyName);
    CharCache cache;
    for (const std::string& c : list)
        cache.add(lookupChar(db, c));
    GradeTable grades = GradeTable::read(db);
    std::vector<NameCandidate> rows;
    for (const std::string& j : list) {
        // Only the first given character must be usable; the second is any list entry, so one
        // sampled character can pair with itself.
        if (!lookupChar(db, j).usable)
            continue;
        for (const std::string& k : list) {
            const std::string given = j + k;
            // A given name that holds the family name on a character boundary is dropped, e.g. 王
            // with 王 followed by any second character.
            if (containsAtCharBoundary(given, req.familyName))
                continue;
            std::optional<NameAnalysis> a = scoreFromCache(req.familyName, given, cache, grades);
            if (a->score < 90)
                continue;
            NameCandidate r;
            // The number cell is left empty here. The cells must match the run's row for row, so
            // their order is the run's own column order.
            r.cells = {"", a->familyName + given, std::to_string(a->simplifiedTotal),
                       std::to_string(a->grids.total), a->elementString, a->gridsText, a->talents.text(),
                       std::to_string(a->score)};
            r.score = a->score;
            rows.push_back(r);
            // The cap ends both loops at once. The 10,000 rows kept are therefore the first found
            // in j-then-k order, not the best of all pairs.
            if (rows.size() == 10000)
                goto done;
        }
    }
done:
    // The run's finished list is compared cell by cell, so finishList must bring these rows into
    // that same final order.
    finishList(rows);
    return rows;
}

TEST(HighScoreModeTest, TwoCharacterRunEqualsTheCandidateByCandidateList)
{
    // Two family names with the same seed give two different samples and scores. Seed 11 is passed
    // to request along with the two-character length.
    for (const char* family : {"王", "姚"}) {
        GenerationRequest req = request(GenerationMode::HighScore, family, Sex::Male, 2, 11);
        RecordingOutput out;
        runToEnd(bigPoolDb(), req, out);
        std::vector<NameCandidate> expected = expectedHighScore(bigPoolDb(), req);
        std::vector<NameCandidate> got = out.finished();
        ASSERT_EQ(got.size(), expected.size()) << family;
        for (size_t i = 0; i < got.size(); ++i)
            ASSERT_EQ(got[i].cells, expected[i].cells) << family << " row " << i;
        // This keeps the comparison from passing on two empty lists.
        EXPECT_GT(got.size(), 0u);
    }
}

TEST(HighScoreModeTest, CapThresholdOrderAndFamilySkipping)
{
    // With seed 3 the made-up pool fills the cap, so the same run checks the limit, the ordering
    // and the skipping rules.
    GenerationRequest req = request(GenerationMode::HighScore, "王", Sex::Male, 2, 3);
    RecordingOutput out;
    runToEnd(bigPoolDb(), req, out);
    std::vector<NameCandidate> rows = out.finished();
    // The made-up pool scores well enough to fill the list.
    ASSERT_EQ(rows.size(), 10000u);
    expectSortedAndNumbered(rows);
    for (const NameCandidate& r : rows) {
        ASSERT_GE(r.score, 90);
        ASSERT_FALSE(containsAtCharBoundary(givenOf(r, req.familyName), req.familyName));
        // Every row has exactly two given characters once the family name is cut off.
        ASSERT_EQ(splitChars(givenOf(r, req.familyName)).size(), 2u);
    }
    // Rows were delivered one by one, in written order, before the sort.
    std::vector<NameCandidate> written = out.rows();
    ASSERT_EQ(written.size(), 10000u);
    for (size_t i = 0; i < written.size(); ++i)
        ASSERT_EQ(written[i].cells[NameCandidate::Number], std::to_string(i + 1));
    // HighScorePrepared comes before the first row and the pass ends before RunEnded; "list" falls
    // between the first written row and the end of the pass.
    EXPECT_EQ(out.events(), (std::vector<std::string>{"RunStarted", "HighScorePrepared", "FirstRowWritten",
                                                      "list", "HighScorePassEnded", "RunEnded", "finished"}));
}

TEST(HighScoreModeTest, NewSampleEveryRun)
{
    RecordingOutput a, b, c;
    runToEnd(bigPoolDb(), request(GenerationMode::HighScore, "王", Sex::Female, 2, 1), a);
    runToEnd(bigPoolDb(), request(GenerationMode::HighScore, "王", Sex::Female, 2, 1), b);
    // After the seed is reset the request carries no seed. Its list is expected to differ from the
    // seed-1 list, while two seed-1 runs must match exactly.
    GenerationRequest timeSeeded = request(GenerationMode::HighScore, "王", Sex::Female, 2);
    timeSeeded.seed.reset();
    runToEnd(bigPoolDb(), timeSeeded, c);
    auto names = [](const RecordingOutput& o) {
        std::vector<std::string> n;
        for (const NameCandidate& r : o.finished())
            n.push_back(r.cells[NameCandidate::FullName]);
        return n;
    };
    EXPECT_EQ(names(a), names(b));
    EXPECT_NE(names(a), names(c));
}

TEST(HighScoreModeTest, OneCharacterNamesLowerTheStandard)
{
    for (Sex sex : {Sex::Male, Sex::Female}) {
        GenerationRequest req = request(GenerationMode::HighScore, "王", sex, 1, 5);
        // The generation character is set but must have no effect: one-character names cannot hold
        // a second fixed character.
        req.charRule.position = GenerationCharRule::Position::Second; // ignored for one character
        req.charRule.secondText = gbk("德");
        RecordingOutput out;
        runToEnd(bigPoolDb(), req, out);
        std::vector<std::string> events = out.events();
        // The lowered-standard notice is sent exactly once per run, both as an event and as the
        // only message.
        EXPECT_EQ(std::count(events.begin(), events.end(), "message:一字名数理得分较低,所以软件自动降低评分标准!"),
                  1);
        ASSERT_EQ(out.messages().size(), 1u);
        EXPECT_EQ(out.messages()[0].icon, MessageIcon::Information);
        EXPECT_EQ(gbkToUtf8(out.messages()[0].title), "提示");
        // Every sampled character but the family name is usable here, each
        // gives one row whatever its score. 王 is in both pools and may be
        // sampled, and is then skipped like the family-name element.
        CharList sample(highScorePool(sex));
        shuffle(sample, req.seed);
        // One-character runs sample up to 1000 characters instead of 400. std::min keeps this
        // right when the pool is shorter.
        sample.resize(std::min<size_t>(sample.size(), 1000));
        size_t expected = 0;
        for (const std::string& c : sample)
            expected += c != req.familyName && lookupChar(bigPoolDb(), c).usable;
        std::vector<NameCandidate> rows = out.finished();
        EXPECT_EQ(rows.size(), expected);
        expectSortedAndNumbered(rows);
        for (const NameCandidate& r : rows)
            ASSERT_EQ(splitChars(givenOf(r, req.familyName)).size(), 1u);
    }
}

TEST(HighScoreModeTest, FixedCharacterListsEveryCandidate)
{
    using Position = GenerationCharRule::Position;
    for (Position position : {Position::Second, Position::Third}) {
        GenerationRequest req = request(GenerationMode::HighScore, "李", Sex::Male, 2, 9);
        req.charRule.position = position;
        req.charRule.secondText = gbk("德");
        req.charRule.thirdText = gbk("明");
        // fixedText() returns the text for the chosen position. Each case sets both texts, so the
        // position alone decides which one is fixed.
        const std::string fixed = req.charRule.fixedText();
        RecordingOutput out;
        runToEnd(bigPoolDb(), req, out);
        // Fixing a character shrinks the list, so the run warns once that it shows every name
        // instead of the best ones.
        ASSERT_EQ(out.messages().size(), 1u);
        EXPECT_EQ(gbkToUtf8(out.messages()[0].text), "设定辈份后,产生的名字较少,所以系统将显示全部名字");
        EXPECT_EQ(out.messages()[0].icon, MessageIcon::Warning);
        CharList sample(highScorePool(req.sex));
        shuffle(sample, req.seed);
        sample.resize(400);
        size_t expected = 0;
        for (const std::string& c : sample)
            expected += c != req.familyName && c != gbk("李") && lookupChar(bigPoolDb(), c).usable;
        std::vector<NameCandidate> rows = out.finished();
        EXPECT_EQ(rows.size(), expected);
        expectSortedAndNumbered(rows);
        for (const NameCandidate& r : rows) {
            std::vector<std::string> given = splitChars(givenOf(r, req.familyName));
            ASSERT_EQ(given.size(), 2u);
            // The Second position fixes the first given character and the Third position fixes the
            // second one.
            ASSERT_EQ(position == Position::Second ? given[0] : given[1], fixed);
            // The fixed character counts its strokes even when the sample
            // lacks it: the row agrees with the full analysis.
            std::optional<NameAnalysis> a = analyzeName(bigPoolDb(), req.familyName, givenOf(r, req.familyName));
            ASSERT_EQ(r.cells[NameCandidate::Grids], a->gridsText);
            ASSERT_EQ(r.score, a->score);
        }
    }
}

TEST(HighScoreModeTest, CompoundFamilyNameCountsItsStrokes)
{
    GenerationRequest req = request(GenerationMode::HighScore, "欧阳", Sex::Female, 2, 4);
    RecordingOutput out;
    runToEnd(bigPoolDb(), req, out);
    std::vector<NameCandidate> rows = out.finished();
    ASSERT_FALSE(rows.empty());
    // Every 97th row is checked against a full analysis, which spreads the checks over the whole
    // list.
    for (size_t i = 0; i < rows.size(); i += 97) {
        std::optional<NameAnalysis> a = analyzeName(bigPoolDb(), req.familyName, givenOf(rows[i], req.familyName));
        ASSERT_EQ(rows[i].cells[NameCandidate::Grids], a->gridsText);
        ASSERT_EQ(rows[i].cells[NameCandidate::Elements], a->elementString);
        ASSERT_EQ(rows[i].score, a->score);
    }
}

TEST(HighScoreModeTest, EmptyFamilyNameListsNothing)
{
    GenerationRequest req = request(GenerationMode::HighScore, "", Sex::Male, 2, 1);
    RecordingOutput out;
    runToEnd(bigPoolDb(), req, out);
    EXPECT_TRUE(out.finished().empty());
    EXPECT_TRUE(out.rows().empty());
    // With no family name the run still passes through every phase, writes no rows and shows the
    // message without an icon.
    EXPECT_EQ(out.events(), (std::vector<std::string>{"RunStarted", "message:请输入姓氏", "HighScorePrepared",
                                                      "list", "HighScorePassEnded", "RunEnded", "finished"}));
    EXPECT_EQ(out.messages()[0].icon, MessageIcon::None);
}


TEST(HighScoreModeTest, GivenElementLimitKeepsNamesWithOneSuchCharacter)
{
    // The elements of the given-name characters: the row's element cell
    // after the family name's one (the cases use one-character family names).
    auto givenElements = [](const NameCandidate& r, const std::string&) {
        std::vector<std::string> out;
        const std::vector<std::string> all = splitChars(r.cells[NameCandidate::Elements]);
        // Index 0 is the family name's element and is skipped. This only holds for the
        // one-character family names used below.
        for (size_t i = 1; i < all.size(); ++i)
            out.push_back(gbkToUtf8(all[i]));
        return out;
    };
    struct Case { const char* elements; const char* family; int length; };
    const Case cases[] = {{"金", "王", 2}, {"水木", "李", 2}, {"金", "王", 1}};
    for (const Case& c : cases) {
        GenerationRequest req = request(GenerationMode::HighScore, c.family, Sex::Male, c.length, 7);
        RecordingOutput plain;
        runToEnd(bigPoolDb(), req, plain);
        req.givenElements = ElementRule::of(gbk(c.elements));
        RecordingOutput limited;
        runToEnd(bigPoolDb(), req, limited);
        const std::string wanted = c.elements;
        auto holds = [&](const NameCandidate& r) {
            for (const std::string& e : givenElements(r, c.family))
                if (!e.empty() && wanted.find(e) != std::string::npos)
                    return true;
            return false;
        };
        ASSERT_FALSE(limited.finished().empty()) << c.elements;
        for (const NameCandidate& r : limited.finished())
            ASSERT_TRUE(holds(r)) << c.elements << " " << gbkToUtf8(r.cells[NameCandidate::FullName]);
        // Without the limit the same run lists names the limit keeps out.
        const auto& rows = plain.finished();
        // At least one unlimited row must fail holds; otherwise the limit could pass these checks
        // without removing anything.
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const NameCandidate& r) { return !holds(r); }))
            << c.elements;
    }
    // Ticked with no element, the limit is off: the list is the plain one.
    GenerationRequest req = request(GenerationMode::HighScore, "王", Sex::Male, 2, 7);
    RecordingOutput plain, empty;
    runToEnd(bigPoolDb(), req, plain);
    // Ticking the limit without any element leaves it off, so the list length must match the plain
    // run.
    req.givenElements.ticked = true;
    runToEnd(bigPoolDb(), req, empty);
    EXPECT_EQ(plain.finished().size(), empty.finished().size());
}

} // namespace
} // namespace quelmo::test
