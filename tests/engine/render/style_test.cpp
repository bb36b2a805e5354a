#include "engine/render/style.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(StyleTest, ParsesHexNamesAndAlphaSuffix) {
  struct Case {
    const char* text;
    std::optional<Color> want;
  } cases[] = {
      {"#FF8000", Color::FromBytes(255, 128, 0)},
      {"#ff800080", Color::FromBytes(255, 128, 0, 128)},
      {"primary", Style::kPrimary},
      {"Coin_Gold", Style::kCoinGold},
      {"white", Color::white()},
      {"white@0.25", Color(1, 1, 1, 0.25f)},
      {"overlay@0.5", Style::kOverlay.WithAlpha(Style::kOverlay.a * 0.5f)},
      {"#FF80", std::nullopt},
      {"#GG8000", std::nullopt},
      {"", std::nullopt},
      {"nocolour", std::nullopt},
      {"white@", std::nullopt},
      {"white@2", std::nullopt},
      {"white@0.5x", std::nullopt},
      {"@0.5", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Style::ParseColor(c.text), c.want);
  }
}

}  // namespace
}  // namespace qv
