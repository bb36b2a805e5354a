#pragma once
// Runs the built game server (QUORVEL_SERVER_EXE, given by the tests that use it) on a free port
// of 127.0.0.1 and reads the port from its first output line. Stopped (SIGTERM) or killed
// (SIGKILL) on request; stopped at scope end. Idle connections are closed at once, so a stop never
// waits out the HTTP library's keep-alive.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace qv::test {

class ServerProcess {
 public:
  // quorvel-server --port 0 --db <db> --platform <platform> --keep-alive 0 [extra...]; false
  // when it did not come up.
  bool Start(const std::string& exe, const std::string& db, const std::string& platform,
             const std::vector<std::string>& extra = {}) {
    int out[2];
    if (pipe(out) != 0) return false;
    std::vector<std::string> args{exe,      "--port",       "0", "--db", db, "--platform",
                                  platform, "--keep-alive", "0"};
    args.insert(args.end(), extra.begin(), extra.end());
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], 1);
      close(out[0]);
      close(out[1]);
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(out[1]);
    if (pid_ < 0) {
      close(out[0]);
      return false;
    }
    // "listening on http://127.0.0.1:PORT/"
    std::string line;
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    const std::string marker = "127.0.0.1:";
    size_t at = line.find(marker);
    if (at == std::string::npos) {
      Kill();
      return false;
    }
    port_ = std::stoi(line.substr(at + marker.size()));
    return port_ > 0;
  }

  int port() const { return port_; }
  std::string base_url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

  // The exit code, or 128 + the signal.
  int Stop(int signal = SIGTERM) {
    if (pid_ <= 0) return -1;
    kill(pid_, signal);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0) {
    }
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  int Kill() { return Stop(SIGKILL); }

  ~ServerProcess() { Stop(); }

 private:
  pid_t pid_ = -1;
  int port_ = -1;
};

}  // namespace qv::test
