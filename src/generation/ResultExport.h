#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quelmo {

// The export files of the result pages, below the data folder.
enum class ExportList { HighScore, SuperAuspicious, Classic };
std::string exportFileName(ExportList list); // "NameList.txt", "100NameList.txt", "ClassNameList.txt"

// A list export (GBK): the header line, then one line per row in list order,
// the eight cells joined by four spaces, every line ended by "\r\n". The
// rows stop at the first whose number cell is empty: the rows below it are
// the placeholders of a paused run.
std::string listExportText(const std::vector<std::array<std::string, 8>>& rows);

// The classic export: the names as the text box holds them, with every line
// break written as "\r\n" (the box itself keeps single breaks).
std::string classicExportText(std::string_view boxText);

} // namespace quelmo
