#include "db/Schema.h"

#include "text/Gbk.h"

#include <initializer_list>
#include <utility>

namespace quelmo {
namespace {

constexpr int kInteger = 3;
constexpr int kVarChar = 10;

// Column as written here: UTF-8 name, type code, size. Every column of the
// application's tables is Integer or VarChar with a size and nothing else.
struct Column {
    const char* utf8Name;
    int type;
    int size;
};

TableDef makeTable(const char* utf8Name, std::initializer_list<Column> columns)
{
    TableDef table;
    table.name = gbk(utf8Name);
    table.fields.reserve(columns.size());
    for (const Column& c : columns)
        table.fields.push_back(FieldDef{gbk(c.utf8Name), c.type, c.size, 0, {}});
    return table;
}

std::vector<FieldDef> articleFields()
{
    // Both article tables come from this one list, so their layouts can never
    // drift apart. The first column really is "ID" in capitals.
    return makeTable("", {
        {"ID", kInteger, 10},
        {"分类ID", kVarChar, 50},
        {"分类标题", kVarChar, 20},
        {"标题", kVarChar, 100},
        {"内容", kVarChar, 2000},
    }).fields;
}

std::vector<TableDef> buildTables()
{
    std::vector<TableDef> tables;
    tables.reserve(nameTableCount);

    tables.push_back(makeTable("ND_CNWord", {
        {"Id", kInteger, 10},
        {"code", kInteger, 10},
        {"汉字", kVarChar, 2},
        {"简体", kVarChar, 2},
        {"繁体", kVarChar, 2},
        {"简体笔画数", kInteger, 10},
        {"繁体笔画数", kInteger, 10},
        {"拼音1", kVarChar, 20},
        {"拼音2", kVarChar, 20},
        {"声母", kVarChar, 1},
        {"韵母", kVarChar, 3},
        {"部首", kVarChar, 1},
        {"五行属性", kVarChar, 2},
        {"五笔", kVarChar, 4},
        {"基本解释", kVarChar, 700},
        {"详细解释", kVarChar, 700},
    }));

    tables.push_back(makeTable("ND_三才配置", {
        {"Id", kInteger, 10},
        {"三才", kVarChar, 6},
        {"吉凶", kVarChar, 4},
        {"解释一", kVarChar, 140},
        {"解释二", kVarChar, 80},
        {"总论", kVarChar, 92},
        {"性格", kVarChar, 200},
        {"意志", kVarChar, 100},
        {"事业", kVarChar, 100},
        {"家庭", kVarChar, 100},
        {"婚姻", kVarChar, 100},
        {"子女", kVarChar, 100},
        {"社交", kVarChar, 100},
        {"精神", kVarChar, 100},
        {"财运", kVarChar, 100},
        {"健康", kVarChar, 100},
        {"老运", kVarChar, 100},
        {"对基础运的影响", kVarChar, 100},
        {"对成功运的影响", kVarChar, 100},
        {"对人际关系的影响", kVarChar, 100},
        {"对性格的影响", kVarChar, 150},
    }));

    tables.push_back(makeTable("ND_八一灵动数", {
        {"Id", kInteger, 10},
        {"吉凶", kVarChar, 4},
        {"解释一", kVarChar, 100},
        {"解释二", kVarChar, 100},
        {"解释三", kVarChar, 1000},
        {"基业", kVarChar, 1000},
        {"家庭", kVarChar, 1000},
        {"健康", kVarChar, 1000},
        {"含义", kVarChar, 1000},
        {"数理暗示", kVarChar, 1000},
    }));

    tables.push_back(makeTable("ND_EName", {
        {"Id", kInteger, 10},
        {"EIndex", kVarChar, 1},
        {"EIndex2", kVarChar, 2},
        {"Name", kVarChar, 20},
        {"NameLength", kVarChar, 10},
        {"Sex", kInteger, 10},
        {"Cnword", kVarChar, 50},
        {"Morphology", kVarChar, 20},
        {"Languag", kVarChar, 20}, // seven letters: the name the data files use
        {"Mean", kVarChar, 20},
    }));

    tables.push_back(makeTable("ND_Poet", {
        {"Id", kInteger, 10},
        {"Poet", kVarChar, 10},
        {"PoemCount", kVarChar, 10},
        {"OrderId", kInteger, 10},
    }));

    tables.push_back(makeTable("ND_全唐诗", {
        {"Id", kInteger, 10},
        {"标题", kVarChar, 30},
        {"作者", kVarChar, 10},
        {"内容", kVarChar, 1000},
        {"首字母", kVarChar, 400},
        {"内容长度", kInteger, 10},
    }));

    const std::vector<FieldDef> articles = articleFields();
    tables.push_back(TableDef{gbk("ND_育儿百科"), articles});
    tables.push_back(TableDef{gbk("ND_算命风水"), articles});

    tables.push_back(makeTable("ND_百家姓", {
        {"Id", kInteger, 10},
        {"姓", kVarChar, 8},
        {"姓氏起源", kVarChar, 1000},
        {"聚集地", kVarChar, 1000},
        {"历史名人", kVarChar, 1000},
    }));

    return tables;
}

} // namespace

const std::vector<TableDef>& nameTables()
{
    static const std::vector<TableDef> tables = buildTables();
    return tables;
}

const TableDef& charFactsTable()
{
    static const TableDef table = [] {
        TableDef t = makeTable("ND_取名用字", {
            {"Id", kInteger, 10},
            {"汉字", kVarChar, 2},
            {"规范级别", kInteger, 10},
            {"规范序号", kInteger, 10},
            {"宜名", kVarChar, 4},
            {"取名寓意", kVarChar, 60},
            {"性别", kVarChar, 2},
        });
        // Added later, so a file of the older width copied into this table
        // leaves the default: its characters count as reviewed.
        t.fields.push_back(FieldDef{gbk("已审"), kInteger, 10, 0, "1"});
        return t;
    }();
    return table;
}

const TableDef& nameLikenessTable()
{
    static const TableDef table = makeTable("ND_名字常见度", {
        {"Id", kInteger, 10},
        {"汉字", kVarChar, 2},
        {"首字", kInteger, 10},
        {"次字", kInteger, 10},
        {"单名", kInteger, 10},
        {"性别", kInteger, 10},
    });
    return table;
}

const TableDef& petNamesTable()
{
    static const TableDef table = makeTable("ND_常用小名", {
        {"Id", kInteger, 10},
        {"小名", kVarChar, 4},
        {"常用", kInteger, 10},
        {"性别", kInteger, 10},
    });
    return table;
}

const TableDef& petAvoidTable()
{
    static const TableDef table = makeTable("ND_叠字忌用", {
        {"Id", kInteger, 10},
        {"汉字", kVarChar, 2},
        {"叠词", kVarChar, 4},
        {"理由", kVarChar, 60},
    });
    return table;
}

const TableDef& plainWordsTable()
{
    static const TableDef table = makeTable("ND_寻常词语", {
        {"Id", kInteger, 10},
        {"词语", kVarChar, 4},
        {"词频", kInteger, 10},
    });
    return table;
}

const std::vector<TableDef>& nameLikenessTables()
{
    static const std::vector<TableDef> tables = {nameLikenessTable(), petNamesTable(), petAvoidTable(),
                                                 plainWordsTable()};
    return tables;
}

const TableDef& tableDef(NameTable table)
{
    return nameTables()[static_cast<size_t>(table)];
}

const std::string& tableName(NameTable table)
{
    return tableDef(table).name;
}

std::string fieldTypeName(int typeCode)
{
    switch (typeCode) {
    case 1: return "Byte";
    case 2: return "Smallint";
    case 3: return "Integer";
    case 4: return "BigInt";
    case 5: return "Decimal";
    case 6: return "Double";
    case 7: return "Bit";
    case 8: return "DateTime";
    case 10: return "VarChar";
    case 11: return "Blob";
    case 12: return "Text";
    default: return {};
    }
}

std::string fieldFlagsText(int flags)
{
    std::string text;
    if (flags & 1)
        text += "Primary Key";
    if (flags & 2)
        text += " AutoIncrement";
    if (flags & 4)
        text += " Not Null";
    return text;
}

std::string createTableSql(const std::string& name, const std::vector<FieldDef>& fields)
{
    std::string sql = "create table " + name;
    if (fields.empty())
        return sql;
    sql += " (";
    for (size_t i = 0; i < fields.size(); ++i) {
        const FieldDef& f = fields[i];
        sql += f.name;
        sql += ' ';
        sql += fieldTypeName(f.type);
        if (f.size != 0)
            sql += "(" + std::to_string(f.size) + ")";
        if (f.flags != 0)
            sql += " " + fieldFlagsText(f.flags);
        if (!f.defaultValue.empty())
            sql += " Default " + f.defaultValue;
        if (i + 1 < fields.size())
            sql += ',';
    }
    sql += ')';
    return sql;
}

} // namespace quelmo
