#include "app/SettingsStore.h"
#include "text/Gbk.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <unistd.h>

using namespace quelmo;
namespace fs = std::filesystem;

namespace {

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("quelmo-settings-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "config.dat").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    void writeRaw(const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::string readRaw()
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::string read(const char* key, const std::string& def = "")
    {
        return SettingsStore::readValue(path, gbk("设置"), gbk(key), def);
    }

    fs::path dir;
    std::string path;
};

KeptNameRecord row(const char* c1, const char* c2 = "", const char* c3 = "", const char* c4 = "",
                   const char* c5 = "", const char* c6 = "", const char* c7 = "")
{
    return KeptNameRecord{{gbk(c1), gbk(c2), gbk(c3), gbk(c4), gbk(c5), gbk(c6), gbk(c7)}};
}

} // namespace

TEST_F(SettingsFile, MissingFileSectionOrKeyGivesTheDefault)
{
    EXPECT_EQ(read("姓氏", "x"), "x");
    writeRaw(gbk("[其他]\r\n姓氏=李\r\n"));
    EXPECT_EQ(read("姓氏", "x"), "x");
    writeRaw(gbk("[设置]\r\n性别=1\r\n"));
    EXPECT_EQ(read("姓氏", "x"), "x");
}

TEST_F(SettingsFile, ReadsLikeAWindowsProfileFile)
{
    writeRaw(gbk("; comment\r\n[Other]\r\nkey=other\r\n[设置]\r\n  Key  =  spaced value  \r\n"
                 "quoted=\"  keep inner  \"\r\nsingle='x'\r\nhalf=\"open\r\nempty=\r\n[section b]\r\nKEY=b\r\n"));
    struct Case { const char* section; const char* key; std::string expected; };
    const Case cases[] = {
        {"设置", "key", "spaced value"},      // key matched case-insensitively, blanks dropped
        {"设置", "QUOTED", "  keep inner  "},  // one pair of quotes dropped, inner blanks kept
        {"设置", "single", "x"},
        {"设置", "half", "\"open"},           // an unpaired quote stays
        {"设置", "empty", ""},
        {"SECTION B", "key", "b"},            // section matched case-insensitively
        {"other", "KEY", "other"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SettingsStore::readValue(path, gbk(c.section), gbk(c.key), "default"), c.expected)
            << c.section << "/" << c.key;
}

TEST_F(SettingsFile, CaseFoldingNeverTouchesTrailBytes)
{
    // 乑 is 0x81 0x5A and 亃 is 0x81 0x7A in GBK: the trail bytes are 'Z' and
    // 'z'. Folding them would make two different keys the same.
    std::string upper = gbk("乑"), lower = gbk("亃");
    ASSERT_EQ(upper[1], 'Z');
    ASSERT_EQ(lower[1], 'z');
    writeRaw(gbk("[设置]\r\n") + upper + "=one\r\n");
    EXPECT_EQ(SettingsStore::readValue(path, gbk("设置"), lower, "none"), "none");
    EXPECT_EQ(SettingsStore::readValue(path, gbk("设置"), upper, "none"), "one");
}

TEST_F(SettingsFile, WriteKeepsEverythingElse)
{
    std::string original = gbk("; my notes\r\n[Other]\r\na=1\r\n\r\n[设置]\r\n姓氏=王\r\nunknown line\r\n"
                               "名字个数=0\r\n\r\n[Tail]\r\nz=9\r\n");
    writeRaw(original);
    ASSERT_TRUE(SettingsStore::writeValue(path, gbk("设置"), gbk("姓氏"), gbk("欧阳")));
    ASSERT_TRUE(SettingsStore::writeValue(path, gbk("设置"), gbk("性别"), "1"));
    ASSERT_TRUE(SettingsStore::writeValue(path, gbk("新节"), "k", "v"));
    EXPECT_EQ(readRaw(), gbk("; my notes\r\n[Other]\r\na=1\r\n\r\n[设置]\r\n姓氏=欧阳\r\nunknown line\r\n"
                             "名字个数=0\r\n性别=1\r\n\r\n[Tail]\r\nz=9\r\n\r\n[新节]\r\nk=v\r\n"));
    EXPECT_EQ(read("姓氏"), gbk("欧阳"));
    EXPECT_EQ(read("性别"), "1");
}

// Several keys in one replacement give the bytes the same writes one by one
// give; a refused key leaves the others written, and a call that accepts
// none leaves the file as it was.
TEST_F(SettingsFile, WriteValuesEditsLikeSingleWrites)
{
    const std::string original = gbk("; notes\r\n[设置]\r\n姓氏=王\r\n\r\n[Tail]\r\nz=9\r\n");
    writeRaw(original);
    ASSERT_TRUE(SettingsStore::writeValue(path, gbk("设置"), gbk("姓氏"), gbk("欧阳")));
    ASSERT_TRUE(SettingsStore::writeValue(path, gbk("设置"), gbk("性别"), "1"));
    ASSERT_TRUE(SettingsStore::writeValue(path, gbk("设置"), gbk("组合的字"), " 明 "));
    const std::string oneByOne = readRaw();

    writeRaw(original);
    EXPECT_TRUE(SettingsStore::writeValues(path, gbk("设置"),
                                           {{gbk("姓氏"), gbk("欧阳")}, {gbk("性别"), "1"}, {gbk("组合的字"), " 明 "}}));
    EXPECT_EQ(readRaw(), oneByOne);

    writeRaw(original);
    EXPECT_FALSE(SettingsStore::writeValues(path, gbk("设置"), {{"a=b", "x"}, {gbk("性别"), "0"}}));
    EXPECT_EQ(read("性别"), "0");
    EXPECT_EQ(read("姓氏"), gbk("王"));

    writeRaw(original);
    EXPECT_FALSE(SettingsStore::writeValues(path, gbk("设置"), {{"a=b", "x"}, {" k", "y"}}));
    EXPECT_EQ(readRaw(), original);
}

TEST_F(SettingsFile, WriteCreatesFileAndDirectoryAndLeavesNoTemporary)
{
    path = (dir / "deeper" / "config.dat").string();
    ASSERT_TRUE(SettingsStore::writeValue(path, gbk("设置"), gbk("姓氏"), gbk("李")));
    EXPECT_EQ(readRaw(), gbk("[设置]\r\n姓氏=李\r\n"));
    int files = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(dir / "deeper"))
        ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(SettingsFile, WriteFailsWhereTheFileCannotBeWritten)
{
    fs::create_directories(dir / "config.dat"); // a directory where the file should be
    EXPECT_FALSE(SettingsStore::writeValue(path, gbk("设置"), gbk("姓氏"), gbk("李")));
    EXPECT_TRUE(fs::is_directory(path));
}

TEST_F(SettingsFile, ValuesReadBackAsWritten)
{
    // Blanks and quotes at either end would be dropped by the reader.
    const char* values[] = {"", "a", " a", "a ", "\t", "\"a\"", "'a'", "\"a", "a\"", "\"", "\"\"", "' '",
                            "王 明;1;2|", " 王 明;1|"};
    for (const char* v : values) {
        ASSERT_TRUE(SettingsStore::writeValue(path, gbk("设置"), gbk("名字记录"), gbk(v)));
        EXPECT_EQ(read("名字记录", "default"), gbk(v)) << "[" << v << "]";
    }
    // Plain values are stored as they are.
    ASSERT_TRUE(SettingsStore::writeValue(path, gbk("设置"), gbk("姓氏"), gbk("王")));
    EXPECT_NE(readRaw().find(gbk("姓氏=王\r\n")), std::string::npos);
}

TEST_F(SettingsFile, LineBreaksCannotSplitTheFile)
{
    writeRaw(gbk("[设置]\r\n姓氏=王\r\n性别=0\r\n"));
    // Written raw, this value would add a key and a section of its own.
    ASSERT_TRUE(SettingsStore::writeValue(path, gbk("设置"), gbk("组合的字"), gbk("明\r\n性别=1\n[其他]\r华")));
    EXPECT_EQ(read("组合的字"), gbk("明 性别=1 [其他] 华"));
    EXPECT_EQ(read("性别"), "0");
    EXPECT_EQ(read("姓氏"), gbk("王"));

    // Names that could never be found again are refused; the file stays.
    const std::string before = readRaw();
    struct Case { const char* section; const char* key; };
    const Case refused[] = {{"设\n置", "k"}, {"a]b", "k"}, {"设置", "a=b"}, {"设置", "k\r"}, {"设置", ""},
                            {"设置", "[k"}, {"设置", ";k"}};
    for (const Case& c : refused) {
        EXPECT_FALSE(SettingsStore::writeValue(path, gbk(c.section), gbk(c.key), "v")) << c.section << "/" << c.key;
        EXPECT_EQ(readRaw(), before);
    }
}

TEST_F(SettingsFile, OrdinaryValuesAreCutAtTheLimitOnACharacterBoundary)
{
    std::string longText;
    for (int i = 0; i < 6000; ++i)
        longText += gbk("名");
    ASSERT_TRUE(SettingsStore::writeValue(path, gbk("设置"), gbk("评分名字"), "a" + longText));
    std::string back = read("评分名字");
    EXPECT_EQ(back.size(), 10239u); // "a" and 5119 whole characters
    EXPECT_FALSE(gbkToUtf8(back).empty());
}

TEST_F(SettingsFile, TenThousandKeptNamesSurviveARestart)
{
    std::vector<KeptNameRecord> rows;
    for (int i = 0; i < 10000; ++i)
        rows.push_back(KeptNameRecord{{gbk("王\r\n明") + std::to_string(i), "3", "20", gbk("金木"),
                                       "1,2,3,4,5", gbk("金木水"), std::to_string(80 + i % 20)}});
    std::string value = encodeKeptNames(rows);
    ASSERT_GT(value.size(), 10239u * 10);
    ASSERT_TRUE(SettingsStore::writeValue(path, gbk("设置"), gbk("名字记录"), value));
    EXPECT_EQ(decodeKeptNames(read("名字记录")), rows);
}

TEST_F(SettingsFile, DamagedFilesReadAsEmptyValues)
{
    const std::string contents[] = {
        std::string("\0\x01\x02\xFF\xFE[\x00]=\n\n\x80", 13),      // binary
        gbk("[设置]\r\n姓氏=王") + std::string("\xCD", 1),          // truncated mid-character
        gbk("[设"),                                                  // truncated header
        std::string(100000, '\n'),
    };
    for (const std::string& c : contents) {
        writeRaw(c);
        std::string v = read("名字记录");
        EXPECT_TRUE(decodeKeptNames(v).empty());
        EXPECT_EQ(read("性别"), "");
    }
    fs::remove(path);
    fs::create_directories(path); // unreadable as a file
    EXPECT_EQ(read("姓氏", "d"), "d");
}

TEST(KeptNames, EncodesRowsAsTheStoredValue)
{
    struct Case { std::vector<KeptNameRecord> rows; const char* value; };
    const Case cases[] = {
        {{}, ""},
        {{row("王\r\n明", "a2", "a3", "a4", "a5", "a6", "a7"), row("王\r\n华", "b2", "b3", "b4", "b5", "b6", "b7")},
         "王 明;a2;a3;a4;a5;a6;a7|王 华;b2;b3;b4;b5;b6;b7|"},
        {{row("")}, ";;;;;;|"},
        // A break in any column would end the value in the file: each kind
        // is stored as one blank (and so comes back as "\r\n").
        {{row("王\r\n明", "a\r\nb", "c\nd", "e\rf", "\r\n\r\n")}, "王 明;a b;c d;e f;  ;;|"},
    };
    for (const Case& c : cases) {
        std::string value = encodeKeptNames(c.rows);
        EXPECT_EQ(value, gbk(c.value));
        EXPECT_EQ(value.find_first_of("\r\n"), std::string::npos);
    }
}

TEST_F(SettingsFile, KeptRowsWithLineBreaksSurviveTheFile)
{
    // What the list shows after a restore (spaces turned into breaks) is
    // saved to the settings file and restored from it unchanged, and the
    // line breaks never split the file's lines.
    const std::vector<KeptNameRecord> rows = {row("王\r\n明", "3", "a\r\n5", "", "1,2,3,4,5", "金木水", "90"),
                                              row("李\r\n华", "4")};
    ASSERT_TRUE(SettingsStore::writeValue(path, gbk("设置"), gbk("名字记录"), encodeKeptNames(rows)));
    ASSERT_TRUE(SettingsStore::writeValue(path, gbk("设置"), gbk("姓氏"), gbk("欧阳")));
    EXPECT_EQ(decodeKeptNames(read("名字记录")), rows);
    EXPECT_EQ(read("姓氏"), gbk("欧阳"));
}

TEST(KeptNames, DecodesEveryShapeOfValue)
{
    struct Case { const char* value; std::vector<KeptNameRecord> rows; };
    const Case cases[] = {
        {"", {}},
        {"王 明;2;3;4;5;6;7|", {row("王\r\n明", "2", "3", "4", "5", "6", "7")}},
        {"王 明;2;3;4;5;6;7", {row("王\r\n明", "2", "3", "4", "5", "6", "7")}},        // no final separator
        {"a;x y|", {row("a", "x\r\ny")}},                                              // spaces anywhere come back as line breaks
        {"a|b|", {row("a"), row("b")}},                                                // final "|" gives no empty row
        {"a||b|", {row("a"), row(""), row("b")}},                                      // "||" gives an empty row
        {"1;2;3;4;5;6;7;8;9|", {row("1", "2", "3", "4", "5", "6", "7")}},             // extra pieces dropped
        {"1;2|", {row("1", "2")}},                                                     // missing pieces empty
        {"|", {row("")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodeKeptNames(gbk(c.value)), c.rows) << c.value;
}

TEST(KeptNames, SeparatorsInsideDoubleByteCharactersAreNotSplit)
{
    // 亅 is 0x81 0x7C in GBK: its trail byte is "|".
    std::string ch = gbk("亅");
    ASSERT_EQ(ch[1], '|');
    std::vector<KeptNameRecord> rows = decodeKeptNames(ch + ";2|");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].columns[0], ch);
}

TEST(KeptNames, NumbersAreReadAsDecimalText)
{
    struct Case { const char* text; double value; };
    const Case cases[] = {{"1", 1}, {" 2 ", 2}, {"0", 0}, {"", 0}, {"abc", 0}, {"1.5", 1.5},
                          {"-3", -3}, {"+4", 4}, {"+-5", 0}, {"--1", 0}, {"0x10", 0}, {"nan", 0}, {"inf", 0},
                          {"7z", 7}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(settingsNumber(c.text), c.value) << c.text;
}

// Sets or clears an environment variable for one scope and restores it.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SettingsPath, EnvironmentChoosesTheFile)
{
    const ScopedEnv keepConfig("QUELMO_CONFIG", nullptr), keepXdg("XDG_CONFIG_HOME", nullptr),
        keepHome("HOME", std::getenv("HOME"));
    ::setenv("QUELMO_CONFIG", "/tmp/x/config.dat", 1);
    EXPECT_EQ(SettingsStore::defaultPath(), "/tmp/x/config.dat");
    ::unsetenv("QUELMO_CONFIG");
    ::setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
    EXPECT_EQ(SettingsStore::defaultPath(), "/tmp/cfg/quelmo/config.dat");
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", "/home/u", 1);
    EXPECT_EQ(SettingsStore::defaultPath(), "/home/u/.config/quelmo/config.dat");
}

TEST_F(SettingsFile, SavingThroughALinkWritesItsTarget)
{
    const fs::path target = dir / "real" / "config.dat";
    fs::create_directories(target.parent_path());
    std::ofstream(target, std::ios::binary) << gbk("[设置]\r\n姓氏=王\r\n");
    fs::create_symlink(fs::path("real") / "config.dat", path); // relative, as users make them
    ASSERT_TRUE(SettingsStore::writeValue(path, gbk("设置"), gbk("姓氏"), gbk("李")));
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(read("姓氏"), gbk("李"));
    std::ifstream in(target, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(), gbk("[设置]\r\n姓氏=李\r\n"));
}

TEST_F(SettingsFile, SavingKeepsTheModeAndANewFileIsPrivate)
{
    ASSERT_TRUE(SettingsStore::writeValue(path, gbk("设置"), gbk("姓氏"), gbk("李")));
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::mask, fs::perms::owner_read | fs::perms::owner_write);

    const auto chosen = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(path, chosen);
    ASSERT_TRUE(SettingsStore::writeValue(path, gbk("设置"), gbk("姓氏"), gbk("王")));
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::mask, chosen);
}

TEST_F(SettingsFile, LeftoversOfKilledSavesAreRemovedAndNothingElse)
{
    writeRaw(gbk("[设置]\r\n姓氏=王\r\n"));
    const std::string leftovers[] = {path + ".tmp1", path + ".tmp99999999"};
    const std::string kept[] = {path + ".tmp", path + ".tmpx1", (dir / "other.dat.tmp12").string()};
    for (const std::string& f : leftovers)
        std::ofstream(f) << "half";
    for (const std::string& f : kept)
        std::ofstream(f) << "mine";
    SettingsStore::removeLeftovers(path);
    for (const std::string& f : leftovers)
        EXPECT_FALSE(fs::exists(f)) << f;
    for (const std::string& f : kept)
        EXPECT_TRUE(fs::exists(f)) << f;
    EXPECT_EQ(read("姓氏"), gbk("王"));
}

TEST_F(SettingsFile, NamesThatCouldNotBeReadBackAreRefused)
{
    const std::pair<const char*, const char*> refused[] = {
        {"设置", " 姓氏"}, {"设置", "姓氏 "}, {"设置", " "}, {" 设置", "姓氏"}, {"设置\t", "姓氏"},
    };
    for (const auto& [section, key] : refused) {
        EXPECT_FALSE(SettingsStore::writeValue(path, gbk(section), gbk(key), "1")) << section << "/" << key;
        EXPECT_FALSE(fs::exists(path));
    }
}

// A link the program may not save through is refused with words that name
// the file, and neither the link nor what it leads to is touched: a file of
// another user (a program run as root must not write into it), a loop, a
// link to nothing (no folders are made for it), a link to a folder.
TEST_F(SettingsFile, LinksThatCouldTurnASaveAgainstTheUserAreRefused)
{
    const std::string original = gbk("[其他]\r\n键=值\r\n");
    struct Case {
        const char* what;
        std::function<bool()> make; // false: the case cannot be made here
        const char* said;           // part of the refusal
    };
    const fs::path other = dir / "other" / "passwd";
    const fs::path missing = dir / "gone" / "deeper" / "config.dat";
    const Case cases[] = {
        {"another user's file",
         [&] {
             if (::geteuid() != 0)
                 return false; // only root can give a file away
             fs::create_directories(other.parent_path());
             std::ofstream(other, std::ios::binary) << original;
             if (::chown(other.c_str(), 65534, 65534) != 0) // nobody
                 return false;
             fs::create_symlink(other, path);
             return true;
         },
         "不属于运行本程序的用户"},
        {"a loop",
         [&] {
             fs::create_symlink(dir / "b.dat", path);
             fs::create_symlink(path, dir / "b.dat");
             return true;
         },
         "循环"},
        {"a link to nothing",
         [&] {
             fs::create_symlink(missing, path);
             return true;
         },
         "不存在"},
        {"a link to a folder",
         [&] {
             fs::create_directories(dir / "folder");
             fs::create_symlink(dir / "folder", path);
             return true;
         },
         "不是普通文件"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (!c.make()) {
            std::cout << "skipped (needs root): " << c.what << '\n';
            continue;
        }
        const std::string refusal = SettingsStore::saveRefusal(path);
        EXPECT_NE(refusal.find(path), std::string::npos) << refusal;
        EXPECT_NE(refusal.find(c.said), std::string::npos) << refusal;
        EXPECT_FALSE(SettingsStore::writeValue(path, gbk("设置"), gbk("姓氏"), gbk("李")));
        EXPECT_FALSE(SettingsStore::writeValues(path, gbk("设置"), {{gbk("姓氏"), gbk("李")}}));
        EXPECT_TRUE(fs::is_symlink(path));
        EXPECT_FALSE(fs::exists(missing.parent_path()));
        if (fs::exists(other)) {
            std::ifstream in(other, std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            EXPECT_EQ(ss.str(), original);
        }
        // Nothing was made beside the link either.
        for (const auto& e : fs::directory_iterator(dir))
            EXPECT_TRUE(e.path().filename() != "config.dat.bak" && e.path().filename().string().find(".tmp") == std::string::npos)
                << e.path();
        SettingsStore::removeLeftovers(path);
    }
    // A plain path has nothing in the way.
    fs::remove_all(dir);
    fs::create_directories(dir);
    EXPECT_EQ(SettingsStore::saveRefusal(path), "");
}

// What a start reads is bounded: 4 MB of the file (cut after the last record
// or line that fits) and 10,000 kept names. 10 MB of tiny records, five
// million of them, read as 10,000 names, and the reader says it was cut.
TEST_F(SettingsFile, OnlyTheFirstPartOfAHugeFileIsRead)
{
    std::string records;
    records.reserve(10000000);
    for (int i = 0; i < 5000000; ++i)
        records += "a|";
    writeRaw(gbk("[设置]\r\n姓氏=王\r\n名字记录=") + records + gbk("\r\n性别=1\r\n"));
    bool cut = false;
    const auto values =
        SettingsStore::readValues(path, gbk("设置"), {gbk("姓氏"), gbk("名字记录"), gbk("性别")}, &cut);
    EXPECT_TRUE(cut);
    EXPECT_EQ(values[0], gbk("王"));
    ASSERT_TRUE(values[1].has_value());
    EXPECT_LE(values[1]->size(), SettingsStore::maxFileBytes);
    EXPECT_EQ(values[1]->back(), '|'); // no half record
    EXPECT_FALSE(values[2].has_value()); // beyond the part read
    bool more = false;
    const std::vector<KeptNameRecord> names = decodeKeptNames(*values[1], SettingsStore::maxKeptNames, &more);
    EXPECT_EQ(names.size(), SettingsStore::maxKeptNames);
    EXPECT_TRUE(more);
    EXPECT_EQ(names.back(), row("a"));

    // A file within the bounds is read whole and says so.
    writeRaw(gbk("[设置]\r\n姓氏=李\r\n"));
    EXPECT_EQ(SettingsStore::readValues(path, gbk("设置"), {gbk("姓氏")}, &cut)[0], gbk("李"));
    EXPECT_FALSE(cut);
}

TEST(KeptNames, DecodingStopsAtTheLimit)
{
    struct Case {
        const char* value;
        size_t limit;
        size_t rows;
        bool more;
    };
    const Case cases[] = {
        {"a|b|c|", 2, 2, true}, {"a|b|", 2, 2, false}, {"a|b", 2, 2, false},
        {"a|b|c", 2, 2, true},  {"a|b|c|", 5, 3, false}, {"a|", 0, 0, true},
        {"", 3, 0, false},
    };
    for (const Case& c : cases) {
        bool more = !c.more;
        EXPECT_EQ(decodeKeptNames(c.value, c.limit, &more).size(), c.rows) << c.value << " " << c.limit;
        EXPECT_EQ(more, c.more) << c.value << " " << c.limit;
    }
    // The limit counts records as the decoding splits them: "|" as the
    // second byte of a character (亅) ends none.
    const std::string ch = gbk("亅");
    bool more = false;
    const std::vector<KeptNameRecord> rows = decodeKeptNames(ch + "|" + ch + "|x|", 2, &more);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].columns[0], ch);
    EXPECT_TRUE(more);
}

// Every save keeps the file as it was before it in "<file>.bak", with its
// mode; a save through a link keeps it beside the link's target. A new
// folder for the file is its owner's alone.
TEST_F(SettingsFile, TheFileBeforeTheSaveIsKeptAsBak)
{
    const std::string made = (dir / "made" / "config.dat").string();
    auto readMade = [](const std::string& file, const char* key) {
        return SettingsStore::readValue(file, gbk("设置"), gbk(key), "<missing>");
    };
    ASSERT_TRUE(SettingsStore::writeValue(made, gbk("设置"), gbk("姓氏"), gbk("王")));
    EXPECT_FALSE(fs::exists(made + ".bak")); // nothing was there before
    EXPECT_EQ(fs::status(dir / "made").permissions() & fs::perms::mask, fs::perms::owner_all);
    ASSERT_TRUE(SettingsStore::writeValue(made, gbk("设置"), gbk("姓氏"), gbk("李")));
    ASSERT_TRUE(SettingsStore::writeValue(made, gbk("设置"), gbk("性别"), "1"));
    EXPECT_EQ(readMade(made, "性别"), "1");
    EXPECT_EQ(readMade(made + ".bak", "姓氏"), gbk("李"));
    EXPECT_EQ(readMade(made + ".bak", "性别"), "<missing>");
    EXPECT_EQ(fs::status(made + ".bak").permissions() & fs::perms::mask,
              fs::perms::owner_read | fs::perms::owner_write);

    // Through a link: beside the target, the link left as it is.
    const fs::path target = dir / "real" / "config.dat";
    fs::create_directories(target.parent_path());
    std::ofstream(target, std::ios::binary) << gbk("[设置]\r\n姓氏=赵\r\n");
    const std::string link = (dir / "link.dat").string();
    fs::create_symlink(target, link);
    ASSERT_TRUE(SettingsStore::writeValue(link, gbk("设置"), gbk("姓氏"), gbk("钱")));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_FALSE(fs::exists(link + ".bak"));
    EXPECT_EQ(SettingsStore::readValue(target.string() + ".bak", gbk("设置"), gbk("姓氏"), ""), gbk("赵"));
    EXPECT_EQ(SettingsStore::readValue(link, gbk("设置"), gbk("姓氏"), ""), gbk("钱"));

    // A .bak left half-made by a killed save is a leftover.
    const std::string half = made + ".bak.tmp12345";
    std::ofstream(half) << "half";
    SettingsStore::removeLeftovers(made);
    EXPECT_FALSE(fs::exists(half));
    EXPECT_TRUE(fs::exists(made + ".bak"));
}
