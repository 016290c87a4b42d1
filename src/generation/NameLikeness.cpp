#include "generation/NameLikeness.h"

#include "db/NameDatabase.h"
#include "db/Schema.h"

namespace quelmo {
namespace {

// Calls fn for every row of `select * from table`; false when the file has
// no such table.
template <typename Fn>
bool forEachRow(NameDatabase& db, const TableDef& table, Fn fn)
{
    DbStatement st = db.query("select * from " + table.name);
    if (st.absent())
        return false;
    for (; st.hasRow(); db.next(st))
        fn(st);
    db.finalize(st);
    return true;
}

} // namespace

std::optional<NameLikeness> NameLikeness::read(NameDatabase& db)
{
    NameLikeness data;
    forEachRow(db, nameLikenessTable(), [&](const DbStatement& st) {
        namespace C = NameLikenessColumn;
        data.addChar(db.columnText(st, C::Hanzi), CharLikeness{db.columnInt(st, C::First), db.columnInt(st, C::Second),
                                                               db.columnInt(st, C::Single), db.columnInt(st, C::Sex)});
    });
    if (data.chars_.empty())
        return std::nullopt;
    forEachRow(db, petNamesTable(), [&](const DbStatement& st) {
        namespace C = PetNameColumn;
        data.addPetName(db.columnText(st, C::PetName), PetNameUse{db.columnInt(st, C::Commonness), db.columnInt(st, C::Sex)});
    });
    forEachRow(db, petAvoidTable(),
               [&](const DbStatement& st) { data.addNoDoubling(db.columnText(st, PetAvoidColumn::Hanzi)); });
    forEachRow(db, plainWordsTable(),
               [&](const DbStatement& st) { data.addPlainWord(db.columnText(st, PlainWordColumn::Word)); });
    // The main reading of each rated character: the first row of the
    // character, as every lookup finds it.
    const TableDef& words = tableDef(NameTable::CNWord);
    DbStatement st = db.query("select " + words.fields[CNWordColumn::Hanzi].name + ","
                              + words.fields[CNWordColumn::Pinyin2].name + " from " + words.name);
    for (; st.hasRow(); db.next(st)) {
        std::string c = db.columnText(st, 0);
        if (data.chars_.count(c) && !data.readings_.count(c))
            data.readings_.emplace(std::move(c), db.columnText(st, 1));
    }
    db.finalize(st);
    return data;
}

const CharLikeness* NameLikeness::find(const std::string& character) const
{
    auto i = chars_.find(character);
    return i == chars_.end() ? nullptr : &i->second;
}

const PetNameUse* NameLikeness::petName(const std::string& name) const
{
    auto i = petNames_.find(name);
    return i == petNames_.end() ? nullptr : &i->second;
}

const std::string& NameLikeness::reading(const std::string& character) const
{
    static const std::string none;
    auto i = readings_.find(character);
    return i == readings_.end() ? none : i->second;
}

} // namespace quelmo
