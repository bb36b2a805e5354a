/*
 * Checks which log lines reach stderr and the log file, and how the file is rotated at its size
 * limit. Each test sets the process-wide switch itself, logs inside StderrOf, which points
 * descriptor 2 at a temporary file for the length of a call, and then searches the captured text
 * or the files. Both tests leave the logger switched off.
 */
#include "engine/util/log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "support/temp_folder.h"

namespace qv {
namespace {

// What the logger printed on stderr while fn ran.
template <class F>
std::string StderrOf(const test::TempFolder& tmp, F&& fn) {
  const std::string path = tmp.Join("stderr.txt");
  // Text buffered earlier must go to the real stderr before the descriptor changes, or it would
  // end up in the capture.
  std::fflush(stderr);
  int saved = ::dup(2);
  FILE* file = std::fopen(path.c_str(), "w");
  ::dup2(::fileno(file), 2);
  fn();
  // Flushed while descriptor 2 still points at the file, so that nothing captured spills onto the
  // restored stderr.
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(saved);
  std::fclose(file);
  return tmp.ReadFile("stderr.txt");
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// A switched-off logger only silences the debug chatter: failures must never go unseen.
TEST(LogTest, WarningsAndErrorsAlwaysReachStderr) {
  test::TempFolder tmp;
  struct Case {
    bool enabled;
    bool info_shown;
  } cases[] = {{false, false}, {true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.enabled);
    Log::SetEnabled(c.enabled);
    std::string err = StderrOf(tmp, [] {
      Log::Info("chatter");
      Log::Warning("kept aside");
      Log::Error("save failed");
    });
    EXPECT_EQ(Has(err, "[quorvel info] chatter"), c.info_shown) << err;
    EXPECT_TRUE(Has(err, "[quorvel warning] kept aside")) << err;
    EXPECT_TRUE(Has(err, "[quorvel error] save failed")) << err;
  }
  Log::SetEnabled(false);
}

TEST(LogTest, LogFileKeepsWhatStderrShowsAndRotates) {
  test::TempFolder tmp;
  const std::string path = tmp.Join("quorvel.log");
  tmp.WriteFile("quorvel.log", std::string(300, 'o') + "\n");  // an earlier run, too long already
  Log::SetEnabled(false);
  ASSERT_TRUE(Log::SetFile(path, 256));
  EXPECT_EQ(tmp.ReadFile("quorvel.log.1").size(), 301u) << "the long history moves aside first";
  StderrOf(tmp, [] {
    Log::Info("not for the file either");
    Log::Error("first");
    // Each line holds at least 48 characters, so eight make 384 or more and must pass the 256
    // limit. Rotation replaces the older 301-byte history.
    for (int i = 0; i < 8; ++i) Log::Warning(std::string(30, 'w'));
  });
  Log::SetFile("");
  const std::string now = tmp.ReadFile("quorvel.log"), before = tmp.ReadFile("quorvel.log.1");
  EXPECT_LE(now.size(), 256u);
  EXPECT_TRUE(Has(before, "[quorvel error] first")) << "rotated once it grew past the limit";
  EXPECT_TRUE(Has(now, "[quorvel warning] www"));
  EXPECT_FALSE(Has(now + before, "not for the file"));

  std::string error;
  EXPECT_FALSE(Log::SetFile(tmp.path(), 256, &error)) << "a folder is no log file";
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace qv
