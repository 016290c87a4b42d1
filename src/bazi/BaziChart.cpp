/*
 * Turns a Gregorian date and hour into the GBK birth-chart text. chartDateError is the single
 * gate: computeChart and queryChartText both run it first, so a date that fails it never reaches
 * the calendar code. computeChart takes the four pillars and the lunar date from the calendar,
 * adds each pillar's elements and nayin name and the missing elements, then renders the five lines
 * through buildChartText. queryChartText appends the zodiac advice to that text.
 */
#include "bazi/BaziChart.h"

#include "bazi/PillarElements.h"
#include "bazi/ZodiacAdvice.h"
#include "text/Gbk.h"

namespace quelmo {

std::string chartDateError(int year, int month, int day, int hour)
{
    // Built once, because two of the messages repeat the date as given, without leading zeros.
    std::string date = std::to_string(year) + gbk("年") + std::to_string(month) + gbk("月")
        + std::to_string(day) + gbk("日");
    // The checks run in this order, so a nonexistent date is reported even when the hour is also
    // out of range.
    if (!isValidDate(year, month, day))
        return gbk("日期无效：") + date + gbk("并不存在，请重新选择出生日期。");
    if (hour < 0 || hour > 23)
        return gbk("时辰无效：") + std::to_string(hour) + gbk("时不在0至23时之间。");
    // toLunar serves only as a range test here; it fails for dates before 1901-02-19 or after
    // 2048.
    if (!toLunar(year, month, day))
        return gbk("日期超出范围：") + date
            + gbk("不在1901年2月19日至2048年12月31日之间，无法排出八字。");
    return {};
}

std::optional<BaziChart> computeChart(const BirthMoment& birth)
{
    if (!chartDateError(birth.year, birth.month, birth.day, birth.hour).empty())
        return std::nullopt;
    BaziChart chart;
    // Minute and second are forced to 0, so on a solar-term day a term that begins later within
    // the birth hour, say at 10:30 for hour 10, counts as not yet begun.
    chart.birth = BirthMoment{birth.year, birth.month, birth.day, birth.hour, 0, 0};
    FourPillars p = fourPillars(chart.birth);
    std::optional<LunarDate> lunar = toLunar(birth.year, birth.month, birth.day);
    // The pillars and lunar date are checked again although chartDateError passed, so a failure in
    // either still yields no chart rather than zero pillars.
    if (p.year == 0 || !lunar)
        return std::nullopt;
    chart.yearPillar = p.year;
    chart.monthPillar = p.month;
    chart.dayPillar = p.day;
    chart.hourPillar = p.hour;
    chart.lunar = *lunar;
    std::array<SexagenaryIndex, 4> pillars = chart.pillars();
    for (size_t i = 0; i < pillars.size(); ++i) {
        chart.elementText[i] = pillarElementText(pillars[i]);
        chart.nayinName[i] = nayinName(pillars[i]);
        // pillarElements is the concatenation, year first, that missingElements scans.
        chart.pillarElements += chart.elementText[i];
    }
    chart.missingElements = missingElements(chart.pillarElements);
    chart.chartText = buildChartText(chart, std::to_string(birth.year), std::to_string(birth.month),
                                     std::to_string(birth.day), std::to_string(birth.hour));
    return chart;
}

std::string buildChartText(const BaziChart& chart, const std::string& yearText,
                           const std::string& monthText, const std::string& dayText,
                           const std::string& hourText)
{
    // Two CRLF pairs end each line and add the empty line after it.
    const std::string endLine = "\r\n\r\n";
    const std::string twoBlanks = "  ";
    std::string hourName = sexagenaryName(chart.hourPillar);

    std::string text = gbk("公历日期：") + yearText + gbk("年") + monthText + gbk("月") + dayText
        + gbk("日") + hourText + gbk("时") + endLine;
    text += gbk("农历日期：") + formatLunarDate(chart.birth, chartLunarFormat()) + hourName + gbk("时")
        + endLine;
    text += gbk("八字四柱：") + sexagenaryName(chart.yearPillar) + gbk("年") + twoBlanks
        + sexagenaryName(chart.monthPillar) + gbk("月") + twoBlanks + sexagenaryName(chart.dayPillar)
        + gbk("日") + twoBlanks + hourName + gbk("时") + endLine;
    text += gbk("八字五行：") + chart.elementText[0] + chart.elementText[1] + chart.elementText[2]
        + chart.elementText[3] + " ( " + missingElementsText(chart.missingElements) + " ) " + endLine;
    text += gbk("五行纳音：") + chart.nayinName[0] + twoBlanks + chart.nayinName[1] + twoBlanks
        + chart.nayinName[2] + twoBlanks + chart.nayinName[3] + endLine;
    return text;
}

std::string queryChartText(int year, int month, int day, int hour, std::string& error)
{
    error = chartDateError(year, month, day, hour);
    if (!error.empty())
        return {};
    std::optional<BaziChart> chart = computeChart(BirthMoment{year, month, day, hour, 0, 0});
    // Reached only when a date that passed the checks still gives no pillars or lunar date; the
    // message is then a generic one.
    if (!chart) {
        error = gbk("无法排出该日期的八字。");
        return {};
    }
    std::string text = chart->chartText;
    appendZodiacAdvice(text, chart->yearPillar);
    return text;
}

} // namespace quelmo
