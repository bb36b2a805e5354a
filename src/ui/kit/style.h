#pragma once
// The game's one look: palette, corner radii, type scale, button sizes and shadows, in canvas units
// of the 1080x1920 reference. Screens take their numbers from here (and sprites from
// assets/Sprites/styles.json, which names these colours) so every dialog looks like the same game.
#include <optional>
#include <string_view>

#include "engine/render/shadow_style.h"
#include "engine/util/math_types.h"

namespace qv {

class Style {
 public:
  // Palette. Background is a vertical gradient from kBackgroundTop to kBackgroundBottom.
  static constexpr Color kBackgroundTop = Color::FromBytes(0x3E, 0x4A, 0xB8);
  static constexpr Color kBackgroundBottom = Color::FromBytes(0x7B, 0x5B, 0xD6);
  static constexpr Color kPrimary = Color::FromBytes(0x2F, 0xBF, 0x71);
  static constexpr Color kPrimaryDark = Color::FromBytes(0x1F, 0x94, 0x57);
  static constexpr Color kPrimaryLight = Color::FromBytes(0x5C, 0xDB, 0x95);
  static constexpr Color kSecondary = Color::FromBytes(0x4D, 0x8D, 0xF7);
  static constexpr Color kSecondaryDark = Color::FromBytes(0x33, 0x6C, 0xD1);
  static constexpr Color kSecondaryLight = Color::FromBytes(0x78, 0xA9, 0xFA);
  static constexpr Color kAccent = Color::FromBytes(0xFF, 0x8A, 0x3D);
  static constexpr Color kAccentDark = Color::FromBytes(0xD9, 0x6A, 0x20);
  static constexpr Color kAccentLight = Color::FromBytes(0xFF, 0xAD, 0x70);
  static constexpr Color kCoinGold = Color::FromBytes(0xFF, 0xC8, 0x3D);
  static constexpr Color kCoinGoldDark = Color::FromBytes(0xE0, 0x98, 0x1C);
  static constexpr Color kCoinGoldLight = Color::FromBytes(0xFF, 0xE3, 0x8F);
  static constexpr Color kSuccess = Color::FromBytes(0x3D, 0xD6, 0x8C);
  static constexpr Color kDanger = Color::FromBytes(0xF0, 0x50, 0x6E);
  static constexpr Color kDangerDark = Color::FromBytes(0xC9, 0x36, 0x52);
  static constexpr Color kSurface = Color::FromBytes(0xFF, 0xFF, 0xFF);
  static constexpr Color kSurfaceAlt = Color::FromBytes(0xF3, 0xF0, 0xFB);
  static constexpr Color kOutline = Color::FromBytes(0xDC, 0xD6, 0xF0);
  static constexpr Color kDisabled = Color::FromBytes(0xB9, 0xB4, 0xCC);
  static constexpr Color kDisabledDark = Color::FromBytes(0x9C, 0x97, 0xB3);
  static constexpr Color kTextDark = Color::FromBytes(0x2B, 0x24, 0x52);
  static constexpr Color kTextMuted = Color::FromBytes(0x7C, 0x76, 0xA3);
  static constexpr Color kTextLight = Color::FromBytes(0xFF, 0xFF, 0xFF);
  static constexpr Color kOverlay = Color::FromBytes(0x12, 0x0E, 0x26, 0x99);  // dim behind dialogs
  static constexpr Color kShadow = Color::FromBytes(0x1A, 0x12, 0x40, 0x59);

  // Corner radii.
  static constexpr float kRadiusSmall = 16;   // board cells, chips
  static constexpr float kRadiusMedium = 28;  // cards, list rows
  static constexpr float kRadiusLarge = 40;   // buttons, panels
  static constexpr float kRadiusDialog = 56;  // dialog backgrounds

  // Type scale (font sizes, em in canvas units).
  static constexpr int kFontCaption = 32;
  static constexpr int kFontBody = 40;
  static constexpr int kFontButton = 48;
  static constexpr int kFontHeading = 56;
  static constexpr int kFontTitle = 72;
  static constexpr int kFontDisplay = 120;
  static constexpr int kFontWheelLetter = 96;
  static constexpr int kFontMinBestFit = 20;  // floor for best-fit texts

  // Buttons: heights and default widths; kButtonDepth is the darker lower edge of a button.
  static constexpr float kButtonHeightSmall = 96;
  static constexpr float kButtonHeightMedium = 128;
  static constexpr float kButtonHeightLarge = 152;
  static constexpr float kButtonWidthSmall = 240;
  static constexpr float kButtonWidthMedium = 400;
  static constexpr float kButtonWidthLarge = 560;
  static constexpr float kButtonDepth = 8;
  static constexpr float kCloseButtonSize = 96;
  static constexpr float kMinTouchSize = 96;

  // Spacing grid.
  static constexpr float kSpaceXS = 8;
  static constexpr float kSpaceS = 16;
  static constexpr float kSpaceM = 24;
  static constexpr float kSpaceL = 32;
  static constexpr float kSpaceXL = 48;
  static constexpr float kSpaceXXL = 64;

  // Dialogs.
  static constexpr float kDialogWidth = 920;
  static constexpr float kDialogPadding = 48;

  // Shadows: low for buttons and cells, high for panels and dialogs.
  static constexpr ShadowStyle kShadowLow{{0, 6}, 8, Color::FromBytes(0x1A, 0x12, 0x40, 0x40)};
  static constexpr ShadowStyle kShadowHigh{{0, 14}, 24, Color::FromBytes(0x1A, 0x12, 0x40, 0x59)};

  // Puts the palette's snake_case names ("primary", "coin_gold", "text_dark"...) and the shadows
  // "low" and "high" into the engine's name tables, for rich text and assets/Sprites/styles.json.
  // Start-up calls it before anything is drawn; calling again changes nothing.
  static void RegisterPalette();

  // A registered colour name (the palette above once registered, the common web names), any case.
  static std::optional<Color> ColorByName(std::string_view name);
  // "#RRGGBB", "#RRGGBBAA", a name above, or "name@alpha" with alpha 0..1 ("white@0.3").
  static std::optional<Color> ParseColor(std::string_view text);
};

}  // namespace qv
