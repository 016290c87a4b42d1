#include "db/LoadChecks.h"

#include "db/Schema.h"
#include "text/Gbk.h"

#include <sqlite3.h>

#include <cstdio>
#include <vector>

namespace quelmo {
namespace {

// A statement of the checks, finalized when it goes out of scope.
class Statement {
public:
    Statement(sqlite3* db, const std::string& utf8Sql)
    {
        if (sqlite3_prepare_v2(db, utf8Sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK) {
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return stmt_; }
    void bind(int index, const std::string& utf8)
    {
        sqlite3_bind_text(stmt_, index, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    }
    // SQLITE_ROW, SQLITE_DONE or an error code (SQLITE_ERROR when the
    // statement did not prepare).
    int step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_ERROR; }
    std::string text(int column) const
    {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

std::string errorOf(sqlite3* db)
{
    return utf8ToGbk(sqlite3_errmsg(db));
}

// A value as a message shows it: control characters written as \xNN, so
// that neither a terminal nor a message box is steered by the file's bytes.
// Text that is not UTF-8 is shown by its length only.
std::string shownValue(const std::string& utf8)
{
    std::string visible;
    for (char c : utf8) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", b);
            visible += escaped;
        } else {
            visible += c;
        }
    }
    const std::string gbkText = utf8ToGbk(visible);
    if (gbkText.empty() && !visible.empty())
        return gbk("（") + std::to_string(utf8.size()) + gbk("字节非UTF-8文本）");
    return gbkText;
}

// What a good value of one column is: an SQL condition on the column, which
// "{v}" stands for the column, and the same in words for the message.
struct ValueRule {
    const TableDef* table;
    int column;
    const char* condition; // UTF-8 SQL
    const char* expected;  // UTF-8
};

// No character has more than 64 strokes; 0 marks a character without a
// count, which the numerology does not use.
constexpr const char* kStrokes = "typeof({v}) = 'integer' AND {v} BETWEEN 0 AND 64";
constexpr const char* kStrokesText = "0到64的整数";
// The numbers the five grids can reach with four characters of at most 64
// strokes: the table is looked up by them.
constexpr const char* kGridNumber = "typeof({v}) = 'integer' AND {v} BETWEEN 1 AND 257";
constexpr const char* kGridNumberText = "1到257的整数";
constexpr const char* kOneChar = "typeof({v}) = 'text' AND length({v}) = 1";
constexpr const char* kOneCharText = "一个字";
// A grade is a word of one or two characters (大吉, 吉, 中, 凶, 大凶 score;
// any other word scores nothing, see gradeFactor).
constexpr const char* kGrade = "typeof({v}) = 'text' AND length({v}) BETWEEN 1 AND 2";
constexpr const char* kGradeText = "一到两个字的吉凶";

// The values the engine computes with. Strokes make the grids, the element
// and the grades make the score, the 81-number table is looked up by grid
// number, the three talents by their three element characters; the
// character facts decide which characters a run offers and what the report
// warns about.
std::vector<ValueRule> valueRules(bool withCharFacts)
{
    const TableDef& words = tableDef(NameTable::CNWord);
    const TableDef& talents = tableDef(NameTable::ThreeTalents);
    const TableDef& numbers = tableDef(NameTable::EightyOne);
    std::vector<ValueRule> rules = {
        {&words, CNWordColumn::Hanzi, kOneChar, kOneCharText},
        {&words, CNWordColumn::SimplifiedStrokes, kStrokes, kStrokesText},
        {&words, CNWordColumn::TraditionalStrokes, kStrokes, kStrokesText},
        {&words, CNWordColumn::Element, "typeof({v}) = 'text' AND {v} IN ('', '金', '木', '水', '火', '土')",
         "金、木、水、火、土之一或空"},
        {&talents, ThreeTalentsColumn::Talents,
         "typeof({v}) = 'text' AND length({v}) = 3 AND instr('金木水火土', substr({v}, 1, 1)) > 0 "
         "AND instr('金木水火土', substr({v}, 2, 1)) > 0 AND instr('金木水火土', substr({v}, 3, 1)) > 0",
         "三个五行字"},
        {&talents, ThreeTalentsColumn::Fortune, kGrade, kGradeText},
        {&numbers, EightyOneColumn::Id, kGridNumber, kGridNumberText},
        {&numbers, EightyOneColumn::Fortune, kGrade, kGradeText},
    };
    if (withCharFacts) {
        const TableDef& facts = charFactsTable();
        rules.insert(rules.end(), {
            {&facts, CharFactsColumn::Hanzi, kOneChar, kOneCharText},
            {&facts, CharFactsColumn::Level, "typeof({v}) = 'integer' AND {v} BETWEEN 0 AND 3", "0到3的整数"},
            {&facts, CharFactsColumn::TableIndex, "typeof({v}) = 'integer' AND {v} BETWEEN 0 AND 8105",
             "0到8105的整数"},
            // Empty for a character no review has read.
            {&facts, CharFactsColumn::Fit, "typeof({v}) = 'text' AND {v} IN ('宜', '不宜', '')", "宜、不宜或空"},
            {&facts, CharFactsColumn::Sex, "typeof({v}) = 'text' AND {v} IN ('男', '女', '中')", "男、女或中"},
            {&facts, CharFactsColumn::Reviewed, "typeof({v}) = 'integer' AND {v} IN (0, 1)", "0或1"},
        });
    }
    return rules;
}

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The first row breaking the rule, as a message; empty when there is none.
std::string firstBreach(sqlite3* db, const ValueRule& rule)
{
    const std::string table = gbkToUtf8(rule.table->name);
    const std::string column = gbkToUtf8(rule.table->fields[static_cast<size_t>(rule.column)].name);
    const std::string quoted = "\"" + column + "\"";
    // The value as SQL writes it, cut short: quote() of a long text would be
    // as long again.
    const std::string shown = replaced(
        "CASE typeof({v}) WHEN 'text' THEN quote(substr({v}, 1, 40)) || iif(length({v}) > 40, '…', '') "
        "WHEN 'blob' THEN 'X''…'' (' || length({v}) || ' bytes)' ELSE quote({v}) END",
        "{v}", quoted);
    Statement st(db, "SELECT rowid, " + shown + " FROM " + table + " WHERE NOT ("
                         + replaced(rule.condition, "{v}", quoted) + ") ORDER BY rowid LIMIT 1");
    const int rc = st.step();
    if (rc == SQLITE_DONE)
        return {};
    if (rc != SQLITE_ROW)
        return errorOf(db);
    return gbk("磁盘数据库的") + rule.table->name + gbk("第") + st.text(0) + gbk("行，")
           + rule.table->fields[static_cast<size_t>(rule.column)].name + gbk("的值") + shownValue(st.text(1))
           + gbk("不可用（应为") + gbk(rule.expected) + gbk("），不能读取！");
}

} // namespace

std::string readOnlyFileUri(const std::string& absolutePath)
{
    std::string uri = "file:";
    for (char c : absolutePath) {
        const auto b = static_cast<unsigned char>(c);
        const bool plain = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9')
                           || b == '/' || b == '.' || b == '-' || b == '_' || b == '~';
        if (plain) {
            uri += c;
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", b);
            uri += escaped;
        }
    }
    return uri + "?mode=ro&immutable=1";
}

std::string tableShapeProblem(sqlite3* db, const char* schema, const std::string& gbkTable)
{
    const std::string name = gbkToUtf8(gbkTable);
    // table_list says "table" only for an ordinary table: views, virtual
    // tables and their shadow tables compute or hide what they return.
    Statement kind(db, std::string("SELECT type FROM pragma_table_list WHERE schema = '") + schema
                           + "' AND name = ?1 COLLATE NOCASE");
    kind.bind(1, name);
    int rc = kind.step();
    if (rc == SQLITE_DONE)
        return {};
    if (rc != SQLITE_ROW)
        return errorOf(db);
    const std::string type = kind.text(0);
    if (type != "table")
        return gbk("磁盘数据库中的") + gbkTable + gbk("不是数据表（") + utf8ToGbk(type) + gbk("），不能读取！");

    // A generated column (hidden 2 or 3) computes its value on every read,
    // as long and as slow as its expression makes it; hidden 1 only exists in
    // virtual tables. Plain columns hold what was stored.
    Statement columns(db, std::string("SELECT name, hidden FROM pragma_table_xinfo(?1, '") + schema
                              + "') WHERE hidden <> 0 ORDER BY cid LIMIT 1");
    columns.bind(1, name);
    rc = columns.step();
    if (rc == SQLITE_DONE)
        return {};
    if (rc != SQLITE_ROW)
        return errorOf(db);
    return gbk("磁盘数据库中") + gbkTable + gbk("的列") + shownValue(columns.text(0))
           + gbk("是计算列，不是存储的数据，不能读取！");
}

std::string valueTooLongMessage(const std::string& gbkTable)
{
    return gbk("磁盘数据库的") + gbkTable + gbk("中有超过") + std::to_string(kMaxLoadedValueBytes)
           + gbk("字节的值或行，不能读取！");
}

std::string firstBadValue(sqlite3* db, bool withCharFacts)
{
    for (const ValueRule& rule : valueRules(withCharFacts))
        if (std::string message = firstBreach(db, rule); !message.empty())
            return message;
    return {};
}

} // namespace quelmo
