#pragma once
// Runs the built quorvel binary (QUORVEL_EXE) in a fresh temporary folder, headless, with its own
// data folder, and captures its exit code and output. Scripts are written to a file in the folder
// or fed on standard input. Never waits on a wall clock: the child runs to its end (or until the
// caller's kill condition holds). The child gets
// SDL's dummy video and audio drivers, so even a windowed run opens nothing on a real display.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "support/temp_folder.h"

extern char** environ;

namespace qv::test {

struct QuorvelResult {
  int exit_code = -1;  // 128 + signal when the process was killed by one
  std::string out, err;
};

class QuorvelProcess {
 public:
  // Everything the run writes (data folder, script, outputs) lives under dir().
  const TempFolder& dir() const { return dir_; }
  std::string DataDir() const { return dir_.Join("data"); }

  // quorvel <args...>, with nothing added. With kill_when, the run is watched and killed with
  // SIGKILL once kill_when() holds (a player's kill, with no chance to save anything).
  QuorvelResult RunRaw(const std::vector<std::string>& args, std::string_view stdin_text = {},
                       const std::function<bool()>& kill_when = nullptr) {
    const std::string in_path = dir_.Join("stdin.txt"), out_path = dir_.Join("stdout.txt"),
                      err_path = dir_.Join("stderr.txt");
    dir_.WriteFile("stdin.txt", stdin_text);
    std::vector<std::string> full{QUORVEL_EXE};
    full.insert(full.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : full) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env_strings;
    for (char** e = environ; *e; ++e) {
      std::string_view entry(*e);
      if (entry.rfind("SDL_VIDEODRIVER=", 0) == 0 || entry.rfind("SDL_AUDIODRIVER=", 0) == 0) {
        continue;
      }
      env_strings.emplace_back(entry);
    }
    env_strings.push_back("SDL_VIDEODRIVER=dummy");
    env_strings.push_back("SDL_AUDIODRIVER=dummy");
    std::vector<char*> envp;
    for (auto& e : env_strings) envp.push_back(e.data());
    envp.push_back(nullptr);
    const char* work_dir = dir_.path().c_str();

    QuorvelResult result;
    pid_t pid = fork();
    if (pid == 0) {
      int in = open(in_path.c_str(), O_RDONLY);
      int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (in < 0 || out < 0 || err < 0 || chdir(work_dir) != 0) _exit(126);
      dup2(in, 0);
      dup2(out, 1);
      dup2(err, 2);
      execve(argv[0], argv.data(), envp.data());
      _exit(127);
    }
    if (pid < 0) return result;
    int status = 0;
    if (kill_when) {
      for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done == 0 && kill_when()) {
          kill(pid, SIGKILL);
          while (waitpid(pid, &status, 0) < 0) {
          }
          break;
        }
        usleep(2000);
      }
    } else {
      while (waitpid(pid, &status, 0) < 0) {
      }
    }
    if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.exit_code = 128 + WTERMSIG(status);
    result.out = dir_.ReadFile("stdout.txt");
    result.err = dir_.ReadFile("stderr.txt");
    return result;
  }

  // quorvel --headless --data-dir <dir>/data --platform none --seed 1 --script script.txt <extra>
  QuorvelResult RunScript(std::string_view script, const std::vector<std::string>& extra = {},
                          const std::function<bool()>& kill_when = nullptr) {
    dir_.WriteFile("script.txt", script);
    std::vector<std::string> args{"--headless", "--data-dir", DataDir(),  "--platform", "none",
                                  "--seed",     "1",          "--script", "script.txt"};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunRaw(args, {}, kill_when);
  }

 private:
  TempFolder dir_;
};

}  // namespace qv::test
