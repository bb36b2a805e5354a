#pragma once
// Which web hosts answer. HttpClient reports every finished transfer here: one that could not
// connect (refused, unresolved, timed out before connecting) marks its host unreachable, and any
// HTTP reply marks it reachable again. The change is logged once each way (a warning when the
// host goes away, an info line when it is back), so an absent server reads as one line instead of
// one per request.
//
// While a host is unreachable, requests that ask for it (HttpRequest::hold_while_unreachable)
// are held back until a retry wait is over: 2 s after the first failure, doubling with each
// attempt that fails again up to kMaxWaitSeconds; a reply resets it. Time is the engine's real
// time, so tests drive it with frames. Main thread only; Engine::Reset forgets every host.
#include <string>
#include <string_view>

namespace qv {

class HostReachability {
 public:
  static constexpr double kFirstWaitSeconds = 2;
  static constexpr double kMaxWaitSeconds = 240;

  // "scheme://host[:port]" of a web address, scheme and host in lower case; empty for anything
  // that is not http or https.
  static std::string OriginOf(std::string_view url);
  // The name used in the logged lines for the address's host ("game server at ..."); without
  // one the lines name the host itself.
  static void Name(std::string_view url, std::string_view name);

  static bool IsUnreachable(std::string_view url);
  // Seconds until a held-back request to the host may go; 0 when it may go now.
  static double SecondsToWait(std::string_view url);
  static bool MaySend(std::string_view url) { return SecondsToWait(url) <= 0; }
  // The wait that follows the n-th failed attempt in a row (n >= 1).
  static double WaitAfterFailures(int failures);

  // sent_at: engine real time when the failed request went out. Requests that were already out
  // before the running wait began (several at once, or ones that never wait) do not lengthen it.
  static void RecordConnectFailure(std::string_view url, double sent_at);
  static void RecordAnswer(std::string_view url);
  // Every host back to unknown (answering).
  static void Forget();
};

}  // namespace qv
