#pragma once

#include <string>
#include <vector>

namespace quelmo {

// One column of a table as the CREATE TABLE text is built from it. Names are
// GBK, like every text of the core.
struct FieldDef {
    std::string name;
    int type = 0;   // 1 Byte, 2 Smallint, 3 Integer, 4 BigInt, 5 Decimal, 6 Double,
                    // 7 Bit, 8 DateTime, 10 VarChar, 11 Blob, 12 Text; others: no type name
    int size = 0;   // 0: no size clause
    int flags = 0;  // 1 primary key, 2 auto-increment, 4 not null
    std::string defaultValue; // empty: no default clause
};

struct TableDef {
    std::string name; // with the ND_ prefix, GBK
    std::vector<FieldDef> fields;
};

} // namespace quelmo
