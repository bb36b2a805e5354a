/*
 * Keeps a table of web hosts, keyed by origin, with their failure counts and retry times. Recorded
 * failures and answers change an entry, and the query methods derive from it whether a request
 * must wait.
 */
#include "engine/net/host_reachability.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "engine/scene/engine.h"
#include "engine/scene/time.h"
#include "engine/util/log.h"

namespace qv {
namespace {

struct HostState {
  std::string name;
  bool unreachable = false;
  int failures = 0;
  // Engine real time at which the wait ends; meaningful only while unreachable is true.
  double retry_at = 0;
};

std::map<std::string, HostState, std::less<>>& Hosts() {
  static std::map<std::string, HostState, std::less<>> hosts;
  // A fresh engine starts its clock at 0 again: waits measured on the old one mean nothing.
  static bool hooked = [] {
    Engine::AddResetListener([] { hosts.clear(); });
    return true;
  }();
  (void)hooked;
  return hosts;
}

// Looks up without inserting, so asking about an unknown host leaves the table unchanged and null
// reads as reachable.
HostState* Find(std::string_view url) {
  const std::string origin = HostReachability::OriginOf(url);
  if (origin.empty()) return nullptr;
  auto& hosts = Hosts();
  auto it = hosts.find(origin);
  return it == hosts.end() ? nullptr : &it->second;
}

const std::string& NameOf(const std::string& origin, const HostState& state) {
  return state.name.empty() ? origin : state.name;
}

}  // namespace

std::string HostReachability::OriginOf(std::string_view url) {
  const size_t sep = url.find("://");
  if (sep == std::string_view::npos) return {};
  std::string origin(url.substr(0, std::min(url.find_first_of("/?#", sep + 3), url.size())));
  for (char& c : origin) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (!origin.starts_with("http://") && !origin.starts_with("https://")) return {};
  if (origin.size() == sep + 3) return {};  // no host
  return origin;
}

void HostReachability::Name(std::string_view url, std::string_view name) {
  const std::string origin = OriginOf(url);
  if (origin.empty()) return;
  HostState& state = Hosts()[origin];
  if (state.name != name) state.name = name;
}

bool HostReachability::IsUnreachable(std::string_view url) {
  const HostState* state = Find(url);
  return state && state->unreachable;
}

double HostReachability::SecondsToWait(std::string_view url) {
  const HostState* state = Find(url);
  if (!state || !state->unreachable) return 0;
  return std::max(0.0, state->retry_at - Time::realtimeSinceStartup());
}

double HostReachability::WaitAfterFailures(int failures) {
  if (failures < 1) return 0;
  // Past 2^20 the cap has long been reached; the exponent stays small.
  return std::min(kMaxWaitSeconds, kFirstWaitSeconds * std::exp2(std::min(failures - 1, 20)));
}

void HostReachability::RecordConnectFailure(std::string_view url, double sent_at) {
  const std::string origin = OriginOf(url);
  if (origin.empty()) return;
  HostState& state = Hosts()[origin];
  const double now = Time::realtimeSinceStartup();
  if (!state.unreachable) {
    state.unreachable = true;
    state.failures = 1;
    state.retry_at = now + WaitAfterFailures(1);
    Log::Warning(NameOf(origin, state) + " not reachable; online features off until it is");
    return;
  }
  // Only an attempt sent after the wait ended counts. After a failure at 10 s retry_at is 12: a
  // request sent at 9.5 changes nothing, but one sent at 12.1 and failing at 12.4 makes the count
  // 2 and retry_at 16.4.
  if (sent_at < state.retry_at) return;
  ++state.failures;
  state.retry_at = now + WaitAfterFailures(state.failures);
}

void HostReachability::RecordAnswer(std::string_view url) {
  HostState* state = Find(url);
  if (!state || !state->unreachable) return;
  // The entry stays in the table, so the name given by Name survives for later log lines.
  state->unreachable = false;
  state->failures = 0;
  state->retry_at = 0;
  Log::Info(NameOf(OriginOf(url), *state) + " reachable again; online features back on");
}

void HostReachability::Forget() { Hosts().clear(); }

}  // namespace qv
