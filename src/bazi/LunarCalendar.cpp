/*
 * Converts Gregorian dates into lunar dates and stem-branch pillars, using two built-in tables:
 * lunar month lengths, and solar-term records of five bytes (month, day, hour, minute, second), 24
 * per year. dayNumber is the shared day count: toLunar counts lunar years and months forward from
 * the 1901-02-19 epoch, and fourPillars derives the day pillar from it. The year and month pillars
 * follow the solar term in force at the moment, found by scanning the term records backwards from
 * the date. The name helpers turn indices into GBK text, which formatLunarDate fills into a
 * pattern.
 */
#include "bazi/LunarCalendar.h"

#include "bazi/LunarMonthTable.h"
#include "bazi/SolarTermTable.h"
#include "text/Gbk.h"

#include <array>

namespace quelmo {
namespace {

// Day 49 is 1901-02-19, the first day of lunar 1901.
constexpr int kLunarEpochDay = 49;

const unsigned char* termRecord(int year, int k)
{
    // Term k of a year sits in slot k-1 of that year's 24 records; year and k are not checked
    // here, so each caller keeps them within the table first.
    return SolarTermTable + ((year - kSolarTermFirstYear) * 24 + k - 1) * 5;
}

bool inCalendarRange(int year, int month, int day)
{
    // The year bounds come first: dayNumber overflows for years far away.
    if (!isValidDate(year, month, day) || year < kLunarFirstYear || year > kCalendarLastYear)
        return false;
    // Requiring day 49 rejects 1901-01-01 to 02-18, which lie before the first lunar year of the
    // table.
    return dayNumber(year, month, day) >= kLunarEpochDay;
}

// The i-th two-byte character of a GBK text written in UTF-8 source.
std::string charAt(const std::string& gbkText, int i)
{
    // Each character here is two bytes, so character i starts at byte 2i.
    return gbkText.substr(static_cast<size_t>(i) * 2, 2);
}

const std::string& stems() { static const std::string s = gbk("甲乙丙丁戊己庚辛壬癸"); return s; }
const std::string& branches() { static const std::string s = gbk("子丑寅卯辰巳午未申酉戌亥"); return s; }

void replaceAll(std::string& text, std::string_view placeholder, const std::string& value)
{
    // The search resumes after the inserted value, so a value that itself contains the placeholder
    // is not expanded again.
    for (size_t pos = text.find(placeholder); pos != std::string::npos;
         pos = text.find(placeholder, pos + value.size()))
        text.replace(pos, placeholder.size(), value);
}

} // namespace

int dayNumber(int year, int month, int day)
{
    // Days since 0000-03-01 with March as the first month, so that the leap
    // day falls at the end of the counting year.
    auto daysFromCivil = [](int y, int m, int d) {
        // January and February count as months 11 and 12 of the previous year; the lambda measures
        // from 0000-03-01, and the subtraction below moves day 0 to 1901-01-01, so 1901-02-19 is
        // 31 + 18 = 49.
        y -= m <= 2;
        int era = (y >= 0 ? y : y - 399) / 400;
        int yoe = y - era * 400;
        int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
        int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        return era * 146097 + doe;
    };
    return daysFromCivil(year, month, day) - daysFromCivil(1901, 1, 1);
}

std::optional<LunarDate> toLunar(int year, int month, int day)
{
    if (!inCalendarRange(year, month, day))
        return std::nullopt;
    // n is days since lunar new year 1901; whole lunar years are removed first, then months in
    // calendar order, with the leap month tested right after the month it repeats. Example:
    // 1901-02-19 gives n = 0, so lunar 1901, month 1, day 1, not leap.
    int n = dayNumber(year, month, day) - kLunarEpochDay;
    int ly = kLunarFirstYear;
    while (n >= lunarYearDays(ly)) {
        n -= lunarYearDays(ly);
        ++ly;
    }
    int leapMonth = lunarLeapMonth(ly);
    for (int m = 1; m <= 12; ++m) {
        int d = lunarMonthDays(ly, m, false);
        if (n < d)
            return LunarDate{static_cast<std::uint16_t>(ly), m, n + 1, false};
        n -= d;
        if (m == leapMonth) {
            int e = lunarMonthDays(ly, m, true);
            if (n < e)
                return LunarDate{static_cast<std::uint16_t>(ly), m, n + 1, true};
            n -= e;
        }
    }
    return std::nullopt; // not reached: the year's length bounds n
}

int solarTermOn(int year, int month, int day)
{
    if (year < kSolarTermFirstYear || year > kSolarTermLastYear)
        return 0;
    for (int k = 1; k <= 24; ++k) {
        const unsigned char* r = termRecord(year, k);
        // Stopping at the first record of a later month relies on each year's records being in
        // date order.
        if (r[0] == month && r[1] == day)
            return k;
        if (r[0] > month)
            return 0;
    }
    return 0;
}

std::optional<BirthMoment> solarTermMoment(int year, int k)
{
    if (year < kSolarTermFirstYear || year > kSolarTermLastYear || k < 1 || k > 24)
        return std::nullopt;
    const unsigned char* r = termRecord(year, k);
    return BirthMoment{year, r[0], r[1], r[2], r[3], r[4]};
}

std::string solarTermName(int k)
{
    static const std::string names = gbk("小寒大寒立春雨水惊蛰春分清明谷雨立夏小满芒种夏至"
                                         "小暑大暑立秋处暑白露秋分寒露霜降立冬小雪大雪冬至");
    if (k < 1 || k > 24)
        return {};
    // Each name is four bytes, two characters.
    return names.substr(static_cast<size_t>(k - 1) * 4, 4);
}

int stemOf(SexagenaryIndex n)
{
    return n >= 1 && n <= 60 ? (n - 1) % 10 + 1 : 0;
}

int branchOf(SexagenaryIndex n)
{
    return n >= 1 && n <= 60 ? (n - 1) % 12 + 1 : 0;
}

SexagenaryIndex sexagenaryIndex(int stem, int branch)
{
    if (stem < 1 || stem > 10 || branch < 1 || branch > 12)
        return 0;
    // Pairs whose stem and branch differ in parity match no index and leave 0.
    for (SexagenaryIndex n = 1; n <= 60; ++n)
        if (stemOf(n) == stem && branchOf(n) == branch)
            return n;
    return 0;
}

FourPillars fourPillars(int year, int month, int day, int hour, int minute, int second)
{
    if (!isValidMoment({year, month, day, hour, minute, second}) || !inCalendarRange(year, month, day))
        return {};

    // The index repeats every 60 years: 1984 gives 83 % 60 + 38 = 61, wrapped to 1, which is 甲子 by
    // the header's numbering.
    int yearIndex = (year - 1901) % 60 + 38;
    if (yearIndex > 60)
        yearIndex -= 60;

    // The term in force at the moment: the last one that began at or before it.
    int current = 0;
    if (int k = solarTermOn(year, month, day)) {
        const unsigned char* r = termRecord(year, k);
        long termTime = r[2] * 3600L + r[3] * 60L + r[4];
        long birthTime = hour * 3600L + minute * 60L + second;
        // On the term's own day the term counts only from its recorded second; before that the
        // previous term is in force.
        current = termTime > birthTime ? k - 1 : k;
    } else {
        int m = month, d = day;
        while (true) {
            // Walks back one day at a time through the same year until a term day; a date before
            // 小寒 finds none and leaves current at 0.
            if (--d < 1) {
                if (--m < 1)
                    break; // before the year's first term, 小寒
                d = daysInMonth(year, m);
            }
            if (int found = solarTermOn(year, m, d)) {
                current = found;
                break;
            }
        }
    }

    // Before 立春 (term 3) the moment still belongs to the previous year.
    if (current <= 2)
        yearIndex = yearIndex == 1 ? 60 : yearIndex - 1;

    int term = current == 0 ? 24 : current;
    // Each branch covers two terms: term 3 (立春) gives branch 3 (寅), term 1 (小寒) gives 2 (丑), and
    // 23, 24 or current 0 give 13, wrapped to 1 (子).
    int monthBranch = (term - 1) / 2 + 2;
    if (monthBranch > 12)
        monthBranch -= 12;
    // The 寅 month's stem follows from the year stem; later months count on.
    int firstMonthStem = (stemOf(yearIndex) - 1) % 5 * 2 + 3;
    int monthsFromYin = (monthBranch - 3 + 12) % 12;
    int monthStem = (firstMonthStem - 1 + monthsFromYin) % 10 + 1;

    // dayNumber is at least 49 here, so the modulo never sees a negative value; day 0 would give
    // index 16.
    int dayIndex = dayNumber(year, month, day) % 60 + 16;
    if (dayIndex > 60)
        dayIndex -= 60;
    if (hour >= 23)
        dayIndex = dayIndex == 60 ? 1 : dayIndex + 1; // the 子 hour opens the next day

    // Hours 23 and 0 are the 子 hour, branch 1; each later branch spans two hours, so 13 gives (13
    // - 1) / 2 + 2 = 8.
    int hourBranch = (hour >= 23 || hour < 1) ? 1 : (hour - 1) / 2 + 2;
    // Derived from the day stem as the 寅-month stem is from the year stem; at hour 23 it uses the
    // already advanced day index, so the next day's stem.
    int ziHourStem = (stemOf(dayIndex) - 1) % 5 * 2 + 1;
    int hourStem = (ziHourStem - 1 + hourBranch - 1) % 10 + 1;

    return {yearIndex, sexagenaryIndex(monthStem, monthBranch), dayIndex,
            sexagenaryIndex(hourStem, hourBranch)};
}

std::string sexagenaryName(SexagenaryIndex n)
{
    if (n < 1 || n > 60)
        return {};
    return charAt(stems(), stemOf(n) - 1) + charAt(branches(), branchOf(n) - 1);
}

std::string lunarMonthName(int month, bool isLeap)
{
    static const std::string digits = gbk("正二三四五六七八九十");
    std::string name;
    if (month < 1 || month > 12)
        return name;
    if (isLeap)
        name = gbk("闰");
    // Months 11 and 12 have names of their own instead of a digit.
    if (month == 11)
        name += gbk("冬");
    else if (month == 12)
        name += gbk("腊");
    else
        name += charAt(digits, month - 1);
    return name + gbk("月");
}

std::string lunarDayName(int day)
{
    static const std::string tens = gbk("初十廿三");
    static const std::string units = gbk("一二三四五六七八九十");
    if (day < 1 || day > 30)
        return {};
    if (day == 20)
        return gbk("二十");
    if (day == 30)
        return gbk("三十");
    // Day 11 gives 十一 and day 10 gives 初十; 20 and 30 are returned above because this formula would
    // give 十十 and 廿十.
    return charAt(tens, (day - 1) / 10) + charAt(units, (day - 1) % 10);
}

std::string formatLunarDate(const BirthMoment& moment, std::string_view format)
{
    std::optional<LunarDate> lunar = toLunar(moment.year, moment.month, moment.day);
    // The year is named by the year pillar, not the lunar year, so between lunar new year and 立春
    // the two can differ.
    SexagenaryIndex yearPillar = fourPillars(moment).year;
    if (!lunar || yearPillar == 0)
        return {};
    std::string text(format);
    replaceAll(text, "%Y", sexagenaryName(yearPillar));
    replaceAll(text, "%M", lunarMonthName(lunar->month, lunar->isLeap));
    replaceAll(text, "%D", lunarDayName(lunar->day));
    return text;
}

const std::string& chartLunarFormat()
{
    static const std::string format = gbk("%Y年    %M  %D日  ");
    return format;
}

} // namespace quelmo
