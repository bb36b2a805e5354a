/*
 * Exercises deferred saving: writes collect in a queue during a frame, are handed over when the
 * frame ends, and are on the disk once Flush returns true. The tests compare two views of a file,
 * the one through AtomicFile, which includes queued content, and the one through stat, which sees
 * the disk alone. PlayerPrefs and the engine's frame step and pause are run on top of the same
 * queue. Each test works in its own temporary data folder.
 */
#include "engine/storage/save_queue.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <string>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

// Whether the file is on the disk itself (not only queued).
bool OnDisk(const std::string& path) {
  // Goes straight to the file system, because AtomicFile::Exists also answers yes for content that
  // is still queued.
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

std::string Read(const std::string& path) {
  std::string text;
  AtomicFile::ReadText(path, text);
  return text;
}

class SaveQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder is set before the load, so the preferences start from this test's empty folder
    // and not from values an earlier test left in memory.
    DataFolder::Set(tmp_.path());
    PlayerPrefs::Load();
  }
  void TearDown() override { DataFolder::Set(""); }
  test::TempFolder tmp_;
};

TEST_F(SaveQueueTest, AFileSavedManyTimesInAFrameIsWrittenOnceWithItsLastContent) {
  const std::string a = tmp_.Join("a.dat"), b = tmp_.Join("sub/b.dat");
  // WritesDone is a running total shared by the tests, so only the difference from this value
  // means anything.
  const uint64_t before = SaveQueue::WritesDone();
  for (int i = 1; i <= 5; ++i) SaveQueue::Write(a, "a" + std::to_string(i));
  SaveQueue::Write(b, "b1");
  SaveQueue::Write(b, "b2");
  EXPECT_FALSE(OnDisk(a)) << "nothing is written before the frame ends";
  SaveQueue::EndFrame();
  ASSERT_TRUE(SaveQueue::Flush());
  EXPECT_EQ(SaveQueue::WritesDone() - before, 2u) << "one write per file";
  EXPECT_EQ(tmp_.ReadFile("a.dat"), "a5");
  EXPECT_EQ(tmp_.ReadFile("sub/b.dat"), "b2") << "missing folders are made";
}

TEST_F(SaveQueueTest, ALaterFrameWinsAndTheEngineHandsOverAtEveryFrameEnd) {
  const std::string path = tmp_.Join("order.dat");
  for (int frame = 1; frame <= 20; ++frame) {
    SaveQueue::Write(path, "frame " + std::to_string(frame));
    // No explicit EndFrame here: Step has to do the hand-over itself. Twenty versions of one file
    // may be on their way, and the last one has to win whatever the writer's pace.
    Engine::Get().Step(1.f / 60);
  }
  ASSERT_TRUE(SaveQueue::Flush());
  EXPECT_EQ(tmp_.ReadFile("order.dat"), "frame 20");
}

TEST_F(SaveQueueTest, ReadsSeeWhatIsQueuedAndARemovalDropsIt) {
  const std::string path = tmp_.Join("record.dat");
  tmp_.WriteFile("record.dat", "old");
  // The disk still holds "old", so reading "new" can only come from the queue.
  SaveQueue::Write(path, "new");
  EXPECT_EQ(Read(path), "new") << "before the hand-over";
  std::vector<uint8_t> bytes;
  ASSERT_EQ(AtomicFile::ReadBytes(path, bytes), AtomicFile::ReadStatus::kOk);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "new");
  SaveQueue::EndFrame();
  EXPECT_EQ(Read(path), "new") << "while or after the writer has it";

  const std::string gone = tmp_.Join("gone.dat");
  SaveQueue::Write(gone, "x");
  EXPECT_TRUE(AtomicFile::Exists(gone));
  // Removing has to drop the queued content as well. Otherwise the Flush below would write the
  // file again after its removal.
  EXPECT_TRUE(AtomicFile::Remove(gone));
  EXPECT_FALSE(AtomicFile::Exists(gone));
  ASSERT_TRUE(SaveQueue::Flush());
  EXPECT_FALSE(OnDisk(gone)) << "a removed file does not come back from the queue";
}

TEST_F(SaveQueueTest, AFailedWriteIsReportedAndLeavesNothingTorn) {
  // A plain file stands where the write needs a folder, so the folder can't be made and the write
  // has to fail.
  tmp_.WriteFile("blocker", "a file where a folder should be");
  // Atomic so that the count holds even when the callback runs on another thread. The callback
  // refers to this local, and the Flush below makes sure it has run before the count is read.
  std::atomic<int> failures{0};
  SaveQueue::Write(tmp_.Join("blocker/x.dat"), "x", [&](bool ok, const std::string& error) {
    if (!ok && !error.empty()) ++failures;
  });
  // There was no EndFrame, so Flush must pick up the current frame's writes by itself. Its false
  // return also clears the failure, which is why the second Flush succeeds.
  EXPECT_FALSE(SaveQueue::Flush());
  EXPECT_EQ(failures, 1);
  EXPECT_TRUE(SaveQueue::Flush()) << "the failure is told once";
  EXPECT_EQ(tmp_.ReadFile("blocker"), "a file where a folder should be");
}

TEST_F(SaveQueueTest, PreferencesSavedLaterAreWrittenOnceAFrameAndSkippedUnchanged) {
  const std::string path = PlayerPrefs::FilePath();
  const uint64_t before = SaveQueue::WritesDone();
  // The values run from 100 to 104, and five save requests in one frame must end as a single
  // write.
  for (int i = 0; i < 5; ++i) {
    PlayerPrefs::SetInt("coins", 100 + i);
    ASSERT_TRUE(PlayerPrefs::SaveLater());
  }
  EXPECT_FALSE(OnDisk(path));
  Engine::Get().Step(1.f / 60);
  ASSERT_TRUE(SaveQueue::Flush());
  EXPECT_EQ(SaveQueue::WritesDone() - before, 1u);
  PlayerPrefs::SetInt("coins", 104);  // the same value: no change
  ASSERT_TRUE(PlayerPrefs::SaveLaterIfChanged());
  Engine::Get().Step(1.f / 60);
  ASSERT_TRUE(SaveQueue::Flush());
  EXPECT_EQ(SaveQueue::WritesDone() - before, 1u) << "nothing changed, nothing written";

  PlayerPrefs::SetInt("coins", 7);
  ASSERT_TRUE(PlayerPrefs::SaveLater());
  // No frame has ended since SaveLater, so the load must find the 7 in the queue and not the 104
  // on the disk.
  PlayerPrefs::Load();  // what was saved is what a load reads back
  EXPECT_EQ(PlayerPrefs::GetInt("coins", 0), 7);
}

TEST_F(SaveQueueTest, APauseWaitsUntilEverySaveIsOnTheDisk) {
  const std::string record = tmp_.Join("lvlpgr.dat");
  PlayerPrefs::SetInt("usr_max_passed_lvl", 3);
  ASSERT_TRUE(PlayerPrefs::SaveLater());
  SaveQueue::Write(record, "{}");
  // Neither a Step nor a Flush comes first. Both files must be on the disk when this call returns,
  // since a paused app may not get another frame.
  Engine::Get().BroadcastApplicationPause(true);
  EXPECT_TRUE(OnDisk(PlayerPrefs::FilePath()));
  EXPECT_TRUE(OnDisk(record));
}

TEST_F(SaveQueueTest, ASaveThatWaitsWritesEvenWithoutAChange) {
  // Unlike SaveLater, the file is expected on the disk right after the call, with no Flush in
  // between.
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_TRUE(OnDisk(PlayerPrefs::FilePath())) << "a new player's empty store is written too";
}

TEST_F(SaveQueueTest, TurnedOffNothingIsQueuedOrWritten) {
  const std::string path = tmp_.Join("off.dat");
  SaveQueue::SetEnabled(false);
  SaveQueue::Write(path, "x");
  EXPECT_FALSE(AtomicFile::Exists(path));
  // Switched back on before the Flush, which shows that the write was dropped and not just held
  // back. The switch is static, so leaving it off would affect the tests that follow.
  SaveQueue::SetEnabled(true);
  ASSERT_TRUE(SaveQueue::Flush());
  EXPECT_FALSE(OnDisk(path));
}

}  // namespace
}  // namespace qv
