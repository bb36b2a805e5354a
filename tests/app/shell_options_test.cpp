// The shell's command line: each option lands in its field, defaults depend on the mode, and a
// bad option or value is refused (the caller prints the usage and exits 2).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell.h"

namespace qv {
namespace {

// Checks how command-line words become ShellOptions, and how arrow keys change the tilt reading.
// Parse turns a list of words into the argc and argv form that ParseShellOptions takes and hands
// back its verdict, with the result and the message in the caller's objects. Tests use a new
// ShellOptions for each command line, so no value carries over from one to the next. The tilt test
// calls ArrowTilt directly and needs no parsing.
bool Parse(std::vector<std::string> args, ShellOptions* out, std::string* error) {
  // Slot 0 is the program name, as in main, so the options start at index 1.
  std::vector<const char*> argv{"quorvel"};
  // The pointers borrow from the strings in args, which is a parameter and outlives the call
  // below. Looping by reference matters: pointers into a per-round copy would dangle.
  for (const auto& a : args) argv.push_back(a.c_str());
  return ParseShellOptions(static_cast<int>(argv.size()), argv.data(), out, error);
}

TEST(ShellOptions, EveryOptionLandsInItsField) {
  ShellOptions o;
  std::string error;
  // The seed is 2^32 - 1, the largest value that fits in 32 unsigned bits.
  ASSERT_TRUE(
      Parse({"--headless", "--script", "run.txt", "--data-dir", "/tmp/d", "--assets", "/tmp/a",
             "--platform", "none", "--server", "https://example.test/api", "--seed", "4294967295",
             "--fixed-dt", "0.02", "--size", "720x1280", "--dev-keys"},
            &o, &error))
      << error;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.script, "run.txt");
  EXPECT_EQ(o.data_dir, "/tmp/d");
  EXPECT_EQ(o.assets_dir, "/tmp/a");
  EXPECT_EQ(o.platform, "none");
  EXPECT_EQ(o.server, "https://example.test/api/");  // paths are appended to it directly
  ASSERT_TRUE(o.seed.has_value());
  EXPECT_EQ(*o.seed, 4294967295u);
  ASSERT_TRUE(o.fixed_dt.has_value());
  EXPECT_FLOAT_EQ(*o.fixed_dt, 0.02f);
  // ScriptDt follows --fixed-dt when it is given and is 1/60 when it is not, as the headless
  // defaults below show.
  EXPECT_FLOAT_EQ(o.ScriptDt(), 0.02f);
  EXPECT_EQ(o.Width(), 720);
  EXPECT_EQ(o.Height(), 1280);
  EXPECT_TRUE(o.dev_keys);
  EXPECT_FALSE(o.help);
}

TEST(ShellOptions, InlineValuesAndDefaults) {
  ShellOptions o;
  std::string error;
  // The value may also follow an equals sign. A lone dash is accepted as a script value, and the
  // size may be written with a capital X.
  ASSERT_TRUE(
      Parse({"--script=-", "--size=300X400", "--server=http://127.0.0.1:9000/"}, &o, &error))
      << error;
  EXPECT_EQ(o.script, "-");
  EXPECT_EQ(o.Width(), 300);
  EXPECT_EQ(o.Height(), 400);
  // The address already ends in a slash, so no second one is added.
  EXPECT_EQ(o.server, "http://127.0.0.1:9000/");

  // Without --size the result depends on the mode: the window constants for a window, 1080x1920
  // when headless.
  ShellOptions window, headless;
  ASSERT_TRUE(Parse({}, &window, &error));
  ASSERT_TRUE(Parse({"--headless"}, &headless, &error));
  EXPECT_EQ(window.Width(), ShellOptions::kWindowWidth);
  EXPECT_EQ(window.Height(), ShellOptions::kWindowHeight);
  EXPECT_EQ(headless.Width(), 1080);
  EXPECT_EQ(headless.Height(), 1920);
  EXPECT_FLOAT_EQ(headless.ScriptDt(), 1.f / 60.f);
  EXPECT_FALSE(headless.seed.has_value());
}

// reason is a part of the expected message, not all of it; for a bad value it is enough that the
// option is named.
struct BadArgs {
  std::vector<std::string> args;
  const char* reason;
};

TEST(ShellOptions, RefusesBadOptionsAndValues) {
  // 4294967296 is 2^32, one more than the largest seed, and "12abc" shows that the whole word has
  // to be a number. "0x100" is a width of 0 and a height of 100, not a hexadecimal number. A
  // server needs http or https in front, so a bare host and port is refused, and an empty folder
  // name counts as a bad value.
  const BadArgs cases[] = {
      {{"--fullscreen"}, "unknown option \"--fullscreen\""},
      {{"headless"}, "unknown option"},
      {{"--script"}, "needs a value"},
      {{"--headless=yes"}, "takes no value"},
      {{"--seed", "-1"}, "--seed"},
      {{"--seed", "4294967296"}, "--seed"},
      {{"--seed", "12abc"}, "--seed"},
      {{"--fixed-dt", "0"}, "--fixed-dt"},
      {{"--fixed-dt", "2"}, "--fixed-dt"},
      {{"--fixed-dt", "fast"}, "--fixed-dt"},
      {{"--fixed-dt", "1e-50"}, "--fixed-dt"},  // 0 once it is a float
      {{"--fixed-dt", "0.0005"}, "--fixed-dt"},
      {{"--size", "1080"}, "--size"},
      {{"--size", "0x100"}, "--size"},
      {{"--size", "100x-5"}, "--size"},
      {{"--size", "99999x100"}, "--size"},
      {{"--server", "ftp://host/"}, "--server"},
      {{"--server", "127.0.0.1:8080"}, "--server"},
      {{"--data-dir", ""}, "--data-dir"},
  };
  for (const BadArgs& c : cases) {
    ShellOptions o;
    std::string error;
    EXPECT_FALSE(Parse(c.args, &o, &error)) << c.args[0];
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.args[0] << " gave: " << error;
  }
}

TEST(ShellOptions, UsageNamesEveryOption) {
  std::string usage = ShellUsage();
  // This list is kept by hand, so a new option is covered only once its name is added here.
  for (const char* name : {"--headless", "--script", "--data-dir", "--assets", "--platform",
                           "--server", "--seed", "--fixed-dt", "--size", "--dev-keys", "--help"}) {
    EXPECT_NE(usage.find(name), std::string::npos) << name;
  }
}

// Each arrow press tilts a step further that way; the reading stays between the presses.
TEST(ShellOptions, ArrowKeysStepTheTilt) {
  struct Case {
    Vector3 from;
    const char* arrow;
    Vector3 to;
  };
  // A step is 0.13 and the limit 0.7 either way, so 0.65 + 0.13 = 0.78 is cut to 0.7. 0.3 lies 2.3
  // steps out, is taken as step 2 and moves to step 3, which is 0.39 and not 0.43. A key that is
  // no arrow leaves all three axes as they were, even off the grid.
  const Case cases[] = {
      {{0, 0, 0}, "right", {0.13f, 0, 0}},
      {{0.13f, 0, 0}, "right", {0.26f, 0, 0}},
      {{0.26f, 0, 0}, "left", {0.13f, 0, 0}},
      {{0, 0, 0}, "up", {0, 0.13f, 0}},
      {{0, 0.13f, 0}, "down", {0, 0, 0}},
      {{0.65f, 0, 0}, "right", {0.7f, 0, 0}},  // the steepest it goes
      {{-0.7f, 0, 0}, "left", {-0.7f, 0, 0}},
      {{0.3f, 0, 0}, "right", {0.39f, 0, 0}},  // a set reading snaps to the step grid
      {{0.2f, 0.1f, -1}, "a", {0.2f, 0.1f, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arrow);
    const Vector3 got = ArrowTilt(c.from, c.arrow);
    EXPECT_NEAR(got.x, c.to.x, 1e-5f);
    EXPECT_NEAR(got.y, c.to.y, 1e-5f);
    EXPECT_NEAR(got.z, c.to.z, 1e-5f);
  }
}

}  // namespace
}  // namespace qv
