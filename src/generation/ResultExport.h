#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quelmo {

// The exports of the result pages.
enum class ExportList { HighScore, SuperAuspicious, Classic };
std::string exportFileName(ExportList list); // "NameList.txt", "100NameList.txt", "ClassNameList.txt"

// What an export file holds:
// - Utf8Text: the text of the GBK export in UTF-8, every line ended by "\n";
// - Csv: UTF-8 comma-separated values with a heading row, every line ended by
//   "\r\n" and a field quoted when it holds a comma, a quote or a line break
//   (RFC 4180); the file starts with a UTF-8 byte-order mark, without which
//   common spreadsheets read it in the local code page and garble the names;
// - GbkText: the program's long-standing file, GBK with "\r\n".
enum class ExportFormat { Utf8Text, Csv, GbkText };
std::string exportSuffix(ExportFormat format); // "txt" or "csv"

// A list export (GBK): the header line, then one line per row in list order,
// the eight cells joined by four spaces, every line ended by "\r\n". The
// rows stop at the first whose number cell is empty: the rows below it are
// the placeholders of a paused run.
std::string listExportText(const std::vector<std::array<std::string, 8>>& rows);

// The classic export: the names as the text box holds them, with every line
// break written as "\r\n" (the box itself keeps single breaks).
std::string classicExportText(std::string_view boxText);

// A list (GBK cells) or the classic box text (GBK) in any of the formats.
// The CSV of a list has the eight column headings and the rows up to the
// first placeholder; the CSV of the classic text has the heading "姓名" and
// one name per row, the names being the words between blanks and line
// breaks. In the UTF-8 formats a cell, or a classic text, that is not valid
// GBK comes out empty.
std::string listExport(const std::vector<std::array<std::string, 8>>& rows, ExportFormat format);
std::string classicExport(std::string_view boxText, ExportFormat format);

// One CSV field (UTF-8) as RFC 4180 writes it: as it is, or between double
// quotes with every quote doubled when it holds a comma, a quote, a line
// break, or blanks at either end (which a spreadsheet would drop).
std::string csvField(std::string_view utf8);

} // namespace quelmo
