#pragma once
// What the device reports about internet reachability. The desktop is reachable through the local
// network unless the shell or a test says otherwise.
namespace qv {

enum class NetworkReachability {
  kNotReachable,
  kReachableViaCarrierDataNetwork,
  kReachableViaLocalAreaNetwork
};

class NetworkState {
 public:
  static NetworkReachability Reachability();
  static void SetReachability(NetworkReachability reachability);
};

}  // namespace qv
