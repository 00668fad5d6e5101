// Whether the internet counts as reachable: fixed by the settings, or read from the system's
// routes without connecting anywhere.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/network/reachability.h"
#include "platform/settings/settings.h"

namespace {

using platform::HasDefaultRoute;
using platform::NetworkReachability;

// The heading of Linux's /proc/net/route, whose columns are separated by tabs. The cases put it in
// front of their route lines, as the system does.
const std::string kHeader =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

// Two things must hold at once: the table has a default route marked as up, and that route's
// interface is in the set of interfaces that are up. Each case takes away one of them or damages
// the table.
TEST(Reachability, ADefaultRouteCountsOnlyOnAnInterfaceThatIsUp) {
  struct Case {
    const char* name;
    std::string table;
    std::set<std::string> up;
    bool reachable;
  };
  // A destination of all zeros makes this the default route. The "not up" case below differs in
  // its flags, 0002 instead of 0003.
  const std::string defaultOnEth = "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n";
  const std::string localOnly = "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n";
  const Case cases[] = {
      {"default route, interface up", kHeader + localOnly + defaultOnEth, {"eth0"}, true},
      {"default route, interface down", kHeader + defaultOnEth, {"wlan0"}, false},
      {"only the local network", kHeader + localOnly, {"eth0"}, false},
      {"default route not up",
       kHeader + "eth0\t00000000\t0102A8C0\t0002\t0\t0\t0\t0\t0\t0\t0\n",
       {"eth0"},
       false},
      {"no routes", kHeader, {"eth0"}, false},
      {"unreadable table", "", {"eth0"}, false},
      {"garbled line", kHeader + "eth0 00000000\n" + "eth0\t00000000\t0\tzz\n", {"eth0"}, false},
  };
  // Damaged input, such as the empty table or the line with flags "zz", must give a plain false
  // and not throw.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HasDefaultRoute(c.table, c.up), c.reachable);
  }
}

TEST(Reachability, TheSettingFixesTheAnswer) {
  std::string error;
  for (auto [mode, expected] :
       {std::pair{"online", NetworkReachability::ReachableViaLocalAreaNetwork},
        std::pair{"offline", NetworkReachability::NotReachable}}) {
    auto settings = platform::Settings::Parse(
        std::string("[network]\nreachability = \"") + mode + "\"\n", "test", &error);
    // Guards the dereference below and shows the parser's message if the text was refused.
    ASSERT_TRUE(settings) << error;
    platform::Settings::SetCurrent(*settings);
    EXPECT_EQ(platform::InternetReachability(), expected) << mode;
  }
  // The current settings are shared by the whole process, so the defaults go back in for the tests
  // that follow.
  platform::Settings::SetCurrent(platform::Settings::Defaults());
  EXPECT_EQ(platform::Settings::Current().GetString("network.reachability"), "auto");
}

}  // namespace
