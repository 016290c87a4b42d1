#include "db/NameDatabase.h"
#include "db/Schema.h"
#include "support/FixtureDb.h"
#include "text/Gbk.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace quelmo {
namespace {

// Enough extra rows that the copy takes a while, so readers run into it.
const char* kManyNames =
    "WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < 150099) "
    "INSERT INTO ND_EName SELECT i, 'X', 'Xx', 'Name' || i, '8', 1 + i % 3, '某某', '', '', '' FROM n;";
constexpr int kManyNameRows = 5 + 150000;

int countNames(NameDatabase& db, bool& present)
{
    DbStatement st = db.query("select count(*) from ND_EName");
    present = !st.absent();
    return db.columnInt(st, 0);
}

TEST(Concurrency, QueriesDuringTheLoadSeeNothingOrEverything)
{
    test::TempDir dir("quelmo-db");
    const std::string path = test::makeFixtureDb(dir.path(), kManyNames);
    ASSERT_FALSE(path.empty());

    NameDatabase db;
    std::atomic<bool> stop{false};
    std::atomic<int> presentResults{0};
    std::atomic<int> wrongResults{0};
    std::atomic<int> duringLoad{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < 2; ++r) {
        readers.emplace_back([&] {
            while (!stop) {
                // Issued before the load completed: if it gets an answer at
                // all, it must have waited for the load and see all of it.
                const bool loading = !db.isLoaded();
                bool present;
                const int n = countNames(db, present);
                if (!present)
                    continue; // the load has not opened the connection yet
                ++presentResults;
                if (loading)
                    ++duringLoad;
                if (n != kManyNameRows)
                    ++wrongResults;
                // A character lookup as generation makes it.
                DbStatement st = db.query(gbk("select * from ND_CNWord where 汉字=?"), {gbk("明")});
                if (db.columnInt(st, CNWordColumn::TraditionalStrokes) != 8)
                    ++wrongResults;
            }
        });
    }

    std::vector<std::string> messages;
    std::thread loader([&] {
        db.load(path, [&](const std::string& m) { messages.push_back(m); });
    });
    loader.join();
    // Let the readers run on the loaded database for a moment.
    while (presentResults < 50)
        std::this_thread::yield();
    stop = true;
    for (auto& t : readers)
        t.join();

    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(db.isLoaded());
    EXPECT_EQ(wrongResults, 0);
    EXPECT_GT(duringLoad, 0) << "no query was issued while the load ran";
}

TEST(Concurrency, ThreadsReadAtOnceWithCorrectResults)
{
    test::FixtureDatabase fixture;
    ASSERT_TRUE(fixture.loaded());
    NameDatabase& db = fixture.db();

    std::atomic<int> wrong{0};
    auto charReader = [&] {
        const char* chars[] = {"王", "李", "张", "于", "小", "明", "华", "涛", "琳", "浩", "欧", "阳", "堃"};
        const int strokes[] = {4, 7, 11, 8, 3, 8, 14, 18, 13, 11, 15, 17, 11};
        for (int round = 0; round < 300; ++round)
            for (int i = 0; i < 13; ++i) {
                DbStatement st = db.query(gbk("select * from ND_CNWord where 汉字=?"), {gbk(chars[i])});
                if (db.columnInt(st, CNWordColumn::TraditionalStrokes) != strokes[i]
                    || db.columnText(st, CNWordColumn::Hanzi) != gbk(chars[i]))
                    ++wrong;
                db.finalize(st);
            }
    };
    auto listReader = [&] {
        for (int round = 0; round < 1000; ++round) {
            DbStatement st = db.query("select * from ND_Poet order by OrderId ASC");
            int rows = 0;
            do {
                if (db.columnInt(st, PoetColumn::OrderId) != ++rows)
                    ++wrong;
            } while (db.next(st));
            if (rows != 4)
                ++wrong;
        }
    };
    std::thread a(charReader), b(charReader), c(listReader);
    listReader();
    a.join();
    b.join();
    c.join();
    EXPECT_EQ(wrong, 0);
}

TEST(Concurrency, CloseWhileOthersQuery)
{
    test::FixtureDatabase fixture;
    ASSERT_TRUE(fixture.loaded());
    NameDatabase& db = fixture.db();

    std::atomic<int> wrong{0};
    std::atomic<int> started{0};
    auto reader = [&] {
        ++started;
        for (;;) {
            DbStatement st = db.query("select * from ND_Poet order by OrderId ASC");
            if (st.absent())
                return; // closed
            int rows = 0;
            do {
                if (db.columnText(st, PoetColumn::Poet).empty())
                    ++wrong;
                ++rows;
            } while (db.next(st));
            if (rows != 4)
                ++wrong;
        }
    };
    std::thread a(reader), b(reader);
    while (started < 2)
        std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(db.close());
    a.join();
    b.join();
    EXPECT_EQ(wrong, 0);
}

} // namespace
} // namespace quelmo
