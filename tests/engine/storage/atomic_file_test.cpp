/*
 * Checks that a write either replaces a whole file or leaves the old one, and that reads tell a
 * missing file from one that cannot be read. The file tests work on real files in a temporary
 * folder and often compare the folder listing too, since a leftover temporary file shows only
 * there. Conditions that plain files cannot give are made with system calls: a size limit in a
 * forked child, a FIFO, symbolic links and back-dated timestamps. The data folder's path and the
 * environment variables behind its default belong to the whole process, so changes to them reach
 * beyond a single test.
 */
#include "engine/storage/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <future>

#include "engine/storage/data_folder.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

TEST(AtomicFileTest, WriteCreatesFoldersAndReplacesWholeContent) {
  test::TempFolder tmp;
  std::string path = tmp.Join("a/b/c/file.txt");
  // The first content is longer than the second, so a write that did not drop the old bytes would
  // leave some of the x characters after abc.
  ASSERT_TRUE(AtomicFile::Write(path, std::string(100, 'x')));
  ASSERT_TRUE(AtomicFile::Write(path, std::string_view("abc")));
  std::string text;
  ASSERT_EQ(AtomicFile::ReadText(path, text), AtomicFile::ReadStatus::kOk);
  EXPECT_EQ(text, "abc");
  // No temporary files are left behind.
  EXPECT_EQ(tmp.List("a/b/c"), std::vector<std::string>{"file.txt"});
}

// A path that runs through a regular file, such as dir/inner/below, counts as missing: nothing can
// exist there. A folder does exist but has no content to read, so it is a failure.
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
    // The buffer starts with two bytes, so the check below proves that an unsuccessful read clears
    // it and does not merely leave it untouched.
    std::vector<uint8_t> bytes{1, 2};
    std::string error;
    EXPECT_EQ(AtomicFile::ReadBytes(c.path, bytes, &error), c.status) << c.path;
    if (c.status != AtomicFile::ReadStatus::kOk) {
      EXPECT_TRUE(bytes.empty());
    }
    // An error text is given for kFailed alone. A missing file is an ordinary answer and leaves
    // the string empty.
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
  // The target is a folder with a file in it, which a rename of a regular file cannot replace. The
  // write gets as far as its last step at most, and the listings below show that nothing was left
  // behind.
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
    // Both the soft and the hard limit are 64 bytes, far below the 100000 written. With SIGXFSZ
    // ignored, the write returns an error where the signal would otherwise kill the child.
    struct rlimit lim {
      64, 64
    };
    ::setrlimit(RLIMIT_FSIZE, &lim);
    // The exit code is turned round: 0 means that Write reported the failure, as it should.
    // Leaving through _exit runs none of the destructors or exit handlers the child shares with
    // the parent.
    bool ok = AtomicFile::Write(path, std::string(100000, 'n'));
    ::_exit(ok ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  // A child killed by a signal has no exit code to look at, so this must hold before the next
  // check means anything.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the write should have failed";
  EXPECT_EQ(tmp.ReadFile("prefs.json"), "old content");
  EXPECT_EQ(tmp.List(), std::vector<std::string>{"prefs.json"});
}

// The number goes up past names already taken: the second call finds damaged-1 in use and picks
// damaged-2. The file is moved, not copied, so the original path is free afterwards.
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

// Reads give a reason for what is not a regular file and never wait on a FIFO's writer.
TEST(AtomicFileTest, ReadRefusesWhatIsNotARegularFileWithoutBlocking) {
  test::TempFolder tmp;
  // Nobody opens this FIFO for writing, so a plain blocking open for reading would wait forever.
  ASSERT_EQ(::mkfifo(tmp.Join("fifo").c_str(), 0600), 0);
  tmp.WriteFile("dir/inner", "x");
  struct Case {
    std::string path;
    const char* reason;
  } cases[] = {
      {tmp.Join("fifo"), "not a regular file"},
      {"/dev/null", "not a regular file"},
      {tmp.Join("dir"), "Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // The read runs on its own thread so that the test can give up on it after a time limit.
    auto read = std::async(std::launch::async, [&] {
      std::string text, error;
      AtomicFile::ReadStatus status = AtomicFile::ReadText(c.path, text, &error);
      return std::make_pair(status, error);
    });
    // On a timeout the writing end is opened to release the reader. This has to come before FAIL
    // returns, because the future of std::async waits in its destructor for the thread to end.
    // O_NONBLOCK keeps this open from waiting in its turn.
    if (read.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      // Let the stuck open return so the test can end.
      int fd = ::open(c.path.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
      FAIL() << "the read blocked";
    }
    auto [status, error] = read.get();
    EXPECT_EQ(status, AtomicFile::ReadStatus::kFailed);
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    // Refusing a FIFO or a device is not a failed system call, so errno may be 0, and its text,
    // Success, would make no sense as a reason.
    EXPECT_EQ(error.find("Success"), std::string::npos) << error;
  }
}

TEST(AtomicFileTest, FolderBehindADanglingLinkIsNamedAsSuch) {
  test::TempFolder tmp;
  // The link itself exists while its target does not, so creating the folder fails with File
  // exists. The message has to name the missing target, as the bare system text would mislead.
  ASSERT_EQ(::symlink(tmp.Join("gone").c_str(), tmp.Join("data").c_str()), 0);
  std::string error;
  EXPECT_FALSE(AtomicFile::CreateFolders(tmp.Join("data"), &error));
  EXPECT_NE(error.find("link to '" + tmp.Join("gone") + "', which does not exist"),
            std::string::npos)
      << error;
  EXPECT_EQ(error.find("File exists"), std::string::npos) << error;
}

// Back-dates both the access and the modification time. AT_SYMLINK_NOFOLLOW makes this apply to a
// link itself, which the dangerous-looking link below needs in order to count as old.
void SetAge(const std::string& path, int seconds_ago) {
  timespec times[2];
  ::clock_gettime(CLOCK_REALTIME, &times[0]);
  times[0].tv_sec -= seconds_ago;
  times[1] = times[0];
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// Only the writer's own leftovers from before this process go; everything else stays.
TEST(AtomicFileTest, StaleTempFilesOfKilledWritesAreRemoved) {
  test::TempFolder tmp;
  // A name counts as a leftover when it starts with a dot and ends in .tmp- followed by two
  // numbers joined by a dash. The rows marked false each miss one part of that, or are too recent.
  struct Case {
    std::string name;
    int age_seconds;  // 0: written now, by this process
    bool removed;
  } cases[] = {
      {".prefs.json.tmp-4242-0", 3600, true},
      {"HttpCache/.dic.tmp-17-12", 3600, true},
      {"deep/er/.x.dat.tmp-1-1", 60, true},
      {".prefs.json.tmp-4242-1", 0, false},  // a writer of this run may still be at it
      {"prefs.json", 3600, false},
      {"prefs.json.damaged-1", 3600, false},
      {".prefs.json.tmp-", 3600, false},
      {".prefs.json.tmp-12", 3600, false},
      {".prefs.json.tmp-a-1", 3600, false},
      {".prefs.json.tmp-1-2x", 3600, false},
      {"notes.tmp-1-2", 3600, false},
  };
  for (const Case& c : cases) {
    tmp.WriteFile(c.name, "partial");
    if (c.age_seconds > 0) SetAge(tmp.Join(c.name), c.age_seconds);
  }
  // A link named like a temp file is not the writer's and is never followed.
  tmp.WriteFile("outside/keep", "x");
  ASSERT_EQ(::symlink(tmp.Join("outside/keep").c_str(), tmp.Join(".link.tmp-1-1").c_str()), 0);
  SetAge(tmp.Join(".link.tmp-1-1"), 3600);

  std::string error;
  // Three rows are marked removed, one of them two folders down, so the search has to go into
  // subfolders.
  EXPECT_EQ(AtomicFile::RemoveStaleTemps(tmp.path(), &error), 3);
  EXPECT_EQ(error, "");
  for (const Case& c : cases) {
    EXPECT_EQ(AtomicFile::Exists(tmp.Join(c.name)), !c.removed) << c.name;
  }
  EXPECT_EQ(tmp.ReadFile("outside/keep"), "x");
  // A folder that does not exist holds nothing to remove, so the result is 0 and not an error.
  EXPECT_EQ(AtomicFile::RemoveStaleTemps(tmp.Join("no-such-folder"), &error), 0);
  EXPECT_EQ(error, "");
}

TEST(DataFolderTest, DefaultFollowsXdgThenHome) {
  std::string old_xdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  // Remembers whether the variable was set at all, which the saved text alone cannot tell.
  bool had_xdg = std::getenv("XDG_DATA_HOME") != nullptr;
  std::string old_home = std::getenv("HOME") ? std::getenv("HOME") : "";
  ::setenv("HOME", "/home/player", 1);
  ::setenv("XDG_DATA_HOME", "/xdg/data", 1);
  EXPECT_EQ(DataFolder::DefaultPath(), "/xdg/data/quorvel");
  ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
  // A relative XDG_DATA_HOME is ignored, as the XDG convention demands, and the path under HOME is
  // used just as if the variable were unset.
  EXPECT_EQ(DataFolder::DefaultPath(), "/home/player/.local/share/quorvel");
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(DataFolder::DefaultPath(), "/home/player/.local/share/quorvel");

  // The generation must rise when the folder is set, so a number noted earlier reveals a change
  // since then.
  uint64_t gen = DataFolder::Generation();
  DataFolder::Set("/some/where/");
  // The trailing slash is dropped, which lets Join add its own separator without doubling it.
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
