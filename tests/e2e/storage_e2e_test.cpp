// The real binary against a data folder left in a bad state: what a kill or a hostile tester
// left behind is cleaned or refused, and whatever goes wrong is said on stderr.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <string>

#include "e2e/quorvel_process.h"

namespace qv {
namespace {

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

void MakeOld(const std::string& path) {
  timespec times[2];
  ::clock_gettime(CLOCK_REALTIME, &times[0]);
  times[0].tv_sec -= 3600;
  times[1] = times[0];
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

TEST(StorageE2e, UnfinishedSavesOfAKilledRunAreRemovedAtStart) {
  test::QuorvelProcess run;
  const std::string data = "data/";
  for (const char* name : {".prefs.json.tmp-4242-0", "HttpCache/.dic.tmp-4242-3"}) {
    run.dir().WriteFile(data + name, std::string(100000, 'x'));
    MakeOld(run.dir().Join(data + name));
  }
  run.dir().WriteFile(data + "notes.tmp-1-1", "not ours");
  test::QuorvelResult r = run.RunScript("wait 1\nquit\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(run.dir().List("data/HttpCache").size(), 0u);
  for (const std::string& name : run.dir().List("data")) {
    EXPECT_FALSE(name[0] == '.' && Contains(name, ".tmp-")) << name;
  }
  EXPECT_EQ(run.dir().ReadFile(data + "notes.tmp-1-1"), "not ours");
  EXPECT_TRUE(Contains(run.dir().ReadFile(data + "prefs.json"), "\"int\""));
}

// A FIFO where a file belongs must not hang start-up: it is refused like a damaged file.
TEST(StorageE2e, FifoInPlaceOfAFileDoesNotHangStartUp) {
  test::QuorvelProcess run;
  run.dir().WriteFile("data/keep", "");
  ASSERT_EQ(::mkfifo(run.dir().Join("data/prefs.json").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(run.dir().Join("settings.json").c_str(), 0600), 0);
  test::QuorvelResult r = run.RunScript("wait 1\nquit\n", {"--platform", "settings.json"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(Contains(r.err, "not a regular file")) << r.err;
  struct stat st {};
  ASSERT_EQ(::lstat(run.dir().Join("data/prefs.json.damaged-1").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the FIFO was kept aside";
}

// The game switches its logger off, yet a save that cannot happen is still reported.
TEST(StorageE2e, RefusedSaveAfterStartUpReachesStderr) {
  test::QuorvelProcess run;
  const std::string damaged = "{\"int\":{\"coins\":";
  run.dir().WriteFile("data/prefs.json", damaged);
  // Every numbered slot taken: the damaged file cannot be moved aside.
  for (int n = 1; n < 10000; ++n) {
    run.dir().WriteFile("data/prefs.json.damaged-" + std::to_string(n), "");
  }
  test::QuorvelResult r = run.RunScript("wait 2\nquit\n");
  EXPECT_EQ(r.exit_code, 1) << r.err;
  EXPECT_TRUE(Contains(r.err, "[quorvel error] Preferences not saved")) << r.err;
  EXPECT_EQ(run.dir().ReadFile("data/prefs.json"), damaged);
}

}  // namespace
}  // namespace qv
