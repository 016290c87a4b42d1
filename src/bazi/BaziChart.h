#pragma once

#include "bazi/BirthMoment.h"
#include "bazi/LunarCalendar.h"

#include <array>
#include <optional>
#include <string>

namespace quelmo {

// The birth chart (生辰八字) of a Gregorian date and hour. Texts are GBK.
struct BaziChart {
    BirthMoment birth;
    SexagenaryIndex yearPillar = 0;
    SexagenaryIndex monthPillar = 0;
    SexagenaryIndex dayPillar = 0;
    SexagenaryIndex hourPillar = 0;
    LunarDate lunar;

    // Per pillar, in the order year, month, day, hour.
    std::array<std::string, 4> elementText; // 木,水,
    std::array<std::string, 4> nayinName;   // 海中金
    std::string pillarElements;             // the four elementText values joined
    std::string missingElements;            // 金木土, empty when none is missing
    std::string chartText;                  // the five lines, without the advice

    std::array<SexagenaryIndex, 4> pillars() const { return {yearPillar, monthPillar, dayPillar, hourPillar}; }
};

// The chart of the moment (its minute and second are ignored: the chart is
// by the hour). None when the date does not exist (31 April, 30 February,
// 29 February of a common year), the hour is outside 0..23, or the date lies
// outside 1901-02-19 .. 2048-12-31; the chart of a corrected date is never
// made.
std::optional<BaziChart> computeChart(const BirthMoment& birth);

// The five lines of the chart, each followed by an empty line. The date
// texts are repeated as given (the chart passes them without leading zeros).
std::string buildChartText(const BaziChart& chart, const std::string& yearText,
                           const std::string& monthText, const std::string& dayText,
                           const std::string& hourText);

// What the birth-chart page shows for a date and hour: the chart text with
// the zodiac advice appended (GBK). For a date that does not exist or lies
// outside the calendar, the result is empty and error holds the message to
// show (GBK); otherwise error is cleared.
std::string queryChartText(int year, int month, int day, int hour, std::string& error);

// The message for a date and hour that have no chart (GBK); empty when the
// chart can be made.
std::string chartDateError(int year, int month, int day, int hour);

} // namespace quelmo
