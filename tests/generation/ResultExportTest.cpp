// The export files of the result pages: header, four-space separators,
// "\r\n" line ends, placeholder rows of a paused run left out, and the
// classic text with its breaks written as "\r\n".

#include "generation/ResultExport.h"
#include "text/Gbk.h"

#include <gtest/gtest.h>

using namespace quelmo;

namespace {

// The header is held in UTF-8, and each test passes it through gbk() to get the exported bytes:
// eight headings joined by four spaces and ended with "\r\n".
const std::string header = "编号    姓名    简体笔划    繁体笔划    五行    五格    三才    评分\r\n";

// Builds one eight-cell row in the header's column order. The name and the Chinese cells are GBK
// bytes, as the exporter receives them, while the other cells are plain ASCII shared by every row.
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
    // In the third case the empty array at index 1 is a placeholder, and it ends the list. Row "3"
    // is never written even though it is filled, so the expected text has line1 only.
    const Case cases[] = {
        {"empty list", {}, header},
        {"finished list", {row("1", "王小明"), row("2", "王明")}, header + line1 + line2},
        {"paused run: placeholders end it", {row("1", "王小明"), {}, row("3", "王明")}, header + line1},
    };
    // The expected text is converted with gbk() because listExportText returns GBK bytes.
    for (const Case& c : cases)
        EXPECT_EQ(listExportText(c.rows), gbk(c.expected)) << c.what;
}

TEST(ResultExport, ClassicBreaksBecomeCrLf)
{
    struct Case {
        const char* box;
        const char* expected;
    };
    // Covers a lone "\n", a mix of "\r\n" and "\n" with a trailing break, and a lone "\r". An
    // existing "\r\n" stays single rather than becoming "\r\r\n".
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

TEST(ResultExport, CsvFieldsQuotedAsRfc4180)
{
    struct Case {
        const char* field;
        const char* expected;
    };
    // Quoting is triggered by a comma, a quote, "\r" or "\n", a leading space or a trailing tab.
    // An empty field stays bare. A lone quote becomes four quote characters: the opening one, the
    // doubled one, then the closing one.
    const Case cases[] = {
        {"", ""},
        {"王小明", "王小明"},
        {"5,12,11,16,5", "\"5,12,11,16,5\""},
        {"说\"好\"", "\"说\"\"好\"\"\""},
        {"a\r\nb", "\"a\r\nb\""},
        {"a\nb", "\"a\nb\""},
        {" 王", "\" 王\""},
        {"王\t", "\"王\t\""},
        {"\"", "\"\"\"\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(csvField(c.field), c.expected) << c.field;
}

// The three formats of one small list: a plain row, a row whose name holds
// a comma and a quote, then a placeholder that ends the list.
TEST(ResultExport, ListInEveryFormat)
{
    // The placeholder at index 2 cuts row "4" from every format.
    const std::vector<std::array<std::string, 8>> rows = {
        row("1", "王小明"),
        row("2", "王\"明,华"),
        {},
        row("4", "王华"),
    };
    struct Case {
        ExportFormat format;
        std::string expected; // UTF-8
    };
    // The UTF-8 text uses bare "\n" and no byte-order mark. The CSV starts with the UTF-8
    // byte-order mark EF BB BF and ends lines with "\r\n". The name holding a quote and a comma is
    // wrapped in quotes, with its quote doubled.
    const Case cases[] = {
        {ExportFormat::Utf8Text,
         "编号    姓名    简体笔划    繁体笔划    五行    五格    三才    评分\n"
         "1    王小明    13    17    土金火    5,12,11,16,5    土木木    90\n"
         "2    王\"明,华    13    17    土金火    5,12,11,16,5    土木木    90\n"},
        {ExportFormat::Csv,
         "\xEF\xBB\xBF"
         "编号,姓名,简体笔划,繁体笔划,五行,五格,三才,评分\r\n"
         "1,王小明,13,17,土金火,\"5,12,11,16,5\",土木木,90\r\n"
         "2,\"王\"\"明,华\",13,17,土金火,\"5,12,11,16,5\",土木木,90\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(listExport(rows, c.format), c.expected) << exportSuffix(c.format);
    // The GBK text is the long-standing file, byte for byte.
    EXPECT_EQ(listExport(rows, ExportFormat::GbkText),
              gbk(header + "1    王小明    13    17    土金火    5,12,11,16,5    土木木    90\r\n"
                  + "2    王\"明,华    13    17    土金火    5,12,11,16,5    土木木    90\r\n"));
    // An empty list: the headings alone.
    EXPECT_EQ(listExport({}, ExportFormat::Csv), "\xEF\xBB\xBF编号,姓名,简体笔划,繁体笔划,五行,五格,三才,评分\r\n");
    // For an empty list the GBK text is the header alone, with no byte-order mark.
    EXPECT_EQ(listExport({}, ExportFormat::GbkText), gbk(header));
}

TEST(ResultExport, ClassicInEveryFormat)
{
    struct Case {
        const char* box;
        ExportFormat format;
        std::string expected; // UTF-8
    };
    // The two text formats keep the box's spacing; only the UTF-8 text turns "\r\n" into "\n". The
    // CSV instead splits on spaces, tabs and breaks, drops the empty pieces, and writes one name
    // per row under a "姓名" heading.
    const Case cases[] = {
        {"王明  王华  \r\n\r\n王一  ", ExportFormat::Utf8Text, "王明  王华  \n\n王一  "},
        {"王明  王华  \r\n\r\n王一  ", ExportFormat::Csv, "\xEF\xBB\xBF姓名\r\n王明\r\n王华\r\n王一\r\n"},
        {"王明  王华  \r\n\r\n王一  ", ExportFormat::GbkText, "王明  王华  \r\n\r\n王一  "},
        {"王明\r王华\n", ExportFormat::Utf8Text, "王明\n王华\n"},
        // The full-width space parts names too; "说,\"好\"" keeps its comma and quote.
        {"王明　王华\t说,\"好\"", ExportFormat::Csv, "\xEF\xBB\xBF姓名\r\n王明\r\n王华\r\n\"说,\"\"好\"\"\"\r\n"},
        {"", ExportFormat::Utf8Text, ""},
        {"", ExportFormat::Csv, "\xEF\xBB\xBF姓名\r\n"},
        {"", ExportFormat::GbkText, ""},
    };
    for (const Case& c : cases) {
        // Expected strings are UTF-8, so only the GBK format's expectation is converted.
        const std::string expected = c.format == ExportFormat::GbkText ? gbk(c.expected) : c.expected;
        EXPECT_EQ(classicExport(gbk(c.box), c.format), expected) << c.box << " " << exportSuffix(c.format);
    }
    // Two formats share the "txt" suffix, so the trace message also prints the box to tell the
    // cases apart.
    EXPECT_EQ(exportSuffix(ExportFormat::Utf8Text), "txt");
    EXPECT_EQ(exportSuffix(ExportFormat::Csv), "csv");
    EXPECT_EQ(exportSuffix(ExportFormat::GbkText), "txt");
}
