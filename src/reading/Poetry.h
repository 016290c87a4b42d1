#pragma once

#include <string>
#include <vector>

namespace quelmo {

class NameDatabase;

// The poetry page's reading of ND_Poet and ND_全唐诗. Every text is GBK.
// Poems are identified by their SQLite row id: titles repeat across poets
// (句, 杂诗, 春日 ...), so a title alone would show another poet's poem.

// The poets in the page's order (OrderId ascending); empty when the table
// cannot be read.
std::vector<std::string> queryPoets(NameDatabase& db);

struct PoemTitle {
    int id = 0; // row id
    std::string title;
};

// The poems of one poet, in table order.
std::vector<PoemTitle> queryPoems(NameDatabase& db, const std::string& poet);

struct Poem {
    int id = 0; // row id
    std::string title;
    std::string poet;
    std::string text;
    std::string initials; // 首字母: the characters the page ticks at first
    bool found() const { return id != 0; }
};

// The poem of this row id; not found() when there is none.
Poem queryPoem(NameDatabase& db, int id);

// The page the poem pane shows: poet and title as its heading, a line break
// after every "。"; poet, title and text are escaped. charset gb2312 as the file is GBK; the closing tag is
// written "</body><html>" as the page always has been.
std::string buildPoemPage(const std::string& poet, const std::string& title, const std::string& text);

// One character box of the tick page.
struct PoemCharBox {
    std::string character; // one GBK Chinese character
    bool ticked = false;
};

// The boxes of a poem: one per Chinese character of the text, in order,
// repeats included, ticked when the character occurs in `initials`. The
// text is walked by whole characters; punctuation, the collection's marks
// for lost or unclear characters (□, ？) and the editors' notes inside
// brackets get no box.
std::vector<PoemCharBox> poemCharBoxes(const std::string& text, const std::string& initials);

} // namespace quelmo
