// The real binary: the music switch of the settings dialog outlives a restart, and the back key
// leads through the quit dialog to a clean exit.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "e2e/quorvel_process.h"

namespace qv {
namespace {

using Json = nlohmann::json;

constexpr const char* kMusicSwitch = "SettingDialog/View/Options/MusicRow/MusicButton";

const Json* Entry(const Json& dump, const std::string& path) {
  if (!dump.contains("objects")) return nullptr;
  for (const Json& o : dump["objects"]) {
    if (o.value("path", "") == path) return &o;
  }
  return nullptr;
}

Json ReadJson(const test::TempFolder& dir, const std::string& name) {
  Json doc = Json::parse(dir.ReadFile(name), nullptr, false);
  EXPECT_FALSE(doc.is_discarded()) << name << " is not JSON";
  return doc;
}

// The stored music switch (a bool is kept as 0 or 1); -1 when absent.
int MusicPref(const Json& prefs) {
  if (!prefs.contains("int") || !prefs["int"].is_object()) return -1;
  return prefs["int"].value("options_bg_muisc_on", -1);
}

// Whether the switch shows "off": its grey track and the "OFF" mark instead of "ON".
void ExpectSwitchOff(const Json& tree, bool off) {
  const Json* track = Entry(tree, kMusicSwitch);
  ASSERT_NE(track, nullptr) << "the settings dialog is open";
  EXPECT_EQ(track->value("sprite", ""), off ? "Sprites/btn_disabled" : "Sprites/btn_primary");
  EXPECT_EQ(Entry(tree, std::string(kMusicSwitch) + "/Off") != nullptr, off);
  EXPECT_EQ(Entry(tree, std::string(kMusicSwitch) + "/On") != nullptr, !off);
}

TEST(SettingsE2e, MusicOffOutlivesARestartAndTheBackKeyQuitsThroughTheQuitDialog) {
  test::QuorvelProcess run;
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
  ASSERT_EQ(second.exit_code, 0) << second.err;
  EXPECT_EQ(MusicPref(ReadJson(run.dir(), "prefs-second.json")), 0);
  ExpectSwitchOff(ReadJson(run.dir(), "after.json"), true);
  Json quit = ReadJson(run.dir(), "quit.json");
  EXPECT_NE(Entry(quit, "QuitDialog"), nullptr) << "the first back key closed the settings";
  EXPECT_EQ(Entry(quit, "SettingDialog"), nullptr);
  EXPECT_FALSE(std::filesystem::exists(run.dir().Join("not-reached.json"))) << "Yes ended the game";
}

}  // namespace
}  // namespace qv
