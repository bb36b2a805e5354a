// The real binary: the music switch of the settings dialog outlives a restart, and the back key
// leads through the quit dialog to a clean exit; Share, Help and Feedback do what they say for a
// new and a returning player.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "e2e/quorvel_process.h"

namespace qv {
namespace {

using Json = nlohmann::json;

// The first test's script spells this same path out by hand, so the two must change together. The
// "/Off" and "/On" marks are looked up as children of it.
constexpr const char* kMusicSwitch = "SettingDialog/View/Options/MusicRow/MusicButton";

// The result points into `dump`, so the dump must outlive it. Null means that nothing was dumped
// at that path, which the tests below read as a closed dialog or a hidden mark.
const Json* Entry(const Json& dump, const std::string& path) {
  if (!dump.contains("objects")) return nullptr;
  for (const Json& o : dump["objects"]) {
    if (o.value("path", "") == path) return &o;
  }
  return nullptr;
}

Json ReadJson(const test::TempFolder& dir, const std::string& name) {
  // With exceptions turned off, broken JSON gives a discarded value and a failed expectation, and
  // the test goes on. On such a value `contains` is false, so the helpers here answer null, false
  // or -1 instead of throwing.
  Json doc = Json::parse(dir.ReadFile(name), nullptr, false);
  EXPECT_FALSE(doc.is_discarded()) << name << " is not JSON";
  return doc;
}

// Whether some active object shows exactly this text.
bool ShowsText(const Json& dump, const std::string& text) {
  if (!dump.contains("objects")) return false;
  for (const Json& o : dump["objects"]) {
    // The whole text has to match, not a part of it. An object without a text counts as "", so a
    // search for an empty text would find it.
    if (o.value("text", "") == text) return true;
  }
  return false;
}

// The stored music switch (a bool is kept as 0 or 1); -1 when absent.
int MusicPref(const Json& prefs) {
  if (!prefs.contains("int") || !prefs["int"].is_object()) return -1;
  // The key has to match the stored one letter for letter. Otherwise the fallback -1 comes back,
  // which the tests keep apart from a stored 0.
  return prefs["int"].value("options_bg_muisc_on", -1);
}

// Whether the switch shows "off": its grey track and the "OFF" mark instead of "ON".
void ExpectSwitchOff(const Json& tree, bool off) {
  const Json* track = Entry(tree, kMusicSwitch);
  // The lines below dereference `track`, so a missing switch must stop here. The assertion leaves
  // only this helper; the calling test carries on.
  ASSERT_NE(track, nullptr) << "the settings dialog is open";
  EXPECT_EQ(track->value("sprite", ""), off ? "Sprites/btn_disabled" : "Sprites/btn_primary");
  // Both marks are checked in both states: with `off` true, "/Off" has to be in the dump and "/On"
  // must not be, so a switch showing both or neither fails.
  EXPECT_EQ(Entry(tree, std::string(kMusicSwitch) + "/Off") != nullptr, off);
  EXPECT_EQ(Entry(tree, std::string(kMusicSwitch) + "/On") != nullptr, !off);
}

TEST(SettingsE2e, MusicOffOutlivesARestartAndTheBackKeyQuitsThroughTheQuitDialog) {
  test::QuorvelProcess run;
  // The preferences are dumped while the dialog is still open, so a 0 there comes from the tap
  // itself and not from closing the dialog.
  test::QuorvelResult first = run.RunScript(
      "wait 2\n"
      "tap-object Canvas/HomePage/SettingButton\n"
      "wait 1\n"
      "dump-tree before.json\n"
      "tap-object SettingDialog/View/Options/MusicRow/MusicButton\n"
      "wait 0.5\n"
      "expect-text SettingDialog/View/Options/MusicRow/MusicButton/Off OFF\n"
      "dump-prefs prefs-first.json\n"
      "tap-object SettingDialog/View/CloseButton\n"
      "wait 1\n"
      "quit\n");
  ASSERT_EQ(first.exit_code, 0) << first.err;
  // The switch has to start out on, or the 0 read below would not show that the tap changed
  // anything.
  ExpectSwitchOff(ReadJson(run.dir(), "before.json"), false);
  Json prefs = ReadJson(run.dir(), "prefs-first.json");
  EXPECT_EQ(MusicPref(prefs), 0) << prefs.dump();

  // The same data folder again: still off, then out through the back key.
  test::QuorvelResult second = run.RunScript(
      "wait 2\n"
      "dump-prefs prefs-second.json\n"
      "tap-object Canvas/HomePage/SettingButton\n"
      "wait 1\n"
      "dump-tree after.json\n"
      "key escape\n"
      "wait 1\n"
      "key escape\n"
      "wait 1\n"
      "dump-tree quit.json\n"
      "tap-object QuitDialog/View/Buttons/Yes\n"
      "wait 5\n"
      "dump-tree not-reached.json\n");
  // This script has no "quit" command, so the run is expected to end through the Yes button.
  ASSERT_EQ(second.exit_code, 0) << second.err;
  EXPECT_EQ(MusicPref(ReadJson(run.dir(), "prefs-second.json")), 0);
  ExpectSwitchOff(ReadJson(run.dir(), "after.json"), true);
  Json quit = ReadJson(run.dir(), "quit.json");
  // Two escapes come before this dump: the first closes the settings, the second opens the quit
  // dialog. Had the first one not closed the settings, SettingDialog would still be listed.
  EXPECT_NE(Entry(quit, "QuitDialog"), nullptr) << "the first back key closed the settings";
  EXPECT_EQ(Entry(quit, "SettingDialog"), nullptr);
  // The dump comes 5 s after Yes, so the file would exist if the game were still running then. The
  // first script never writes this name into the shared folder.
  EXPECT_FALSE(std::filesystem::exists(run.dir().Join("not-reached.json"))) << "Yes ended the game";
}

TEST(SettingsE2e, ShareHelpAndFeedbackWorkForANewAndAReturningPlayer) {
  struct Case {
    const char* name;
    const char* prefs;  // the data folder's preferences before the run; nullptr: a fresh one
    const char* level;  // the level the shared text names
  };
  // The shared text names the level after the highest passed one: 12 passed gives "level 13,". The
  // comma matters, since a bare "level 1" would also be found in "level 13".
  const Case cases[] = {
      {"new player", nullptr, "level 1,"},
      {"returning player",
       R"({"int":{"usr_max_passed_lvl":12,"login_count":4,"usr_credit_amount":420}})", "level 13,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own process object and so its own folder; otherwise the new player would
    // start with data left by another case.
    test::QuorvelProcess run;
    if (c.prefs) run.dir().WriteFile("data/prefs.json", c.prefs);
    // Share is dumped 0.3 s after its tap, while the tip is expected to be up. Help and how to
    // play are each closed again before the next tap, because the links tapped next belong to the
    // settings dialog beneath.
    test::QuorvelResult r = run.RunScript(
        "wait 2\n"
        "tap-object Canvas/HomePage/SettingButton\n"
        "wait 1\n"
        "tap-object SettingDialog/View/Links/ShareButton\n"
        "wait 0.3\n"
        "dump-tree share.json\n"
        "dump-clipboard clipboard.txt\n"
        "wait 2\n"
        "tap-object SettingDialog/View/Links/ContactButton\n"
        "wait 1\n"
        "dump-tree help.json\n"
        "tap-object HelpDialog/View/OkButton\n"
        "wait 1\n"
        "tap-object SettingDialog/View/Links/HowPlayButton\n"
        "wait 1\n"
        "dump-tree howplay.json\n"
        "key escape\n"
        "wait 1\n"
        "tap-object SettingDialog/View/Links/FeedbackButton\n"
        "wait 1\n"
        "dump-tree feedback.json\n"
        "quit\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;

    const std::string shared = run.dir().ReadFile("clipboard.txt");
    EXPECT_NE(shared.find("Quorvel"), std::string::npos) << shared;
    EXPECT_NE(shared.find(c.level), std::string::npos) << shared;
    Json share = ReadJson(run.dir(), "share.json");
    EXPECT_TRUE(ShowsText(share, "Copied! Paste it anywhere to share.")) << "the tip";
    EXPECT_FALSE(ShowsText(share, shared)) << "the tip does not repeat the text";

    Json help = ReadJson(run.dir(), "help.json");
    // The next line dereferences this entry, so the check has to be an assertion. A failure ends
    // the whole test, including the cases not yet run.
    ASSERT_NE(Entry(help, "HelpDialog/View/Heading0"), nullptr);
    EXPECT_EQ(Entry(help, "HelpDialog/View/Heading0")->value("text", ""), "Swipe a word");
    EXPECT_NE(Entry(help, "HelpDialog/View/OkButton"), nullptr);

    Json howPlay = ReadJson(run.dir(), "howplay.json");
    EXPECT_NE(Entry(howPlay, "HowPlayDialog/View/Pages/Content/Page0"), nullptr);
    EXPECT_NE(Entry(howPlay, "HowPlayDialog/View/Pages/Content/Page1"), nullptr);

    Json feedback = ReadJson(run.dir(), "feedback.json");
    EXPECT_NE(Entry(feedback, "FeedbackDialog/View/WordBlock/WordInput"), nullptr);
    // This dump follows the escape sent from how to play, so it also proves that the key closed
    // that dialog.
    EXPECT_EQ(Entry(feedback, "HowPlayDialog"), nullptr) << "the back key closed how to play";
  }
}

}  // namespace
}  // namespace qv
