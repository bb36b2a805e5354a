#pragma once
// A virtual X display (Xvfb) for running the real game window in tests, with real pointer input
// sent through xdotool. The display picks its own free number; everything started on it is
// stopped with it.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace qv::test {

// Runs a command to its end; its standard output, or nullopt-like empty with ok false.
inline bool RunCommand(const std::string& command, std::string* out = nullptr) {
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return false;
  std::string text;
  char buf[512];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) text.append(buf, n);
  const int status = pclose(pipe);
  if (out) *out = text;
  return status == 0;
}

inline bool OnPath(const std::string& program) {
  return RunCommand("command -v " + program + " >/dev/null 2>&1");
}

class VirtualDisplay {
 public:
  ~VirtualDisplay() { Stop(); }

  // Starts Xvfb with one screen of the given size; false when it could not start.
  bool Start(int width = 1280, int height = 1024) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string fd = std::to_string(fds[1]);
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      int null = open("/dev/null", O_WRONLY);
      if (null >= 0) {
        dup2(null, 1);
        dup2(null, 2);
      }
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
             "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    if (pid_ < 0) {
      close(fds[0]);
      return false;
    }
    // Xvfb writes its display number once it accepts clients.
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) return false;
    name_ = ":" + number;
    return true;
  }

  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }

  const std::string& name() const { return name_; }

  // xdotool with this display; true when it succeeded.
  bool Xdo(const std::string& args, std::string* out = nullptr) const {
    return RunCommand("DISPLAY=" + name_ + " xdotool " + args + " 2>&1", out);
  }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

// A child process with its own environment, its output into files; waited for or killed.
class Child {
 public:
  ~Child() { Kill(); }

  bool Start(const std::vector<std::string>& args, const std::vector<std::string>& env,
             const std::string& work_dir, const std::string& out_path,
             const std::string& err_path) {
    std::vector<std::string> a = args, e = env;
    std::vector<char*> argv, envp;
    for (auto& s : a) argv.push_back(s.data());
    argv.push_back(nullptr);
    for (auto& s : e) envp.push_back(s.data());
    envp.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      int in = open("/dev/null", O_RDONLY);
      if (out < 0 || err < 0 || in < 0 || chdir(work_dir.c_str()) != 0) _exit(126);
      dup2(in, 0);
      dup2(out, 1);
      dup2(err, 2);
      execve(argv[0], argv.data(), envp.data());
      _exit(127);
    }
    return pid_ > 0;
  }

  // The exit code (128 + signal when killed by one), or -1 while it still runs after `seconds`.
  int Wait(double seconds) {
    if (pid_ <= 0) return code_;
    for (double waited = 0; waited < seconds; waited += 0.05) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return code_;
      }
      usleep(50 * 1000);
    }
    return -1;
  }

  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }

  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int code_ = -1;
};

// The current environment with SDL's drivers and the display replaced.
inline std::vector<std::string> WindowEnvironment(const std::string& display) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string entry(*e);
    if (entry.rfind("SDL_VIDEODRIVER=", 0) == 0 || entry.rfind("SDL_AUDIODRIVER=", 0) == 0 ||
        entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("ASAN_OPTIONS=", 0) == 0) {
      continue;
    }
    env.push_back(entry);
  }
  env.push_back("DISPLAY=" + display);
  env.push_back("SDL_VIDEODRIVER=x11");
  env.push_back("SDL_AUDIODRIVER=dummy");
  // The display's system libraries (D-Bus, X11) keep allocations to the end, and their frames
  // cannot be unwound to tell them from ours; the headless runs check the game's own for leaks.
  env.push_back("ASAN_OPTIONS=detect_leaks=0");
  return env;
}

}  // namespace qv::test
