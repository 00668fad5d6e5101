/*
 * Checks reading, writing and arithmetic of DateTime, a moment held as microseconds since the Unix
 * epoch. Texts carry an explicit offset, so a moment written in one time zone reads back equal in
 * another. Tests that expect local text first put the process in a fixed zone through InTimeZone,
 * then build their moments with Utc. The zone is state of the whole process, so these tests must
 * not run side by side on threads of one process.
 */
#include "platform/datetime/date_time.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

namespace {

using platform::DateTime;

// Puts the process in a time zone for one test, and back afterwards.
class InTimeZone {
 public:
  explicit InTimeZone(const char* zone) {
    // The old value is copied because the pointer from getenv may not survive the setenv below.
    // `hadOld_` keeps an unset variable apart from one set to an empty text.
    if (const char* old = std::getenv("TZ")) old_ = old, hadOld_ = true;
    setenv("TZ", zone, 1);
    // The C library keeps its own copy of the zone rules; tzset makes it read the changed
    // variable.
    tzset();
  }
  ~InTimeZone() {
    if (hadOld_)
      setenv("TZ", old_.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::string old_;
  bool hadOld_ = false;
};

// A text that does not parse fails the test but still yields a default DateTime, so the caller
// never dereferences an empty optional. Despite the name, texts with other offsets are accepted
// too.
DateTime Utc(const char* text) {
  const auto parsed = DateTime::Parse(text);
  EXPECT_TRUE(parsed.has_value()) << text;
  return parsed.value_or(DateTime());
}

TEST(DateTime, TextReadsBackAcrossADaylightSavingChange) {
  InTimeZone zone("Europe/Berlin");
  // Saturday before the clocks go back (03:00 CEST -> 02:00 CET on 2026-10-25).
  const DateTime before = Utc("2026-10-24T12:00:00Z");
  EXPECT_EQ(before.ToText(), "2026-10-24T14:00:00+02:00");
  const DateTime after = before.AddHours(48);
  // 48 real hours after 12:00Z it is 12:00Z again, but the offset has dropped from +2 to +1, so
  // the local clock shows 13:00 instead of 14:00.
  EXPECT_EQ(after.ToText(), "2026-10-26T13:00:00+01:00");
  EXPECT_DOUBLE_EQ(DateTime::HoursBetween(before, after), 48.0);
  for (const DateTime& t : {before, after, before.AddHours(0.25), Utc("2026-10-25T00:30:00Z"),
                            Utc("2026-10-25T01:30:00Z")}) {
    SCOPED_TRACE(t.ToText());
    EXPECT_EQ(DateTime::Parse(t.ToText()), t);
  }
  // The repeated wall-clock hour is told apart by its offset.
  EXPECT_EQ(Utc("2026-10-25T00:30:00Z").ToText(), "2026-10-25T02:30:00+02:00");
  EXPECT_EQ(Utc("2026-10-25T01:30:00Z").ToText(), "2026-10-25T02:30:00+01:00");
}

TEST(DateTime, TheShortTextIsTheLocalTimeCutToTheMinute) {
  InTimeZone zone("Europe/Berlin");
  // The seconds are cut, not rounded: 59.999999 s still gives 14:00.
  EXPECT_EQ(Utc("2026-10-24T12:00:59.999999Z").ToShortText(), "2026-10-24 14:00");
  EXPECT_EQ(Utc("2026-10-25T01:30:00Z").ToShortText(), "2026-10-25 02:30");
  EXPECT_EQ(Utc("2026-12-31T23:05:00Z").ToShortText(), "2027-01-01 00:05");
}

TEST(DateTime, AddingMoreHoursThanTheClockHoldsStopsAtItsEnds) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  const DateTime now = DateTime::FromUnixMicros(1'800'000'000'000'000);
  // 2147483647 hours are about 7.73e18 microseconds, which still fits below the 64-bit limit of
  // about 9.22e18. The result for 1e300 must be larger, so it has stopped at the end rather than
  // wrapped.
  EXPECT_GT(now.AddHours(1e300).unixMicros(), now.AddHours(2147483647.0).unixMicros());
  EXPECT_LT(now.AddHours(-1e300).unixMicros(), 0);
  // An hour is 3.6e9 microseconds and just 10 are left before the end, so the sum must stop
  // exactly at the limit.
  EXPECT_EQ(DateTime::FromUnixMicros(kMax - 10).AddHours(1).unixMicros(), kMax);
  EXPECT_EQ(DateTime::FromUnixMicros(kMin + 10).AddHours(-1).unixMicros(), kMin);
  EXPECT_EQ(now.AddHours(2.0).unixMicros(), now.unixMicros() + 7'200'000'000);
  // This moment lies in a year of about 294,000, far beyond four digits, and must still give some
  // text.
  EXPECT_FALSE(DateTime::FromUnixMicros(kMax).ToShortText().empty());
}

TEST(DateTime, AStoredTextMeansTheSameMomentInAnotherZone) {
  DateTime written;
  std::string text;
  {
    // The inner scope ends New York time before the next zone is set, leaving the stored text's
    // own offset to carry the moment across.
    InTimeZone zone("America/New_York");
    written = Utc("2026-03-07T12:00:00Z");
    text = written.ToText();
    EXPECT_EQ(text, "2026-03-07T07:00:00-05:00");
  }
  InTimeZone zone("Asia/Kolkata");
  EXPECT_EQ(DateTime::Parse(text), written);
  EXPECT_EQ(DateTime::Parse(text)->ToText(), "2026-03-07T17:30:00+05:30");
}

TEST(DateTime, NowRoundTripsWithItsFraction) {
  InTimeZone zone("Europe/Berlin");
  const DateTime now = DateTime::Now();
  EXPECT_EQ(DateTime::Parse(now.ToText()), now);
  EXPECT_EQ(DateTime::Parse("2026-12-25T04:47:40.5+01:00")->ToText(),
            "2026-12-25T04:47:40.500000+01:00");
}

TEST(DateTime, HoursBetweenIsSignedAndFractional) {
  const DateTime t = Utc("2026-12-25T00:00:00Z");
  for (double hours : {140.0, 144.0, 300.0, -36.5, 0.0, 1.0 / 3600.0}) {
    SCOPED_TRACE(hours);
    EXPECT_NEAR(DateTime::HoursBetween(t, t.AddHours(hours)), hours, 1e-9);
    EXPECT_NEAR(DateTime::HoursBetween(t.AddHours(hours), t), -hours, 1e-9);
  }
  // Midnight at +02:00 is 22:00Z on the day before, two hours ahead of midnight UTC.
  EXPECT_DOUBLE_EQ(
      DateTime::HoursBetween(Utc("2026-12-25T00:00:00+02:00"), Utc("2026-12-25T00:00:00Z")), 2.0);
}

TEST(DateTime, UnreadableTextsFailCleanly) {
  // Near misses are refused rather than repaired: February 30 does not roll over into March, and a
  // missing offset is not taken as local time.
  for (const char* text : {
           "",
           "garbage",
           "2026-12-25",
           "2026-12-25T04:47:40",  // no offset
           "2026-12-25 04:47:40+01:00",
           "2026-02-30T00:00:00Z",
           "2026-13-01T00:00:00Z",
           "2026-12-25T24:00:00Z",
           "2026-12-25T04:60:00Z",
           "2026-12-25T04:47:40+1:00",
           "2026-12-25T04:47:40+19:00",
           "2026-12-25T04:47:40Zjunk",
           "2026-12-25T04:47:40.Z",
           "2026-12-25T04:47:40.1234567Z",
           "12/25/2026 4:47:40 AM",
           "+026-12-25T04:47:40Z",
       }) {
    SCOPED_TRACE(text);
    EXPECT_EQ(DateTime::Parse(text), std::nullopt);
  }
  // The text has 20 characters, and the length of 21 takes in the zero byte after them. A plain C
  // string would end before that byte and parse.
  EXPECT_EQ(DateTime::Parse(std::string_view("2026-12-25T04:47:40Z\0", 21)), std::nullopt);
}

}  // namespace
