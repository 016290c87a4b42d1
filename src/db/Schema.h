#pragma once

// The layout of the name data: the nine tables in the order in which they are
// created and filled, and the 0-based position of every column. Readers use
// the *Column constants below and never a bare number, so that this file stays
// the one place that knows where a column sits.

#include "db/FieldDef.h"

#include <string>
#include <vector>

namespace quelmo {

// The tables, in load order. Values index nameTables().
enum class NameTable : int {
    CNWord,          // ND_CNWord
    ThreeTalents,    // ND_三才配置
    EightyOne,       // ND_八一灵动数
    EName,           // ND_EName
    Poet,            // ND_Poet
    TangPoems,       // ND_全唐诗
    ParentingArticles, // ND_育儿百科
    FortuneArticles, // ND_算命风水
    Surnames,        // ND_百家姓
};
inline constexpr int nameTableCount = 9;

namespace CNWordColumn {
enum : int {
    Id, Code, Hanzi, Simplified, Traditional, SimplifiedStrokes, TraditionalStrokes,
    Pinyin1, Pinyin2, Initial, Final, Radical, Element, Wubi,
    BasicExplanation, DetailedExplanation,
    Count
};
}

// ND_三才配置
namespace ThreeTalentsColumn {
enum : int {
    Id, Talents, Fortune, Explanation1, Explanation2, Summary, Character, Will,
    Career, Family, Marriage, Children, Social, Spirit, Wealth, Health, OldAge,
    EffectOnBase, EffectOnSuccess, EffectOnRelations, EffectOnCharacter,
    Count
};
}

// ND_八一灵动数 (Id is the number 1..81)
namespace EightyOneColumn {
enum : int {
    Id, Fortune, Explanation1, Explanation2, Explanation3, Foundation, Family,
    Health, Meaning, Hint,
    Count
};
}

// ND_EName (Sex: 1 male, 2 female, 3 both)
namespace ENameColumn {
enum : int {
    Id, EIndex, EIndex2, Name, NameLength, Sex, Cnword, Morphology, Language, Mean,
    Count
};
}

// ND_Poet
namespace PoetColumn {
enum : int { Id, Poet, PoemCount, OrderId, Count };
}

// ND_全唐诗
namespace TangPoemColumn {
enum : int { Id, Title, Author, Content, Initials, ContentLength, Count };
}

// ND_育儿百科 and ND_算命风水 (one field list for both)
namespace ArticleColumn {
enum : int { Id, CategoryId, CategoryTitle, Title, Content, Count };
}

// ND_百家姓
namespace SurnameColumn {
enum : int { Id, Surname, Origin, Regions, FamousPeople, Count };
}

// ND_取名用字: what parents ask of a character in a given name, one row per
// character of ND_CNWord. Not one of the nine: files without it still load,
// and then nothing is filtered or warned about. Level is the character's
// level in the 通用规范汉字表 (1, 2 or 3; 0 when it is not in the table),
// TableIndex its number there (0 when none); Fit is 宜 or 不宜; Meaning is
// what the character brings to a name, or the reason it does not suit one;
// Sex is the sex it leans to in names: 男, 女 or 中. Reviewed is 1 for a
// character someone judged for names (our name characters, and every
// character of levels 1 and 2), 0 for the others, whose Fit is then empty.
// Files made before Reviewed existed have the first seven columns only: they
// load, and their characters count as reviewed (charFactsOlderWidth).
namespace CharFactsColumn {
enum : int { Id, Hanzi, Level, TableIndex, Fit, Meaning, Sex, Reviewed, Count };
}
const TableDef& charFactsTable();
inline constexpr int charFactsOlderWidth = CharFactsColumn::Reviewed;

// The tables of name likeness, beside the nine like ND_取名用字: files built
// before them still load, and the lists are then ranked as they were before
// (by score alone, equal scores in generation order).
//
// ND_名字常见度: how commonly a character is used in modern given names, by
// place: First and Second as the first and second character of a
// two-character given name, Single as a one-character name; each 0 (hardly
// ever) to 3 (a typical name character there). Sex is the lean of the
// character in names, -2 (girls) to 2 (boys).
namespace NameLikenessColumn {
enum : int { Id, Hanzi, First, Second, Single, Sex, Count };
}
const TableDef& nameLikenessTable();

// ND_常用小名: pet names parents really use, Commonness 1 (seen) to 3 (very
// common), Sex -2 (girls) to 2 (boys).
namespace PetNameColumn {
enum : int { Id, PetName, Commonness, Sex, Count };
}
const TableDef& petNamesTable();

// ND_叠字忌用: characters whose doubling (AA) is never offered as a pet name,
// with the doubled form and the reason.
namespace PetAvoidColumn {
enum : int { Id, Hanzi, Doubled, Reason, Count };
}
const TableDef& petAvoidTable();

// ND_寻常词语: everyday words of two name characters whose sense is not a
// name's (代数, 招标): a given name that is one of them is ranked lower.
// Weight is how common the word is (the input method's word weight).
namespace PlainWordColumn {
enum : int { Id, Word, Weight, Count };
}
const TableDef& plainWordsTable();

// The four tables above, in that order.
const std::vector<TableDef>& nameLikenessTables();

// The nine tables with their field lists, names in GBK, in load order.
const std::vector<TableDef>& nameTables();
const TableDef& tableDef(NameTable table);
// GBK table name with its ND_ prefix, e.g. "ND_CNWord".
const std::string& tableName(NameTable table);

// Type name written into CREATE TABLE for a type code; empty for unknown codes.
std::string fieldTypeName(int typeCode);
// "Primary Key", " AutoIncrement", " Not Null" for bits 1, 2, 4, in that order.
std::string fieldFlagsText(int flags);
// The CREATE TABLE text for a table name and its fields (GBK in, GBK out):
// "create table ND_Poet (Id Integer(10),Poet VarChar(10),...)".
std::string createTableSql(const std::string& name, const std::vector<FieldDef>& fields);
inline std::string createTableSql(const TableDef& table) { return createTableSql(table.name, table.fields); }

} // namespace quelmo
