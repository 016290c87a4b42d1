#pragma once

#include <cstdint>

namespace quelmo {

// Month lengths and leap months of the lunar years 1901-2049.
//
// LunarMonthWords[y - 1901]: the months of year y in calendar order, the leap
// month directly after the month it repeats, take the bits from bit 15
// downwards; a set bit is a 30-day month, a clear bit a 29-day month.
// LunarLeapMonths: one nibble per year, the month that is repeated (0 for
// none); offset o = y - 1901 is in byte o / 2, the high nibble for even o.
constexpr int kLunarFirstYear = 1901;
constexpr int kLunarLastYear = 2049;
constexpr int kLunarYearCount = kLunarLastYear - kLunarFirstYear + 1;

extern const std::uint16_t LunarMonthWords[kLunarYearCount];
extern const std::uint8_t LunarLeapMonths[(kLunarYearCount + 1) / 2];

// Helpers over the two tables; year must be 1901..2049, month 1..12.
// The month that is repeated in the year, 0 when none.
int lunarLeapMonth(int year);
// Days of the month (29 or 30); with leap true, of the leap month that
// repeats it (0 when the year has no such leap month).
int lunarMonthDays(int year, int month, bool leap);
// Days of the year, leap month included.
int lunarYearDays(int year);

} // namespace quelmo
