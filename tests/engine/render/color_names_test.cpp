/*
 * Checks that colour text (hex codes, names, names with an alpha suffix) parses to the right value
 * or to nothing, and that named colours and shadows can be registered, replaced and looked up in
 * either letter case. Both registries sit behind static calls, so entries outlive the test that
 * made them; the names_test_ prefix keeps them apart from other names, and names_test_unset must
 * stay unregistered.
 */
#include "engine/render/color_names.h"

#include <gtest/gtest.h>

#include "engine/render/shadow_style.h"

namespace qv {
namespace {

TEST(ColorNamesTest, ParsesHexNamesAndAlphaSuffix) {
  const Color ink = Color::FromBytes(0x20, 0x40, 0x60, 0xC0);
  ColorNames::Register("Names_Test_Ink", ink);
  struct Case {
    const char* text;
    std::optional<Color> want;
  } cases[] = {
      {"#FF8000", Color::FromBytes(255, 128, 0)},
      {"#ff800080", Color::FromBytes(255, 128, 0, 128)},
      {"white", Color::white()},
      {"ORANGE", Color::FromBytes(255, 165, 0)},
      {"names_test_ink", ink},
      {"NAMES_TEST_INK", ink},
      {"white@0.25", Color(1, 1, 1, 0.25f)},
      {"names_test_ink@0.5", ink.WithAlpha(ink.a * 0.5f)},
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
    EXPECT_EQ(ColorNames::Parse(c.text), c.want);
  }
}

TEST(ColorNamesTest, RegisteringAgainReplacesTheColour) {
  ColorNames::Register("names_test_swap", Color::FromBytes(1, 2, 3));
  ColorNames::Register("NAMES_TEST_SWAP", Color::FromBytes(4, 5, 6));
  EXPECT_EQ(ColorNames::ByName("names_test_swap"), Color::FromBytes(4, 5, 6));
  EXPECT_EQ(ColorNames::ByName("names_test_unset"), std::nullopt);
}

TEST(ShadowStylesTest, NamedShadowsAreCaseInsensitiveAndReplaceable) {
  EXPECT_FALSE(ShadowStyles::ByName("names_test_unset"));
  ShadowStyles::Register("names_test_shadow", {{0, 2}, 3, Color(0, 0, 0, 0.5f)});
  ShadowStyles::Register("Names_Test_Shadow", {{1, 4}, 6, Color(0, 0, 0, 0.25f)});
  auto shadow = ShadowStyles::ByName("NAMES_TEST_SHADOW");
  ASSERT_TRUE(shadow);
  EXPECT_EQ(shadow->offset, Vector2(1, 4));
  EXPECT_EQ(shadow->blur, 6);
  EXPECT_EQ(shadow->color, Color(0, 0, 0, 0.25f));
}

}  // namespace
}  // namespace qv
