#include "GenerationTestSupport.h"

#include "text/Resources.h"

namespace quelmo::test {
namespace {

struct Layout {
    std::vector<std::string> names; // without the family name
    std::vector<size_t> namesPerLine;
};

// Cuts the classic text into names and lines, checking every separator.
Layout parse(const std::string& text, const std::string& family, const std::string& separator)
{
    Layout l;
    size_t onLine = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, 4, "\r\n\r\n") == 0) {
            l.namesPerLine.push_back(onLine);
            onLine = 0;
            i += 4;
            continue;
        }
        EXPECT_EQ(text.compare(i, family.size(), family), 0) << "at " << i;
        i += family.size();
        size_t end = text.find(separator, i);
        EXPECT_NE(end, std::string::npos);
        if (end == std::string::npos)
            break;
        l.names.push_back(text.substr(i, end - i));
        i = end + separator.size();
        ++onLine;
    }
    if (onLine)
        l.namesPerLine.push_back(onLine);
    return l;
}

TEST(ClassicModeTest, FemaleOneCharacterNames)
{
    RecordingOutput a, b;
    runToEnd(fixtureDb(), request(GenerationMode::Classic, "王", Sex::Female, 1, 1), a);
    runToEnd(fixtureDb(), request(GenerationMode::Classic, "王", Sex::Female, 1, 2), b);
    Layout la = parse(a.classic(), gbk("王"), "   ");
    ASSERT_EQ(la.names.size(), 294u);
    for (size_t k = 0; k + 1 < la.namesPerLine.size(); ++k)
        EXPECT_EQ(la.namesPerLine[k], 16u);
    EXPECT_EQ(la.namesPerLine.back(), 294u % 16);
    std::vector<std::string> sorted = la.names, list = classicNames(Sex::Female, 1);
    std::sort(sorted.begin(), sorted.end());
    std::sort(list.begin(), list.end());
    EXPECT_EQ(sorted, list);
    EXPECT_NE(a.classic(), b.classic()); // another order
    EXPECT_EQ(a.events(), (std::vector<std::string>{"RunStarted", "ClassicPrepared", "classic", "RunEnded",
                                                    "finished"}));
}

TEST(ClassicModeTest, MaleTwoCharacterNames)
{
    ASSERT_FALSE(builtinResource("lists/classic_double_male.txt").empty()) << "the list ships with the program";
    RecordingOutput out;
    runToEnd(fixtureDb(), request(GenerationMode::Classic, "李", Sex::Male, 2, 3), out);
    Layout l = parse(out.classic(), gbk("李"), "  ");
    EXPECT_EQ(l.names.size(), 2910u);
    EXPECT_EQ(l.names.size(), classicNames(Sex::Male, 2).size());
    for (size_t k = 0; k + 1 < l.namesPerLine.size(); ++k)
        EXPECT_EQ(l.namesPerLine[k], 14u);
    // 2910 is not a multiple of 14: the last line is short and the text ends
    // with a separator, not a line break.
    EXPECT_EQ(out.classic().substr(out.classic().size() - 2), "  ");
    // Each name is preceded by the family name and followed by two spaces.
    EXPECT_EQ(out.classic().substr(0, 2), gbk("李"));
    EXPECT_EQ(out.classic().substr(14 * 8 - 2, 6), "  \r\n\r\n");
    RecordingOutput again;
    runToEnd(fixtureDb(), request(GenerationMode::Classic, "李", Sex::Male, 2, 4), again);
    EXPECT_NE(again.classic(), out.classic()); // another order
    EXPECT_EQ(again.classic().size(), out.classic().size());
}

TEST(ClassicModeTest, NoSexWritesAnEmptyTextAndEmptyFamilyListsBareNames)
{
    RecordingOutput none;
    runToEnd(fixtureDb(), request(GenerationMode::Classic, "王", Sex::Unset, 1, 1), none);
    EXPECT_EQ(none.classic(), "");
    EXPECT_EQ(none.events().back(), "finished");

    RecordingOutput bare;
    runToEnd(fixtureDb(), request(GenerationMode::Classic, "", Sex::Male, 1, 1), bare);
    EXPECT_EQ(parse(bare.classic(), "", "   ").names.size(), 841u);
    EXPECT_EQ(bare.messages().size(), 1u);
}

// No name repeats the family name, found at character boundaries only: a
// family name whose bytes straddle two characters of a name keeps the name.
TEST(ClassicModeTest, NamesHoldingTheFamilyNameAreLeftOut)
{
    RecordingOutput own;
    runToEnd(fixtureDb(), request(GenerationMode::Classic, "王", Sex::Male, 1, 1), own);
    const std::vector<std::string> singles = parse(own.classic(), gbk("王"), "   ").names;
    EXPECT_EQ(singles.size(), 840u); // the list for boys holds 王 itself
    EXPECT_EQ(std::count(singles.begin(), singles.end(), gbk("王")), 0);

    RecordingOutput ruo;
    runToEnd(fixtureDb(), request(GenerationMode::Classic, "若", Sex::Male, 2, 1), ruo);
    const std::vector<std::string> doubles = parse(ruo.classic(), gbk("若"), "  ").names;
    const std::vector<std::string> all = classicNames(Sex::Male, 2);
    const auto withRuo = std::count_if(all.begin(), all.end(), [](const std::string& n) {
        return n.substr(0, 2) == gbk("若") || n.substr(2, 2) == gbk("若");
    });
    EXPECT_GT(withRuo, 0); // 若愚, 若尘 ...
    EXPECT_EQ(doubles.size(), all.size() - size_t(withRuo));

    // The trail byte of one character and the lead byte of the next, which
    // spell a Chinese character (a family name must be one).
    std::string straddled, family;
    for (const std::string& n : all) {
        const std::string middle = n.substr(1, 2);
        const auto lead = static_cast<unsigned char>(middle[0]), trail = static_cast<unsigned char>(middle[1]);
        if (lead >= 0xB0 && lead <= 0xF7 && trail >= 0xA1 && trail != 0xFF && n.substr(0, 2) != middle
            && n.substr(2, 2) != middle) {
            straddled = n;
            family = middle;
            break;
        }
    }
    ASSERT_FALSE(family.empty());
    RecordingOutput across;
    GenerationRequest req = request(GenerationMode::Classic, "", Sex::Male, 2, 1);
    req.familyName = family;
    runToEnd(fixtureDb(), req, across);
    const std::vector<std::string> kept = parse(across.classic(), family, "  ").names;
    EXPECT_NE(std::find(kept.begin(), kept.end(), straddled), kept.end()) << gbkToUtf8(straddled);
}

} // namespace
} // namespace quelmo::test
