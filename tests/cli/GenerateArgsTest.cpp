// The arguments of "quelmo-cli generate" read into a request, in the
// process: every form of every option, and the reason given for each
// argument list the command refuses.

#include "cli/CmdGenerate.h"
#include "text/Gbk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using quelmo::ElementRule;
using quelmo::GenerationMode;
using quelmo::GenerationRequest;
using quelmo::cli::GenerateParse;
using quelmo::cli::parseGenerateArgs;

namespace {

// Request text fields hold GBK bytes, so they are turned back to UTF-8 here before they are
// compared with the UTF-8 literals the cases are written in.
std::string u(const std::string& gbkText)
{
    return quelmo::gbkToUtf8(gbkText);
}

// The element boxes of a rule as their characters, 金木水火土 order.
std::string elements(const ElementRule& rule)
{
    // The names follow the index order of rule.elements, so the output is always 金木水火土 order
    // whatever order was typed: "--given-elements 水木" describes as "木水", and "--require 土水" as
    // "水土".
    const char* names[5] = {"金", "木", "水", "火", "土"};
    std::string out;
    for (int i = 0; i < 5; ++i)
        if (rule.elements[i])
            out += names[i];
    return out;
}

// A request in a few words: mode and family name, then only what differs
// from a run with nothing else given.
std::string describe(const quelmo::cli::GenerateArgs& a)
{
    const GenerationRequest& r = a.request;
    // Indexed by the integer value of r.mode, so these names must stand in GenerationMode's
    // declared order; if that enum were reordered, every case would print the wrong mode name.
    const char* modes[] = {"classic", "high", "super", "poetry", "combination", "pet", "english"};
    std::string out = std::string(modes[static_cast<int>(r.mode)]) + " " + u(r.familyName);
    // Only a set sex is printed, so modes run without --sex, such as combination or poetry,
    // describe with just mode and family.
    if (r.sex != quelmo::Sex::Unset)
        out += r.sex == quelmo::Sex::Male ? " 男" : " 女";
    // A length of 2 is what a run with no --length gives, so only "length=1" appears.
    if (r.givenLength != 2)
        out += " length=" + std::to_string(r.givenLength);
    if (r.charRule.position == quelmo::GenerationCharRule::Position::Second)
        out += " second=" + u(r.charRule.secondText);
    if (r.charRule.position == quelmo::GenerationCharRule::Position::Third)
        out += " third=" + u(r.charRule.thirdText);
    // A default-constructed ElementFilters supplies the rules a run without filter options has;
    // only ticked and elements are compared.
    const quelmo::ElementFilters defaults;
    const auto same = [](const ElementRule& x, const ElementRule& y) {
        return x.ticked == y.ticked && x.elements == y.elements;
    };
    // When any one of the four rules differs, every ticked rule is listed, not only the changed
    // one; the untouched defaults are unticked, so "--filter-second 木" yields just
    // "filters=second:木;".
    if (!same(r.filters.second, defaults.second) || !same(r.filters.third, defaults.third)
        || !same(r.filters.required, defaults.required) || !same(r.filters.excluded, defaults.excluded)) {
        out += " filters=";
        const std::pair<const char*, const ElementRule*> rules[] = {{"second", &r.filters.second},
                                                                     {"third", &r.filters.third},
                                                                     {"required", &r.filters.required},
                                                                     {"excluded", &r.filters.excluded}};
        // Fixed order second, third, required, excluded, each ending in ';', so "--filter-third 金
        // --require 土水 --exclude 火" gives "third:金;required:水土;excluded:火;".
        for (const auto& [name, rule] : rules)
            if (rule->ticked)
                out += std::string(name) + ":" + elements(*rule) + ";";
    }
    if (r.givenElements.ticked)
        out += " given-elements=" + elements(r.givenElements);
    // Compared with defaultCombinationText(), so chars= shows only when --chars replaced the
    // default text.
    if (r.combinationText != quelmo::defaultCombinationText())
        out += " chars=" + u(r.combinationText);
    if (!r.poemChars.empty()) {
        out += " poem=";
        // One entry per poem character with '+' if ticked, '-' if not: "明月华明" with "--ticked 明华"
        // ticks both 明, giving 明+月-华+明+, while the mask "0110" gives 明-月+华+明-.
        for (const quelmo::PoemChar& c : r.poemChars)
            out += u(c.text) + (c.ticked ? "+" : "-");
    }
    // Indexed by the PetPattern value, index 0 being "none"; AA is the default and is left out.
    const char* patterns[] = {"none", "AA", "小A", "A儿", "阿A"};
    if (r.petPattern != quelmo::PetPattern::AA)
        out += std::string(" pattern=") + patterns[static_cast<int>(r.petPattern)];
    if (!r.englishGivenName.empty())
        out += " given=" + u(r.englishGivenName);
    // Style 1 is the default, so only 2 or 3 print.
    if (r.englishSexStyle != 1)
        out += " style=" + std::to_string(r.englishSexStyle);
    if (!r.goodCharsOnly)
        out += " all-chars";
    // Printed whenever a seed is set, whatever its value; the largest accepted,
    // 18446744073709551615, survives to_string unchanged.
    if (r.seed)
        out += " seed=" + std::to_string(*r.seed);
    if (a.json)
        out += " json";
    return out;
}

// What a parse gives, as one line: the request, "error: ..." or "help".
std::string outcome(const GenerateParse& p)
{
    // Help is checked before args, so a list that also holds a bad argument, such as "--mode high
    // --bogus --help", still reads as "help".
    if (p.help)
        return "help";
    // No args means the parse refused the list, and error holds the reason without the "error: "
    // prefix.
    if (!p.args)
        return "error: " + p.error;
    return describe(*p.args);
}

using Args = std::vector<std::string>;

} // namespace

// Arguments go to parseGenerateArgs as they follow the command word, with neither program name nor
// "generate"; a case passes when outcome() renders the expected line.
TEST(GenerateArgs, OptionsReadIntoTheRequest)
{
    struct Case {
        Args args;
        const char* request;
    };
    const Case cases[] = {
        {{"--mode", "high", "--family", "王", "--sex", "男"}, "high 王 男"},
        {{"--family", "王", "--sex", "女", "--mode", "classic", "--length", "1", "--seed", "18446744073709551615"},
         "classic 王 女 length=1 seed=18446744073709551615"},
        // The value after '=' is the same value, an empty one included.
        {{"--mode=high", "--family=王", "--sex=男", "--seed=4", "--second=明"}, "high 王 男 second=明 seed=4"},
        {{"--mode", "high", "--family", "欧阳", "--sex", "男", "--third", "华", "--given-elements", "水木"},
         "high 欧阳 男 third=华 given-elements=木水"},
        // Any element filter replaces the panel's default rules.
        {{"--mode", "super", "--family", "王", "--sex", "男", "--filter-second", "木"},
         "super 王 男 filters=second:木;"},
        {{"--mode", "super", "--family", "王", "--sex", "女", "--filter-third", "金", "--require", "土水",
          "--exclude", "火"},
         "super 王 女 filters=third:金;required:水土;excluded:火;"},
        {{"--mode", "combination", "--family", "李", "--chars", "泽航轩", "--json", "--all-chars"},
         "combination 李 chars=泽航轩 all-chars json"},
        // --ticked as the characters themselves, or as a 0/1 mask.
        {{"--mode", "poetry", "--family", "王", "--poem-chars", "明月华明", "--ticked", "明华"},
         "poetry 王 poem=明+月-华+明+"},
        {{"--mode", "poetry", "--family", "王", "--poem-chars", "明月华明", "--ticked=0110"},
         "poetry 王 poem=明-月+华+明-"},
        {{"--mode", "pet", "--family", "王", "--pattern", "小A"}, "pet 王 pattern=小A"},
        {{"--mode", "pet", "--family", "王", "--pattern=阿A", "--sex", "女"}, "pet 王 女 pattern=阿A"},
        {{"--mode", "english", "--family", "王", "--given", "明", "--style", "3"}, "english 王 given=明 style=3"},
        // Every other rule of a family name is the surname table's, checked
        // once the database is loaded.
        {{"--mode", "high", "--family", "王a", "--sex", "男"}, "high 王a 男"},
        // A value that looks like an option is still the option's value.
        {{"--mode", "high", "--family", "王", "--sex", "男", "--seed", "-1"},
         "error: --seed takes a non-negative number"},
        {{"--help"}, "help"},
        {{"--mode", "high", "--bogus", "--help"}, "help"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        // The SCOPED_TRACE above names the argument list of a failing case, as several cases share
        // an expected line.
        EXPECT_EQ(outcome(parseGenerateArgs(c.args)), c.request);
    }
}

// Each refusal names what is wrong, in the words the command has always
// used; the first fault in the order of the checks is the one reported.
TEST(GenerateArgs, RefusalsSayWhy)
{
    // The shortest list that passes for mode high; each case built on it adds the one fault it
    // tests after valid required options.
    const Args high = {"--mode", "high", "--family", "王", "--sex", "男"};
    // Takes high by reference and copies it, so every case starts from the same base.
    auto with = [&high](Args more) {
        Args a = high;
        a.insert(a.end(), more.begin(), more.end());
        return a;
    };
    struct Case {
        Args args;
        const char* error;
    };
    // Only the first fault in the parser's order is reported: "--mode fast" fails on the mode
    // before the missing --sex is seen, and a control byte in a value is echoed as \xHH, here
    // written with an escaped backslash.
    const Case cases[] = {
        {{}, "--mode and --family are required"},
        {{"--family", "王"}, "--mode and --family are required"},
        {{"--mode", "fast", "--family", "王"}, "unknown mode 'fast'"},
        {{"--mode", "\x1b[2J", "--family", "王"}, "unknown mode '\\x1B[2J'"},
        {{"--mode", "high", "--family", "王"}, "this mode needs --sex"},
        {{"--mode", "high", "--family", "王", "--sex", "M"}, "--sex takes 男 or 女"},
        {{"--mode", "pet", "--family", "䶮", "--sex", "男"}, "姓氏的第1个字“䶮”（U+4DAE）不在GBK字符集内，本程序无法使用！"},
        {{"--mode", "high", "--family=", "--sex", "男"}, "--family is empty"},
        {with({"--length", "3"}), "--length takes 1 or 2"},
        {with({"--second", "明", "--third", "华"}), "--second and --third exclude each other"},
        {with({"--second", "明华"}), "the generation character must be one character"},
        {with({"--require", "木x"}), "an element filter takes characters of 金木水火土"},
        {{"--mode", "super", "--family", "王", "--sex", "男", "--given-elements", "木"},
         "--given-elements is an option of --mode high"},
        {with({"--given-elements", "x"}), "--given-elements takes characters of 金木水火土"},
        {{"--mode", "combination", "--family", "王", "--chars", "泽\xff"}, "--chars is not UTF-8 text that GBK can write"},
        {{"--mode", "combination", "--family", "王", "--chars", "abc"}, "--chars holds no GB2312 Chinese character"},
        {{"--mode", "poetry", "--family", "王", "--poem-chars", "明"}, "--poem-chars and --ticked go together"},
        {{"--mode", "poetry", "--family", "王", "--poem-chars", "春风", "--ticked", "00"},
         "the poetry mode needs --poem-chars and --ticked with a ticked character"},
        {{"--mode", "pet", "--family", "王", "--pattern", "AB"}, "--pattern takes AA, 小A, A儿 or 阿A"},
        {{"--mode", "english", "--family", "王"}, "the English mode needs --given"},
        {{"--mode", "english", "--family", "王", "--given", "明", "--style", "4"}, "--style takes 1, 2 or 3"},
        {with({"--seed", "+3"}), "--seed takes a non-negative number"},
        {with({"--seed", "18446744073709551616"}), "--seed takes a non-negative number"},
        {with({"--seed="}), "--seed takes a non-negative number"},
        // Arguments the command cannot use, each named as it was typed.
        {with({"extra"}), "unexpected argument 'extra'"},
        {with({"--bogus=1"}), "unexpected argument '--bogus=1'"},
        {with({"-s", "4"}), "unexpected argument '-s'"},
        {with({"--"}), "unexpected argument '--'"},
        {with({"\x1b]0;x\a"}), "unexpected argument '\\x1B]0;x\\x07'"},
        {with({"--seed"}), "unexpected argument '--seed'"},
        {with({"--family", "李"}), "unexpected argument '--family'"},
        {with({"--json", "--json"}), "unexpected argument '--json'"},
        {with({"--json=false"}), "unexpected argument '--json=false'"},
        {with({"--all-chars=1"}), "unexpected argument '--all-chars=1'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        // The expected text gets the same "error: " prefix that outcome() puts before a refusal's
        // reason.
        EXPECT_EQ(outcome(parseGenerateArgs(c.args)), std::string("error: ") + c.error);
    }
}
