#include "reading/Poetry.h"

#include "db/NameDatabase.h"
#include "numerology/PageTemplate.h"
#include "reading/GbkWalk.h"
#include "text/Gbk.h"

#include <algorithm>

namespace quelmo {

std::vector<std::string> queryPoets(NameDatabase& db)
{
    std::vector<std::string> poets;
    DbStatement st = db.query("select * from ND_Poet order by OrderId ASC");
    for (bool row = st.hasRow(); row; row = db.next(st))
        poets.push_back(db.columnText(st, 1));
    db.finalize(st);
    return poets;
}

std::vector<PoemTitle> queryPoems(NameDatabase& db, const std::string& poet)
{
    std::vector<PoemTitle> poems;
    DbStatement st = db.query(gbk("select rowid, 标题 from ND_全唐诗 where 作者=? order by rowid"), {poet});
    for (bool row = st.hasRow(); row; row = db.next(st))
        poems.push_back({db.columnInt(st, 0), db.columnText(st, 1)});
    db.finalize(st);
    return poems;
}

Poem queryPoem(NameDatabase& db, int id)
{
    Poem poem;
    // The row id finds the row at once; no index serves the Id column.
    DbStatement st = db.query(gbk("select * from ND_全唐诗 where rowid=?"), {std::int64_t(id)});
    if (st.hasRow() && id != 0) {
        poem.id = id;
        poem.title = db.columnText(st, 1);
        poem.poet = db.columnText(st, 2);
        poem.text = db.columnText(st, 3);
        poem.initials = db.columnText(st, 4);
    }
    db.finalize(st);
    return poem;
}

std::string buildPoemPage(const std::string& poet, const std::string& title, const std::string& text)
{
    // Poet, title and poem are text: escaped before the page's own line
    // breaks are added.
    const std::string heading = htmlEscape(poet) + ":" + htmlEscape(title);
    std::string page = "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\"><title>";
    page += heading;
    page += "</title></head><body><b>";
    page += heading;
    page += "</b><br><br>";
    static const std::string fullStop = gbk("。");
    page += replaceWholeCharacters(htmlEscape(text), fullStop, fullStop + "<br>");
    page += "</body><html>";
    return page;
}

std::vector<PoemCharBox> poemCharBoxes(const std::string& text, const std::string& initials)
{
    // The editors' notes of the collection stand in brackets: （一作…）.
    static const std::vector<std::pair<std::string, std::string>> brackets = {
        {gbk("（"), gbk("）")}, {"(", ")"}, {gbk("【"), gbk("】")}, {"[", "]"}, {gbk("〔"), gbk("〕")},
        {"{", "}"},
    };
    std::vector<PoemCharBox> boxes;
    int depth = 0;
    for (std::string_view c : gbkCharacters(text)) {
        const auto isOpening = std::find_if(brackets.begin(), brackets.end(),
                                            [c](const auto& b) { return b.first == c; }) != brackets.end();
        const auto isClosing = std::find_if(brackets.begin(), brackets.end(),
                                            [c](const auto& b) { return b.second == c; }) != brackets.end();
        if (isOpening) {
            ++depth;
            continue;
        }
        if (isClosing) {
            depth = std::max(0, depth - 1);
            continue;
        }
        if (depth > 0 || !isGbkHanzi(c))
            continue;
        boxes.push_back({std::string(c), containsWholeCharacters(initials, c)});
    }
    return boxes;
}

} // namespace quelmo
