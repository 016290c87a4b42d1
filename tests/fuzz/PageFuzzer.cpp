// Any bytes as the text a page is filled with (a name, a looked-up text, a
// poem, an article): the escaped text holds no markup character and reads
// back as the input, and every tag of a filled page is one of the page's own
// or one of the plain tags stored texts keep; no '<' of the input ever
// opens a tag of its own.

#include "numerology/CharPage.h"
#include "numerology/PageTemplate.h"
#include "reading/Articles.h"
#include "reading/Poetry.h"
#include "text/Gbk.h"

#include "support/FixtureDb.h"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

using namespace quelmo;

namespace {

NameDatabase& fixtureDb()
{
    static test::FixtureDatabase fixture;
    if (!fixture.loaded())
        std::abort();
    return fixture.db();
}

// The tags of a page, each from its '<' to the next '>' (or to the end).
std::set<std::string> tagsOf(const std::string& page)
{
    std::set<std::string> tags;
    for (size_t at = page.find('<'); at != std::string::npos; at = page.find('<', at + 1))
        tags.insert(page.substr(at, page.find('>', at) - at + 1));
    return tags;
}

// The plain tags that stored texts keep.
const std::set<std::string>& plainTags()
{
    static const std::set<std::string> tags = {"<br>", "<p>", "</p>", "<h3>", "</h3>", "<ul>", "</ul>", "<ol>",
                                               "</ol>", "<li>", "</li>", "<strong>", "</strong>", "<b>", "</b>"};
    return tags;
}

// The tags a page may hold: those of its pages filled with plain text, and
// the plain tags.
const std::set<std::string>& allowedTags()
{
    static const std::set<std::string> tags = [] {
        std::set<std::string> all = plainTags();
        const std::string plain = gbk("明。");
        for (const std::string& page :
             {charPage(fixtureDb(), plain), charPage(fixtureDb(), gbk("王")), surnamePage(fixtureDb(), plain),
              surnamePage(fixtureDb(), gbk("王")), buildPoemPage(plain, plain, plain),
              buildArticlePage(plain, plain)})
            for (const std::string& tag : tagsOf(page))
                all.insert(tag);
        return all;
    }();
    return tags;
}

void expectOnlyAllowedTags(const std::string& page)
{
    for (const std::string& tag : tagsOf(page))
        if (!allowedTags().count(tag))
            std::abort();
}

// Entities back to characters, for the round trip of htmlEscape.
std::string unescaped(const std::string& text)
{
    static const std::pair<std::string, char> entities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}};
    std::string out;
    for (size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const auto& [entity, c] : entities)
            if (text.compare(i, entity.size(), entity) == 0) {
                out += c;
                i += entity.size();
                replaced = true;
                break;
            }
        if (!replaced)
            out += text[i++];
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    const std::string escaped = htmlEscape(text);
    if (escaped.find_first_of("<>\"'") != std::string::npos || unescaped(escaped) != text)
        std::abort();
    for (const std::string& tag : tagsOf(htmlWithPlainTags(text)))
        if (!plainTags().count(tag))
            std::abort();

    NameDatabase& db = fixtureDb();
    expectOnlyAllowedTags(charPage(db, text));
    expectOnlyAllowedTags(surnamePage(db, text));
    expectOnlyAllowedTags(buildPoemPage(text, text, text));
    expectOnlyAllowedTags(buildArticlePage(text, text));
    return 0;
}
