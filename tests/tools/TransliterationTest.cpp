// The English-name transliteration table and the reading of CC-CEDICT name
// glosses, on hand-made inputs.

#include "CedictNames.h"
#include "Transliteration.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using namespace namedata;

std::string fromIpa(const std::string& ipa, const std::string& spelling,
                    TransliterationStyle style = TransliterationStyle::Neutral)
{
    std::vector<Phoneme> sounds;
    if (!phonemesFromIpa(ipa, sounds))
        return "(not IPA)";
    return transliterate(sounds, spelling, style);
}

TEST(Transliteration, SyllablesFromIpa)
{
    struct Case {
        const char* ipa;
        const char* spelling;
        TransliterationStyle style;
        const char* expected;
    };
    const auto male = TransliterationStyle::Neutral;
    const auto female = TransliterationStyle::Female;
    const Case cases[] = {
        {"/ˈmaɪkəl/", "Michael", male, "迈克尔"},          // diphthong, schwa, final l
        {"/ˈkɑrtər/", "Carter", male, "卡特"},             // postvocalic r dropped
        {"ˈteɪlər", "Taylor", male, "泰勒"},               // r-coloured schwa stays 勒
        {"/ˈdʒeɪsən/", "Jason", male, "杰森"},             // tʃ/dʒ digraph, schwa closed by n
        {"/ˈnoʊə/", "Noah", male, "诺亚"},                 // final schwa after a vowel glides
        {"/ˈiːən/", "Ian", male, "伊恩"},                  // schwa closed by n after i
        {"/səˈmænθə/", "Samantha", female, "莎曼莎"},      // schwas after the spelling, female forms
        {"/ˈɛmɪli/", "Emily", female, "埃米莉"},           // final 利 becomes 莉
        {"/ˈælɪs/", "Alice", female, "阿丽丝"},            // inner 丽, final 丝
        {"/ˈælɪs/", "Alice", male, "阿利斯"},              // no female forms otherwise
        {"/ˈkrɪs/", "Chris", male, "克里斯"},              // cluster: stand-alone 克
        {"[ˈhoʊ.se]", "Jose", male, "霍塞"},               // x-like h, brackets and dots
        {"/weɪn/", "Wayne", male, "韦恩"},
        {"/ˈsoʊfiə/", "Sophia", female, "索菲娅"},         // one group per letter when needed
    };
    for (const Case& c : cases)
        EXPECT_EQ(fromIpa(c.ipa, c.spelling, c.style), c.expected) << c.ipa;
}

TEST(Transliteration, FirstOfSeveralTranscriptionsCounts)
{
    EXPECT_EQ(fromIpa("/ˈdʒeɪmz/, /ˈdʒɛmz/", "James"), fromIpa("/ˈdʒeɪmz/", "James"));
}

TEST(Transliteration, RespellingsAndUnknownSymbolsAreNotIpa)
{
    std::vector<Phoneme> sounds;
    for (const char* text : {"payj", "JAY-mee", "", "/ˈ/", "/ka☃t/"}) {
        EXPECT_FALSE(phonemesFromIpa(text, sounds)) << text;
        EXPECT_TRUE(sounds.empty()) << text;
    }
}

TEST(Transliteration, SpellingFallback)
{
    struct Case {
        const char* name;
        TransliterationStyle style;
        const char* expected;
    };
    const Case cases[] = {
        {"Kate", TransliterationStyle::Female, "凯特"},   // silent final e
        {"Zack", TransliterationStyle::Neutral, "扎克"},  // ck
        {"Philip", TransliterationStyle::Neutral, "菲利普"}, // ph
        {"Sarah", TransliterationStyle::Female, "莎拉"},  // silent final h
        {"Chad", TransliterationStyle::Neutral, "查德"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(transliterate(phonemesFromSpelling(c.name), c.name, c.style), c.expected) << c.name;
}

TEST(Transliteration, EveryOutputCharacterIsATableCharacter)
{
    const std::u32string& chars = transliterationCharacters();
    EXPECT_NE(chars.find(U'斯'), std::u32string::npos);
    EXPECT_NE(chars.find(U'娜'), std::u32string::npos);
    EXPECT_EQ(chars.find(U'旦'), std::u32string::npos);
}

TEST(CedictGloss, NamesAndKinds)
{
    struct Case {
        const char* gloss;
        std::vector<std::string> names;
        int tier;
    };
    const Case cases[] = {
        {"Jonathan (name)", {"Jonathan"}, 0},
        {"Mary or Marie (name)", {"Mary", "Marie"}, 0},
        {"(name) Mike; Michael", {"Mike", "Michael"}, 0},
        {"Kelly (person name)", {"Kelly"}, 0},
        {"Ivan (Russian name)", {"Ivan"}, 0},
        {"(Tw) (name) Michael", {"Michael"}, 1},
        {"Mary (biblical name)", {"Mary"}, 2},
        {"(Protestantism) Matthew", {"Matthew"}, 2},
        {"Nancy", {"Nancy"}, 3},
        {"Alexandria (town name)", {}, 0},
        {"Ritalin (brand name)", {}, 0},
        {"Imamura (Japanese name)", {}, 0},
        {"(Warren) Christopher", {}, 0},
        {"Sofia (capital of Bulgaria)", {}, 0},
        {"the emergency number", {}, 0},
    };
    for (const Case& c : cases) {
        GlossNames g = namesInGloss(c.gloss);
        EXPECT_EQ(g.names, c.names) << c.gloss;
        if (!c.names.empty()) {
            EXPECT_EQ(g.tier, c.tier) << c.gloss;
        }
    }
}

class CedictFile : public ::testing::Test {
protected:
    std::filesystem::path path = std::filesystem::temp_directory_path()
        / ("cedict-test-" + std::to_string(::getpid()) + ".js");
    void write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    void TearDown() override { std::filesystem::remove(path); }
};

TEST_F(CedictFile, ChoosesTheEstablishedForm)
{
    write(R"js(export default {"all":[)js"
          R"js(["麥克","麦克","Mai4 ke4",["(name) Mike; Michael"],[],[]],)js"
          R"js(["邁克爾","迈克尔","Mai4 ke4 er3","(name) Michael",[],[]],)js"
          R"js(["米高","米高","Mi3 gao1","(HK) (name) Michael",[],[]],)js"
          R"js(["瑪利亞","玛利亚","Ma3 li4 ya4","Mary (biblical name)",[],[]],)js"
          R"js(["瑪麗","玛丽","Ma3 li4",["Mary or Marie (name)","Mali"]],)js"
          R"js(["約旦","约旦","Yue1 dan4","Jordan",[],[]],)js"
          R"js(["南希","南希","Nan2 xi1","Nancy",[],[]],)js"
          R"js(["邁","迈","mai4","to take a step",[],[]],)js"
          R"js(["克","克","ke4","gram",[],[]],)js"
          R"js(["爾","尔","er3","you",[],[]])js"
          R"js(],"variantLookup":[]})js");
    CedictNames names;
    std::string error;
    ASSERT_TRUE(names.load(path, {"michael", "mary", "jordan", "nancy", "david"}, error)) << error;
    EXPECT_EQ(names.best("michael", "迈克尔"), "迈克尔"); // closer to the table than 麦克, mainland before HK
    EXPECT_EQ(names.best("mary", "梅丽"), "玛丽");        // a name gloss before a church form
    EXPECT_EQ(names.best("jordan", "乔丹"), "");          // the country, not a transliteration
    EXPECT_EQ(names.best("nancy", "南西"), "南希");
    EXPECT_EQ(names.best("david", "戴维德"), "");
}

TEST_F(CedictFile, BadFilesAreReported)
{
    CedictNames names;
    std::string error;
    write("export default [1, 2");
    EXPECT_FALSE(names.load(path, {"michael"}, error));
    EXPECT_FALSE(error.empty());
    std::filesystem::remove(path);
    EXPECT_FALSE(names.load(path, {"michael"}, error));
}

} // namespace
