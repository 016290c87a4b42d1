// The pronunciation's pure parts: the cut between the markers, the search
// page's address, the recording's address found in a page.

#include "reading/Pronunciation.h"

#include <gtest/gtest.h>

using namespace quelmo;

TEST(PronunciationTest, CutBetweenTakesTheFirstSectionOnly)
{
    struct Case {
        const char* text;
        const char* cut;
    };
    const std::string start = pronunciationStartMarker;
    const Case cases[] = {
        {"no marker at all", ""},
        {"a <a href=\"#\" url=\"http://d/x/mike.mp3\">play</a>", "http://d/x/mike"},
        // Only the first link counts.
        {"<a href=\"#\" url=\"one.mp3\"> <a href=\"#\" url=\"two.mp3\">", "one"},
        // No ".mp3" in the section: the whole section up to the next link.
        {"<a href=\"#\" url=\"one.wav\" <a href=\"#\" url=\"two.mp3\">", "one.wav\" "},
        {"<a href=\"#\" url=\"", ""},
        {"<a href=\"#\" url=.mp3", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cutBetween(c.text, start, pronunciationEndMarker), c.cut) << c.text;
    EXPECT_EQ(cutBetween("abc", "", ".mp3"), "");
    EXPECT_EQ(cutBetween("[x]y[z]", "[", "]"), "x");
}

TEST(PronunciationTest, RecordingAddressKeepsItsEnding)
{
    EXPECT_EQ(recordingAddress("<p><a href=\"#\" url=\"http://d/a/Michael.mp3\"></a>"), "http://d/a/Michael.mp3");
    EXPECT_EQ(recordingAddress("<a href=\"#\" url=\"/voice/m.mp3\">"), "/voice/m.mp3");
    EXPECT_EQ(recordingAddress("<html>Michael</html>"), "");
    EXPECT_EQ(recordingAddress(""), "");
}

TEST(PronunciationTest, PageAddress)
{
    struct Case {
        const char* host;
        const char* name;
        const char* address;
    };
    const Case cases[] = {
        {"dict.example", "Michael", "http://dict.example/s?wd=Michael"},
        {"127.0.0.1:8080", "Anne-Marie", "http://127.0.0.1:8080/s?wd=Anne-Marie"},
        {" http://dict.example/ ", "O'Neil", "http://dict.example/s?wd=O'Neil"},
        {"", "Michael", ""},
        {"dict.example", "", ""},
        // Nothing the name holds may change the address.
        {"dict.example", "a&b=c", ""},
        {"dict.example", "Mi chael", ""},
        {"dict.example", "\xC0\xEE", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pronunciationPageAddress(c.host, c.name), c.address) << c.host << " " << c.name;
}

// The recording's address is followed only on the dictionary the user set.
TEST(PronunciationTest, RecordingOnlyOnTheDictionaryHost)
{
    struct Case {
        const char* dictionary;
        const char* recording;
        bool followed;
    };
    const Case cases[] = {
        {"dict.example", "http://dict.example/voice/Michael.mp3", true},
        {"dict.example", "https://dict.example/voice/Michael.mp3", true},
        {"dict.example", "http://DICT.Example/voice/Michael.mp3", true},
        {"dict.example", "http://dict.example:80/voice/Michael.mp3", true},
        {"dict.example", "https://dict.example:443/v.mp3", true},
        {" http://dict.example/ ", "http://dict.example/v.mp3", true},
        {"127.0.0.1:8080", "http://127.0.0.1:8080/voice/a.mp3", true},
        {"https://dict.example", "https://dict.example/v.mp3", true},
        {"https://dict.example:8443", "https://dict.example:8443/v.mp3", true},
        // Another host, however it is dressed up.
        {"dict.example", "http://other.example/voice/Michael.mp3", false},
        {"dict.example", "http://dict.example.other.example/v.mp3", false},
        {"dict.example", "http://other.example/dict.example/v.mp3", false},
        {"dict.example", "http://dict.example@other.example/v.mp3", false},
        {"dict.example", "http://user@dict.example/v.mp3", false},
        {"dict.example", "http://other.example\\@dict.example/v.mp3", false},
        {"dict.example", "http://%64ict.example/v.mp3", false},
        {"127.0.0.1:8080", "http://127.0.0.2:8080/v.mp3", false},
        // Another port or scheme than the dictionary's.
        {"127.0.0.1:8080", "http://127.0.0.1:8081/v.mp3", false},
        {"127.0.0.1:8080", "http://127.0.0.1/v.mp3", false},
        {"dict.example", "http://dict.example:8080/v.mp3", false},
        {"dict.example", "http://dict.example:/v.mp3", false},
        {"https://dict.example", "http://dict.example/v.mp3", false},
        {"dict.example", "ftp://dict.example/v.mp3", false},
        {"dict.example", "file:///etc/hostname", false},
        {"dict.example", "/voice/Michael.mp3", false}, // not resolved against the page
        {"dict.example", "", false},
        {"", "http://dict.example/v.mp3", false},
        {"ftp://dict.example", "http://dict.example/v.mp3", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(recordingOnDictionaryHost(c.dictionary, c.recording), c.followed) << c.dictionary << " " << c.recording;
}

TEST(PronunciationTest, PageAddressOnlyOverHttpOrHttps)
{
    EXPECT_EQ(pronunciationPageAddress("https://dict.example", "Anna"), "https://dict.example/s?wd=Anna");
    EXPECT_EQ(pronunciationPageAddress("HTTPS://dict.example:8443/", "Anna"), "HTTPS://dict.example:8443/s?wd=Anna");
    for (const char* host : {"ftp://dict.example", "file:///etc", "javascript://x", "dict.example@other", "a b"})
        EXPECT_EQ(pronunciationPageAddress(host, "Anna"), "") << host;
}
