#pragma once

#include "db/FieldDef.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <shared_mutex>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace quelmo {

class StatementPool;

// A value bound to a '?' parameter of a statement: GBK text or an integer.
using DbValue = std::variant<std::string, std::int64_t>;

// Handle of one query (move-only), used only by the thread that made it. An
// absent statement is a valid value whose reads give empty text and 0.
class DbStatement {
public:
    DbStatement() = default;
    DbStatement(DbStatement&& other) noexcept;
    DbStatement& operator=(DbStatement&& other) noexcept;
    DbStatement(const DbStatement&) = delete;
    DbStatement& operator=(const DbStatement&) = delete;
    ~DbStatement(); // finalizes a statement the caller forgot

    bool absent() const { return stmt_ == nullptr; }
    // True while the statement stands on a row.
    bool hasRow() const { return hasRow_; }

private:
    friend class NameDatabase;
    // Returns the statement to its pool (or finalizes it); SQLite's answer.
    int release();

    sqlite3_stmt* stmt_ = nullptr;
    bool hasRow_ = false;
    // Where the statement goes back to when released; see StatementPool.
    std::shared_ptr<StatementPool> pool_;
    void* slot_ = nullptr;
    std::uint64_t generation_ = 0;
};

// The in-memory copy of the name data file and the only way to read it.
//
// Sharing: the window thread, the loader thread and the generation worker use
// one object at once. Three things make that safe:
//  - the connection is opened with SQLITE_OPEN_FULLMUTEX, so SQLite itself
//    serialises every call on the connection and on its statements;
//  - lifecycle_ guards the connection handle: load() and close() hold it
//    exclusively for their whole run, exec() and query() hold it shared while
//    they prepare and take the first step. A query made while the load runs
//    therefore waits for the load to end and sees either the complete tables
//    or, if the load failed, no connection; it never sees half-copied tables
//    and never interleaves with the load's own statements;
//  - prepared statements are kept for reuse in a pool keyed by their SQL
//    text (preparing costs several times more than the lookup itself); a
//    statement is taken out of the pool by one query and handed back, reset,
//    by finalize, so no two threads ever hold the same one. Closing clears
//    the pool; statements of an older connection are finalized, not pooled.
//    This keeps no data: every query still runs against the tables;
//  - a DbStatement belongs to the thread that made it. Reading and stepping it
//    needs no lock of ours (SQLite's connection mutex covers it), which keeps
//    the per-row calls thin. The connection is closed with sqlite3_close_v2,
//    so a statement still alive at shutdown keeps the connection's memory
//    until it is finalized instead of pointing into freed memory.
// Failure messages of load() are handed to the callback after the lock is
// released, so the callback may itself query the (closed) database.
class NameDatabase {
public:
    // Receives every failure message of load(), in GBK.
    using ErrorCallback = std::function<void(const std::string& gbkMessage)>;

    // The alias under which load() attaches the data file.
    static constexpr const char* attachAlias = "new_db";

    NameDatabase();
    ~NameDatabase();
    NameDatabase(const NameDatabase&) = delete;
    NameDatabase& operator=(const NameDatabase&) = delete;

    // Opens ":memory:", creates the nine tables, copies the file at dbPath
    // (a native path; never created when missing) in one transaction,
    // detaches, adds the indexes. Returns true when the database is loaded;
    // on failure reports one message through onError (may be empty) and
    // leaves the database closed. A database already open is closed first.
    // The file is data, never trusted (see LoadChecks.h): it is read-only and
    // immutable to the load, only ordinary tables of plain columns are
    // copied, the values the engine computes with are checked, and the whole
    // load is bounded in time and memory.
    bool load(const std::string& dbPath, const ErrorCallback& onError);
    // True while a connection is open (also during a load).
    bool isOpen() const;
    // True once a load has completed, until close().
    bool isLoaded() const;
    // Closes the connection; false when nothing was open or SQLite refused.
    bool close();

    // The building blocks of load(), also usable on their own. Names and SQL
    // are GBK; error receives SQLite's message in GBK.
    bool createTable(const std::string& name, const std::vector<FieldDef>& fields, std::string& error);
    // path is a native file path, bound as a parameter (never joined into the
    // SQL), made absolute and written into a URI of its own, so that a path
    // that looks like a "file:" URI is still a path. The file is attached
    // read-only and immutable: it is never written, locked or rolled back.
    bool attach(const std::string& path, const std::string& alias, std::string& error);
    void detach(const std::string& alias);
    bool begin();
    bool commit();
    bool rollback();

    // SQL text is GBK. Values are never joined into the text: each '?' takes
    // the next bound value (GBK text or integer). exec returns false with an
    // empty error when the database is closed.
    bool exec(const std::string& sql, std::string& error);
    // Prepares, binds and steps once: the result stands on the first row, or
    // on no row when there is none or the step failed. Absent when the
    // database is closed, the SQL does not prepare, or the values do not fit
    // the '?' placeholders.
    DbStatement query(const std::string& sql, const std::vector<DbValue>& values = {});
    // Column of the current row (0-based) in GBK; a character without a GBK
    // form reads as "?". Empty for an absent statement, no row, or NULL.
    std::string columnText(const DbStatement& st, int column) const;
    // Column as a 32-bit integer (SQLite's conversion); 0 when there is no row.
    int columnInt(const DbStatement& st, int column) const;
    // Steps to the next row; false at the end, on error and for an absent
    // statement. Once false, it stays false.
    bool next(DbStatement& st) const;
    // Releases the statement; false for an absent one or when SQLite reports
    // an error of the last step.
    bool finalize(DbStatement& st) const;

private:
    // Each *Locked function expects the caller to hold lifecycle_.
    bool loadLocked(const std::string& dbPath, std::string& message);
    bool copyOptionalLocked(const TableDef& table, size_t olderWidth);
    bool closeLocked();
    bool execLocked(const std::string& sql, std::string& error);
    bool attachLocked(const std::string& path, const std::string& alias, std::string& error);
    void detachLocked(const std::string& alias);

    mutable std::shared_mutex lifecycle_;
    std::shared_ptr<StatementPool> pool_;
    std::atomic<sqlite3*> db_{nullptr};
    std::atomic<bool> loaded_{false};
};

} // namespace quelmo
