// The files written for the user alone: their modes, a replaced file, a
// link at the path, and the reason given when a folder cannot be made.

#include "db/PrivateFiles.h"
#include "support/FixtureDb.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

unsigned modeOf(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

std::string contentOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST(PrivateFiles, NewFoldersAndFilesAreTheOwnersAlone)
{
    quelmo::test::TempDir dir("private");
    const std::string file = dir.file("a/b/list.txt");
    ASSERT_TRUE(quelmo::writePrivateFile(file, "王子宁\n"));
    EXPECT_EQ(modeOf(dir.file("a")), 0700u);
    EXPECT_EQ(modeOf(dir.file("a/b")), 0700u);
    EXPECT_EQ(modeOf(file), 0600u);
    EXPECT_EQ(contentOf(file), "王子宁\n");
}

TEST(PrivateFiles, AFileIsReplacedWholeAndALinkIsNotWrittenThrough)
{
    quelmo::test::TempDir dir("private");
    const std::string other = dir.file("other.txt");
    std::ofstream(other) << "someone else's";
    ::chmod(other.c_str(), 0644);
    const std::string file = dir.file("list.txt");
    ASSERT_EQ(::symlink(other.c_str(), file.c_str()), 0);

    ASSERT_TRUE(quelmo::writePrivateFile(file, "new"));
    EXPECT_EQ(contentOf(other), "someone else's");
    EXPECT_EQ(modeOf(other), 0644u);
    EXPECT_EQ(contentOf(file), "new");

    std::ofstream(file) << "a much longer old content";
    ::chmod(file.c_str(), 0644);
    ASSERT_TRUE(quelmo::writePrivateFile(file, "short"));
    EXPECT_EQ(contentOf(file), "short");
    EXPECT_EQ(modeOf(file), 0600u);
}

// A file standing where a folder of the path should be: the reason names
// what is wrong, and nothing is left behind.
TEST(PrivateFiles, AFileInTheWayOfAFolderIsToldAsNotAFolder)
{
    quelmo::test::TempDir dir("private");
    std::ofstream(dir.file("plain")) << "x";
    std::string why;
    EXPECT_FALSE(quelmo::writePrivateFile(dir.file("plain/list.txt"), "x", &why));
    EXPECT_EQ(why, "Not a directory");
    EXPECT_FALSE(quelmo::makePrivateDirectories(dir.file("plain/sub")));
    EXPECT_EQ(contentOf(dir.file("plain")), "x");
}
