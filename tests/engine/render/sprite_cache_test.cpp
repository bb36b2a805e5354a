/*
 * Checks how a sprite path is resolved: a readable picture file first, then a style of that name
 * from styles.json, otherwise nothing. The fixture writes a small assets folder, points the assets
 * root at it and catches log lines in g_log, so tests can look for reports and count them. Cache,
 * root and log sink are shared by the whole process, so SetUp prepares them before a test and
 * TearDown puts them back and removes the folder.
 */
#include "engine/render/sprite_cache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/render_assets.h"
#include "engine/util/log.h"
#include "ui/kit/style.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// The game's sprites name its palette, which start-up registers.
class GamePalette : public ::testing::Environment {
 public:
  void SetUp() override { Style::RegisterPalette(); }
};
// The variable exists so that the call runs during static initialization, before the tests start.
// GoogleTest takes ownership of the environment and deletes it.
const auto* const kGamePalette = ::testing::AddGlobalTestEnvironment(new GamePalette);

// Global because the sink is a plain function with no object to write to.
std::vector<std::string> g_log;
void Capture(LogLevel, const std::string& line) { g_log.push_back(line); }

// An assets folder of its own: one picture file and a style table.
class SpriteCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_root_ = RenderAssets::Root();
    // The process id keeps test programs running at the same time out of each other's folders.
    root_ = fs::temp_directory_path() / ("quorvel_sprites_" + std::to_string(getpid()));
    fs::create_directories(root_ / "Sprites" / "icons");
    // Eight opaque white texels of four bytes each.
    auto picture = Texture::FromPixels(4, 2, std::vector<uint8_t>(4 * 2 * 4, 255));
    ASSERT_TRUE(picture->SavePng((root_ / "Sprites" / "icons" / "gem.png").string()));
    ASSERT_TRUE(picture->SavePng((root_ / "Sprites" / "both.png").string()));
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything reads it. The same holds for the table below.
    std::ofstream((root_ / "Sprites" / "broken.png").string()) << "not a picture";
    std::ofstream((root_ / "Sprites" / "styles.json").string()) << R"({
      "styles": {
        "both": {"size": [10, 10], "shape": "circle"},
        "dot": {"size": [12, 8], "shape": "circle", "fill": "red"},
        "broken": {"size": [6, 6], "shape": "circle"},
        "typo": {"shape": "blob"}
      },
      "images": {"icons/gem": {"border": [1, 0, 1, 0], "pivot": [0, 1], "pixelsPerUnit": 200}}
    })";
    RenderAssets::SetRoot(root_.string());
    // Cleared once the files are in place, so nothing from an earlier test answers; the log is
    // emptied last, just before capturing begins.
    SpriteCache::Clear();
    g_log.clear();
    Log::SetSink(&Capture);
  }
  void TearDown() override {
    Log::SetSink(nullptr);
    // The folder is deleted only after the root has left it and the cache has been emptied.
    RenderAssets::SetRoot(old_root_);
    SpriteCache::Clear();
    fs::remove_all(root_);
  }
  fs::path root_;
  std::string old_root_;
};

TEST_F(SpriteCacheTest, PictureFilesWinOverStylesAndTakeTheirSettings) {
  auto both = SpriteCache::Get("Sprites/both");
  ASSERT_TRUE(both);
  // The table has a style of this name too, so the width tells which source won: 4 for the file,
  // 10 for the style.
  EXPECT_EQ(both->texture->width(), 4) << "the file, not the 10x10 style";

  auto gem = SpriteCache::Get("Sprites/icons/gem");
  ASSERT_TRUE(gem);
  EXPECT_EQ(gem->border, (SpriteEdges{1, 0, 1, 0}));
  EXPECT_EQ(gem->pivot, Vector2(0, 1));
  // At 200 pixels per unit the 4 x 2 texels count for half their size, 2 x 1.
  EXPECT_EQ(gem->NativeSize(), Vector2(2, 1));
  EXPECT_EQ(gem->texture->name, "Sprites/icons/gem");
  EXPECT_EQ(SpriteCache::Get("Sprites/icons/gem"), gem) << "cached";
}

TEST_F(SpriteCacheTest, TexturesDecodeFromMemory) {
  std::ifstream in((root_ / "Sprites" / "both.png").string(), std::ios::binary);
  // The extra parentheses keep this from being read as the declaration of a function.
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  auto texture = Texture::Decode(bytes.data(), bytes.size());
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width(), 4);
  EXPECT_EQ(texture->PixelAt(3, 1), Color::white());
  bytes.resize(bytes.size() / 2);
  EXPECT_EQ(Texture::Decode(bytes.data(), bytes.size()), nullptr) << "a cut-off download";
  EXPECT_EQ(Texture::Decode("garbage", 7), nullptr);
  EXPECT_EQ(Texture::Decode(nullptr, 0), nullptr);
}

TEST_F(SpriteCacheTest, StylesAreRasterisedOnce) {
  auto dot = SpriteCache::Get("Sprites/dot");
  ASSERT_TRUE(dot);
  EXPECT_EQ(dot->NativeSize(), Vector2(12, 8));
  EXPECT_EQ(dot->name, "Sprites/dot");
  EXPECT_EQ(SpriteCache::Get("Sprites/dot"), dot);
  EXPECT_EQ(SpriteCache::Get("dot"), nullptr) << "styles live under Sprites/";
}

TEST_F(SpriteCacheTest, BrokenPictureFallsBackToItsStyle) {
  auto broken = SpriteCache::Get("Sprites/broken");
  ASSERT_TRUE(broken);
  // The file of this name holds plain text and cannot be decoded; 6 is the width of the style.
  EXPECT_EQ(broken->texture->width(), 6);
}

TEST_F(SpriteCacheTest, BadTableEntryIsReportedAndSkipped) {
  EXPECT_TRUE(SpriteCache::Styles().Find("dot"));
  EXPECT_FALSE(SpriteCache::Styles().Find("typo"));
  bool reported = false;
  // Searched after Styles() has been called, since the table has to be read before its bad entry
  // can be reported.
  for (const auto& line : g_log) reported = reported || line.find("typo") != std::string::npos;
  EXPECT_TRUE(reported);
}

TEST_F(SpriteCacheTest, MissingAndUnsafePathsGiveNothingAndLogOncePerPath) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(SpriteCache::Get("Sprites/absent"), nullptr);
    // With the dots resolved this would name the existing style dot, so a null result shows that
    // the path itself is refused.
    EXPECT_EQ(SpriteCache::Get("Sprites/../Sprites/dot"), nullptr);
    EXPECT_EQ(SpriteCache::Get("/etc/passwd"), nullptr);
  }
  int absent = 0;
  for (const auto& line : g_log) absent += line.find("Sprites/absent") != std::string::npos;
  // Three requests, one line: a missing sprite asked for each frame must not fill the log.
  EXPECT_EQ(absent, 1);
  EXPECT_FALSE(SpriteCache::GetOrEmpty("Sprites/absent")->IsValid());
}

TEST_F(SpriteCacheTest, ChangingTheAssetsRootStartsOver) {
  ASSERT_TRUE(SpriteCache::Get("Sprites/dot"));
  RenderAssets::SetRoot(old_root_);
  // There is no call to Clear here: changing the root must itself drop the cached sprite and the
  // table.
  EXPECT_EQ(SpriteCache::Get("Sprites/dot"), nullptr);
  EXPECT_TRUE(SpriteCache::Get("Sprites/btn_primary")) << "the game's own table";
  RenderAssets::SetRoot(root_.string());
  EXPECT_TRUE(SpriteCache::Get("Sprites/dot"));
}

TEST_F(SpriteCacheTest, MissingTableStillServesPictureFiles) {
  fs::remove(root_ / "Sprites" / "styles.json");
  // Makes the cache forget any table read before the file was removed.
  SpriteCache::Clear();
  EXPECT_TRUE(SpriteCache::Get("Sprites/both"));
  EXPECT_EQ(SpriteCache::Get("Sprites/dot"), nullptr);
}

}  // namespace
}  // namespace qv
