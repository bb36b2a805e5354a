// The real binary on the game's home page: headless screenshots have the asked size and show
// something, the tree dump's rects are where taps land, input changes what the dump shows, and a
// run without any assets still works.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "e2e/quorvel_process.h"
#include "engine/render/sprite.h"

namespace qv {
namespace {

using Json = nlohmann::json;

constexpr const char* kTitle = "Canvas/HomePage/Title";
constexpr const char* kQuitDialog = "QuitDialog";
constexpr const char* kQuitNo = "QuitDialog/View/Buttons/No";
// The splash hands over to the home page well within this much game time.
constexpr const char* kReachHome = "wait 2\n";
// Home, the quit dialog opened and cancelled, a picture: fails unless each step shows.
constexpr const char* kHomeQuitAndBack =
    "wait 2\n"
    "expect-text Canvas/HomePage/Title Quorvel\n"
    "key escape\n"
    "wait 1\n"
    "tap-object QuitDialog/View/Buttons/No\n"
    "wait 1\n"
    "screenshot shot.png\n";

Json ReadJson(const test::TempFolder& dir, const std::string& name) {
  Json doc = Json::parse(dir.ReadFile(name), nullptr, false);
  EXPECT_FALSE(doc.is_discarded()) << name << " is not JSON";
  return doc;
}

Json Entry(const Json& dump, const std::string& path) {
  if (dump.contains("objects")) {
    for (const Json& o : dump["objects"]) {
      if (o["path"] == path) return o;
    }
  }
  return nullptr;
}

// How many different colours the picture has, counted on a coarse grid.
size_t DistinctColours(const Texture& t) {
  std::set<uint32_t> colours;
  for (int y = 0; y < t.height(); y += 8) {
    for (int x = 0; x < t.width(); x += 8) {
      const uint8_t* p = &t.pixels()[(static_cast<size_t>(y) * t.width() + x) * 4];
      colours.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
    }
  }
  return colours.size();
}

TEST(GameScreenE2e, HeadlessScreenshotOfHomeHasTheAskedSizeAndIsNotBlank) {
  struct Case {
    std::vector<std::string> extra;
    int width, height;
  };
  const Case cases[] = {{{}, 1080, 1920}, {{"--size", "540x960"}, 540, 960}};
  for (const Case& c : cases) {
    test::QuorvelProcess run;
    test::QuorvelResult r = run.RunScript(
        std::string(kReachHome) + "expect-text " + kTitle + " Quorvel\nscreenshot shots/home.png\n",
        c.extra);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    std::shared_ptr<Texture> shot = Texture::LoadFile(run.dir().Join("shots/home.png"));
    ASSERT_TRUE(shot) << "no PNG written";
    EXPECT_EQ(shot->width(), c.width);
    EXPECT_EQ(shot->height(), c.height);
    // Background, title and button: far more than a cleared frame's one colour.
    EXPECT_GT(DistinctColours(*shot), 50u) << c.width << "x" << c.height;
  }
}

TEST(GameScreenE2e, BackKeyOpensQuitAndATapWhereTheDumpSaysCancelsIt) {
  test::QuorvelProcess run;
  test::QuorvelResult first =
      run.RunScript(std::string(kReachHome) + "key escape\nwait 1\ndump-tree open.json\n");
  ASSERT_EQ(first.exit_code, 0) << first.err;
  Json open = ReadJson(run.dir(), "open.json");
  EXPECT_EQ(open["scene"], "Main_New");
  ASSERT_FALSE(Entry(open, kQuitDialog).is_null()) << "the back key on home opens the quit dialog";
  Json button = Entry(open, kQuitNo);
  ASSERT_TRUE(button.contains("rect")) << "no rect for " << kQuitNo;
  EXPECT_EQ(button["interactable"], true);
  const Json& rect = button["rect"];
  double cx = rect["x"].get<double>() + rect["width"].get<double>() / 2;
  double cy = rect["y"].get<double>() + rect["height"].get<double>() / 2;

  // Cancelled once by coordinates taken from the dump, once by path, at two screen sizes; the
  // home page stays behind it.
  for (const char* size : {"1080x1920", "720x1280"}) {
    std::ostringstream script;
    script << kReachHome << "key escape\nwait 1\n"
           << "tap " << cx << " " << cy << "\nwait 1\n"
           << "dump-tree by_tap.json\n"
           << "key escape\nwait 1\n"
           << "tap-object " << kQuitNo << "\nwait 1\n"
           << "dump-tree by_path.json\n"
           << "expect-text " << kTitle << " Quorvel\n";
    test::QuorvelResult r = run.RunScript(script.str(), {"--size", size});
    ASSERT_EQ(r.exit_code, 0) << size << ": " << r.err;
    for (const char* dump : {"by_tap.json", "by_path.json"}) {
      Json after = ReadJson(run.dir(), dump);
      EXPECT_TRUE(Entry(after, kQuitDialog).is_null()) << size << " " << dump;
      EXPECT_FALSE(Entry(after, kTitle).is_null()) << size << " " << dump;
    }
  }
}

TEST(GameScreenE2e, RunsWithoutAnyAssets) {
  // No sprites, fonts, sounds or platform file: every lookup misses, nothing may crash.
  test::QuorvelProcess run;
  run.dir().WriteFile("empty/.keep", "");
  test::QuorvelResult r = run.RunScript(kHomeQuitAndBack, {"--assets", run.dir().Join("empty")});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::shared_ptr<Texture> shot = Texture::LoadFile(run.dir().Join("shot.png"));
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width(), 1080);
}

TEST(GameScreenE2e, WindowedScriptRunShowsTheSameScene) {
  // SDL's dummy video driver stands in for a display: the window loop, its input pumping and
  // rendering run, driven by the script.
  test::QuorvelProcess run;
  run.dir().WriteFile("script.txt", kHomeQuitAndBack);
  test::QuorvelResult r =
      run.RunRaw({"--data-dir", run.DataDir(), "--platform", "none", "--script", "script.txt"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::shared_ptr<Texture> shot = Texture::LoadFile(run.dir().Join("shot.png"));
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width(), 540);
  EXPECT_EQ(shot->height(), 960);
  EXPECT_GT(DistinctColours(*shot), 50u);
}

}  // namespace
}  // namespace qv
