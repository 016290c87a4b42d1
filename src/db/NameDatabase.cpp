#include "db/NameDatabase.h"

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

// Bounds the load's statements in time and memory (see loadLocked).
struct LoadBudget {
    static constexpr int opsPerCheck = 10000;
    static constexpr auto maxTime = std::chrono::seconds(60);
    static constexpr sqlite3_int64 maxMemory = 1024LL * 1024 * 1024;

    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::now() + maxTime;
    bool hit = false;

    static int exceeded(void* self)
    {
        auto* budget = static_cast<LoadBudget*>(self);
        if (std::chrono::steady_clock::now() > budget->deadline || sqlite3_memory_used() > maxMemory)
            budget->hit = true;
        return budget->hit ? 1 : 0;
    }
};

// The copy reads whatever object of the attached file bears the table's name;
// only a table is data (a view can compute rows without end). GBK message,
// empty for a table or for a missing name (the copy then says so itself).
std::string notATable(sqlite3* db, const std::string& gbkTable)
{
    sqlite3_stmt* stmt = nullptr;
    const char* sql = "SELECT type FROM new_db.sqlite_master WHERE name = ?1 COLLATE NOCASE";
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return {};
    }
    const std::string name = gbkToUtf8(gbkTable);
    sqlite3_bind_text(stmt, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    std::string type;
    if (sqlite3_step(stmt) == SQLITE_ROW)
        if (const unsigned char* t = sqlite3_column_text(stmt, 0))
            type = reinterpret_cast<const char*>(t);
    sqlite3_finalize(stmt);
    if (type.empty() || type == "table")
        return {};
    return gbk("磁盘数据库中的") + gbkTable + gbk("不是数据表（") + type + gbk("），不能读取！");
}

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

    // Read-write without the create flag: the attached file is opened with the
    // connection's flags, so a missing data file fails instead of being
    // created empty. FULLMUTEX because three threads share the connection.
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX;
    if (!sqlite3_threadsafe() || sqlite3_open_v2(":memory:", &db, flags, nullptr) != SQLITE_OK) {
        if (db)
            sqlite3_close_v2(db);
        message = gbk("打开内存数据库失败！");
        return false;
    }
    db_ = db;

    for (const TableDef& table : nameTables()) {
        std::string error;
        if (!execLocked(createTableSql(table), error)) {
            closeLocked();
            message = error;
            return false;
        }
    }

    std::string attachError;
    if (!attachLocked(dbPath, attachAlias, attachError)) {
        closeLocked();
        message = gbk("将磁盘数据库附加到内存数据库失败！") + withReason(attachError);
        return false;
    }

    // A damaged or hostile file must not keep the load busy for ever: past
    // the deadline or the memory bound SQLite interrupts the running
    // statement, which then fails like any other.
    LoadBudget budget;
    sqlite3_progress_handler(db, LoadBudget::opsPerCheck, &LoadBudget::exceeded, &budget);

    std::string ignored;
    execLocked("BEGIN", ignored);
    for (const TableDef& table : nameTables()) {
        std::string error = notATable(db, table.name);
        const std::string copy = "insert into " + table.name + " select * from " + attachAlias
                                 + "." + table.name;
        if (!error.empty() || !execLocked(copy, error)) {
            sqlite3_progress_handler(db, 0, nullptr, nullptr);
            execLocked("ROLLBACK", ignored);
            closeLocked();
            message = budget.hit ? gbk("读取磁盘数据库超出时间或内存限制，已停止！") + withReason(error) : error;
            return false;
        }
    }
    copyOptionalLocked(charFactsTable());
    for (const TableDef& table : nameLikenessTables())
        copyOptionalLocked(table);
    sqlite3_progress_handler(db, 0, nullptr, nullptr);
    std::string commitError;
    if (!execLocked("COMMIT", commitError)) {
        // Without the commit the copies are not there: the database would
        // look loaded and find nothing.
        execLocked("ROLLBACK", ignored);
        closeLocked();
        message = commitError;
        return false;
    }
    detachLocked(attachAlias);

    // Index failures leave a working, only slower, database: ignored.
    execLocked(gbk("CREATE INDEX NewIndex1 on ND_CNWord(汉字 ASC)"), ignored);
    execLocked(gbk("CREATE INDEX NewIndex2 on ND_八一灵动数(Id ASC)"), ignored);
    execLocked(gbk("CREATE INDEX NewIndex3 on ND_三才配置(三才 ASC)"), ignored);
    execLocked(gbk("CREATE INDEX NewIndex4 on ND_取名用字(汉字 ASC)"), ignored);

    loaded_ = true;
    return true;
}

// A table beside the nine that older files lack: copied when the file has it
// with the same number of columns, otherwise left out, so that the load goes
// on exactly as without it and readers find no table.
void NameDatabase::copyOptionalLocked(const TableDef& table)
{
    std::string error;
    const std::string inFile = std::string(attachAlias) + "." + table.name;
    if (!notATable(db_.load(), table.name).empty())
        return; // a view or the like: no data of ours
    if (!execLocked("select * from " + inFile + " limit 0", error))
        return;
    if (!execLocked(createTableSql(table), error))
        return;
    if (!execLocked("insert into " + table.name + " select * from " + inFile, error))
        execLocked("drop table " + table.name, error);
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
    const std::string file = absolutePath(path);
    sqlite3_bind_text(stmt, 1, file.data(), static_cast<int>(file.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 2, alias.data(), static_cast<int>(alias.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE)
        error = toGbk(sqlite3_errmsg(db));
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
