// Start-up as the player sees it: the whole headless quorvel process, from exec to its exit, on a
// fresh data folder (a first launch) each time. Quitting at once is the yardstick; then the run
// that waits for the home page and quits, and the one that goes on into level 1 (Play tapped, the
// wheel's letters there). The binary is the quorvel beside this benchmark.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

std::string QuorvelPath() {
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string("quorvel") : (self.parent_path() / "quorvel").string();
}

std::string FreshFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-bench-XXXXXX").string();
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  return ::mkdtemp(buf.data()) ? std::string(buf.data()) : std::string();
}

// Runs the binary on the script; the wall time from fork to exit, or a negative time on failure.
double RunOnce(const std::string& binary, const std::string& script) {
  const std::string folder = FreshFolder();
  const std::string script_path = folder + ".txt";
  std::ofstream(script_path) << script;
  const std::string data = folder + "/data";
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null_fd = ::open("/dev/null", O_WRONLY);
    if (null_fd >= 0) {
      ::dup2(null_fd, 1);
      ::dup2(null_fd, 2);
    }
    ::execl(binary.c_str(), binary.c_str(), "--headless", "--platform", "none", "--seed", "1",
            "--data-dir", data.c_str(), "--script", script_path.c_str(), nullptr);
    ::_exit(127);
  }
  int status = 0;
  const bool ran = pid > 0 && ::waitpid(pid, &status, 0) == pid;
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  std::filesystem::remove(script_path, ec);
  return ran && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

void Process(benchmark::State& state, const std::string& script) {
  const std::string binary = QuorvelPath();
  for (auto _ : state) {
    const double seconds = RunOnce(binary, script);
    if (seconds < 0) {
      state.SkipWithError("quorvel failed");
      break;
    }
    state.SetIterationTime(seconds);
  }
}

void BM_ProcessQuitAtOnce(benchmark::State& state) { Process(state, "quit\n"); }
void BM_ProcessStartToHome(benchmark::State& state) {
  Process(state, "wait-for Canvas/HomePage/PlayButton\nquit\n");
}
void BM_ProcessStartToLevel1(benchmark::State& state) {
  Process(state,
          "wait-for Canvas/HomePage/PlayButton\n"
          "tap-object Canvas/HomePage/PlayButton\n"
          "wait-for Canvas/GamePage/Wheel/CenterPoint/LetterBox\n"
          "quit\n");
}
BENCHMARK(BM_ProcessQuitAtOnce)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_ProcessStartToHome)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_ProcessStartToLevel1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace
