/*
 * Answers a reachability query from the value stated for this engine run if there is one, and
 * otherwise from a new walk over the network interfaces, so a probed result is never kept.
 */
#include "game/platform/NetworkReachabilityProbe.h"

#include "engine/core/PerRun.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace game {
namespace {

engine::PerRun<std::optional<NetworkReachability>>& reported() {
  static engine::PerRun<std::optional<NetworkReachability>> value;
  return value;
}

}  // namespace

NetworkReachability NetworkReachabilityProbe::Current() {
  if (const auto& stated = reported().get()) return *stated;
  return ProbeInterfaces();
}

std::string NetworkReachabilityProbe::Name(NetworkReachability reachability) {
  switch (reachability) {
    case NetworkReachability::NotReachable:
      return "NotReachable";
    case NetworkReachability::ReachableViaCarrierDataNetwork:
      return "ReachableViaCarrierDataNetwork";
    case NetworkReachability::ReachableViaLocalAreaNetwork:
      return "ReachableViaLocalAreaNetwork";
  }
  // The switch returns for each enumerator, so this serves a value cast from outside the enum.
  return "NotReachable";
}

void NetworkReachabilityProbe::SetReported(std::optional<NetworkReachability> reachability) {
  reported().get() = reachability;
}

NetworkReachability NetworkReachabilityProbe::ProbeInterfaces() {
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return NetworkReachability::NotReachable;
  bool connected = false;
  for (const ifaddrs* at = interfaces; at != nullptr && !connected; at = at->ifa_next) {
    const unsigned flags = at->ifa_flags;
    // An interface without an address has a null ifa_addr and is passed over. The loop condition
    // stops the walk at the first match.
    connected = at->ifa_addr != nullptr && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
  }
  // The list belongs to the caller after getifaddrs succeeds, so it is released before returning.
  freeifaddrs(interfaces);
  // A desktop cannot tell a carrier link from any other, so every live link is a local network.
  return connected ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace game
