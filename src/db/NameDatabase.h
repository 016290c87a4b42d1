#pragma once

// INTERFACE SKETCH: the db helper owns this file and may refine it; callers
// rely on the operations and their meaning below.

#include "db/FieldDef.h"

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace quelmo {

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
    bool hasRow() const { return hasRow_; }

private:
    friend class NameDatabase;
    sqlite3_stmt* stmt_ = nullptr;
    bool hasRow_ = false;
};

class NameDatabase {
public:
    // Receives every failure message of load(), in GBK.
    using ErrorCallback = std::function<void(const std::string& gbkMessage)>;

    NameDatabase();
    ~NameDatabase();
    NameDatabase(const NameDatabase&) = delete;
    NameDatabase& operator=(const NameDatabase&) = delete;

    // Opens ":memory:", creates the nine tables, copies the file at dbPath
    // (a native UTF-8 path) in one transaction, detaches, adds the indexes.
    // Returns true when the database is loaded.
    bool load(const std::string& dbPath, const ErrorCallback& onError);
    bool isOpen() const;
    bool close();

    bool createTable(const std::string& name, const std::vector<FieldDef>& fields, std::string& error);
    bool attach(const std::string& path, const std::string& alias, std::string& error);
    void detach(const std::string& alias);
    bool begin();
    bool commit();
    bool rollback();

    // SQL text is GBK. Values are never joined into the text: each '?' takes
    // the next bound value.
    bool exec(const std::string& sql, std::string& error);
    DbStatement query(const std::string& sql, const std::vector<DbValue>& values = {});
    std::string columnText(const DbStatement& st, int column);
    int columnInt(const DbStatement& st, int column);
    bool next(DbStatement& st);
    bool finalize(DbStatement& st);
};

} // namespace quelmo
