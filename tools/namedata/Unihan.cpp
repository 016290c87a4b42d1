#include "Unihan.h"

#include "SourceFiles.h"
#include "Utf8.h"

namespace namedata {

bool loadUnihan(BuildContext& ctx, UnihanTable& table)
{
    const char* files[] = {"Unihan_Readings.txt.bz2", "Unihan_IRGSources.txt.bz2",
                           "Unihan_RadicalStrokeCounts.txt.bz2"};
    for (const char* name : files) {
        std::string text, error;
        std::filesystem::path path = ctx.inputs.unicodeDir / name;
        if (!readBzip2File(path, text, error)) {
            ctx.fail(error);
            return false;
        }
        size_t lines = 0;
        forEachLine(text, [&](std::string_view line) {
            if (line.empty() || line[0] == '#')
                return;
            size_t t1 = line.find('\t');
            size_t t2 = t1 == std::string_view::npos ? t1 : line.find('\t', t1 + 1);
            if (t2 == std::string_view::npos)
                return;
            std::string_view field = line.substr(t1 + 1, t2 - t1 - 1);
            std::string* slot = nullptr;
            // Only the fields in use are kept; the IRG sources file alone has
            // well over a million lines of other fields.
            if (field == "kMandarin" || field == "kHanyuPinyin" || field == "kXHC1983" || field == "kTGHZ2013"
                || field == "kDefinition" || field == "kTotalStrokes" || field == "kRSUnicode"
                || field == "kRSKangXi") {
                char32_t cp = parseUPlus(line.substr(0, t1));
                if (cp == 0)
                    return;
                UnihanEntry& e = table[cp];
                slot = field == "kMandarin"       ? &e.mandarin
                    : field == "kHanyuPinyin"    ? &e.hanyuPinyin
                    : field == "kXHC1983"        ? &e.xhc1983
                    : field == "kTGHZ2013"       ? &e.tghz2013
                    : field == "kDefinition"     ? &e.definition
                    : field == "kTotalStrokes"   ? &e.totalStrokes
                    : field == "kRSUnicode"      ? &e.rsUnicode
                                                 : &e.rsKangXi;
                *slot = std::string(line.substr(t2 + 1));
                ++lines;
            }
        });
        ctx.note("read " + path.string() + " (" + std::to_string(lines) + " field values in use)");
    }
    return true;
}

} // namespace namedata
