// The main window's inputs as the settings file keeps them, without a
// window: what a start reads, what an exit writes, byte for byte.

#include "app/SettingsStore.h"
#include "app/StoredInputs.h"
#include "support/FixtureDb.h"
#include "text/Gbk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace quelmo;
namespace fs = std::filesystem;

namespace {

class StoredInputsFile : public ::testing::Test {
protected:
    void writeRaw(const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
    std::string readRaw() const
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    test::TempDir dir{"quelmo-stored-inputs"};
    std::string path = dir.file("config.dat");
};

// Every value set, none as a first start has it.
StoredInputs everythingSet()
{
    StoredInputs s;
    s.familyName = gbk("欧阳");
    s.sex = 1;
    s.nameLength = 1;
    s.combinationChars = gbk("  明华 ");
    s.englishGivenName = "Tom";
    s.scoringGivenName = gbk("晓峰");
    s.goodChars = {true, false, true, false};
    s.birthDate = {"2020", "6", "15", "10", "30"};
    s.keptNames = KeptNames::decode(gbk("王 明;12;15;土水火;5,15,10,14,4;土土土;95|"));
    return s;
}

void expectSame(const StoredInputs& a, const StoredInputs& b)
{
    EXPECT_EQ(a.familyName, b.familyName);
    EXPECT_EQ(a.sex, b.sex);
    EXPECT_EQ(a.nameLength, b.nameLength);
    EXPECT_EQ(a.combinationChars, b.combinationChars);
    EXPECT_EQ(a.englishGivenName, b.englishGivenName);
    EXPECT_EQ(a.scoringGivenName, b.scoringGivenName);
    EXPECT_EQ(a.goodChars, b.goodChars);
    EXPECT_EQ(a.birthDate, b.birthDate);
    EXPECT_EQ(a.keptNames.records(), b.keptNames.records());
    EXPECT_EQ(a.partlyRead, b.partlyRead);
}

} // namespace

TEST_F(StoredInputsFile, AFirstStartReadsTheDefaults)
{
    const std::string damaged[] = {std::string("\0\x01\xFF[\x00]=\n\x80", 9), gbk("[设"), gbk("[其他]\r\n姓氏=王\r\n")};
    auto expectDefaults = [](const StoredInputs& s) {
        EXPECT_EQ(s.familyName, "");
        EXPECT_EQ(s.combinationChars, "");
        EXPECT_EQ(s.englishGivenName, "");
        EXPECT_EQ(s.scoringGivenName, "");
        EXPECT_EQ(s.sex, 0);
        EXPECT_EQ(s.nameLength, 0);
        EXPECT_EQ(s.goodChars, (std::array<bool, 4>{true, true, true, true}));
        for (const std::optional<std::string>& part : s.birthDate)
            EXPECT_FALSE(part.has_value());
        EXPECT_TRUE(s.keptNames.empty());
        EXPECT_FALSE(s.partlyRead);
    };
    {
        SCOPED_TRACE("no file");
        expectDefaults(StoredInputs::read(path));
    }
    for (const std::string& bytes : damaged) {
        SCOPED_TRACE(bytes);
        writeRaw(bytes);
        expectDefaults(StoredInputs::read(path));
    }
}

// A first exit writes one section, its keys in a fixed order; a start reads
// back what was written.
TEST_F(StoredInputsFile, WrittenOnceAndReadBackAsWritten)
{
    const StoredInputs written = everythingSet();
    ASSERT_TRUE(written.write(path));
    EXPECT_EQ(readRaw(), gbk("[设置]\r\n性别=1\r\n名字个数=1\r\n姓氏=欧阳\r\n组合的字=\"  明华 \"\r\n英文名字=Tom\r\n"
                             "评分名字=晓峰\r\n常用好字_高分=1\r\n常用好字_超吉=0\r\n常用好字_小名=1\r\n常用好字_经典=0\r\n"
                             "出生年=2020\r\n出生月=6\r\n出生日=15\r\n出生时=10\r\n出生分=30\r\n"
                             "名字记录=王 明;12;15;土水火;5,15,10,14,4;土土土;95|\r\n"));
    expectSame(StoredInputs::read(path), written);

    // Written again unchanged, the file stays byte for byte; an empty kept
    // list is written too.
    const std::string once = readRaw();
    ASSERT_TRUE(StoredInputs::read(path).write(path));
    EXPECT_EQ(readRaw(), once);
    StoredInputs none = written;
    none.keptNames = KeptNames();
    ASSERT_TRUE(none.write(path));
    EXPECT_EQ(SettingsStore::readValue(path, gbk("设置"), gbk("名字记录"), "<missing>"), "");
}

// A file of an earlier version: the seven first keys only, among lines the
// program never wrote. It reads with the defaults for the rest, and a save
// changes its keys in place and adds the new ones after them.
TEST_F(StoredInputsFile, OldFilesWithoutTheNewKeys)
{
    writeRaw(gbk("; notes\n[设置]\n姓氏=王\n性别=1\n名字个数=0\n组合的字=明\n英文名字=\n评分名字=华\n"
                 "名字记录=王 明;1\n\n[Tail]\nz=9\n"));
    StoredInputs stored = StoredInputs::read(path);
    EXPECT_EQ(stored.familyName, gbk("王"));
    EXPECT_EQ(stored.sex, 1);
    EXPECT_EQ(stored.scoringGivenName, gbk("华"));
    EXPECT_EQ(stored.goodChars, (std::array<bool, 4>{true, true, true, true}));
    for (const std::optional<std::string>& part : stored.birthDate)
        EXPECT_FALSE(part.has_value());
    ASSERT_EQ(stored.keptNames.size(), 1u); // no final "|"
    EXPECT_EQ(stored.keptNames.fullName(0), gbk("王明"));

    stored.familyName = gbk("李");
    ASSERT_TRUE(stored.write(path));
    EXPECT_EQ(readRaw(), gbk("; notes\n[设置]\n姓氏=李\n性别=1\n名字个数=0\n组合的字=明\n英文名字=\n评分名字=华\n"
                             "名字记录=王 明;1;;;;;|\n常用好字_高分=1\n常用好字_超吉=1\n常用好字_小名=1\n常用好字_经典=1\n"
                             "\n[Tail]\nz=9\n"));
}

TEST_F(StoredInputsFile, MalformedValuesReadAsTheirDefaults)
{
    writeRaw(gbk("[设置]\r\n性别=女\r\n名字个数=二字\r\n常用好字_高分=no\r\n常用好字_超吉= 0 \r\n常用好字_小名=00\r\n"
                 "出生年=\r\n出生月=13\r\n"));
    const StoredInputs stored = StoredInputs::read(path);
    EXPECT_EQ(stored.sex, 0);
    EXPECT_EQ(stored.nameLength, 0);
    // Only "0" clears a box (the reader drops the blanks around a value).
    EXPECT_EQ(stored.goodChars, (std::array<bool, 4>{true, false, true, true}));
    // A date text is kept as it is: the selector decides whether it offers it.
    EXPECT_EQ(stored.birthDate[0], "");
    EXPECT_EQ(stored.birthDate[1], "13");
    EXPECT_FALSE(stored.birthDate[2].has_value());
}

// 性别 is 1 for any number further than 1e-7 from 0; 名字个数 is 1 only
// within 1e-7 of 1. Text that is not a decimal number counts as 0.
TEST(StoredInputsNumbers, SexAndNameLengthFollowTheStoredNumber)
{
    struct Case {
        const char* stored;
        int sex;
        int nameLength;
    };
    const Case cases[] = {
        {"1", 1, 1},           {"0", 0, 0},          {"", 0, 0},            {"2", 1, 0},
        {"7", 1, 0},           {"-1", 1, 0},         {"0.5", 1, 0},         {"1.0", 1, 1},
        {"1e0", 1, 1},         {"+1", 1, 1},         {"0.00000001", 0, 0},  {"1.00000001", 1, 1},
        {"0.99999999", 1, 1},  {"-0.00000009", 0, 0}, {"0.0000001", 0, 0},  {"0.000001", 1, 0},
        {"1.000001", 1, 0},    {"0.999999", 1, 0},   {"1e-8", 0, 0},        {"abc", 0, 0},
        {"0x1", 0, 0},         {"nan", 0, 0},        {"inf", 0, 0},         {"1abc", 1, 1},
        {"--1", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StoredInputs::sexIndex(c.stored), c.sex) << c.stored;
        EXPECT_EQ(StoredInputs::nameLengthIndex(c.stored), c.nameLength) << c.stored;
    }
}

TEST_F(StoredInputsFile, NumbersAreReadThroughTheFile)
{
    writeRaw(gbk("[设置]\r\n性别= 0.00000001 \r\n名字个数=\"1.00000001\"\r\n"));
    StoredInputs stored = StoredInputs::read(path);
    EXPECT_EQ(stored.sex, 0);
    EXPECT_EQ(stored.nameLength, 1);
    // Written back as the index.
    ASSERT_TRUE(stored.write(path));
    EXPECT_EQ(SettingsStore::readValue(path, gbk("设置"), gbk("性别"), ""), "0");
    EXPECT_EQ(SettingsStore::readValue(path, gbk("设置"), gbk("名字个数"), ""), "1");
}

// A text left out (the box held what GBK cannot) and a date part left out
// keep what the file holds.
TEST_F(StoredInputsFile, ValuesLeftOutKeepWhatTheFileHolds)
{
    ASSERT_TRUE(everythingSet().write(path));
    StoredInputs partial = everythingSet();
    partial.familyName.reset();
    partial.scoringGivenName.reset();
    partial.birthDate[4].reset();
    partial.englishGivenName = "Ann";
    ASSERT_TRUE(partial.write(path));
    const StoredInputs back = StoredInputs::read(path);
    EXPECT_EQ(back.familyName, gbk("欧阳"));
    EXPECT_EQ(back.scoringGivenName, gbk("晓峰"));
    EXPECT_EQ(back.birthDate[4], "30");
    EXPECT_EQ(back.englishGivenName, "Ann");
}

// A save that cannot be made says so, and leaves what is in the way as it
// was: a folder where the file should be, a file where its folder should be,
// a link to nothing.
TEST_F(StoredInputsFile, AFileThatCannotBeWrittenIsReported)
{
    const StoredInputs stored = everythingSet();

    fs::create_directories(path);
    EXPECT_FALSE(stored.write(path));
    EXPECT_TRUE(fs::is_directory(path));

    const std::string blocker = dir.file("blocker");
    std::ofstream(blocker) << "x";
    EXPECT_FALSE(stored.write(blocker + "/config.dat"));
    EXPECT_TRUE(fs::is_regular_file(blocker));

    const std::string link = dir.file("link.dat");
    fs::create_symlink(dir.file("gone/config.dat"), link);
    EXPECT_FALSE(stored.write(link));
    EXPECT_FALSE(fs::exists(dir.file("gone")));
}

// The kept names are read whole, past the limit of the other values, and a
// file holding more of them than a start reads says so.
TEST_F(StoredInputsFile, KeptNamesBeyondTheLimits)
{
    std::string names;
    for (size_t i = 0; i < 2000; ++i)
        names += gbk("王 明") + std::to_string(i) + ";12;15|";
    ASSERT_GT(names.size(), SettingsStore::valueLimit);
    ASSERT_TRUE(SettingsStore::writeValue(path, gbk("设置"), gbk("名字记录"), names));
    StoredInputs stored = StoredInputs::read(path);
    EXPECT_EQ(stored.keptNames.size(), 2000u);
    EXPECT_EQ(stored.keptNames.fullName(1999), gbk("王明1999"));
    EXPECT_FALSE(stored.partlyRead);

    for (size_t i = 2000; i <= KeptNames::maxNames; ++i)
        names += "a;1|";
    ASSERT_TRUE(SettingsStore::writeValue(path, gbk("设置"), gbk("名字记录"), names));
    stored = StoredInputs::read(path);
    EXPECT_EQ(stored.keptNames.size(), 10000u);
    EXPECT_TRUE(stored.partlyRead);
}
