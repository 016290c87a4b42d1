#include "numerology/NumberMeaning.h"

#include "db/NameDatabase.h"
#include "db/Schema.h"
#include "numerology/PageTemplate.h"
#include "text/Gbk.h"

namespace quelmo {
namespace {

const std::string& numberSql()
{
    static const std::string sql = gbk("select * from ND_八一灵动数 where Id=?");
    return sql;
}

std::string replaceBars(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    // GBK trail bytes can be 0x7C; walk by character so only a real "|" is replaced.
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (isGbkLeadByte(c) && i + 1 < text.size()) {
            out += text[i];
            out += text[++i];
        } else if (c == '|') {
            out += "<BR>";
        } else {
            out += text[i];
        }
    }
    return out;
}

// The number as the one bound value. Built in place: GCC 12 takes the copy
// out of a braced list for a read of an uninitialised string.
std::vector<DbValue> numberValue(int number)
{
    std::vector<DbValue> values;
    values.emplace_back(std::int64_t(number));
    return values;
}

} // namespace

std::string numberGrade(NameDatabase& db, int number)
{
    DbStatement st = db.query(numberSql(), numberValue(number));
    std::string grade = db.columnText(st, EightyOneColumn::Fortune);
    db.finalize(st);
    return grade;
}

NumberMeaning numberMeaning(NameDatabase& db, int number)
{
    namespace C = EightyOneColumn;
    static const std::string foundation = gbk("<BR>基业：");
    static const std::string family = gbk("<BR>家庭：");
    static const std::string health = gbk("<BR>健康：");
    static const std::string meaning = gbk("<BR>含义：");

    DbStatement st = db.query(numberSql(), numberValue(number));
    NumberMeaning m;
    m.grade = db.columnText(st, C::Fortune);
    m.overview = db.columnText(st, C::Explanation1) + gbk("（") + db.columnText(st, C::Explanation3) + gbk("）");
    // The HTML parts: the table's texts escaped, the line breaks ours.
    auto text = [&](int column) { return htmlEscape(db.columnText(st, column)); };
    m.detail = text(C::Explanation2) + foundation + text(C::Foundation) + family + text(C::Family) + health
        + text(C::Health) + meaning + text(C::Meaning);
    m.hints = replaceBars(text(C::Hint));
    db.finalize(st);
    return m;
}

} // namespace quelmo
