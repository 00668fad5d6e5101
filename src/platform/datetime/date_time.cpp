/*
 * Converts moments, held as microseconds since the Unix epoch, to text and back, and does
 * arithmetic on them in hours. The stored count has no time zone, so adding and comparing ignore
 * clock changes. ToText and ToShortText split off whole seconds and ask the system for the local
 * time. Parse walks the text with one cursor that Digits and Expect move forward, then subtracts
 * the written offset, so it does not depend on the reader's own zone.
 */
#include "platform/datetime/date_time.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <limits>

#include <fmt/format.h>

namespace platform {

namespace {

using std::chrono::days;
using std::chrono::seconds;

// Reads exactly `width` decimal digits at `*at`, moving past them.
bool Digits(std::string_view text, std::size_t* at, std::size_t width, int* out) {
  if (*at + width > text.size()) return false;
  int value = 0;
  // The cursor and *out are written only after every digit has passed, so a failed read leaves
  // both as they were.
  for (std::size_t i = 0; i < width; ++i) {
    const char c = text[*at + i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  *at += width;
  *out = value;
  return true;
}

bool Expect(std::string_view text, std::size_t* at, char c) {
  // A mismatch leaves the cursor in place, which lets Parse try 'Z' and then look for a sign at
  // the same spot.
  if (*at >= text.size() || text[*at] != c) return false;
  ++*at;
  return true;
}

std::tm LocalTime(std::chrono::seconds sinceEpoch) {
  const std::time_t t = static_cast<std::time_t>(sinceEpoch.count());
  std::tm local{};
  // localtime_r fills the caller's struct instead of the shared one that localtime returns.
  localtime_r(&t, &local);
  return local;
}

}  // namespace

DateTime DateTime::Now() {
  return DateTime(std::chrono::duration_cast<Micros>(Clock::now().time_since_epoch()));
}

DateTime DateTime::AddHours(double hours) const {
  // NaN and the infinities leave the moment unchanged.
  if (!std::isfinite(hours)) return *this;
  // Plans come from settings anyone can change (a driver's set, say): a span past what the
  // clock can hold stops at its end instead of overflowing.
  constexpr double kLongest = 9.0e18;  // microseconds, inside 64 bits
  // The clamp must come before the cast below, because converting a double outside the 64-bit
  // range is undefined. For 1.5 hours this gives 5,400,000,000.
  const double micros = std::clamp(std::round(hours * 3600.0 * 1e6), -kLongest, kLongest);
  std::int64_t sum = 0;
  // The sum can overflow only in the direction of the step, so the sign of micros tells which end
  // to stop at.
  if (__builtin_add_overflow(sinceEpoch_.count(), static_cast<std::int64_t>(micros), &sum))
    sum = micros > 0 ? std::numeric_limits<std::int64_t>::max()
                     : std::numeric_limits<std::int64_t>::min();
  return DateTime(Micros(sum));
}

double DateTime::HoursBetween(DateTime from, DateTime to) {
  return static_cast<double>((to.sinceEpoch_ - from.sinceEpoch_).count()) / (3600.0 * 1e6);
}

std::string DateTime::ToText() const {
  // Floor, not truncation, keeps the fraction between 0 and 999999 before 1970 as well: -1
  // microsecond becomes second -1 with fraction 999999.
  const auto wholeSeconds = std::chrono::floor<seconds>(sinceEpoch_);
  const std::int64_t fraction = (sinceEpoch_ - wholeSeconds).count();
  const std::tm local = LocalTime(wholeSeconds);
  const long offset = local.tm_gmtoff;  // seconds east of UTC
  // The sign is taken off before the split so that hours and minutes both come out positive:
  // -12600 seconds gives 210 minutes, written "-03:30".
  const long offsetMinutes = (offset < 0 ? -offset : offset) / 60;
  std::string text =
      fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  // Padding to six digits keeps the place value: 5000 microseconds is written ".005000".
  if (fraction != 0) text += fmt::format(".{:06}", fraction);
  text +=
      fmt::format("{}{:02}:{:02}", offset < 0 ? '-' : '+', offsetMinutes / 60, offsetMinutes % 60);
  return text;
}

std::string DateTime::ToShortText() const {
  const std::tm local = LocalTime(std::chrono::floor<seconds>(sinceEpoch_));
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}", local.tm_year + 1900, local.tm_mon + 1,
                     local.tm_mday, local.tm_hour, local.tm_min);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  std::size_t at = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // The fields have fixed widths, so "2026-1-05" is refused at the month.
  if (!Digits(text, &at, 4, &year) || !Expect(text, &at, '-') || !Digits(text, &at, 2, &month) ||
      !Expect(text, &at, '-') || !Digits(text, &at, 2, &day) || !Expect(text, &at, 'T') ||
      !Digits(text, &at, 2, &hour) || !Expect(text, &at, ':') || !Digits(text, &at, 2, &minute) ||
      !Expect(text, &at, ':') || !Digits(text, &at, 2, &second)) {
    return std::nullopt;
  }
  std::int64_t fraction = 0;
  if (at < text.size() && text[at] == '.') {
    ++at;
    std::size_t digits = 0;
    // The scale is the worth of the next digit in microseconds: ".25" gives 2 * 100000 + 5 * 10000
    // = 250000. Digits past the sixth are counted but not added.
    std::int64_t scale = 100000;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
      if (digits < 6) fraction += (text[at] - '0') * scale;
      scale /= 10;
      ++digits;
      ++at;
    }
    if (digits == 0 || digits > 6) return std::nullopt;  // finer than we write cannot round-trip
  }
  int offsetMinutes = 0;
  if (Expect(text, &at, 'Z')) {
    offsetMinutes = 0;
  } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    const int sign = text[at] == '-' ? -1 : 1;
    ++at;
    int offsetHours = 0, offsetMins = 0;
    if (!Digits(text, &at, 2, &offsetHours) || !Expect(text, &at, ':') ||
        !Digits(text, &at, 2, &offsetMins) || offsetHours > 18 || offsetMins > 59) {
      return std::nullopt;
    }
    offsetMinutes = sign * (offsetHours * 60 + offsetMins);
  } else {
    return std::nullopt;
  }
  if (at != text.size()) return std::nullopt;
  // Adding durations would quietly roll an hour of 25 into the next day, so the ranges are checked
  // first. A leap second written as 60 is refused too.
  if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(year),
                                         std::chrono::month(static_cast<unsigned>(month)),
                                         std::chrono::day(static_cast<unsigned>(day))};
  // Catches what two digits allow but the calendar does not, such as month 13, day 0 or 30
  // February.
  if (!date.ok()) return std::nullopt;
  const auto wallClock = std::chrono::sys_days(date).time_since_epoch() + std::chrono::hours(hour) +
                         std::chrono::minutes(minute) + seconds(second);
  // Local time is UTC plus the offset, so the offset is subtracted: 04:47:40+01:00 becomes
  // 03:47:40 UTC, and a negative offset moves the time later.
  const Micros utc = std::chrono::duration_cast<Micros>(wallClock) -
                     std::chrono::duration_cast<Micros>(std::chrono::minutes(offsetMinutes)) +
                     Micros(fraction);
  return DateTime(utc);
}

}  // namespace platform
