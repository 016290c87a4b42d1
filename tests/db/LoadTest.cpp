#include "db/NameDatabase.h"
#include "db/Schema.h"
#include "support/FixtureDb.h"
#include "text/Gbk.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/resource.h>

namespace quelmo {
namespace {
namespace fs = std::filesystem;
using test::FixtureOptions;
using test::TempDir;

// Loads path into db and collects the messages (converted to UTF-8).
struct LoadResult {
    bool ok = false;
    std::vector<std::string> messages;
};

LoadResult loadInto(NameDatabase& db, const std::string& path)
{
    LoadResult r;
    r.ok = db.load(path, [&](const std::string& m) { r.messages.push_back(gbkToUtf8(m)); });
    return r;
}

int countRows(NameDatabase& db, const std::string& utf8Table)
{
    DbStatement st = db.query(gbk("select count(*) from " + utf8Table));
    const int n = db.columnInt(st, 0);
    db.finalize(st);
    return n;
}

void expectFixtureCounts(NameDatabase& db)
{
    static const std::vector<int> expected = test::fixtureRowCounts();
    ASSERT_EQ(expected.size(), static_cast<size_t>(nameTableCount));
    for (int i = 0; i < nameTableCount; ++i) {
        const std::string name = gbkToUtf8(nameTables()[i].name);
        EXPECT_GT(expected[i], 0) << "every table of the fixture has rows: " << name;
        EXPECT_EQ(countRows(db, name), expected[i]) << name;
    }
}

void expectClosed(NameDatabase& db)
{
    EXPECT_FALSE(db.isOpen());
    EXPECT_FALSE(db.isLoaded());
    DbStatement st = db.query("select 1");
    EXPECT_TRUE(st.absent());
    std::string error = "stale";
    EXPECT_FALSE(db.exec("select 1", error));
    EXPECT_EQ(error, "");
}

TEST(Load, FixtureLoadsEveryTableWithIndexesAndDetachesTheFile)
{
    test::FixtureDatabase fixture;
    NameDatabase& db = fixture.db();
    ASSERT_TRUE(fixture.loaded());
    EXPECT_TRUE(fixture.messages().empty());
    EXPECT_TRUE(db.isOpen());
    EXPECT_TRUE(db.isLoaded());
    expectFixtureCounts(db);

    const std::pair<const char*, const char*> indexes[] = {
        {"NewIndex1", "ND_CNWord"}, {"NewIndex2", "ND_八一灵动数"}, {"NewIndex3", "ND_三才配置"}};
    for (const auto& [index, table] : indexes) {
        DbStatement st = db.query("select tbl_name from sqlite_master where type='index' and name=?",
                                  {std::string(index)});
        EXPECT_EQ(gbkToUtf8(db.columnText(st, 0)), table) << index;
    }
    EXPECT_EQ(countRows(db, "pragma_database_list"), 1) << "new_db still attached";
}

TEST(Load, ConnectionThatCannotBeOpenedReportsOneMessage)
{
    TempDir dir("quelmo-db");
    const std::string path = test::makeFixtureDb(dir.path()); // a good file: only the open can fail
    ASSERT_FALSE(path.empty());
    NameDatabase db;
    // With no memory left to SQLite, even ":memory:" cannot be opened.
    sqlite3_initialize();
    const sqlite3_int64 before = sqlite3_hard_heap_limit64(1);
    LoadResult r = loadInto(db, path);
    sqlite3_hard_heap_limit64(before);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.messages, std::vector<std::string>{"打开内存数据库失败！"});
    expectClosed(db);
    // Lookups of a database left closed read as empty.
    DbStatement st = db.query(gbk("select * from ND_CNWord where 汉字=?"), {gbk("王")});
    EXPECT_EQ(db.columnText(st, CNWordColumn::Hanzi), "");
    EXPECT_EQ(db.columnInt(st, CNWordColumn::SimplifiedStrokes), 0);
    EXPECT_FALSE(db.next(st));

    ASSERT_TRUE(loadInto(db, path).ok);
    expectFixtureCounts(db);
}

TEST(Load, MissingFileReportsAttachFailureAndCreatesNothing)
{
    TempDir dir("quelmo-db");
    const std::string paths[] = {dir.file("namedata.db"), dir.file("no/such/dir/namedata.db")};
    for (const std::string& path : paths) {
        NameDatabase db;
        LoadResult r = loadInto(db, path);
        EXPECT_FALSE(r.ok);
        ASSERT_EQ(r.messages.size(), 1u);
        EXPECT_EQ(r.messages[0].rfind("将磁盘数据库附加到内存数据库失败！ (unable to open database", 0), 0u)
            << r.messages[0];
        EXPECT_FALSE(fs::exists(path)) << path;
        expectClosed(db);
    }
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(Load, PathIsNeverReadAsUri)
{
    TempDir dir("quelmo-db");
    NameDatabase db;
    // Taken literally, this names a file in the working directory; read as a
    // URI it would ask SQLite to create dir/namedata.db.
    LoadResult r = loadInto(db, "file:" + dir.file("namedata.db") + "?mode=rwc");
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].rfind("将磁盘数据库附加到内存数据库失败！ (unable to open database", 0), 0u)
        << r.messages[0];
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(Load, FileThatIsNoDatabaseFailsAtAttachAndStaysUntouched)
{
    TempDir dir("quelmo-db");
    const std::string path = dir.file("namedata.db");
    const std::string junk(5000, 'x');
    std::ofstream(path, std::ios::binary) << junk;

    NameDatabase db;
    LoadResult r = loadInto(db, path);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.messages, std::vector<std::string>{"将磁盘数据库附加到内存数据库失败！ (file is not a database)"});
    expectClosed(db);
    EXPECT_EQ(fs::file_size(path), junk.size());
}

TEST(Load, BrokenTablesReportSqliteMessageAndClose)
{
    struct Case {
        const char* what;
        FixtureOptions options;
        const char* message;
    };
    auto missing = [](const char* table) {
        FixtureOptions o;
        o.omitTable = table;
        return o;
    };
    auto wider = [](const char* table) {
        FixtureOptions o;
        o.extraColumnTable = table;
        return o;
    };
    auto narrower = [](const char* table) {
        FixtureOptions o;
        o.missingColumnTable = table;
        return o;
    };
    const Case cases[] = {
        {"first table missing", missing("ND_CNWord"), "no such table: new_db.ND_CNWord"},
        {"middle table missing", missing("ND_Poet"), "no such table: new_db.ND_Poet"},
        {"last table missing", missing("ND_百家姓"), "no such table: new_db.ND_百家姓"},
        {"one column more", wider("ND_Poet"), "table ND_Poet has 4 columns but 5 values were supplied"},
        {"one column less", narrower("ND_全唐诗"), "table ND_全唐诗 has 6 columns but 5 values were supplied"},
        {"article table wider", wider("ND_算命风水"), "table ND_算命风水 has 5 columns but 6 values were supplied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir("quelmo-db");
        const std::string path = test::makeFixtureDb(dir.path(), c.options);
        ASSERT_FALSE(path.empty());
        NameDatabase db;
        LoadResult r = loadInto(db, path);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.messages, std::vector<std::string>{c.message});
        expectClosed(db);

        // The same object loads a good file afterwards: nothing of the failed
        // attempt (rows, attachment, open transaction) is left behind.
        FixtureOptions goodFile;
        goodFile.fileName = "good.db";
        const std::string good = test::makeFixtureDb(dir.path(), goodFile);
        LoadResult again = loadInto(db, good);
        EXPECT_TRUE(again.ok);
        EXPECT_TRUE(again.messages.empty());
        expectFixtureCounts(db);
    }
}

// The copy takes rows only from tables: a view of the same name (here one
// that would compute rows for ever) fails the load at once with a message.
TEST(Load, AViewInPlaceOfATableFailsTheLoad)
{
    TempDir dir("quelmo-db");
    const std::string path = test::makeFixtureDbWithoutTable(dir.path(), "ND_Poet");
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(raw,
                               "CREATE VIEW ND_Poet AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
                               "SELECT i, 'p', 'c', i FROM n",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(raw);
    }
    NameDatabase db;
    LoadResult r = loadInto(db, path);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.messages, std::vector<std::string>{"磁盘数据库中的ND_Poet不是数据表（view），不能读取！"});
    expectClosed(db);
}

// The character facts beside the nine tables: copied when the file has them
// as they are declared, or in the layout before the column 已审 (whose
// characters then all count as reviewed, as they were shown before); a file
// without them, or with a table of another width, loads as before and simply
// has no facts.
TEST(Load, CharacterFactsCopiedWhenPresentAndOtherwiseLeftOut)
{
    struct Case {
        const char* what;
        FixtureOptions options;
        bool copied;
        int reviewed; // rows whose 已审 is 1
    };
    const char* facts = "ND_取名用字";
    FixtureOptions omitted, wider, older;
    omitted.omitTable = facts;
    wider.extraColumnTable = facts;
    older.missingColumnTable = facts;
    const Case cases[] = {
        {"present", FixtureOptions{}, true, 24},
        {"missing (an older file)", omitted, false, 0},
        {"one column more", wider, false, 0},
        {"without 已审 (an older file)", older, true, 26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NameDatabase db;
        TempDir dir("quelmo-db");
        LoadResult r = loadInto(db, test::makeFixtureDb(dir.path(), c.options));
        EXPECT_TRUE(r.ok);
        EXPECT_TRUE(r.messages.empty());
        expectFixtureCounts(db);
        DbStatement st = db.query(gbk("select count(*), sum(已审) from ND_取名用字"));
        EXPECT_EQ(st.absent(), !c.copied);
        if (c.copied) {
            EXPECT_EQ(db.columnInt(st, 0), 26);
            EXPECT_EQ(db.columnInt(st, 1), c.reviewed);
        }
        db.finalize(st);
        EXPECT_EQ(countRows(db, "pragma_database_list"), 1) << "new_db still attached";
    }
}

TEST(Load, EmptyFileIsAnEmptyDatabaseWhoseFirstCopyFails)
{
    TempDir dir("quelmo-db");
    const std::string path = dir.file("namedata.db");
    std::ofstream(path, std::ios::binary).flush();
    NameDatabase db;
    LoadResult r = loadInto(db, path);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.messages, std::vector<std::string>{"no such table: new_db.ND_CNWord"});
    expectClosed(db);
}

TEST(Load, ColumnNamesInTheFileDoNotMatterOnlyTheirOrder)
{
    TempDir dir("quelmo-db");
    FixtureOptions o;
    o.renameColumns = true;
    const std::string path = test::makeFixtureDb(dir.path(), o);
    ASSERT_FALSE(path.empty());
    NameDatabase db;
    ASSERT_TRUE(loadInto(db, path).ok);
    expectFixtureCounts(db);
    DbStatement st = db.query(gbk("select * from ND_CNWord where 汉字=?"), {gbk("张")});
    EXPECT_EQ(db.columnText(st, CNWordColumn::Traditional), gbk("張"));
    EXPECT_EQ(db.columnInt(st, CNWordColumn::TraditionalStrokes), 11);
}

TEST(Load, PathWithQuotesAndSpacesLoads)
{
    TempDir dir("quelmo-db");
    const std::string odd = dir.file("it's a \"dir\"; drop table x; '");
    fs::create_directories(odd);
    const std::string path = test::makeFixtureDb(odd);
    ASSERT_FALSE(path.empty());
    NameDatabase db;
    LoadResult r = loadInto(db, path);
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.messages.empty());
    expectFixtureCounts(db);
}

TEST(Load, FileCanBeDeletedOrReplacedAfterTheLoad)
{
    TempDir dir("quelmo-db");
    const std::string path = test::makeFixtureDb(dir.path());
    NameDatabase db;
    ASSERT_TRUE(loadInto(db, path).ok);
    ASSERT_TRUE(fs::remove(path));
    expectFixtureCounts(db);

    ASSERT_FALSE(test::makeFixtureDbWithoutTable(dir.path(), "ND_CNWord").empty());
    expectFixtureCounts(db);
    DbStatement st = db.query(gbk("select * from ND_CNWord where 汉字=?"), {gbk("王")});
    EXPECT_EQ(db.columnInt(st, CNWordColumn::SimplifiedStrokes), 4);
}

TEST(Load, SecondLoadReplacesTheFirst)
{
    TempDir dir("quelmo-db");
    const std::string path = test::makeFixtureDb(dir.path());
    NameDatabase db;
    ASSERT_TRUE(loadInto(db, path).ok);
    expectFixtureCounts(db);
    DbStatement held = db.query(gbk("select * from ND_CNWord where 汉字=?"), {gbk("王")});

    // The second file differs: statements kept from the first connection
    // must not answer for the second.
    FixtureOptions otherFile;
    otherFile.fileName = "other.db";
    otherFile.extraSql = "DELETE FROM ND_Poet WHERE OrderId > 1;";
    const std::string other = test::makeFixtureDb(dir.path(), otherFile);
    ASSERT_TRUE(loadInto(db, other).ok);
    EXPECT_EQ(countRows(db, "ND_Poet"), 1);
    EXPECT_EQ(db.columnText(held, CNWordColumn::Hanzi), gbk("王"));
    EXPECT_TRUE(db.finalize(held));
    ASSERT_TRUE(loadInto(db, path).ok);
    expectFixtureCounts(db);
}

TEST(Load, NoCallbackIsFine)
{
    TempDir dir("quelmo-db");
    NameDatabase db;
    EXPECT_FALSE(db.load(dir.file("missing.db"), nullptr));
    EXPECT_FALSE(db.isOpen());
}

TEST(Load, BuildingBlocksOnAClosedDatabaseFail)
{
    NameDatabase db;
    std::string error = "stale";
    EXPECT_FALSE(db.createTable("T", {{"a", 3, 10, 0, ""}}, error));
    EXPECT_EQ(error, "");
    error = "stale";
    EXPECT_FALSE(db.attach("x.db", "new_db", error));
    EXPECT_EQ(error, "");
    db.detach("new_db");
    EXPECT_FALSE(db.begin());
    EXPECT_FALSE(db.commit());
    EXPECT_FALSE(db.rollback());
    EXPECT_FALSE(db.close());
}

TEST(Load, CloseAfterLoadSucceedsOnceAndStatementsSurviveIt)
{
    test::FixtureDatabase fixture;
    NameDatabase& db = fixture.db();
    ASSERT_TRUE(fixture.loaded());
    DbStatement st = db.query("select * from ND_Poet order by OrderId ASC");
    ASSERT_TRUE(st.hasRow());
    EXPECT_TRUE(db.close());
    EXPECT_FALSE(db.close());
    expectClosed(db);
    // The statement of a reader that has not finished yet stays readable.
    EXPECT_EQ(db.columnText(st, PoetColumn::Poet), gbk("杜甫"));
    EXPECT_TRUE(db.next(st));
    EXPECT_EQ(db.columnText(st, PoetColumn::Poet), gbk("李白"));
    EXPECT_TRUE(db.finalize(st));
}

// ---- Files made to harm the load ------------------------------------------

std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The peak memory of this process so far, in bytes.
long long peakMemory()
{
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<long long>(usage.ru_maxrss) * 1024;
}

// Every file below is refused with a message naming what is wrong, and the
// load stays bounded whatever the file asks for: a generated column of half
// a gigabyte per row, a view or virtual table in place of a table, values of
// the wrong type or range, a value too long. The bounds are generous (the
// load takes milliseconds); they stand for "never hangs, never takes the
// machine's memory".
TEST(Load, HostileFilesAreRefusedByNameWithinBounds)
{
    struct Case {
        const char* what;
        const char* sql; // UTF-8, run on the fixture file
        const char* message;
    };
    // ND_Poet rebuilt with a column computed on every read.
    auto generatedPoet = [](const char* column) {
        return std::string("DROP TABLE ND_Poet; CREATE TABLE ND_Poet (Id Integer(10), Poet VarChar(10), ")
               + column + ", OrderId Integer(10)); INSERT INTO ND_Poet (Id, Poet, OrderId) VALUES (1, '李白', 2), "
               "(2, '杜甫', 1);";
    };
    // Written with a cheap expression (SQLite computes it on insert too) and
    // then given the costly one, as any program may write a schema.
    const std::string hugeGenerated =
        generatedPoet("PoemCount GENERATED ALWAYS AS ('1') VIRTUAL")
        + "PRAGMA writable_schema=ON; UPDATE sqlite_schema SET sql = replace(sql, '(''1'')', "
          "'(printf(''%.*c'', 500000000, ''x''))') WHERE name = 'ND_Poet'; PRAGMA writable_schema=OFF;";
    const std::string storedGenerated = generatedPoet("PoemCount GENERATED ALWAYS AS ('1') STORED");
    const Case cases[] = {
        {"a virtual generated column of 500 MB a row", hugeGenerated.c_str(),
         "磁盘数据库中ND_Poet的列PoemCount是计算列，不是存储的数据，不能读取！"},
        {"a stored generated column", storedGenerated.c_str(),
         "磁盘数据库中ND_Poet的列PoemCount是计算列，不是存储的数据，不能读取！"},
        {"a view in place of a table",
         "DROP TABLE ND_三才配置; CREATE VIEW ND_三才配置 AS SELECT * FROM ND_八一灵动数;",
         "磁盘数据库中的ND_三才配置不是数据表（view），不能读取！"},
        {"a virtual table in place of a table",
         "DROP TABLE ND_Poet; CREATE VIRTUAL TABLE ND_Poet USING fts4(Id, Poet, PoemCount, OrderId);",
         "磁盘数据库中的ND_Poet不是数据表（virtual），不能读取！"},
        {"a stroke count of the wrong type", "UPDATE ND_CNWord SET 简体笔画数 = 'abc' WHERE Id = 3;",
         "磁盘数据库的ND_CNWord第3行，简体笔画数的值'abc'不可用（应为0到64的整数），不能读取！"},
        {"a stroke count out of range", "UPDATE ND_CNWord SET 繁体笔画数 = 1000000 WHERE Id = 5;",
         "磁盘数据库的ND_CNWord第5行，繁体笔画数的值1000000不可用（应为0到64的整数），不能读取！"},
        {"no stroke count", "UPDATE ND_CNWord SET 简体笔画数 = NULL WHERE Id = 2;",
         "磁盘数据库的ND_CNWord第2行，简体笔画数的值NULL不可用（应为0到64的整数），不能读取！"},
        {"an element that is none", "UPDATE ND_CNWord SET 五行属性 = '风' WHERE Id = 1;",
         "磁盘数据库的ND_CNWord第1行，五行属性的值'风'不可用（应为金、木、水、火、土之一或空），不能读取！"},
        {"a character of two", "UPDATE ND_CNWord SET 汉字 = '王王' WHERE Id = 1;",
         "磁盘数据库的ND_CNWord第1行，汉字的值'王王'不可用（应为一个字），不能读取！"},
        {"a control character, shown escaped", "UPDATE ND_CNWord SET 汉字 = char(27) || '[2J' WHERE Id = 4;",
         "磁盘数据库的ND_CNWord第4行，汉字的值'\\x1B[2J'不可用（应为一个字），不能读取！"},
        {"a number no grid reaches", "UPDATE ND_八一灵动数 SET Id = 0 WHERE Id = 2;",
         "磁盘数据库的ND_八一灵动数第2行，Id的值0不可用（应为1到257的整数），不能读取！"},
        {"a number that is a fraction", "UPDATE ND_八一灵动数 SET Id = 4.5 WHERE Id = 3;",
         "磁盘数据库的ND_八一灵动数第3行，Id的值4.5不可用（应为1到257的整数），不能读取！"},
        {"a grade that is a sentence", "UPDATE ND_八一灵动数 SET 吉凶 = '大吉大利' WHERE Id = 5;",
         "磁盘数据库的ND_八一灵动数第4行，吉凶的值'大吉大利'不可用（应为一到两个字的吉凶），不能读取！"},
        {"three talents of another element", "UPDATE ND_三才配置 SET 三才 = '木火风' WHERE Id = 2;",
         "磁盘数据库的ND_三才配置第2行，三才的值'木火风'不可用（应为三个五行字），不能读取！"},
        {"a level the table has not", "UPDATE ND_取名用字 SET 规范级别 = 4 WHERE Id = 2;",
         "磁盘数据库的ND_取名用字第2行，规范级别的值4不可用（应为0到3的整数），不能读取！"},
        {"a sex that is none", "UPDATE ND_取名用字 SET 性别 = 'x' WHERE Id = 3;",
         "磁盘数据库的ND_取名用字第3行，性别的值'x'不可用（应为男、女或中），不能读取！"},
        {"a value of 2 MB", "UPDATE ND_全唐诗 SET 内容 = hex(zeroblob(1000000)) WHERE rowid = 1;",
         "磁盘数据库的ND_全唐诗中有超过1000000字节的值或行，不能读取！"},
    };
    TempDir dir("quelmo-db");
    const std::string fixture = test::makeFixtureDb(dir.path());
    ASSERT_FALSE(fixture.empty());
    const std::string path = dir.file("hostile.db");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::copy_file(fixture, path, fs::copy_options::overwrite_existing);
        // No sync: the file is thrown away after the case.
        ASSERT_TRUE(test::execOnFile(path, std::string("PRAGMA synchronous=OFF; PRAGMA journal_mode=MEMORY; ") + c.sql));
        const std::string bytes = bytesOf(path);

        NameDatabase db;
        const long long memoryBefore = peakMemory();
        const auto start = std::chrono::steady_clock::now();
        LoadResult r = loadInto(db, path);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.messages, std::vector<std::string>{c.message});
        expectClosed(db);
        EXPECT_LT(elapsed, std::chrono::seconds(10));
        EXPECT_LT(peakMemory() - memoryBefore, 1536LL * 1024 * 1024);
        EXPECT_EQ(bytesOf(path), bytes) << "the file was changed";
    }
}

// A journal beside the file that SQLite would roll back into it (a hot
// journal, here of a transaction cut off before its commit): the load reads
// the file as it is and leaves both files byte for byte as they were.
TEST(Load, HotJournalBesideTheFileIsNeitherRolledBackNorDeleted)
{
    TempDir source("quelmo-db"), copy("quelmo-db"), plain("quelmo-db");
    const std::string path = test::makeFixtureDb(source.path());
    ASSERT_FALSE(path.empty());
    {
        // An open transaction whose journal is complete (synchronous=OFF
        // writes its header at once); the pair of files is copied as a
        // crash would leave it.
        sqlite3* writer = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &writer), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(writer,
                               "PRAGMA synchronous=OFF; PRAGMA journal_mode=DELETE; BEGIN; "
                               "UPDATE ND_Poet SET Poet = 'changed'; DELETE FROM ND_全唐诗;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        for (const TempDir* to : {&copy, &plain}) {
            fs::copy_file(path, to->file("namedata.db"));
            fs::copy_file(path + "-journal", to->file("namedata.db-journal"));
        }
        sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(writer);
    }
    // The journal is hot: an ordinary connection rolls it back and deletes it.
    {
        sqlite3* reader = nullptr;
        ASSERT_EQ(sqlite3_open(plain.file("namedata.db").c_str(), &reader), SQLITE_OK);
        sqlite3_exec(reader, "SELECT count(*) FROM ND_Poet", nullptr, nullptr, nullptr);
        sqlite3_close(reader);
        ASSERT_FALSE(fs::exists(plain.file("namedata.db-journal")));
    }

    const std::string file = copy.file("namedata.db"), journal = file + "-journal";
    const std::string fileBytes = bytesOf(file), journalBytes = bytesOf(journal);
    ASSERT_FALSE(journalBytes.empty());
    NameDatabase db;
    LoadResult r = loadInto(db, file);
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.messages.empty());
    EXPECT_EQ(bytesOf(file), fileBytes);
    ASSERT_TRUE(fs::exists(journal));
    EXPECT_EQ(bytesOf(journal), journalBytes);
}

// The bound on value length is the load's: once loaded, the program's own
// statements may build longer values again.
TEST(Load, LengthBoundEndsWithTheLoad)
{
    test::FixtureDatabase fixture;
    ASSERT_TRUE(fixture.loaded());
    DbStatement st = fixture.db().query("select length(hex(zeroblob(1000000)))");
    EXPECT_EQ(fixture.db().columnInt(st, 0), 2000000);
}

} // namespace
} // namespace quelmo
