#pragma once
// Local wall-clock dates and times for plans that outlive a run (reminders): now, adding
// hours, differences in fractional hours, and a stored text that reads back exactly what it
// wrote. The text is ISO 8601 with the UTC offset of the moment ("2026-12-25T04:47:40+01:00"),
// so a daylight-saving change between writing and reading does not shift the plan.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class DateTime {
 public:
  using Clock = std::chrono::system_clock;
  using Micros = std::chrono::microseconds;

  DateTime() = default;
  static DateTime Now();
  static DateTime FromUnixMicros(std::int64_t micros) { return DateTime(Micros(micros)); }

  // Hours of elapsed time, whatever the wall clock does meanwhile; fractions are kept to
  // the microsecond.
  DateTime AddHours(double hours) const;
  // `to` minus `from` in fractional hours: positive when `to` lies later.
  static double HoursBetween(DateTime from, DateTime to);

  // The local time of this moment with its offset; seconds carry a fraction only when the
  // moment has one, so Parse(ToText()) gives this moment back exactly.
  std::string ToText() const;
  // Accepts what ToText writes, and "Z" for UTC. Anything else (a date that does not exist,
  // a missing offset, trailing text) gives nullopt.
  static std::optional<DateTime> Parse(std::string_view text);
  // The local date and time to the minute, for people to read ("2026-12-27 09:00"); not
  // read back.
  std::string ToShortText() const;

  std::int64_t unixMicros() const { return sinceEpoch_.count(); }
  bool operator==(const DateTime&) const = default;
  auto operator<=>(const DateTime&) const =
      default;  // NOLINT(modernize-use-nullptr): a false alarm of the checker on a defaulted
                // comparison

 private:
  explicit DateTime(Micros sinceEpoch) : sinceEpoch_(sinceEpoch) {}
  Micros sinceEpoch_{0};
};

}  // namespace platform
