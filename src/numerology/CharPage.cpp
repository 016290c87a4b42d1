/*
 * Builds the HTML pages for one character and for one family name by reading a single row and
 * filling a template's placeholders. If the row is missing, the fields stay empty (or the stroke
 * counts stay blank). The write helpers pair each page with a fixed file name in the data
 * directory and report whether the file was written.
 */
#include "numerology/CharPage.h"

#include "db/NameDatabase.h"
#include "db/Schema.h"
#include "numerology/PageTemplate.h"
#include "text/Gbk.h"

namespace quelmo {

std::string charPage(NameDatabase& db, std::string_view text)
{
    static const std::string sql = gbk("select * from ND_CNWord where 汉字=?");
    namespace C = CNWordColumn;
    std::string pinyin, simplified, radical, traditional, basic, detailed;
    DbStatement st = db.query(sql, {std::string(text)});
    if (st.hasRow()) {
        pinyin = db.columnText(st, C::Pinyin2);
        // The stroke counts are numbers, so they are inserted without escaping.
        simplified = std::to_string(db.columnInt(st, C::SimplifiedStrokes));
        radical = db.columnText(st, C::Radical);
        traditional = std::to_string(db.columnInt(st, C::TraditionalStrokes));
        basic = db.columnText(st, C::BasicExplanation);
        detailed = db.columnText(st, C::DetailedExplanation);
    }
    db.finalize(st);

    std::string page = pageTemplate("templates/char.html");
    // The looked-up text goes in last: what the user typed is never read
    // as a placeholder of the values before it. Every value is text; the
    // explanations keep the data's line breaks (see htmlWithPlainTags).
    replaceAll(page, gbk("{拼音}"), htmlEscape(pinyin));
    replaceAll(page, gbk("{简体笔划}"), simplified);
    replaceAll(page, gbk("{部首}"), htmlEscape(radical));
    replaceAll(page, gbk("{繁体笔划}"), traditional);
    replaceAll(page, gbk("{基本解释}"), htmlWithPlainTags(basic));
    replaceAll(page, gbk("{详细解释}"), htmlWithPlainTags(detailed));
    replaceAll(page, gbk("{汉字}"), htmlEscape(text));
    return page;
}

std::string surnamePage(NameDatabase& db, std::string_view familyName)
{
    static const std::string sql = gbk("select * from ND_百家姓 where 姓=?");
    namespace S = SurnameColumn;
    std::string origin, regions, famous;
    DbStatement st = db.query(sql, {std::string(familyName)});
    if (st.hasRow()) {
        origin = db.columnText(st, S::Origin);
        regions = db.columnText(st, S::Regions);
        famous = db.columnText(st, S::FamousPeople);
    }
    db.finalize(st);

    std::string page = pageTemplate("templates/surname.html");
    replaceAll(page, gbk("{姓氏起源}"), htmlWithPlainTags(origin));
    replaceAll(page, gbk("{聚集地}"), htmlWithPlainTags(regions));
    replaceAll(page, gbk("{历史名人}"), htmlWithPlainTags(famous));
    // As in charPage, the user's text is inserted last, so it cannot be mistaken for one of the
    // earlier placeholders.
    replaceAll(page, gbk("{姓氏}"), htmlEscape(familyName));
    return page;
}

std::string charPagePath(const std::string& dataDirectory, int position)
{
    // Each character position gets its own file, temp<position>.html. The family-name page uses
    // temp5.html.
    return dataDirectory + "/temp" + std::to_string(position) + ".html";
}

std::string surnamePagePath(const std::string& dataDirectory)
{
    return dataDirectory + "/temp5.html";
}

WrittenPage writeCharPage(NameDatabase& db, std::string_view character, int position,
                          const std::string& dataDirectory)
{
    WrittenPage w{charPage(db, character), charPagePath(dataDirectory, position), false};
    // The page and path are returned even when the write fails, with written set to false.
    w.written = writePageFile(w.path, w.page);
    return w;
}

WrittenPage writeSurnamePage(NameDatabase& db, std::string_view familyName, const std::string& dataDirectory)
{
    WrittenPage w{surnamePage(db, familyName), surnamePagePath(dataDirectory), false};
    w.written = writePageFile(w.path, w.page);
    return w;
}

} // namespace quelmo
