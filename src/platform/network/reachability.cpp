/*
 * Tells whether the system has a way out to the network. A setting can force the answer; otherwise
 * it takes a default route in /proc/net/route on an interface that is up, running and not
 * loopback. Nothing is sent, so a positive answer means that a route exists, not that any server
 * responds.
 */
#include "platform/network/reachability.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "platform/settings/settings.h"

namespace platform {

namespace {

constexpr std::string_view kSettingKey = "network.reachability";
constexpr unsigned kRouteUp = 0x1;  // RTF_UP
// /proc/net/route is one short line per route; a routing table longer than this is cut off.
constexpr std::streamsize kMaxRouteTable = 1 << 16;

std::set<std::string> UpNonLoopbackInterfaces() {
  std::set<std::string> names;
  ifaddrs* list = nullptr;
  // A failed query looks like having no interfaces, so the answer becomes not reachable.
  if (getifaddrs(&list) != 0) return names;
  for (const ifaddrs* at = list; at; at = at->ifa_next) {
    if (!at->ifa_name) continue;
    const unsigned flags = at->ifa_flags;
    if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK))
      names.insert(at->ifa_name);
  }
  freeifaddrs(list);
  return names;
}

std::string ReadRouteTable() {
  std::ifstream in("/proc/net/route");
  if (!in) return {};
  // Files under /proc report no useful size, so the buffer starts at the limit and is cut to what
  // was read.
  std::string text(static_cast<std::size_t>(kMaxRouteTable), '\0');
  in.read(text.data(), kMaxRouteTable);
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

bool OsReportsReachable() {
  const std::set<std::string> up = UpNonLoopbackInterfaces();
  return !up.empty() && HasDefaultRoute(ReadRouteTable(), up);
}

}  // namespace

bool HasDefaultRoute(std::string_view procNetRoute, const std::set<std::string>& upInterfaces) {
  std::istringstream lines{std::string(procNetRoute)};
  std::string line;
  std::getline(lines, line);  // the column titles
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string iface, destination, gateway, flags;
    if (!(fields >> iface >> destination >> gateway >> flags)) continue;
    // An all-zero destination marks the default route; one on an interface outside the set does
    // not count.
    if (destination != "00000000" || !upInterfaces.contains(iface)) continue;
    unsigned long flagBits = 0;
    try {
      // The flags are hexadecimal: `0003` is 3, and 3 & 1 is 1, so the route is up, while `0002`
      // gives 0.
      flagBits = std::stoul(flags, nullptr, 16);
    } catch (const std::exception&) {
      continue;
    }
    if (flagBits & kRouteUp) return true;
  }
  return false;
}

NetworkReachability InternetReachability() {
  const std::string mode = Settings::Current().GetString(kSettingKey, "auto");
  if (mode == "online") return NetworkReachability::ReachableViaLocalAreaNetwork;
  if (mode == "offline") return NetworkReachability::NotReachable;
  // Any other value only logs a warning and then acts like `auto`.
  if (mode != "auto")  // the settings reader refuses other values; defaults still guard here
    engine::LogWarning("network: {} \"{}\" is not auto, online or offline; asking the system",
                       kSettingKey, mode);
  // A desktop has no carrier network: a usable interface counts as the local network.
  return OsReportsReachable() ? NetworkReachability::ReachableViaLocalAreaNetwork
                              : NetworkReachability::NotReachable;
}

}  // namespace platform
