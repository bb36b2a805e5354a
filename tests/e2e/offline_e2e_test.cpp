// The real binary with no game server, as a player offline starts it: stderr says once that the
// server is not reachable, the requests that fail after it (the server time asked again, the
// pictures and lists of home and the game page) add no warning, and the game plays on. Once from a
// fresh data folder, then again from the data that first run left.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "e2e/quorvel_process.h"

namespace qv {
namespace {

// A loopback port that refuses connections: bound but never listening, and held for the test so
// that nothing else takes it meanwhile.
class RefusingPort {
 public:
  RefusingPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof(addr);
    if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), len) == 0 &&
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
      port_ = ntohs(addr.sin_port);
    }
  }
  ~RefusingPort() {
    if (fd_ >= 0) ::close(fd_);
  }
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;

  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// Warning and error lines, less the start-up report of hooks that no feature installs yet.
std::vector<std::string> Complaints(const std::string& err) {
  std::vector<std::string> out;
  std::istringstream lines(err);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("[quorvel warning]") && !line.starts_with("[quorvel error]")) continue;
    if (line.find("] start-up: ") != std::string::npos) continue;
    out.push_back(line);
  }
  return out;
}

// Long enough in game time for the server time to be asked again a few times (its retry wait
// doubles from 2 s); the game page and, on a later launch, the daily bonus come in between.
constexpr const char* kScript =
    "wait 2\n"
    "expect-text Canvas/HomePage/Title Quorvel\n"
    "tap-object Canvas/HomePage/PlayButton\n"
    "wait 40\n"
    "quit\n";

TEST(OfflineE2e, NoServerIsOneWarningFromAFreshStartAndFromAReturningPlayer) {
  RefusingPort dead;
  ASSERT_GT(dead.port(), 0);
  const std::string server = "http://127.0.0.1:" + std::to_string(dead.port()) + "/";
  const std::vector<std::string> expected{"[quorvel warning] game server at " + server +
                                          " not reachable; online features off until it is"};

  test::QuorvelProcess run;
  for (const char* start : {"fresh data folder", "returning player"}) {
    SCOPED_TRACE(start);
    test::QuorvelResult r = run.RunScript(kScript, {"--server", server});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(Complaints(r.err), expected) << r.err;
    ASSERT_FALSE(run.dir().ReadFile("data/prefs.json").empty()) << "the next start reads it";
  }
}

}  // namespace
}  // namespace qv
