#pragma once

// Shared by the generation tests: the fixture databases and an output that
// records every call a run makes.

#include "generation/BuiltinLists.h"
#include "generation/GenerationOutput.h"
#include "generation/GenerationRun.h"
#include "numerology/SplitChars.h"
#include "support/FixtureDb.h"
#include "support/SharedFixture.h"
#include "text/Gbk.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace quelmo::test {

// Every character of the two pools once (GBK), with its GBK code, from which
// the fixtures make up their rows.
template <typename Fn>
void forEachPoolChar(Fn fn)
{
    std::set<std::string> seen;
    for (Sex sex : {Sex::Male, Sex::Female})
        for (const std::string& c : highScorePool(sex))
            if (seen.insert(c).second)
                fn(c, (static_cast<unsigned char>(c[0]) << 8) | static_cast<unsigned char>(c[1]));
}

// The fixture plus a usable row for every pool character it lacks (strokes
// and element made up from the code point) and every three-talent
// configuration it lacks (graded 吉), so that the pools give full-size runs.
inline std::string bigPoolSql()
{
    std::ostringstream sql;
    const char* elements[5] = {"金", "木", "水", "火", "土"};
    int id = 5000;
    forEachPoolChar([&](const std::string& c, int code) {
        const int traditional = 2 + (code * 7) % 23;
        const int simplified = traditional > 3 ? traditional - code % 3 : traditional;
        sql << "INSERT INTO ND_CNWord VALUES (" << id++ << ", " << code << ", '" << gbkToUtf8(c) << "', '"
            << gbkToUtf8(c) << "', '" << gbkToUtf8(c) << "', " << simplified << ", " << traditional
            << ", 'x', 'x', 'x', 'x', 'x', '" << elements[code % 5] << "', 'x', '', '');\n";
    });
    const char* five[5] = {"木", "火", "土", "金", "水"};
    int tid = 500;
    for (auto a : five)
        for (auto b : five)
            for (auto c : five)
                sql << "INSERT INTO ND_三才配置 VALUES (" << tid++ << ", '" << a << b << c
                    << "', '吉', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '');\n";
    return sql.str();
}

inline NameDatabase& bigPoolDb()
{
    static FixtureDatabase fixture(bigPoolSql());
    EXPECT_TRUE(fixture.loaded());
    return fixture.db();
}

// Records what a run hands out, safe to read from the test thread while the
// run goes on.
class RecordingOutput : public GenerationOutput {
public:
    void nameRowWritten(size_t index, const NameCandidate& row) override
    {
        std::lock_guard lock(mutex_);
        EXPECT_EQ(index, rows_.size());
        rows_.push_back(row);
        log_.push_back("row");
        if (onRow)
            onRow(rows_.size());
        changed_.notify_all();
    }
    void nameListFinished(const std::vector<NameCandidate>& rows) override
    {
        std::lock_guard lock(mutex_);
        finished_ = rows;
        listFinished_ = true;
        log_.push_back("list");
    }
    void englishRowWritten(const EnglishNameRow& row) override
    {
        std::lock_guard lock(mutex_);
        english_.push_back(row);
        log_.push_back("english");
    }
    void classicTextWritten(const std::string& text) override
    {
        std::lock_guard lock(mutex_);
        classic_ = text;
        log_.push_back("classic");
    }
    void controlEvent(ControlEvent e) override
    {
        std::lock_guard lock(mutex_);
        log_.push_back(controlEventName(e));
    }
    void message(const GenerationMessage& m) override
    {
        std::lock_guard lock(mutex_);
        messages_.push_back(m);
        log_.push_back("message:" + gbkToUtf8(m.text));
    }
    void runFinished() override
    {
        std::lock_guard lock(mutex_);
        ended_ = true;
        log_.push_back("finished");
        changed_.notify_all();
    }

    // Waits (bounded) until at least n rows were delivered.
    bool waitForRows(size_t n)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(60), [&] { return rows_.size() >= n || ended_; }) &&
               rows_.size() >= n;
    }

    std::vector<NameCandidate> rows() const { std::lock_guard l(mutex_); return rows_; }
    std::vector<NameCandidate> finished() const { std::lock_guard l(mutex_); return finished_; }
    bool listFinished() const { std::lock_guard l(mutex_); return listFinished_; }
    std::vector<EnglishNameRow> english() const { std::lock_guard l(mutex_); return english_; }
    std::string classic() const { std::lock_guard l(mutex_); return classic_; }
    std::vector<GenerationMessage> messages() const { std::lock_guard l(mutex_); return messages_; }
    std::vector<std::string> log() const { std::lock_guard l(mutex_); return log_; }
    size_t calls() const { std::lock_guard l(mutex_); return log_.size(); }
    bool ended() const { std::lock_guard l(mutex_); return ended_; }

    // The control events and messages in order, rows left out.
    std::vector<std::string> events() const
    {
        std::lock_guard l(mutex_);
        std::vector<std::string> out;
        for (const std::string& s : log_)
            if (s != "row" && s != "english")
                out.push_back(s);
        return out;
    }

    // Called (on the worker, inside the row call) with the row count.
    std::function<void(size_t)> onRow;

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<NameCandidate> rows_;
    std::vector<NameCandidate> finished_;
    bool listFinished_ = false;
    std::vector<EnglishNameRow> english_;
    std::string classic_;
    std::vector<GenerationMessage> messages_;
    std::vector<std::string> log_;
    bool ended_ = false;
};

// Runs a request to its end on the calling thread.
inline void runToEnd(NameDatabase& db, const GenerationRequest& request, RecordingOutput& out)
{
    GenerationRun run(db, out);
    EXPECT_TRUE(run.runHere(request));
}

inline GenerationRequest request(GenerationMode mode, const char* utf8Family, Sex sex = Sex::Male,
                                 int length = 2, std::uint64_t seed = 7)
{
    GenerationRequest r;
    r.mode = mode;
    r.familyName = gbk(utf8Family);
    r.sex = sex;
    r.givenLength = length;
    r.seed = seed;
    return r;
}

// The given name of a row (cell 1 without the family name).
inline std::string givenOf(const NameCandidate& row, const std::string& family)
{
    return row.cells[NameCandidate::FullName].substr(family.size());
}

// Numbers 1..n from the top and scores that never rise downwards.
inline void expectSortedAndNumbered(const std::vector<NameCandidate>& rows)
{
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].cells[NameCandidate::Number], std::to_string(i + 1));
        EXPECT_EQ(rows[i].cells[NameCandidate::Score], std::to_string(rows[i].score));
        if (i > 0)
            ASSERT_LE(rows[i].score, rows[i - 1].score) << "row " << i;
    }
}

} // namespace quelmo::test
