#include "generation/ResultExport.h"

#include "text/Gbk.h"

namespace quelmo {

std::string exportFileName(ExportList list)
{
    switch (list) {
    case ExportList::HighScore: return "NameList.txt";
    case ExportList::SuperAuspicious: return "100NameList.txt";
    case ExportList::Classic: return "ClassNameList.txt";
    }
    return {};
}

std::string listExportText(const std::vector<std::array<std::string, 8>>& rows)
{
    static const std::string header = gbk("编号    姓名    简体笔划    繁体笔划    五行    五格    三才    评分\r\n");
    std::string text = header;
    for (const auto& row : rows) {
        if (row[0].empty())
            break;
        for (size_t i = 0; i < row.size(); ++i) {
            if (i > 0)
                text += "    ";
            text += row[i];
        }
        text += "\r\n";
    }
    return text;
}

std::string classicExportText(std::string_view boxText)
{
    std::string text;
    text.reserve(boxText.size() + boxText.size() / 8);
    for (size_t i = 0; i < boxText.size(); ++i) {
        const char c = boxText[i];
        if (c == '\r') {
            // "\r\n" stays one break; a lone "\r" becomes one too.
            text += "\r\n";
            if (i + 1 < boxText.size() && boxText[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            text += "\r\n";
        } else {
            text += c;
        }
    }
    return text;
}

} // namespace quelmo
