// Date-times and time spans as 64-bit tick counts (100 ns units), the form the profile stores.
#pragma once

#include <cstdint>
#include <string>

namespace chipfall {

/// A length of time in ticks of 100 nanoseconds; negative spans point backwards.
struct TimeSpan {
  static constexpr int64_t kTicksPerMillisecond = 10'000;
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

  /// 100-nanosecond units.
  int64_t ticks = 0;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t t) : ticks(t) {}

  static constexpr TimeSpan FromMilliseconds(int64_t ms) {
    return TimeSpan(ms * kTicksPerMillisecond);
  }
  /// Rounded to whole milliseconds (halves away from zero).
  static TimeSpan FromSeconds(double seconds);
  static TimeSpan FromMinutes(double minutes);
  static TimeSpan FromHours(double hours);
  static TimeSpan FromDays(double days);

  constexpr double TotalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
  constexpr double TotalMinutes() const { return static_cast<double>(ticks) / kTicksPerMinute; }
  constexpr double TotalHours() const { return static_cast<double>(ticks) / kTicksPerHour; }
  /// Components of the span (negative for a negative span), as a clock shows them.
  constexpr int64_t Hours() const { return (ticks / kTicksPerHour) % 24; }
  constexpr int64_t Minutes() const { return (ticks / kTicksPerMinute) % 60; }
  constexpr int64_t Seconds() const { return (ticks / kTicksPerSecond) % 60; }

  friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) {
    return TimeSpan(a.ticks + b.ticks);
  }
  friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) {
    return TimeSpan(a.ticks - b.ticks);
  }
  friend constexpr TimeSpan operator-(TimeSpan a) { return TimeSpan(-a.ticks); }
  friend constexpr TimeSpan operator*(TimeSpan a, int64_t k) { return TimeSpan(a.ticks * k); }
  friend constexpr double operator/(TimeSpan a, TimeSpan b) {
    return static_cast<double>(a.ticks) / static_cast<double>(b.ticks);
  }
  friend constexpr auto operator<=>(TimeSpan a, TimeSpan b) = default;
};

/// A point in time in ticks of 100 nanoseconds counted from 0001-01-01 00:00:00 (proleptic
/// Gregorian calendar). Whether it is universal or local time is up to the holder.
struct DateTime {
  /// Ticks from 0001-01-01 to 1970-01-01.
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
  /// Ticks from 0001-01-01 to 1900-01-01 (the network time epoch).
  static constexpr int64_t kNtpEpochTicks = 599'266'080'000'000'000;
  /// Ticks of 9999-12-31 23:59:59.9999999, the latest representable moment.
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

  int64_t ticks = 0;

  constexpr DateTime() = default;
  constexpr explicit DateTime(int64_t t) : ticks(t) {}

  /// The earliest date-time (tick 0).
  static constexpr DateTime MinValue() { return DateTime(0); }
  static constexpr DateTime FromUnixMilliseconds(int64_t ms) {
    return DateTime(kUnixEpochTicks + ms * TimeSpan::kTicksPerMillisecond);
  }
  /// A calendar date and time of day; no range checks beyond what the arithmetic needs.
  static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                            int second = 0);
  /// The device clock in universal time.
  static DateTime DeviceUtcNow();
  /// The device's offset of local time from universal time, now.
  static TimeSpan DeviceZoneOffset();

  constexpr int64_t UnixMilliseconds() const {
    return (ticks - kUnixEpochTicks) / TimeSpan::kTicksPerMillisecond;
  }
  /// Midnight of the same day.
  constexpr DateTime Date() const { return DateTime(ticks - ticks % TimeSpan::kTicksPerDay); }
  constexpr TimeSpan TimeOfDay() const { return TimeSpan(ticks % TimeSpan::kTicksPerDay); }
  /// "YYYY-MM-DD hh:mm:ss" for logs and the debug overlay.
  std::string ToString() const;

  friend constexpr DateTime operator+(DateTime a, TimeSpan b) {
    return DateTime(a.ticks + b.ticks);
  }
  friend constexpr DateTime operator-(DateTime a, TimeSpan b) {
    return DateTime(a.ticks - b.ticks);
  }
  friend constexpr TimeSpan operator-(DateTime a, DateTime b) {
    return TimeSpan(a.ticks - b.ticks);
  }
  DateTime& operator+=(TimeSpan b) {
    ticks += b.ticks;
    return *this;
  }
  friend constexpr auto operator<=>(DateTime a, DateTime b) = default;
};

/// "{0:00}:{1:00}:{2:00}": whole hours (not limited to 24), minutes and seconds of the span;
/// a negative span gives "00:00:00".
std::string FormatTimer(TimeSpan span);

}  // namespace chipfall
