#include "generation/ResultExport.h"

#include "text/Gbk.h"

namespace quelmo {

namespace {

constexpr const char* headings[8] = {"编号", "姓名", "简体笔划", "繁体笔划", "五行", "五格", "三才", "评分"};

// The UTF-8 byte-order mark a CSV file starts with.
constexpr std::string_view utf8Mark = "\xEF\xBB\xBF";

// The rows an export writes: those before the first placeholder.
size_t writtenRows(const std::vector<std::array<std::string, 8>>& rows)
{
    size_t n = 0;
    while (n < rows.size() && !rows[n][0].empty())
        ++n;
    return n;
}

// "\r\n" and a lone "\r" become "\n".
std::string singleBreaks(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string csvLine(const std::string* cells, size_t count)
{
    std::string line;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0)
            line += ',';
        line += csvField(cells[i]);
    }
    line += "\r\n";
    return line;
}

// The words of the classic text (GBK): what lies between ASCII blanks, line
// breaks and the full-width space, walking two-byte characters whole so that
// a trail byte is never taken for a blank.
std::vector<std::string> classicWords(std::string_view text)
{
    std::vector<std::string> words;
    std::string word;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (isGbkLeadByte(c) && i + 1 < text.size()) {
            if (c == 0xA1 && static_cast<unsigned char>(text[i + 1]) == 0xA1) {
                if (!word.empty())
                    words.push_back(std::move(word));
                word.clear();
            } else {
                word.append(text.substr(i, 2));
            }
            ++i;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f') {
            if (!word.empty())
                words.push_back(std::move(word));
            word.clear();
        } else {
            word += char(c);
        }
    }
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

} // namespace

std::string exportFileName(ExportList list)
{
    switch (list) {
    case ExportList::HighScore: return "NameList.txt";
    case ExportList::SuperAuspicious: return "100NameList.txt";
    case ExportList::Classic: return "ClassNameList.txt";
    }
    return {};
}

std::string exportSuffix(ExportFormat format)
{
    return format == ExportFormat::Csv ? "csv" : "txt";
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

std::string listExport(const std::vector<std::array<std::string, 8>>& rows, ExportFormat format)
{
    if (format == ExportFormat::GbkText)
        return listExportText(rows);
    const size_t count = writtenRows(rows);
    std::string out;
    std::array<std::string, 8> cells;
    const std::string_view separator = format == ExportFormat::Csv ? "," : "    ";
    if (format == ExportFormat::Csv) {
        out += utf8Mark;
        for (size_t c = 0; c < 8; ++c)
            cells[c] = headings[c];
        out += csvLine(cells.data(), cells.size());
    } else {
        for (size_t c = 0; c < 8; ++c) {
            if (c > 0)
                out += separator;
            out += headings[c];
        }
        out += '\n';
    }
    for (size_t r = 0; r < count; ++r) {
        // Each cell on its own: one that cannot be read spoils only itself.
        for (size_t c = 0; c < 8; ++c)
            cells[c] = gbkToUtf8(rows[r][c]);
        if (format == ExportFormat::Csv) {
            out += csvLine(cells.data(), cells.size());
            continue;
        }
        for (size_t c = 0; c < 8; ++c) {
            if (c > 0)
                out += separator;
            out += singleBreaks(cells[c]);
        }
        out += '\n';
    }
    return out;
}

std::string classicExport(std::string_view boxText, ExportFormat format)
{
    switch (format) {
    case ExportFormat::GbkText:
        return classicExportText(boxText);
    case ExportFormat::Utf8Text:
        return singleBreaks(gbkToUtf8(boxText));
    case ExportFormat::Csv: {
        std::string out(utf8Mark);
        const std::string heading = "姓名";
        out += csvLine(&heading, 1);
        for (const std::string& word : classicWords(boxText)) {
            const std::string name = gbkToUtf8(word);
            if (!name.empty())
                out += csvLine(&name, 1);
        }
        return out;
    }
    }
    return {};
}

std::string csvField(std::string_view utf8)
{
    const bool edgeBlank = !utf8.empty() && (utf8.front() == ' ' || utf8.back() == ' ' || utf8.front() == '\t'
                                              || utf8.back() == '\t');
    if (!edgeBlank && utf8.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(utf8);
    std::string field = "\"";
    for (char c : utf8) {
        if (c == '"')
            field += '"';
        field += c;
    }
    field += '"';
    return field;
}

} // namespace quelmo
