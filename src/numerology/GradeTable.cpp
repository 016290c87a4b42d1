#include "numerology/GradeTable.h"

#include "db/NameDatabase.h"
#include "numerology/NameScore.h"
#include "text/Gbk.h"

#include <climits>

namespace quelmo {

GradeTable GradeTable::read(NameDatabase& db)
{
    GradeTable t;
    t.smallGrades_.assign(kDirect, GradeWord());
    t.smallFactors_.assign(kDirect, 0);
    std::vector<bool> seen(kDirect, false);

    // Only integer Ids can equal the integer the lookup binds; rowid order is
    // the order in which the indexed lookup meets rows of equal Id, so the
    // first row per Id is the one that lookup reads.
    DbStatement st = db.query(gbk("select Id, 吉凶 from ND_八一灵动数 where typeof(Id)='integer' "
                                  "and Id between ? and ? order by Id, rowid"),
                              {std::int64_t(INT_MIN), std::int64_t(INT_MAX)});
    while (st.hasRow()) {
        int id = db.columnInt(st, 0);
        std::string grade = db.columnText(st, 1);
        if (id >= 0 && id < kDirect) {
            if (!seen[id]) {
                seen[id] = true;
                t.smallFactors_[id] = gradeFactor(grade);
                t.smallGrades_[id] = GradeWord(grade);
            }
        } else {
            t.largeGrades_.try_emplace(id, GradeWord(grade));
        }
        if (!db.next(st))
            break;
    }
    db.finalize(st);

    std::array<bool, 125> talentSeen{};
    std::unordered_map<std::string, int> indexOfText;
    for (int i = 0; i < 125; ++i) {
        ThreeTalents tt{Element(i / 25), Element(i / 5 % 5), Element(i % 5)};
        indexOfText.emplace(tt.text(), i);
    }
    DbStatement ts = db.query(gbk("select 三才, 吉凶 from ND_三才配置 where typeof(三才)='text' "
                                  "order by 三才, rowid"));
    while (ts.hasRow()) {
        auto it = indexOfText.find(db.columnText(ts, 0));
        if (it != indexOfText.end() && !talentSeen[it->second]) {
            talentSeen[it->second] = true;
            t.talentGrades_[it->second] = GradeWord(db.columnText(ts, 1));
            t.talentFactors_[it->second] = gradeFactor(t.talentGrades_[it->second].text());
        }
        if (!db.next(ts))
            break;
    }
    db.finalize(ts);
    return t;
}

GradeWord GradeTable::largeWord(int number) const
{
    auto it = largeGrades_.find(number);
    return it == largeGrades_.end() ? GradeWord() : it->second;
}

int GradeTable::largeFactor(int number) const
{
    auto it = largeGrades_.find(number);
    return it == largeGrades_.end() ? 0 : gradeFactor(it->second.text());
}

} // namespace quelmo
