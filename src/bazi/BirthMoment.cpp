/*
 * Gregorian month lengths and the range checks built on them: isValidDate rests on daysInMonth,
 * and isValidMoment adds the time-of-day bounds.
 */
#include "bazi/BirthMoment.h"

namespace quelmo {

int daysInMonth(int year, int month)
{
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    if (month == 2) {
        // 2000 is a leap year, 1900 is not.
        bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return leap ? 29 : 28;
    }
    return kDays[month - 1];
}

bool isValidDate(int year, int month, int day)
{
    // A month outside 1..12 has 0 days, so every day fails.
    return day >= 1 && day <= daysInMonth(year, month);
}

bool isValidMoment(const BirthMoment& m)
{
    return isValidDate(m.year, m.month, m.day) && m.hour >= 0 && m.hour <= 23 && m.minute >= 0
        && m.minute <= 59 && m.second >= 0 && m.second <= 59;
}

} // namespace quelmo
