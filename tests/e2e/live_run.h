#pragma once
// quorvel with a pipe as its script, for runs whose next line depends on what the game shows:
// lines are sent as the test decides them, and a dump is read once the game has written it.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "e2e/quorvel_process.h"
#include "support/temp_folder.h"

namespace qv::test {

using Json = nlohmann::json;

class LiveRun {
 public:
  using Json = nlohmann::json;

  // A new player's run with no platform: headless, or with `window_env` (see WindowEnvironment)
  // in a window there.
  LiveRun(const TempFolder& dir, const std::string& data,
          const std::vector<std::string>& window_env = {})
      : LiveRun(dir, {"--data-dir", data, "--platform", "none", "--seed", "1"}, window_env) {}

  // quorvel with these options (data folder, platform, server, seed...).
  LiveRun(const TempFolder& dir, std::vector<std::string> options,
          const std::vector<std::string>& window_env = {})
      : dir_(dir) {
    // A run that ended early (a failed line) must fail the test, not kill it on the next write.
    std::signal(SIGPIPE, SIG_IGN);
    int fds[2];
    if (pipe(fds) != 0) return;
    std::vector<std::string> args{QUORVEL_EXE};
    if (window_env.empty()) args.push_back("--headless");
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), {"--script", "-"});
    std::vector<std::string> env = window_env;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(fds[0], 0);
      close(fds[1]);
      const std::string err = dir.Join("stderr.txt");
      int e = open(err.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
      if (e >= 0) dup2(e, 2);
      if (chdir(dir.path().c_str()) != 0) _exit(126);
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      if (env.empty()) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execv(argv[0], argv.data());
      } else {
        std::vector<char*> envp;
        for (auto& v : env) envp.push_back(v.data());
        envp.push_back(nullptr);
        execve(argv[0], argv.data(), envp.data());
      }
      _exit(127);
    }
    close(fds[0]);
    out_ = fds[1];
  }
  ~LiveRun() { Finish(); }
  LiveRun(const LiveRun&) = delete;
  LiveRun& operator=(const LiveRun&) = delete;

  void Send(const std::string& line) {
    const std::string text = line + "\n";
    if (out_ >= 0 && write(out_, text.data(), text.size()) < 0) {
      close(out_);
      out_ = -1;
    }
  }
  // Dumps the tree and waits until the game has written it (the marker comes after it).
  Json Tree(const std::string& name) {
    Send("dump-tree " + name);
    return Read(name);
  }
  Json Prefs(const std::string& name) {
    Send("dump-prefs " + name);
    return Read(name);
  }
  // Waits until every line sent so far has run.
  void Sync(const std::string& name) { Read(name, false); }
  // Sends quit and waits for the exit code.
  int Finish() {
    if (pid_ <= 0) return exit_;
    Send("quit");
    if (out_ >= 0) close(out_);
    out_ = -1;
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0) {
    }
    pid_ = -1;
    exit_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return exit_;
  }

 private:
  Json Read(const std::string& name, bool parse = true) {
    const std::string marker = name + ".done";
    // A name used before must not be taken as written already.
    std::error_code ec;
    std::filesystem::remove(dir_.Join(marker), ec);
    Send("dump-clipboard " + marker);
    // The run's own progress decides; the cap only keeps a broken run from hanging the suite.
    for (int i = 0; i < 12000 && out_ >= 0 && !std::filesystem::exists(dir_.Join(marker)); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!parse) return Json();
    return Json::parse(dir_.ReadFile(name), nullptr, false);
  }

  const TempFolder& dir_;
  pid_t pid_ = -1;
  int out_ = -1;
  int exit_ = -1;
};

}  // namespace qv::test
