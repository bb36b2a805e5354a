/*
 * Holds one process-wide reachability value in an atomic, so threads can set and read it without a
 * lock.
 */
#include "engine/net/network_state.h"

#include <atomic>

namespace qv {
namespace {
std::atomic<NetworkReachability> g_reachability{NetworkReachability::kReachableViaLocalAreaNetwork};
}  // namespace

NetworkReachability NetworkState::Reachability() { return g_reachability.load(); }

void NetworkState::SetReachability(NetworkReachability reachability) {
  g_reachability.store(reachability);
}

}  // namespace qv
