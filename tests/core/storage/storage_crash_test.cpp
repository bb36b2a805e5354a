// A writer killed at random moments must leave every file with either its old or its new content.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <random>

#include "core/storage/cache_util.h"
#include "core/storage/prefs_store.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

constexpr int kKeys = 50;
constexpr char kObjectFile[] = "progress/record.dat";
// Long and short contents alternate, so a torn or truncated file would show.
constexpr size_t kLong = 200000;
constexpr size_t kShort = 3;

struct Snapshot {
  int generation = 0;
  std::vector<int> values;
  std::string label;
  template <class V>
  void Fields(V& v) {
    v("generation", generation);
    v("values", values);
    v("label", label);
  }
};

size_t LengthFor(int generation) { return generation % 2 ? kLong : kShort; }

[[noreturn]] void WriterLoop(int signal_fd) {
  for (int generation = 1;; ++generation) {
    std::string text(LengthFor(generation), static_cast<char>('a' + generation % 26));
    for (int k = 0; k < kKeys; ++k) PlayerPrefs::SetInt("g" + std::to_string(k), generation);
    PlayerPrefs::SetString("blob", text);
    Snapshot snap;
    snap.generation = generation;
    snap.values.assign(10, generation);
    snap.label = text;
    // Tell the parent a save is starting, so its kill lands in or near the writes.
    char byte = 1;
    if (::write(signal_fd, &byte, 1) != 1) ::_exit(2);
    PlayerPrefs::Save();
    CacheUtil::Save(snap, kObjectFile);
  }
}

int CountTemps(const test::TempFolder& tmp) {
  int count = 0;
  for (const char* sub : {"", "progress"}) {
    for (const std::string& name : tmp.List(sub)) count += name.find(".tmp-") != std::string::npos;
  }
  return count;
}

int64_t NowNs() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
}

// QUORVEL_CRASH_ROUNDS raises the number of kills for a longer soak.
int Rounds() {
  const char* env = std::getenv("QUORVEL_CRASH_ROUNDS");
  int n = env ? std::atoi(env) : 0;
  return n > 0 ? n : 24;
}

TEST(StorageCrashTest, KilledWriterLeavesOldOrNewContent) {
  test::TempFolder tmp;
  DataFolder::Set(tmp.path());
  std::mt19937 rng(1234);
  int last_generation = 0;
  int interrupted = 0;
  const int rounds = Rounds();
  for (int round = 0; round < rounds; ++round) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      WriterLoop(fds[1]);
    }
    ::close(fds[1]);
    // Let it finish a save or two, then kill it somewhere inside a later one.
    int saves = 2 + static_cast<int>(rng() % 2);
    char byte;
    for (int i = 0; i < saves; ++i) ASSERT_EQ(::read(fds[0], &byte, 1), 1);
    for (uint32_t spin = rng() % 2000000; spin > 0; --spin) {
      std::atomic_signal_fence(std::memory_order_seq_cst);  // keeps the busy wait
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ::close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended on its own";

    // The next start clears what the killed write left (the writer is gone, so all of it).
    const int left = CountTemps(tmp);
    EXPECT_EQ(AtomicFile::RemoveStaleTemps(tmp.path(), nullptr, NowNs()), left) << round;
    ASSERT_EQ(CountTemps(tmp), 0) << "round " << round;
    interrupted += left;

    PlayerPrefs::Load();
    int generation = PlayerPrefs::GetInt("g0", -1);
    ASSERT_GE(generation, 1) << "round " << round;
    for (int k = 0; k < kKeys; ++k) {
      ASSERT_EQ(PlayerPrefs::GetInt("g" + std::to_string(k), -1), generation) << "round " << round;
    }
    ASSERT_EQ(PlayerPrefs::GetString("blob", "?").size(), LengthFor(generation)) << round;

    CacheLoad<Snapshot> loaded = CacheUtil::Load<Snapshot>(kObjectFile);
    ASSERT_FALSE(loaded.failed()) << loaded.error;
    ASSERT_TRUE(loaded.value);
    const Snapshot& snap = *loaded.value;
    ASSERT_EQ(snap.values, std::vector<int>(10, snap.generation));
    ASSERT_EQ(snap.label, std::string(LengthFor(snap.generation),
                                      static_cast<char>('a' + snap.generation % 26)));
    last_generation = std::max(last_generation, generation);
  }
  EXPECT_GE(last_generation, 1);
  // Leftover temporary files show that some kills did land inside a write.
  RecordProperty("rounds", rounds);
  RecordProperty("interrupted_writes", interrupted);
  // Nothing was ever judged damaged.
  for (const std::string& name : tmp.List()) {
    EXPECT_EQ(name.find(".damaged"), std::string::npos) << name;
  }
  for (const std::string& name : tmp.List("progress")) {
    EXPECT_EQ(name.find(".damaged"), std::string::npos) << name;
  }
  DataFolder::Set("");
}

}  // namespace
}  // namespace qv
