#include "db/NameDatabase.h"

#include "db/LoadChecks.h"
#include "db/Schema.h"
#include "db/StatementPool.h"
#include "text/Gbk.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <utility>

namespace quelmo {
namespace {

bool isAscii(const char* p, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80)
            return false;
    return true;
}

// Most SQL text and many column values (numbers, pinyin, English names) are
// plain ASCII, which reads the same in GBK and UTF-8: skip iconv for them.
// Non-empty text that does not convert sets ok to false.
std::string toUtf8(const std::string& gbkText, bool& ok)
{
    ok = true;
    if (isAscii(gbkText.data(), gbkText.size()))
        return gbkText;
    std::string utf8 = gbkToUtf8(gbkText);
    ok = !utf8.empty();
    return utf8;
}

std::string toGbk(const char* utf8, size_t n)
{
    if (isAscii(utf8, n))
        return std::string(utf8, n);
    return utf8ToGbk(std::string_view(utf8, n));
}

std::string toGbk(const char* utf8)
{
    return utf8 ? toGbk(utf8, std::char_traits<char>::length(utf8)) : std::string();
}

// " (reason)" after a message of ours, or nothing without a reason.
std::string withReason(const std::string& gbkReason)
{
    return gbkReason.empty() ? std::string() : " (" + gbkReason + ")";
}

// Bounds the load in time and memory, so that any file is loaded or refused
// within seconds and without taking the machine's memory.
//
// Memory: SQLITE_LIMIT_LENGTH (kMaxLoadedValueBytes, set on the connection
// while it loads) bounds every value and every row the copy reads or makes;
// the progress handler, called every opsPerCheck steps of SQLite's virtual
// machine, bounds how far SQLite's heap may grow while the load runs. The
// process-wide sqlite3_hard_heap_limit64 is not used: it would go on bounding
// the loaded in-memory database afterwards and every other connection of the
// process with it, and setting it only around the load would race with
// those connections.
// Time: the same handler stops the load at the deadline.
// Either way SQLite interrupts the running statement, which then fails like
// any other, and the load reports that it was stopped.
struct LoadBudget {
    static constexpr int opsPerCheck = 1000;
    static constexpr auto maxTime = std::chrono::seconds(8);
    static constexpr sqlite3_int64 maxGrowth = 512LL * 1024 * 1024;

    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::now() + maxTime;
    sqlite3_int64 heapAtStart = sqlite3_memory_used();
    bool hit = false;

    static int exceeded(void* self)
    {
        auto* budget = static_cast<LoadBudget*>(self);
        if (std::chrono::steady_clock::now() > budget->deadline
            || sqlite3_memory_used() - budget->heapAtStart > maxGrowth)
            budget->hit = true;
        return budget->hit ? 1 : 0;
    }
};

// Prepares UTF-8 SQL. The length passed counts the terminating zero, which
// std::string guarantees, so SQLite need not copy the text.
sqlite3_stmt* prepare(sqlite3* db, const std::string& utf8Sql)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, utf8Sql.c_str(), static_cast<int>(utf8Sql.size() + 1), &stmt, nullptr)
        != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    return stmt; // null for text without a statement
}

bool bindValues(sqlite3_stmt* stmt, const std::vector<DbValue>& values)
{
    if (sqlite3_bind_parameter_count(stmt) != static_cast<int>(values.size()))
        return false;
    for (size_t i = 0; i < values.size(); ++i) {
        const int index = static_cast<int>(i) + 1;
        int rc;
        if (const auto* text = std::get_if<std::string>(&values[i])) {
            bool ok;
            std::string utf8 = toUtf8(*text, ok);
            if (!ok)
                return false; // not GBK: it cannot equal any stored text
            rc = sqlite3_bind_text(stmt, index, utf8.data(), static_cast<int>(utf8.size()),
                                   SQLITE_TRANSIENT);
        } else {
            rc = sqlite3_bind_int64(stmt, index, std::get<std::int64_t>(values[i]));
        }
        if (rc != SQLITE_OK)
            return false;
    }
    return true;
}

std::string absolutePath(const std::string& path)
{
    std::error_code ec;
    std::filesystem::path abs = std::filesystem::absolute(path, ec);
    return ec ? path : abs.string();
}

} // namespace

// ---- DbStatement ----------------------------------------------------------

DbStatement::DbStatement(DbStatement&& other) noexcept
    : stmt_(std::exchange(other.stmt_, nullptr)),
      hasRow_(std::exchange(other.hasRow_, false)),
      pool_(std::move(other.pool_)),
      slot_(std::exchange(other.slot_, nullptr)),
      generation_(other.generation_)
{
}

DbStatement& DbStatement::operator=(DbStatement&& other) noexcept
{
    if (this != &other) {
        release();
        stmt_ = std::exchange(other.stmt_, nullptr);
        hasRow_ = std::exchange(other.hasRow_, false);
        pool_ = std::move(other.pool_);
        slot_ = std::exchange(other.slot_, nullptr);
        generation_ = other.generation_;
    }
    return *this;
}

DbStatement::~DbStatement()
{
    release();
}

int DbStatement::release()
{
    int rc = SQLITE_OK;
    if (stmt_)
        rc = pool_ ? pool_->give(stmt_, slot_, generation_) : sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    hasRow_ = false;
    pool_.reset();
    slot_ = nullptr;
    return rc;
}

// ---- NameDatabase: lifecycle ----------------------------------------------

NameDatabase::NameDatabase() : pool_(std::make_shared<StatementPool>()) {}

NameDatabase::~NameDatabase()
{
    close();
}

bool NameDatabase::isOpen() const
{
    return db_.load() != nullptr;
}

bool NameDatabase::isLoaded() const
{
    return loaded_.load();
}

bool NameDatabase::close()
{
    std::unique_lock lock(lifecycle_);
    return closeLocked();
}

bool NameDatabase::closeLocked()
{
    loaded_ = false;
    sqlite3* db = db_.exchange(nullptr);
    if (!db)
        return false;
    pool_->clear();
    // close_v2: statements still held by readers keep the connection alive
    // until they are finalized, instead of making the close fail and leak.
    return sqlite3_close_v2(db) == SQLITE_OK;
}

bool NameDatabase::load(const std::string& dbPath, const ErrorCallback& onError)
{
    std::string message;
    bool ok;
    {
        std::unique_lock lock(lifecycle_);
        ok = loadLocked(dbPath, message);
    }
    if (!ok && onError)
        onError(message);
    return ok;
}

bool NameDatabase::loadLocked(const std::string& dbPath, std::string& message)
{
    closeLocked();

    // The in-memory database is written to; the file is attached read-only
    // and immutable through a URI (see readOnlyFileUri), which ATTACH reads
    // as one only on a connection opened with SQLITE_OPEN_URI. FULLMUTEX
    // because three threads share the connection.
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX | SQLITE_OPEN_URI;
    if (!sqlite3_threadsafe() || sqlite3_open_v2(":memory:", &db, flags, nullptr) != SQLITE_OK) {
        if (db)
            sqlite3_close_v2(db);
        message = gbk("打开内存数据库失败！");
        return false;
    }
    db_ = db;
    // Nothing the file's schema declares may call a function that is not
    // harmless, whatever reads it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    const int usualLength = sqlite3_limit(db, SQLITE_LIMIT_LENGTH, kMaxLoadedValueBytes);

    for (const TableDef& table : nameTables()) {
        std::string error;
        if (!execLocked(createTableSql(table), error)) {
            closeLocked();
            message = error;
            return false;
        }
    }

    // A damaged or hostile file must not keep the load busy for ever or take
    // the machine's memory: from the attach on (reading the file's schema is
    // work too), past the deadline or the memory bound SQLite interrupts the
    // running statement.
    LoadBudget budget;
    sqlite3_progress_handler(db, LoadBudget::opsPerCheck, &LoadBudget::exceeded, &budget);
    std::string ignored;
    auto fail = [&](const std::string& why) {
        sqlite3_progress_handler(db, 0, nullptr, nullptr);
        execLocked("ROLLBACK", ignored);
        closeLocked();
        message = budget.hit ? gbk("读取磁盘数据库超出时间或内存限制，已停止！") + withReason(why) : why;
        return false;
    };

    std::string attachError;
    if (!attachLocked(dbPath, attachAlias, attachError))
        return fail(gbk("将磁盘数据库附加到内存数据库失败！") + withReason(attachError));

    execLocked("BEGIN", ignored);
    for (const TableDef& table : nameTables()) {
        std::string error = tableShapeProblem(db, attachAlias, table.name);
        if (!error.empty())
            return fail(error);
        const std::string copy = "insert into " + table.name + " select * from " + attachAlias
                                 + "." + table.name;
        if (!execLocked(copy, error))
            return fail(sqlite3_errcode(db) == SQLITE_TOOBIG ? valueTooLongMessage(table.name) : error);
    }
    const bool withCharFacts = copyOptionalLocked(charFactsTable(), charFactsOlderWidth);
    for (const TableDef& table : nameLikenessTables())
        copyOptionalLocked(table, table.fields.size());
    // The copies hold what the file holds; the engine computes with some of
    // it, which must be what the builder writes.
    if (std::string bad = firstBadValue(db, withCharFacts); !bad.empty())
        return fail(bad);
    std::string commitError;
    if (!execLocked("COMMIT", commitError)) {
        // Without the commit the copies are not there: the database would
        // look loaded and find nothing.
        return fail(commitError);
    }
    detachLocked(attachAlias);

    // Index failures leave a working, only slower, database: ignored (unless
    // the bounds stopped them, below).
    execLocked(gbk("CREATE INDEX NewIndex1 on ND_CNWord(汉字 ASC)"), ignored);
    execLocked(gbk("CREATE INDEX NewIndex2 on ND_八一灵动数(Id ASC)"), ignored);
    execLocked(gbk("CREATE INDEX NewIndex3 on ND_三才配置(三才 ASC)"), ignored);
    execLocked(gbk("CREATE INDEX NewIndex4 on ND_取名用字(汉字 ASC)"), ignored);
    if (budget.hit)
        return fail({});
    sqlite3_progress_handler(db, 0, nullptr, nullptr);
    // The bound is the load's: what the program computes later is its own.
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, usualLength);

    loaded_ = true;
    return true;
}

// A table beside the nine that older files lack: copied when the file has it
// with the same number of columns, or with the first olderWidth of them (a
// file made before the last columns were added, which then take their
// defaults); otherwise left out, so that the load goes on exactly as without
// it and readers find no table. True when it was copied.
bool NameDatabase::copyOptionalLocked(const TableDef& table, size_t olderWidth)
{
    std::string error;
    const std::string inFile = std::string(attachAlias) + "." + table.name;
    if (!tableShapeProblem(db_.load(), attachAlias, table.name).empty())
        return false; // a view or the like: no data of ours
    bool converted;
    sqlite3_stmt* probe = prepare(db_.load(), toUtf8("select * from " + inFile + " limit 0", converted));
    if (!probe)
        return false;
    const size_t width = static_cast<size_t>(sqlite3_column_count(probe));
    sqlite3_finalize(probe);
    std::string target = table.name;
    if (width == olderWidth && width < table.fields.size()) {
        target += " (";
        for (size_t i = 0; i < width; ++i)
            target += (i ? "," : "") + table.fields[i].name;
        target += ")";
    } else if (width != table.fields.size()) {
        return false;
    }
    if (!execLocked(createTableSql(table), error))
        return false;
    if (!execLocked("insert into " + target + " select * from " + inFile, error)) {
        execLocked("drop table " + table.name, error);
        return false;
    }
    return true;
}

// ---- NameDatabase: statements without rows --------------------------------

bool NameDatabase::exec(const std::string& sql, std::string& error)
{
    std::shared_lock lock(lifecycle_);
    return execLocked(sql, error);
}

bool NameDatabase::execLocked(const std::string& sql, std::string& error)
{
    error.clear();
    sqlite3* db = db_.load();
    if (!db)
        return false;
    bool converted;
    const std::string utf8 = toUtf8(sql, converted);
    if (!converted) {
        error = "statement text is not GBK";
        return false;
    }
    char* message = nullptr;
    const int rc = sqlite3_exec(db, utf8.c_str(), nullptr, nullptr, &message);
    if (message) {
        error = toGbk(message);
        sqlite3_free(message);
    }
    return rc == SQLITE_OK;
}

bool NameDatabase::createTable(const std::string& name, const std::vector<FieldDef>& fields,
                               std::string& error)
{
    return exec(createTableSql(name, fields), error);
}

bool NameDatabase::attach(const std::string& path, const std::string& alias, std::string& error)
{
    std::shared_lock lock(lifecycle_);
    return attachLocked(path, alias, error);
}

bool NameDatabase::attachLocked(const std::string& path, const std::string& alias,
                                std::string& error)
{
    error.clear();
    sqlite3* db = db_.load();
    if (!db)
        return false;
    // ATTACH takes expressions for both the file and the alias, so both are
    // bound: a quote in a directory name cannot break or change the statement.
    sqlite3_stmt* stmt = prepare(db, "ATTACH DATABASE ? AS ?");
    if (!stmt) {
        error = toGbk(sqlite3_errmsg(db));
        return false;
    }
    const std::string absolute = absolutePath(path);
    const std::string file = readOnlyFileUri(absolute);
    sqlite3_bind_text(stmt, 1, file.data(), static_cast<int>(file.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 2, alias.data(), static_cast<int>(alias.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) {
        // SQLite names the file as it was given: the path reads better
        // than its URI.
        std::string reason = sqlite3_errmsg(db);
        if (const size_t at = reason.find(file); at != std::string::npos)
            reason.replace(at, file.size(), absolute);
        error = toGbk(reason.data(), reason.size());
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

void NameDatabase::detach(const std::string& alias)
{
    std::shared_lock lock(lifecycle_);
    detachLocked(alias);
}

void NameDatabase::detachLocked(const std::string& alias)
{
    sqlite3* db = db_.load();
    if (!db)
        return;
    if (sqlite3_stmt* stmt = prepare(db, "DETACH DATABASE ?")) {
        sqlite3_bind_text(stmt, 1, alias.data(), static_cast<int>(alias.size()), SQLITE_TRANSIENT);
        sqlite3_step(stmt);
        sqlite3_finalize(stmt);
    }
}

bool NameDatabase::begin()
{
    std::string error;
    return exec("BEGIN", error);
}

bool NameDatabase::commit()
{
    std::string error;
    return exec("COMMIT", error);
}

bool NameDatabase::rollback()
{
    std::string error;
    return exec("ROLLBACK", error);
}

// ---- NameDatabase: queries -------------------------------------------------

DbStatement NameDatabase::query(const std::string& sql, const std::vector<DbValue>& values)
{
    DbStatement st;
    std::shared_lock lock(lifecycle_);
    sqlite3* db = db_.load();
    if (!db)
        return st;
    const StatementPool::Taken taken = pool_->take(sql);
    st.stmt_ = taken.stmt;
    if (!st.stmt_) {
        bool converted;
        const std::string utf8 = toUtf8(sql, converted);
        if (!converted)
            return st;
        st.stmt_ = prepare(db, utf8);
        if (!st.stmt_)
            return st;
    }
    st.pool_ = pool_;
    st.slot_ = taken.slot;
    st.generation_ = taken.generation;
    if (!bindValues(st.stmt_, values)) {
        st.release();
        return st;
    }
    st.hasRow_ = sqlite3_step(st.stmt_) == SQLITE_ROW;
    return st;
}

std::string NameDatabase::columnText(const DbStatement& st, int column) const
{
    if (!st.hasRow_)
        return {};
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st.stmt_, column));
    if (!text)
        return {}; // NULL, or a column past the end
    return toGbk(text, static_cast<size_t>(sqlite3_column_bytes(st.stmt_, column)));
}

int NameDatabase::columnInt(const DbStatement& st, int column) const
{
    if (!st.hasRow_)
        return 0;
    return sqlite3_column_int(st.stmt_, column);
}

bool NameDatabase::next(DbStatement& st) const
{
    // Never step a statement that has run out: SQLite would start it over and
    // a reader looping on next() would never end.
    if (!st.hasRow_)
        return false;
    st.hasRow_ = sqlite3_step(st.stmt_) == SQLITE_ROW;
    return st.hasRow_;
}

bool NameDatabase::finalize(DbStatement& st) const
{
    if (!st.stmt_)
        return false;
    return st.release() == SQLITE_OK;
}

} // namespace quelmo
