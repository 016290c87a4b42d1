// solarterms: computes the moment each of the 24 solar terms begins, for the
// Gregorian years 1880-2079, and writes them as the carried SolarTermTable
// source file. Run by hand when the method changes; the build never runs it.
//
//   solarterms --write src/bazi/SolarTermTable.cpp
//   solarterms --check          deviations from the published sample moments
//   solarterms --print YEAR     the year's 24 moments (China Standard Time)
//
// Method: a term begins when the Sun's apparent geocentric ecliptic longitude
// reaches 285 deg (小寒), 300 deg (大寒), ... in steps of 15 deg. The Sun's
// position comes from libnova's VSOP87 Earth theory, corrected for what that
// library leaves out or gets wrong:
//   - its longitude is referred to the ecliptic and equinox of J2000, so it is
//     precessed to the ecliptic of date (IAU 1976 angles eta, Pi, p) and moved
//     from the VSOP87 dynamical frame to FK5 (-0.09033");
//   - its aberration is far too small, so the annual aberration is applied
//     here as -20.4898"/R (R the Sun's distance in AU);
//   - its Delta T model is dated, so TT is turned into UT with the
//     Espenak-Meeus polynomials (see deltaT below).
// Nutation in longitude is libnova's (IAU 1980 series). The moment is found by
// Newton iteration on the apparent longitude in Terrestrial Time, converted to
// UTC, shifted to UTC+8 and rounded to the nearest second.
//
// Accuracy (--check): the published moments of 1880-2014 are met to within
// 7 s (those of 1880-1984 to within 2 s); 冬至 2079 to 27 s, where every
// Delta T is a forecast. The Delta T polynomial runs ahead of the observed
// values after about 2015 (by some 5 s in 2024), which moves those moments
// that much early.
#include <libnova/libnova.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kFirstYear = 1880;
constexpr int kLastYear = 2079;
constexpr double kArcsec = 1.0 / 3600.0;
constexpr double kDegToRad = M_PI / 180.0;

const char* const kTermNames[24] = {
    "小寒", "大寒", "立春", "雨水", "惊蛰", "春分", "清明", "谷雨",
    "立夏", "小满", "芒种", "夏至", "小暑", "大暑", "立秋", "处暑",
    "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至"};

double normalize360(double deg)
{
    deg = std::fmod(deg, 360.0);
    return deg < 0 ? deg + 360.0 : deg;
}

// Delta T = TT - UT in seconds, Espenak & Meeus (NASA, "Polynomial
// expressions for Delta T"), evaluated at the decimal year y. Before 2005 the
// polynomials follow the observed values to about a second; later values are
// extrapolations, and after 2024 every Delta T is a forecast.
double deltaT(double y)
{
    if (y < 1900) {
        double t = y - 1860;
        return 7.62 + 0.5737 * t - 0.251754 * t * t + 0.01680668 * t * t * t
            - 0.0004473624 * std::pow(t, 4) + std::pow(t, 5) / 233174.0;
    }
    if (y < 1920) {
        double t = y - 1900;
        return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * t * t * t
            - 0.000197 * std::pow(t, 4);
    }
    if (y < 1941) {
        double t = y - 1920;
        return 21.20 + 0.84493 * t - 0.076100 * t * t + 0.0020936 * t * t * t;
    }
    if (y < 1961) {
        double t = y - 1950;
        return 29.07 + 0.407 * t - t * t / 233.0 + t * t * t / 2547.0;
    }
    if (y < 1986) {
        double t = y - 1975;
        return 45.45 + 1.067 * t - t * t / 260.0 - t * t * t / 718.0;
    }
    if (y < 2005) {
        double t = y - 2000;
        return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t
            + 0.000651814 * std::pow(t, 4) + 0.00002373599 * std::pow(t, 5);
    }
    if (y < 2050) {
        double t = y - 2000;
        return 62.92 + 0.32217 * t + 0.005589 * t * t;
    }
    double u = (y - 1820) / 100.0;
    return -20 + 32 * u * u - 0.5628 * (2150 - y);
}

// Apparent geocentric ecliptic longitude of the Sun, in degrees, referred to
// the true equinox of date, at the Julian Ephemeris Day jde.
double apparentSolarLongitude(double jde)
{
    ln_helio_posn earth;
    ln_get_earth_helio_coords(jde, &earth);
    double lambda = earth.L + 180.0; // J2000 ecliptic and equinox
    double beta = -earth.B;

    // Precession of the ecliptic coordinates from J2000 to the date.
    double t = (jde - 2451545.0) / 36525.0;
    double eta = (47.0029 * t - 0.03302 * t * t + 0.000060 * t * t * t) * kArcsec * kDegToRad;
    double bigPi = (174.876384 + (-869.8089 * t + 0.03536 * t * t) * kArcsec) * kDegToRad;
    double p = (5029.0966 * t + 1.11113 * t * t - 0.000006 * t * t * t) * kArcsec;
    double lr = lambda * kDegToRad, br = beta * kDegToRad;
    double a = std::cos(eta) * std::cos(br) * std::sin(bigPi - lr) - std::sin(eta) * std::sin(br);
    double b = std::cos(br) * std::cos(bigPi - lr);
    double c = std::cos(eta) * std::sin(br) + std::sin(eta) * std::cos(br) * std::sin(bigPi - lr);
    lambda = p + (bigPi - std::atan2(a, b)) / kDegToRad;
    beta = std::asin(c) / kDegToRad;

    // VSOP87 dynamical frame to FK5.
    double lp = (lambda - 1.397 * t - 0.00031 * t * t) * kDegToRad;
    lambda += (-0.09033 + 0.03916 * (std::cos(lp) + std::sin(lp)) * std::tan(beta * kDegToRad))
        * kArcsec;

    ln_nutation nut;
    ln_get_nutation(jde, &nut);
    lambda += nut.longitude;
    lambda -= 20.4898 / earth.R * kArcsec;
    return normalize360(lambda);
}

// Julian Day of a Gregorian calendar date at 0h (Meeus, chapter 7).
double julianDay(int y, int m, double d)
{
    if (m <= 2) {
        y -= 1;
        m += 12;
    }
    int a = y / 100;
    int b = 2 - a + a / 4;
    return std::floor(365.25 * (y + 4716)) + std::floor(30.6001 * (m + 1)) + d + b - 1524.5;
}

struct Moment {
    int year, month, day, hour, minute, second;
};

// Calendar date and time of a whole number of seconds counted from the
// midnight that starts the civil day with Julian Day Number midnightJdNumber:
// integer arithmetic from here on, so no floating rounding moves a second.
Moment momentFromSeconds(long long secondsSinceMidnightJd, long long midnightJdNumber)
{
    long long days = secondsSinceMidnightJd / 86400;
    long long rest = secondsSinceMidnightJd % 86400;
    if (rest < 0) {
        rest += 86400;
        days -= 1;
    }
    // midnightJdNumber + days is the Julian Day Number of the civil date
    // (JD at noon); convert it (Fliegel and Van Flandern).
    long long l = midnightJdNumber + days + 68569;
    long long n = 4 * l / 146097;
    l = l - (146097 * n + 3) / 4;
    long long i = 4000 * (l + 1) / 1461001;
    l = l - 1461 * i / 4 + 31;
    long long j = 80 * l / 2447;
    int day = static_cast<int>(l - 2447 * j / 80);
    l = j / 11;
    int month = static_cast<int>(j + 2 - 12 * l);
    int year = static_cast<int>(100 * (n - 49) + i + l);
    return {year, month, day, static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60),
            static_cast<int>(rest % 60)};
}

// The moment term k (1..24) of Gregorian year y begins, UTC+8.
Moment termMoment(int y, int k)
{
    double target = normalize360(285.0 + 15.0 * (k - 1));
    // First guess: terms are about 15.2 days apart, 小寒 near 6 January.
    double jde = julianDay(y, 1, 6.0) + (k - 1) * 365.2422 / 24.0;
    for (int i = 0; i < 50; ++i) {
        double diff = target - apparentSolarLongitude(jde);
        diff = std::remainder(diff, 360.0);
        // The Sun advances about 360/365.2422 deg a day; 1e-9 day is 0.1 ms.
        double step = diff * 365.2422 / 360.0;
        jde += step;
        if (std::fabs(step) < 1e-9)
            break;
    }
    int month = static_cast<int>((k + 1) / 2); // rough month, for Delta T only
    double ut = jde - deltaT(y + (month - 0.5) / 12.0) / 86400.0;
    double local = ut + 8.0 / 24.0;
    double midnight = std::floor(local - 0.5) + 0.5; // JD of the preceding local midnight
    long long seconds = std::llround((local - midnight) * 86400.0);
    long long jdn = static_cast<long long>(midnight + 0.5); // JDN of that civil date
    return momentFromSeconds(seconds, jdn);
}

struct Sample {
    int year, k, month, day, hour, minute, second;
};

// Published moments (China Standard Time) the table is checked against.
const Sample kSamples[] = {
    {2013, 1, 1, 5, 12, 33, 33},   {2013, 2, 1, 20, 5, 51, 38},   {2013, 3, 2, 4, 0, 13, 20},
    {2013, 4, 2, 18, 20, 1, 30},   {2013, 5, 3, 5, 18, 14, 45},   {2013, 6, 3, 20, 19, 1, 50},
    {2013, 7, 4, 4, 23, 2, 21},    {2013, 8, 4, 20, 6, 3, 11},    {2013, 9, 5, 5, 16, 18, 4},
    {2013, 10, 5, 21, 5, 9, 24},   {2013, 11, 6, 5, 20, 23, 14},  {2013, 12, 6, 21, 13, 3, 51},
    {2013, 13, 7, 7, 6, 34, 30},   {2013, 14, 7, 22, 23, 55, 53}, {2013, 15, 8, 7, 16, 20, 15},
    {2013, 16, 8, 23, 7, 1, 36},   {2013, 17, 9, 7, 19, 16, 9},   {2013, 18, 9, 23, 4, 44, 2},
    {2013, 19, 10, 8, 10, 58, 23}, {2013, 20, 10, 23, 14, 9, 43}, {2013, 21, 11, 7, 14, 13, 47},
    {2013, 22, 11, 22, 11, 48, 1}, {2013, 23, 12, 7, 7, 8, 26},   {2013, 24, 12, 22, 1, 10, 54},
    {1880, 1, 1, 6, 5, 41, 45},    {1901, 3, 2, 4, 19, 39, 59},   {1970, 3, 2, 4, 13, 45, 46},
    {1984, 3, 2, 4, 23, 18, 46},   {2014, 3, 2, 4, 6, 3, 10},     {2079, 24, 12, 22, 1, 43, 12},
};

long long secondsOf(const Moment& m)
{
    long long jdn = static_cast<long long>(julianDay(m.year, m.month, m.day) + 0.5);
    return jdn * 86400 + m.hour * 3600 + m.minute * 60 + m.second;
}

int runCheck()
{
    long long worstEarly = 0, worstLate = 0; // 1880-2024 and 2025-2079
    for (const Sample& s : kSamples) {
        Moment got = termMoment(s.year, s.k);
        Moment want{s.year, s.month, s.day, s.hour, s.minute, s.second};
        long long d = secondsOf(got) - secondsOf(want);
        std::printf("%d %2d %s  table %02d-%02d %02d:%02d:%02d  published %02d-%02d %02d:%02d:%02d  %+lld s\n",
                    s.year, s.k, kTermNames[s.k - 1], got.month, got.day, got.hour, got.minute,
                    got.second, s.month, s.day, s.hour, s.minute, s.second, d);
        long long& worst = s.year <= 2024 ? worstEarly : worstLate;
        if (std::llabs(d) > std::llabs(worst))
            worst = d;
    }
    std::printf("largest deviation 1880-2024: %+lld s, 2025-2079: %+lld s\n", worstEarly, worstLate);
    return 0;
}

int runPrint(int year)
{
    for (int k = 1; k <= 24; ++k) {
        Moment m = termMoment(year, k);
        std::printf("%d\t%s\t%04d-%02d-%02d %02d:%02d:%02d\n", k, kTermNames[k - 1], m.year, m.month,
                    m.day, m.hour, m.minute, m.second);
    }
    return 0;
}

int runWrite(const char* path)
{
    std::vector<unsigned char> bytes;
    bytes.reserve((kLastYear - kFirstYear + 1) * 120);
    for (int y = kFirstYear; y <= kLastYear; ++y) {
        int previousMonth = 0, inMonth = 0;
        for (int k = 1; k <= 24; ++k) {
            Moment m = termMoment(y, k);
            // The table's layout assumes two terms in every month of the year.
            if (m.year != y || m.month < previousMonth) {
                std::fprintf(stderr, "solarterms: term %d of %d falls outside its year\n", k, y);
                return 1;
            }
            inMonth = m.month == previousMonth ? inMonth + 1 : 1;
            if (inMonth > 2 || m.month != (k + 1) / 2) {
                std::fprintf(stderr, "solarterms: term %d of %d is not in month %d\n", k, y, (k + 1) / 2);
                return 1;
            }
            previousMonth = m.month;
            for (int v : {m.month, m.day, m.hour, m.minute, m.second})
                bytes.push_back(static_cast<unsigned char>(v));
        }
    }
    FILE* f = std::fopen(path, "w");
    if (!f) {
        std::fprintf(stderr, "solarterms: cannot write %s\n", path);
        return 1;
    }
    std::fprintf(f,
                 "// Generated by tools/solarterms; do not edit by hand.\n"
                 "// The moment each solar term begins, %d-%d, China Standard Time:\n"
                 "// per year 24 records of month, day, hour, minute, second.\n"
                 "#include \"bazi/SolarTermTable.h\"\n\n"
                 "namespace quelmo {\n\n"
                 "const unsigned char SolarTermTable[kSolarTermTableSize] = {\n",
                 kFirstYear, kLastYear);
    for (size_t i = 0; i < bytes.size(); i += 120) {
        std::fprintf(f, "    // %d\n", kFirstYear + static_cast<int>(i / 120));
        for (size_t r = 0; r < 120; r += 30) {
            std::fprintf(f, "   ");
            for (size_t j = r; j < r + 30; ++j)
                std::fprintf(f, " %d,", bytes[i + j]);
            std::fprintf(f, "\n");
        }
    }
    std::fprintf(f, "};\n\n} // namespace quelmo\n");
    bool ok = std::fclose(f) == 0;
    if (!ok)
        std::fprintf(stderr, "solarterms: cannot write %s\n", path);
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--write") == 0)
        return runWrite(argv[2]);
    if (argc == 2 && std::strcmp(argv[1], "--check") == 0)
        return runCheck();
    if (argc == 3 && std::strcmp(argv[1], "--print") == 0) {
        int year = std::atoi(argv[2]);
        if (year < kFirstYear || year > kLastYear) {
            std::fprintf(stderr, "solarterms: year must be %d-%d\n", kFirstYear, kLastYear);
            return 2;
        }
        return runPrint(year);
    }
    std::fprintf(stderr, "usage: solarterms --write FILE | --check | --print YEAR\n");
    return 2;
}
