#pragma once

namespace quelmo {

// A Gregorian date and time of day. The chart uses it for the birth (minute
// and second always 0: the birth minute does not enter the chart); the
// calendar also returns solar-term moments in it.
struct BirthMoment {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const BirthMoment&) const = default;
};

// Days of a Gregorian month (proleptic rules), 0 for a month outside 1..12.
int daysInMonth(int year, int month);
// True when the date exists: 31 April, 30 February and 29 February of a common
// year do not.
bool isValidDate(int year, int month, int day);
// A valid date and a time of day 0:00:00..23:59:59.
bool isValidMoment(const BirthMoment& m);

} // namespace quelmo
