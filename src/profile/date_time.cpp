// Calendar conversion, the device clock and timer text for tick-count date-times.
#include "profile/date_time.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace chipfall {

namespace {

// Rounds to the nearest tick, halves away from zero.
int64_t RoundTicks(double value, int64_t unit) {
  return static_cast<int64_t>(std::llround(value * static_cast<double>(unit)));
}

// Days from 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day at the end of the year; January and
  // February therefore belong to the year before.
  y -= m <= 2;
  // Integer division truncates toward zero, so negative years are shifted first to get the floor.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day of the March-based year: 1 March is 0 and 29 February is 337 + 29 - 1 = 365. The -3 wraps
  // in unsigned arithmetic, and the sum wraps back to the right month index.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years hold 146097 days. For 1970-01-01 the era is 4 and doe is 135080, so 584388 + 135080
  // - 719468 = 0.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// Inverse of DaysFromCivil. Day 0 gives era 4, year of era 369 and day of year 306, hence month
// index 10, which is 1 January. The last line then raises the year from 1969 to 1970.
void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2;
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
  return FromMilliseconds(static_cast<int64_t>(std::llround(seconds * 1000.0)));
}
// Unlike FromSeconds, which goes through whole milliseconds, this and the two below round to
// single ticks.
TimeSpan TimeSpan::FromMinutes(double minutes) {
  return TimeSpan(RoundTicks(minutes, kTicksPerMinute));
}
TimeSpan TimeSpan::FromHours(double hours) {
  return TimeSpan(RoundTicks(hours, kTicksPerHour));
}
TimeSpan TimeSpan::FromDays(double days) {
  return TimeSpan(RoundTicks(days, kTicksPerDay));
}

// Hours, minutes and seconds past their usual range carry over, so hour 25 is 01:00 the next day.
DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
  int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  return DateTime(kUnixEpochTicks + days * TimeSpan::kTicksPerDay + hour * TimeSpan::kTicksPerHour +
                  minute * TimeSpan::kTicksPerMinute + second * TimeSpan::kTicksPerSecond);
}

DateTime DateTime::DeviceUtcNow() {
  using namespace std::chrono;
  // One microsecond is ten ticks.
  auto us = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
  return DateTime(kUnixEpochTicks + us * 10);
}

TimeSpan DateTime::DeviceZoneOffset() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_gmtoff is in seconds, positive east of Greenwich, and includes daylight saving when it is
  // in force.
  return TimeSpan(static_cast<int64_t>(local.tm_gmtoff) * TimeSpan::kTicksPerSecond);
}

std::string DateTime::ToString() const {
  int64_t days = (ticks - kUnixEpochTicks) / TimeSpan::kTicksPerDay;
  int64_t rest = (ticks - kUnixEpochTicks) % TimeSpan::kTicksPerDay;
  // Division truncates toward zero, so a moment before 1970 leaves a negative remainder. One tick
  // before the epoch becomes day -1 with nearly a full day left, shown as 1969-12-31 23:59:59.
  if (rest < 0) {
    rest += TimeSpan::kTicksPerDay;
    --days;
  }
  int64_t y;
  unsigned m, d;
  CivilFromDays(days, y, m, d);
  int64_t s = rest / TimeSpan::kTicksPerSecond;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04lld-%02u-%02u %02lld:%02lld:%02lld", static_cast<long long>(y),
                m, d, static_cast<long long>(s / 3600), static_cast<long long>(s / 60 % 60),
                static_cast<long long>(s % 60));
  return buf;
}

std::string FormatTimer(TimeSpan span) {
  // A span already past shows as nothing left, never as "-1:00:-1".
  if (span.ticks < 0) span = TimeSpan();
  // Hours come from the whole span while minutes and seconds wrap at 60, so 27 h 5 min reads
  // "27:05:00". Fractions of a second are cut off.
  int64_t hours = static_cast<int64_t>(std::floor(span.TotalHours()));
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(hours),
                static_cast<long long>(span.Minutes()), static_cast<long long>(span.Seconds()));
  return buf;
}

}  // namespace chipfall
