// settle: the driver waits in real time for downloads and hands them over, while the game's
// clock stands still, so a test decides on which frame they arrive.

#include <string>

#include "app_test_support.h"
#include "platform/http/http_client.h"
#include "support/loopback_ports.h"

namespace {

using app_test::DriverTest;
using engine::Value;

TEST_F(DriverTest, SettleHandsFinishedDownloadsOverWithoutMovingTheClock) {
  const Value before = Ok({{"cmd", "frames"}, {"count", 0}});
  EXPECT_EQ(Ok({{"cmd", "settle"}, {"timeout", 1}})["pending"], 0);  // nothing to wait for

  // The game's own client: it is the one the game's routines use.
  const std::string url = dravolin_test::RefusingUrl();
  platform::Download refused = platform::HttpClient::Current().GetText(url);
  EXPECT_FALSE(refused.IsDone());
  // The download is one of the things the game hands to the outside world.
  const Value calls = Ok({{"cmd", "outside"}, {"since", 0}})["calls"];
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back()["to"], "http");
  EXPECT_EQ(calls.back()["what"], "GET");
  EXPECT_EQ(calls.back()["args"], Value::array({url, "text"}));
  EXPECT_EQ(Ok({{"cmd", "settle"}, {"timeout", 20}})["pending"], 0);
  EXPECT_TRUE(refused.IsDone());
  EXPECT_EQ(refused.error(), "connection refused");

  const Value after = Ok({{"cmd", "frames"}, {"count", 0}});
  EXPECT_EQ(after["frame"], before["frame"]);
  EXPECT_EQ(after["time"], before["time"]);
}

TEST_F(DriverTest, SettleGivesUpAfterItsTimeoutAndSaysWhatIsPending) {
  dravolin_test::SilentPort silent;
  platform::Download stuck = platform::HttpClient::Current().GetText(silent.Url());
  EXPECT_EQ(Ok({{"cmd", "settle"}, {"timeout", 0.2}})["pending"], 1);
  EXPECT_FALSE(stuck.IsDone());
  // Quitting the game (the fixture's end) cancels it.
}

TEST_F(DriverTest, SettleRefusesAnUnboundedWait) {
  for (const Value& timeout : {Value(-1), Value(61), Value("soon"), Value(1e300)}) {
    SCOPED_TRACE(timeout.dump());
    const Value answer = Send({{"cmd", "settle"}, {"timeout", timeout}});
    EXPECT_EQ(answer["ok"], false);
    EXPECT_TRUE(answer.contains("error"));
  }
}

}  // namespace
