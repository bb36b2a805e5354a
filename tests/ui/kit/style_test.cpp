/*
 * Checks that colour and shadow names used in text resolve to the constants in Style, and that the
 * sprite table on disk can be drawn with them. The palette is registered first, since both the
 * parser and the table look names up there. The last test follows the whole path, from the JSON
 * file through a parsed style to rasterized pixels.
 */
#include "ui/kit/style.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/shadow_style.h"
#include "engine/render/sprite_rasterizer.h"
#include "engine/render/sprite_style_table.h"

namespace qv {
namespace {

class PaletteTest : public ::testing::Test {
 protected:
  // Runs before each test, so the same names are registered again within one process and that has
  // to be harmless.
  void SetUp() override { Style::RegisterPalette(); }
};

TEST_F(PaletteTest, PaletteNamesResolveAfterRegistering) {
  struct Case {
    const char* text;
    std::optional<Color> want;
  } cases[] = {
      {"primary", Style::kPrimary},
      {"Coin_Gold", Style::kCoinGold},
      {"coin_gold_dark", Style::kCoinGoldDark},
      {"text_dark", Style::kTextDark},
      {"background_bottom", Style::kBackgroundBottom},
      {"overlay@0.5", Style::kOverlay.WithAlpha(Style::kOverlay.a * 0.5f)},
      {"white", Color::white()},
      {"coin-gold", std::nullopt},
      {"primary@1.5", std::nullopt},
  };
  // Names ignore case but not punctuation, so "coin-gold" fails. The number after @ multiplies the
  // colour's own alpha, and one above 1 is rejected, not clamped.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Style::ParseColor(c.text), c.want);
  }
  EXPECT_EQ(Style::ColorByName("SHADOW"), Style::kShadow);
}

TEST_F(PaletteTest, NamedShadowsAreTheGamesTwo) {
  struct Case {
    const char* name;
    ShadowStyle want;
  } cases[] = {{"low", Style::kShadowLow}, {"High", Style::kShadowHigh}};
  for (const auto& [name, want] : cases) {
    SCOPED_TRACE(name);
    auto got = ShadowStyles::ByName(name);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->offset, want.offset);
    EXPECT_EQ(got->blur, want.blur);
    EXPECT_EQ(got->color, want.color);
  }
}

// The committed table uses only names the palette registers.
TEST_F(PaletteTest, CommittedTableLoadsCleanly) {
  SpriteStyleTable table;
  ASSERT_TRUE(table.LoadFile(std::string(QUORVEL_ASSETS_DIR) + "/Sprites/styles.json"));
  // The streamed front() is evaluated only when the expectation fails, so it is not called on an
  // empty list.
  EXPECT_TRUE(table.errors().empty()) << table.errors().front();
  for (const char* name :
       {"panel", "dialog_bg", "btn_primary", "btn_secondary", "btn_close", "wheel_disc",
        "letter_circle", "board_cell", "board_cell_filled", "coin", "star", "progress_bg",
        "progress_fill", "toast_bg", "red_dot", "background"}) {
    const SpriteStyle* style = table.Find(name);
    ASSERT_TRUE(style) << name;
    Sprite s = SpriteRasterizer::Rasterize(*style);
    EXPECT_TRUE(s.IsValid()) << name;
    EXPECT_GT(s.texture->PixelAt(s.texture->width() / 2, s.texture->height() / 2).a, 0.1f)
        << name << " is empty in the middle";
  }
}

}  // namespace
}  // namespace qv
