#include "numerology/TalentMeaning.h"

#include "db/NameDatabase.h"
#include "db/Schema.h"
#include "numerology/PageTemplate.h"
#include "text/Gbk.h"

#include <array>

namespace quelmo {
namespace {

const std::string& talentSql()
{
    static const std::string sql = gbk("select * from ND_三才配置 where 三才=?");
    return sql;
}

} // namespace

std::string talentGrade(NameDatabase& db, std::string_view talents)
{
    DbStatement st = db.query(talentSql(), {std::string(talents)});
    std::string grade = db.columnText(st, ThreeTalentsColumn::Fortune);
    db.finalize(st);
    return grade;
}

TalentMeaning talentMeaning(NameDatabase& db, std::string_view talents)
{
    namespace C = ThreeTalentsColumn;
    struct Aspect { int column; std::string label; };
    static const std::array<Aspect, 12> aspects = {{
        {C::Summary, gbk("1、总论：")},
        {C::Character, gbk("<BR>2、性格：")},
        {C::Will, gbk("<BR>3、意志：")},
        {C::Career, gbk("<BR>4、事业：")},
        {C::Family, gbk("<BR>5、家庭：")},
        {C::Marriage, gbk("<BR>6、婚姻：")},
        {C::Children, gbk("<BR>7、子女：")},
        {C::Social, gbk("<BR>8、社交：")},
        {C::Spirit, gbk("<BR>9、精神：")},
        {C::Wealth, gbk("<BR>10、财运：")},
        {C::Health, gbk("<BR>11、健康：")},
        {C::OldAge, gbk("<BR>12、老运：")},
    }};

    DbStatement st = db.query(talentSql(), {std::string(talents)});
    TalentMeaning m;
    m.grade = db.columnText(st, C::Fortune);
    m.overview = db.columnText(st, C::Explanation1);
    for (const Aspect& a : aspects)
        m.detail += a.label + htmlEscape(db.columnText(st, a.column));
    m.basicLuck = db.columnText(st, C::EffectOnBase);
    m.successLuck = db.columnText(st, C::EffectOnSuccess);
    m.relations = db.columnText(st, C::EffectOnRelations);
    m.personality = db.columnText(st, C::EffectOnCharacter);
    db.finalize(st);
    return m;
}

} // namespace quelmo
