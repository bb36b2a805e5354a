#include "engine/storage/atomic_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/storage/data_folder.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

TEST(AtomicFileTest, WriteCreatesFoldersAndReplacesWholeContent) {
  test::TempFolder tmp;
  std::string path = tmp.Join("a/b/c/file.txt");
  ASSERT_TRUE(AtomicFile::Write(path, std::string(100, 'x')));
  ASSERT_TRUE(AtomicFile::Write(path, std::string_view("abc")));
  std::string text;
  ASSERT_EQ(AtomicFile::ReadText(path, text), AtomicFile::ReadStatus::kOk);
  EXPECT_EQ(text, "abc");
  // No temporary files are left behind.
  EXPECT_EQ(tmp.List("a/b/c"), std::vector<std::string>{"file.txt"});
}

TEST(AtomicFileTest, ReadStatusTellsMissingFromUnreadable) {
  test::TempFolder tmp;
  tmp.WriteFile("dir/inner", "x");
  tmp.WriteFile("empty", "");
  struct Case {
    std::string path;
    AtomicFile::ReadStatus status;
  } cases[] = {
      {tmp.Join("nothing"), AtomicFile::ReadStatus::kMissing},
      {tmp.Join("nothing/below"), AtomicFile::ReadStatus::kMissing},
      {tmp.Join("dir/inner/below"), AtomicFile::ReadStatus::kMissing},
      {tmp.Join("dir"), AtomicFile::ReadStatus::kFailed},
      {tmp.Join("empty"), AtomicFile::ReadStatus::kOk},
      {tmp.Join("dir/inner"), AtomicFile::ReadStatus::kOk},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes{1, 2};
    std::string error;
    EXPECT_EQ(AtomicFile::ReadBytes(c.path, bytes, &error), c.status) << c.path;
    if (c.status != AtomicFile::ReadStatus::kOk) {
      EXPECT_TRUE(bytes.empty());
    }
    EXPECT_EQ(error.empty(), c.status != AtomicFile::ReadStatus::kFailed) << c.path;
  }
}

TEST(AtomicFileTest, FailedWritesLeaveTheOldFile) {
  test::TempFolder tmp;
  tmp.WriteFile("blocker", "i am a file");
  tmp.WriteFile("target/keep", "");
  std::string error;
  // A folder in the way of the folder, and a folder in the way of the file.
  EXPECT_FALSE(AtomicFile::Write(tmp.Join("blocker/x.txt"), std::string_view("new"), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(AtomicFile::Write(tmp.Join("target"), std::string_view("new"), &error));
  EXPECT_EQ(tmp.ReadFile("blocker"), "i am a file");
  EXPECT_EQ(tmp.List("target"), std::vector<std::string>{"keep"});
  EXPECT_EQ(tmp.List(), (std::vector<std::string>{"blocker", "target"}));
}

TEST(AtomicFileTest, DiskFullMidWriteLeavesTheOldFile) {
  test::TempFolder tmp;
  std::string path = tmp.Join("prefs.json");
  ASSERT_TRUE(AtomicFile::Write(path, std::string_view("old content")));
  // A file-size limit makes the write fail part-way, like a full disk. In a child, so the limit
  // cannot touch anything else.
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit lim {
      64, 64
    };
    ::setrlimit(RLIMIT_FSIZE, &lim);
    bool ok = AtomicFile::Write(path, std::string(100000, 'n'));
    ::_exit(ok ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the write should have failed";
  EXPECT_EQ(tmp.ReadFile("prefs.json"), "old content");
  EXPECT_EQ(tmp.List(), std::vector<std::string>{"prefs.json"});
}

TEST(DataFolderTest, KeepAsideNumbersCopiesAndNeverOverwrites) {
  test::TempFolder tmp;
  std::string path = tmp.Join("prefs.json");
  tmp.WriteFile("prefs.json", "first");
  EXPECT_EQ(DataFolder::KeepAside(path), path + ".damaged-1");
  tmp.WriteFile("prefs.json", "second");
  EXPECT_EQ(DataFolder::KeepAside(path), path + ".damaged-2");
  EXPECT_EQ(tmp.ReadFile("prefs.json.damaged-1"), "first");
  EXPECT_EQ(tmp.ReadFile("prefs.json.damaged-2"), "second");
  EXPECT_FALSE(AtomicFile::Exists(path));
  EXPECT_EQ(DataFolder::KeepAside(path), "");  // nothing to move
}

TEST(DataFolderTest, DefaultFollowsXdgThenHome) {
  std::string old_xdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  bool had_xdg = std::getenv("XDG_DATA_HOME") != nullptr;
  std::string old_home = std::getenv("HOME") ? std::getenv("HOME") : "";
  ::setenv("HOME", "/home/player", 1);
  ::setenv("XDG_DATA_HOME", "/xdg/data", 1);
  EXPECT_EQ(DataFolder::DefaultPath(), "/xdg/data/quorvel");
  ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
  EXPECT_EQ(DataFolder::DefaultPath(), "/home/player/.local/share/quorvel");
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(DataFolder::DefaultPath(), "/home/player/.local/share/quorvel");

  uint64_t gen = DataFolder::Generation();
  DataFolder::Set("/some/where/");
  EXPECT_EQ(DataFolder::Path(), "/some/where");
  EXPECT_EQ(DataFolder::Join("HttpCache/dic"), "/some/where/HttpCache/dic");
  EXPECT_GT(DataFolder::Generation(), gen);
  DataFolder::Set("");
  EXPECT_EQ(DataFolder::Path(), "/home/player/.local/share/quorvel");

  ::setenv("HOME", old_home.c_str(), 1);
  if (had_xdg) ::setenv("XDG_DATA_HOME", old_xdg.c_str(), 1);
}

}  // namespace
}  // namespace qv
