#pragma once

#include <optional>
#include <string>

namespace game {

/// How the device reaches the network, as the ad reports name it.
enum class NetworkReachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork,
};

/// The device's network reachability: what the platform reported, or else what the device's
/// network interfaces show (an interface that is up and running, other than the loopback, counts
/// as a local-area network; none counts as not reachable).
class NetworkReachabilityProbe {
 public:
  /// The reachability now.
  static NetworkReachability Current();
  /// The name reports carry ("NotReachable", "ReachableViaCarrierDataNetwork",
  /// "ReachableViaLocalAreaNetwork").
  static std::string Name(NetworkReachability reachability);
  /// Name(Current()).
  static std::string CurrentName() { return Name(Current()); }
  /// Lets the platform (or a test) state the reachability for this run; nullopt goes back to
  /// probing the interfaces.
  static void SetReported(std::optional<NetworkReachability> reachability);

 private:
  static NetworkReachability ProbeInterfaces();
};

}  // namespace game
