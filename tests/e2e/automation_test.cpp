// The automation protocol end to end on the real binary: failures give their line and a non-zero
// exit, nothing after a failing line runs, preferences are dumped and saved, scripts can come from
// standard input, and bad options are refused with the usage.
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <string>

#include "e2e/quorvel_process.h"

namespace qv {
namespace {

using Json = nlohmann::json;

bool Contains(const std::string& haystack, const std::string& needle) {
  return haystack.find(needle) != std::string::npos;
}

TEST(AutomationE2e, FailingLinesStopTheRunWithTheirLineNumber) {
  struct Case {
    const char* script;
    // 1 stands for a line that was understood but did not hold, such as a wrong text or a missing
    // object; 2 stands for a line that could not be understood.
    int exit_code;
    const char* message;
  };
  const Case cases[] = {
      {"wait 2\n"
       "dump-tree first.json\n"
       "expect-text Canvas/HomePage/Title Nope\n"
       "dump-tree after.json\n",
       1, "script.txt:3: expect-text Canvas/HomePage/Title: expected \"Nope\", found \"Quorvel\""},
      {"dump-tree first.json\n# comment\nfly 10 10\ndump-tree after.json\n", 2,
       "script.txt:3: unknown command \"fly\""},
      {"dump-tree first.json\nframes many\ndump-tree after.json\n", 2,
       "script.txt:2: frames: \"many\" is not a whole number"},
      {"dump-tree first.json\ntap-object Canvas/Missing\ndump-tree after.json\n", 1,
       "script.txt:2: tap-object: no object \"Canvas/Missing\""},
  };
  for (const Case& c : cases) {
    test::QuorvelProcess run;
    test::QuorvelResult r = run.RunScript(c.script);
    EXPECT_EQ(r.exit_code, c.exit_code) << c.script << r.err;
    EXPECT_TRUE(Contains(r.err, c.message)) << c.script << " gave: " << r.err;
    EXPECT_FALSE(run.dir().ReadFile("first.json").empty()) << "lines before the failure ran";
    // Relies on ReadFile giving an empty string for a file that was never written.
    EXPECT_TRUE(run.dir().ReadFile("after.json").empty()) << "lines after the failure ran";
  }
}

TEST(AutomationE2e, PreferencesAreDumpedAsJsonAndSavedAtQuit) {
  test::QuorvelProcess run;
  // The bad command fly would end the run with exit code 2 if it were read, so a 0 shows that quit
  // stops the reading. The test does not make the out folder first; the dump has to.
  test::QuorvelResult r = run.RunScript("dump-prefs out/prefs.json\nquit\nfly\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;  // nothing after quit is read
  // The last argument turns exceptions off: text that is not JSON gives a discarded value, and the
  // check below can then print the file.
  Json prefs = Json::parse(run.dir().ReadFile("out/prefs.json"), nullptr, false);
  ASSERT_FALSE(prefs.is_discarded()) << run.dir().ReadFile("out/prefs.json");
  EXPECT_TRUE(prefs.is_object());
  // The store goes to the data folder when the run ends.
  Json saved = Json::parse(run.dir().ReadFile("data/prefs.json"), nullptr, false);
  EXPECT_FALSE(saved.is_discarded()) << "no prefs.json in the data folder";
}

TEST(AutomationE2e, ScriptFromStandardInput) {
  test::QuorvelProcess run;
  // A dash as the script name selects standard input, and error messages then name it stdin in
  // place of a file.
  std::vector<std::string> args{"--headless", "--data-dir", run.DataDir(), "--script", "-"};
  // Escape on the home page opens the quit dialog, so finding its No label shows that commands
  // from standard input really drive the game.
  test::QuorvelResult ok = run.RunRaw(args,
                                      "wait 2\n"
                                      "key escape\n"
                                      "wait 1\n"
                                      "expect-text QuitDialog/View/Buttons/No/Label No\n");
  EXPECT_EQ(ok.exit_code, 0) << ok.err;
  // The arguments are the same as before, so both runs share one data folder.
  test::QuorvelResult bad = run.RunRaw(args, "wait 2\nexpect-text Canvas/HomePage/Title Nope\n");
  EXPECT_EQ(bad.exit_code, 1);
  EXPECT_TRUE(Contains(bad.err, "stdin:2: expect-text Canvas/HomePage/Title")) << bad.err;
}

TEST(AutomationE2e, CommandLineErrors) {
  struct Case {
    std::vector<std::string> args;
    int exit_code;
    const char* message;
    // True where the option itself is unknown or has a malformed value; false where the option is
    // well formed but names a file or folder that cannot be used.
    bool usage;  // the usage text follows
  };
  // The value 1e-50 is above zero as written but rounds to zero as a float, so it is refused like
  // a value that is no number of seconds.
  const Case cases[] = {
      {{"--headless", "--bogus"}, 2, "unknown option \"--bogus\"", true},
      {{"--headless", "--size", "wide"}, 2, "--size needs WxH", true},
      {{"--headless", "--script", "no-such-script.txt"},
       2,
       "cannot read script \"no-such-script.txt\"",
       false},
      {{"--headless", "--assets", "no-such-folder"}, 2, "is not a folder", false},
      {{"--headless", "--script", "."}, 2, "cannot read script \".\": it is a folder", false},
      {{"--headless", "--fixed-dt", "1e-50"}, 2, "--fixed-dt needs seconds", true},
  };
  for (const Case& c : cases) {
    test::QuorvelProcess run;
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--data-dir", run.DataDir()});
    test::QuorvelResult r = run.RunRaw(args);
    EXPECT_EQ(r.exit_code, c.exit_code) << c.args.back() << r.err;
    EXPECT_TRUE(Contains(r.err, c.message)) << r.err;
    // Comparing with the flag checks both ways: where it is false, the usage must be absent.
    EXPECT_EQ(Contains(r.err, "Usage: quorvel"), c.usage) << r.err;
  }
  test::QuorvelProcess run;
  // Asking for help is no error: the usage goes to standard output with exit code 0, while the
  // refusals above print it to standard error.
  test::QuorvelResult help = run.RunRaw({"--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_TRUE(Contains(help.out, "Usage: quorvel")) << help.out;

  // A data folder that cannot be made is refused before anything runs.
  run.dir().WriteFile("plain-file", "x");
  // A plain file stands where the folder should be, so no folder can be made there. Exit code 3
  // sets this apart from the 2 of a bad option.
  test::QuorvelResult no_folder =
      run.RunRaw({"--headless", "--data-dir", run.dir().Join("plain-file")});
  EXPECT_EQ(no_folder.exit_code, 3);
  EXPECT_TRUE(Contains(no_folder.err, "cannot use the data folder")) << no_folder.err;

  // A data folder that is a link to nowhere says so.
  ASSERT_EQ(::symlink(run.dir().Join("gone").c_str(), run.dir().Join("dangling").c_str()), 0);
  // Nothing ever creates gone, so the link has no target.
  test::QuorvelResult dangling =
      run.RunRaw({"--headless", "--data-dir", run.dir().Join("dangling")});
  EXPECT_EQ(dangling.exit_code, 3);
  EXPECT_TRUE(Contains(dangling.err, "which does not exist")) << dangling.err;
  // "File exists" is the system's answer when a folder is to be made where a link already stands.
  // It would mislead here, so it must not reach the user.
  EXPECT_FALSE(Contains(dangling.err, "File exists")) << dangling.err;
}

TEST(AutomationE2e, DefaultPlatformSettingsStartAndQuit) {
  // Without --platform the packaged desktop settings are used when present.
  test::QuorvelProcess run;
  // RunRaw takes bare arguments and no script text, so the script is written by hand. Its relative
  // name is found as long as the process runs in this folder.
  run.dir().WriteFile("script.txt", "wait 2\nexpect-text Canvas/HomePage/Title Quorvel\n");
  test::QuorvelResult r =
      run.RunRaw({"--headless", "--data-dir", run.DataDir(), "--script", "script.txt"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
}

}  // namespace
}  // namespace qv
