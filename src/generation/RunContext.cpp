#include "generation/RunContext.h"

#include "generation/GoodChars.h"
#include "generation/NameLikeness.h"
#include "numerology/CharLookup.h"
#include "numerology/SurnameReading.h"
#include "numerology/SplitChars.h"
#include "text/Gbk.h"

#include <algorithm>

namespace quelmo {

RunContext::RunContext(NameDatabase& db_, const GenerationRequest& request_, RunGate& gate_,
                       GenerationOutput& output_, ResultList& results_)
    : db(db_), request(request_), gate(gate_), output(output_), results(results_)
{
}

bool RunContext::event(ControlEvent e)
{
    return gate.deliver([&] { output.controlEvent(e); });
}

bool RunContext::message(const std::string& gbkText, MessageIcon icon)
{
    static const std::string title = gbk("提示");
    return gate.deliver([&] { output.message(GenerationMessage{gbkText, title, icon}); });
}

bool RunContext::writeRow(const NameCandidate& row)
{
    return gate.deliver([&] {
        size_t index = results.append(row);
        output.nameRowWritten(index, row);
    });
}

bool RunContext::finishRows()
{
    if (!results.finishInSteps([this] { return proceed(); }))
        return false;
    // Handed over in pieces, each its own delivery: a stop or a pause waits
    // for one piece at most, never for the whole list.
    constexpr size_t kPiece = 4096;
    const std::vector<NameCandidate>& rows = results.rowsOnWorker();
    size_t begin = 0;
    do {
        const size_t end = std::min(rows.size(), begin + kPiece);
        if (!gate.deliver([&] { output.nameListPiece(rows, begin, end); }))
            return false;
        begin = end;
    } while (begin < rows.size());
    return true;
}

bool RunContext::englishRow(const EnglishNameRow& row)
{
    return gate.deliver([&] { output.englishRowWritten(row); });
}

bool RunContext::classicText(const std::string& gbkText)
{
    return gate.deliver([&] { output.classicTextWritten(gbkText); });
}

CharList RunContext::usableChars(const std::vector<std::string>& pool)
{
    if (factsOf)
        facts = factsOf(pool);
    if (!facts)
        return CharList(pool.begin(), pool.end());
    CharList kept;
    kept.reserve(pool.size());
    for (const std::string& c : pool)
        if (judgeChar(*facts, c, request.sex) == CharVerdict::Fit)
            kept.push_back(c);
    return kept;
}

bool RunContext::fillEntry(size_t index)
{
    return fillCacheEntry(db, cache, charList[index]);
}

bool RunContext::completeCache()
{
    for (size_t i = cache.size(); i < charList.size(); ++i) {
        if (!proceed())
            return false;
        fillEntry(i);
    }
    // A compound family name is one element of the list, so its characters
    // would count 0 strokes in every score (and in the heaven grid) unless
    // the pool happened to hold them; a family name outside GB2312 (禤) is
    // dropped from the combination text with the other such characters.
    // Their own entries follow the list's, so the first-match rule of the
    // cache still finds list characters first. Likewise a fixed generation
    // character that the sample lacks would count 0 strokes in every name it
    // is part of.
    std::vector<std::string> extra = splitChars(request.familyName);
    for (std::string& c : splitChars(candidates.fixedText))
        extra.push_back(std::move(c));
    for (const std::string& c : extra) {
        if (cache.find(c))
            continue;
        if (!proceed())
            return false;
        fillCacheEntry(db, cache, c);
    }
    return true;
}

NameQuality RunContext::nameQuality() const
{
    // A family name read otherwise than its characters (单 shàn, 尉迟 yù chí)
    // sounds as it is read.
    std::vector<std::string> readings = surnameReading(request.familyName);
    if (readings.empty())
        for (const std::string& c : splitChars(request.familyName))
            readings.push_back(lookupChar(db, c).pinyin);
    return NameQuality(*likeness, request.sex, request.familyName, readings, soundWarning);
}

} // namespace quelmo
