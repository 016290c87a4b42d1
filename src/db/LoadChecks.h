#pragma once

// The checks that let NameDatabase::load read a name data file as data and
// never trust it: the file is opened read-only and immutable, each table is
// looked at before it is copied, and the copied values the engine computes
// with are checked before the load counts as done. Every message is GBK and
// names what it refuses.

#include <cstddef>
#include <string>

struct sqlite3;

namespace quelmo {

// The largest text or row the load accepts, in bytes. The longest value of
// the real data is a poem of about 9 KB; a value of hundreds of megabytes
// can only come from a broken or hostile file.
inline constexpr int kMaxLoadedValueBytes = 1000 * 1000;

// The URI that opens an absolute path read-only and immutable: SQLite then
// never writes the file, never takes a lock on it and never looks for a
// journal beside it, so a hot journal is neither rolled back nor deleted.
// Every byte that could end the path or start an escape is written as %XX.
std::string readOnlyFileUri(const std::string& absolutePath);

// Why the object called gbkTable in the attached schema cannot be copied as
// rows of plain columns: it is a view, a virtual table or another object
// that computes what it returns, or it has a generated or hidden column.
// Empty when it is an ordinary table, or when the schema has no object of
// that name (the copy then reports the missing table itself).
std::string tableShapeProblem(sqlite3* db, const char* schema, const std::string& gbkTable);

// The message for a copy that SQLite stopped because a value or row of
// gbkTable is longer than kMaxLoadedValueBytes.
std::string valueTooLongMessage(const std::string& gbkTable);

// The first value of the copied tables that the engine could not compute
// with: a stroke count that is no small integer, an unknown element, a
// grade that is no short word, a number of the 81-number table that no grid
// can reach, and the like. The
// message names the table, the row (its position in the file's table, from
// 1), the column and the value. Empty when every value is good; a query that
// fails (for instance, stopped by the load's bounds) gives its own message.
// withCharFacts: ND_取名用字 was copied and is checked too.
std::string firstBadValue(sqlite3* db, bool withCharFacts);

} // namespace quelmo
