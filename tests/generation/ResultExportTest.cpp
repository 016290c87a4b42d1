// The export files of the result pages: header, four-space separators,
// "\r\n" line ends, placeholder rows of a paused run left out, and the
// classic text with its breaks written as "\r\n".

#include "generation/ResultExport.h"
#include "text/Gbk.h"

#include <gtest/gtest.h>

using namespace quelmo;

namespace {

const std::string header = "编号    姓名    简体笔划    繁体笔划    五行    五格    三才    评分\r\n";

std::array<std::string, 8> row(const char* number, const char* name)
{
    return {number, gbk(name), "13", "17", gbk("土金火"), "5,12,11,16,5", gbk("土木木"), "90"};
}

} // namespace

TEST(ResultExport, ListFiles)
{
    struct Case {
        const char* what;
        std::vector<std::array<std::string, 8>> rows;
        std::string expected; // UTF-8
    };
    const std::string line1 = "1    王小明    13    17    土金火    5,12,11,16,5    土木木    90\r\n";
    const std::string line2 = "2    王明    13    17    土金火    5,12,11,16,5    土木木    90\r\n";
    const Case cases[] = {
        {"empty list", {}, header},
        {"finished list", {row("1", "王小明"), row("2", "王明")}, header + line1 + line2},
        {"paused run: placeholders end it", {row("1", "王小明"), {}, row("3", "王明")}, header + line1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(listExportText(c.rows), gbk(c.expected)) << c.what;
}

TEST(ResultExport, ClassicBreaksBecomeCrLf)
{
    struct Case {
        const char* box;
        const char* expected;
    };
    const Case cases[] = {
        {"", ""},
        {"王明\n王华", "王明\r\n王华"},
        {"王明\r\n王华\n", "王明\r\n王华\r\n"},
        {"王明\r王华", "王明\r\n王华"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(classicExportText(gbk(c.box)), gbk(c.expected)) << c.box;
}

TEST(ResultExport, FileNames)
{
    EXPECT_EQ(exportFileName(ExportList::HighScore), "NameList.txt");
    EXPECT_EQ(exportFileName(ExportList::SuperAuspicious), "100NameList.txt");
    EXPECT_EQ(exportFileName(ExportList::Classic), "ClassNameList.txt");
}
