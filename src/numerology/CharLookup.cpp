/*
 * Reads one character's full row from ND_CNWord into a CharRecord. It also decides how the
 * numerology uses that record: an unusable record is reduced to its text, and the grid stroke
 * count is chosen by the rules below.
 */
#include "numerology/CharLookup.h"

#include "db/NameDatabase.h"
#include "db/Schema.h"
#include "text/Gbk.h"

namespace quelmo {

CharRecord lookupChar(NameDatabase& db, std::string_view character)
{
    static const std::string sql = gbk("select * from ND_CNWord where 汉字=?");
    CharRecord r;
    r.character = std::string(character);
    DbStatement st = db.query(sql, {std::string(character)});
    if (st.hasRow()) {
        namespace C = CNWordColumn;
        r.traditionalForm = db.columnText(st, C::Traditional);
        r.simplifiedStrokes = db.columnInt(st, C::SimplifiedStrokes);
        r.traditionalStrokes = db.columnInt(st, C::TraditionalStrokes);
        r.pinyin = db.columnText(st, C::Pinyin2);
        r.radical = db.columnText(st, C::Radical);
        r.element = db.columnText(st, C::Element);
        r.basicMeaning = db.columnText(st, C::BasicExplanation);
        r.detailedMeaning = db.columnText(st, C::DetailedExplanation);
        r.usable = isUsableChar(r.element, r.simplifiedStrokes);
    }
    db.finalize(st);
    return r;
}

CharRecord numerologyView(const CharRecord& record)
{
    // A usable record passes unchanged. Otherwise only the text is kept, so its strokes become 0
    // and its strings empty.
    if (record.usable)
        return record;
    CharRecord r;
    r.character = record.character;
    return r;
}

int numerologyStrokes(const CharRecord& record, bool singleFamilyNameFromDatabase)
{
    static const std::string yu = gbk("于");
    // Only when both conditions hold does the simplified count replace the traditional one.
    if (singleFamilyNameFromDatabase && record.character == yu)
        return record.simplifiedStrokes;
    return record.traditionalStrokes;
}

} // namespace quelmo
