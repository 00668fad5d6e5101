#pragma once
// Whether the internet can be reached, as the operating system reports it. Nothing here opens
// a connection: "auto" (the setting network.reachability) asks whether a network interface
// other than loopback is up and carries a default route; "online" and "offline" fix the answer,
// for machines whose routing says nothing useful and for runs that must not depend on it.

#include <set>
#include <string>
#include <string_view>

namespace platform {

enum class NetworkReachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork,
};

// The answer for the current settings, read afresh on every call.
NetworkReachability InternetReachability();

// Whether the text of /proc/net/route names a default route (destination 0, the route up) on
// one of `upInterfaces`.
bool HasDefaultRoute(std::string_view procNetRoute, const std::set<std::string>& upInterfaces);

}  // namespace platform
