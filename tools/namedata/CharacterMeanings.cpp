#include "CharacterMeanings.h"

#include "SourceFiles.h"
#include "TextRules.h"
#include "Utf8.h"

#include <algorithm>
#include <set>

namespace namedata {

std::vector<std::string> CharacterMeanings::addFile(std::string_view text)
{
    static const std::string header = "字\t释义\t取名寓意\t宜名\t性别\t五行\t组词";
    static const std::set<std::string> elements = {"金", "木", "水", "火", "土"};
    static const std::set<std::string> sexes = {"男", "女", "中"};
    std::vector<std::string> problems;
    bool headerSeen = false;
    int lineNo = 0;
    forEachLine(text, [&](std::string_view line) {
        ++lineNo;
        if (line.empty() || line[0] == '#')
            return;
        if (!headerSeen) {
            headerSeen = true;
            if (line != header)
                problems.push_back("line " + std::to_string(lineNo) + ": not the header line");
            return;
        }
        auto problem = [&](const std::string& what) {
            problems.push_back("line " + std::to_string(lineNo) + ": " + what + ": " + std::string(line));
        };
        std::vector<std::string_view> cols = splitOn(line, '\t');
        if (cols.size() != 7)
            return problem("not seven columns");
        std::vector<char32_t> ch = codePoints(trim(cols[0]));
        if (ch.size() != 1 || !isHan(ch[0]))
            return problem("not one character");
        CharacterMeaning m;
        m.senses = std::string(trim(cols[1]));
        m.nameSense = std::string(trim(cols[2]));
        std::string suits(trim(cols[3]));
        m.sex = std::string(trim(cols[4]));
        m.element = std::string(trim(cols[5]));
        if (m.senses.empty() || m.nameSense.empty())
            return problem("no senses or no name sense");
        if (suits != "宜" && suits != "不宜")
            return problem("宜名 is neither 宜 nor 不宜");
        m.suitsName = suits == "宜";
        if (!sexes.count(m.sex))
            m.sex = "中";
        if (!elements.count(m.element))
            m.element.clear();
        std::string_view rest = trim(cols[6]);
        static const std::string_view sep = "、";
        while (!rest.empty()) {
            size_t at = rest.find(sep);
            std::string_view w = trim(rest.substr(0, at));
            if (charCount(std::string(w)) >= 2)
                m.words.emplace_back(w);
            rest = at == std::string_view::npos ? std::string_view() : rest.substr(at + sep.size());
        }
        if (byChar_.count(ch[0]))
            return problem("character listed twice");
        byChar_.emplace(ch[0], std::move(m));
    });
    if (!headerSeen && lineNo > 0)
        problems.push_back("no header line");
    return problems;
}

void CharacterMeanings::load(BuildContext& ctx, const std::filesystem::path& dir)
{
    if (!std::filesystem::is_directory(dir)) {
        ctx.warn("no " + dir.string() + ": characters keep their data lines only");
        return;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".tsv")
            files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        std::string text, error;
        if (!readOwnTextFile(f, text, error)) {
            ctx.warn(error);
            continue;
        }
        for (const std::string& p : addFile(text))
            ctx.warn(f.filename().string() + " " + p);
    }
    ctx.note("read " + dir.string() + " (" + std::to_string(files.size()) + " files, "
             + std::to_string(byChar_.size()) + " characters)");
}

const CharacterMeaning* CharacterMeanings::find(char32_t cp) const
{
    auto it = byChar_.find(cp);
    return it == byChar_.end() ? nullptr : &it->second;
}

std::string meaningHead(const CharacterMeaning& m)
{
    return htmlEscape(gbkSafe(m.senses)) + (m.suitsName ? "<br>取名寓意：" : "<br>不宜取名：")
        + htmlEscape(gbkSafe(m.nameSense));
}

void StopWords::add(std::string_view text)
{
    forEachLine(text, [&](std::string_view line) {
        size_t hash = line.find('#');
        std::string_view entry = trim(line.substr(0, hash));
        if (!entry.empty())
            entries_.emplace_back(entry);
    });
    std::sort(entries_.begin(), entries_.end());
    entries_.erase(std::unique(entries_.begin(), entries_.end()), entries_.end());
}

bool StopWords::load(BuildContext& ctx, const std::filesystem::path& file)
{
    std::string text, error;
    if (!readOwnTextFile(file, text, error)) {
        ctx.fail(error);
        return false;
    }
    add(text);
    ctx.note("read " + file.string() + " (" + std::to_string(entries_.size()) + " stop words)");
    return true;
}

bool StopWords::blocks(const std::string& word, const std::string& explanation) const
{
    for (const std::string& e : entries_) {
        if (word.find(e) != std::string::npos || explanation.find(e) != std::string::npos)
            return true;
    }
    return false;
}

} // namespace namedata
