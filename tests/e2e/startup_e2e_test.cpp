// The real binary from a fresh data folder: the splash hands over to the home page of "Main_New",
// quietly, the install date is stored once, and the back key on home opens the quit dialog.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "e2e/quorvel_process.h"
#include "engine/render/sprite.h"

namespace qv {
namespace {

using Json = nlohmann::json;

Json ReadJson(const test::TempFolder& dir, const std::string& name) {
  Json doc = Json::parse(dir.ReadFile(name), nullptr, false);
  EXPECT_FALSE(doc.is_discarded()) << name << " is not JSON";
  return doc;
}

const Json* Entry(const Json& dump, const std::string& path) {
  if (!dump.contains("objects")) return nullptr;
  for (const Json& o : dump["objects"]) {
    if (o.value("path", "") == path) return &o;
  }
  return nullptr;
}

// The stored text of a preference, wherever the dump files it; empty when absent.
std::string StoredText(const Json& node, const std::string& key) {
  if (!node.is_object()) return {};
  for (const auto& [name, value] : node.items()) {
    if (name == key && value.is_string()) return value.get<std::string>();
    if (std::string found = StoredText(value, key); !found.empty()) return found;
  }
  return {};
}

constexpr const char* kStartScript =
    "wait 2\n"
    "dump-tree home.json\n"
    "dump-prefs prefs.json\n"
    "screenshot home.png\n"
    "key escape\n"
    "wait 1\n"
    "dump-tree quit.json\n"
    "screenshot quit.png\n"
    "quit\n";

TEST(StartupE2e, AFreshDataFolderReachesTheHomePageAndTheBackKeyOpensQuit) {
  test::QuorvelProcess run;
  test::QuorvelResult r = run.RunScript(kStartScript);
  ASSERT_EQ(r.exit_code, 0) << r.err;

  Json home = ReadJson(run.dir(), "home.json");
  EXPECT_EQ(home.value("scene", ""), "Main_New");
  const Json* page = Entry(home, "Canvas/HomePage");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->value("scene", ""), "Main_New");
  const Json* title = Entry(home, "Canvas/HomePage/Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->value("text", ""), "Quorvel");
  EXPECT_NE(Entry(home, "Canvas/HomePage/PlayButton"), nullptr);
  EXPECT_EQ(Entry(home, "QuitDialog"), nullptr);

  EXPECT_FALSE(StoredText(ReadJson(run.dir(), "prefs.json"), "install_datetime").empty());

  Json quit = ReadJson(run.dir(), "quit.json");
  const Json* dialog = Entry(quit, "QuitDialog");
  ASSERT_NE(dialog, nullptr) << "the back key on home opens the quit dialog";

  // The dialog (and its dim) changed the picture.
  auto before = Texture::LoadFile(run.dir().Join("home.png"));
  auto after = Texture::LoadFile(run.dir().Join("quit.png"));
  ASSERT_TRUE(before && after);
  ASSERT_EQ(before->width(), after->width());
  int changed = 0;
  for (int y = 0; y < before->height(); y += 16) {
    for (int x = 0; x < before->width(); x += 16) {
      Color a = before->PixelAt(x, y), b = after->PixelAt(x, y);
      changed += (a.r != b.r || a.g != b.g || a.b != b.b);
    }
  }
  EXPECT_GT(changed, 100);
}

// A port nothing installs answers with its fallback; that is debug chatter, so a player's run
// reaches home without a word of it on stderr.
TEST(StartupE2e, AStartUpToHomeSaysNothingOfThePortsLeftOpen) {
  test::QuorvelProcess run;
  test::QuorvelResult r =
      run.RunScript("wait 2\nexpect-text Canvas/HomePage/Title Quorvel\nquit\n");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err.find("is not installed"), std::string::npos) << r.err;
}

// Replaces the stored text of a preference in the saved file, wherever the file keeps it.
bool Rewrite(Json& node, const std::string& key, const std::string& text) {
  if (!node.is_object()) return false;
  for (auto& [name, value] : node.items()) {
    if (name == key && value.is_string()) {
      value = text;
      return true;
    }
    if (Rewrite(value, key, text)) return true;
  }
  return false;
}

TEST(StartupE2e, ASecondRunKeepsTheInstallDate) {
  test::QuorvelProcess run;
  ASSERT_EQ(run.RunScript("wait 1\nquit\n").exit_code, 0);
  // Back-date the stored value, so that a rewrite on the second run cannot go unnoticed.
  const std::string prefs_file = "data/prefs.json";
  Json saved = ReadJson(run.dir(), prefs_file);
  const std::string old_date = "01/02/2020 03:04:05";
  ASSERT_TRUE(Rewrite(saved, "install_datetime", old_date)) << saved.dump();
  run.dir().WriteFile(prefs_file, saved.dump());

  test::QuorvelResult again = run.RunScript("wait 1\ndump-prefs second.json\nquit\n");
  ASSERT_EQ(again.exit_code, 0) << again.err;
  EXPECT_EQ(StoredText(ReadJson(run.dir(), "second.json"), "install_datetime"), old_date);
}

}  // namespace
}  // namespace qv
