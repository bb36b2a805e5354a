// The board as the player sees it: a level half played, drawn by the software renderer into
// build/screenshots/board.png, with found rows showing their letters and open rows their cells.
#include <gtest/gtest.h>

#include <filesystem>

#include "board_fixture.h"
#include "engine/render/camera.h"
#include "engine/render/render_software.h"
#include "engine/render/ui_renderer.h"

namespace qv::test {
namespace {

class BoardLookTest : public BoardFixture {};

TEST_F(BoardLookTest, HalfPlayedBoardDrawsFoundAndOpenRows) {
  Play(Level({"ART", "RAT", "TAR", "STAR", "TSAR", "ARTS", "STARE", "TEARS", "RATES"}));
  Swipe("ART");
  Swipe("STAR");
  Swipe("STARE");
  AppGlobals::EventDispatcher().DispatchEventWith(EventNames::SHOW_HINT, 0);
  Seconds(2);
  auto renderer = SoftwareRenderer::Create(540, 960, {1080, 1920});
  ASSERT_NE(renderer, nullptr);
  const std::filesystem::path out =
      std::filesystem::path(QUORVEL_BINARY_DIR) / "screenshots" / "board.png";
  std::filesystem::create_directories(out.parent_path());
  ASSERT_TRUE(UiRenderer::Screenshot(*renderer, out.string()));

  // A found row's cell is drawn over the backdrop: its centre differs from a corner of the page.
  auto slot = Slot("ART");
  ASSERT_TRUE(slot);
  LetterCell* cell = slot->BoardCell(0);
  const Vector3 p =
      RectTransformUtility::WorldToScreenPoint(Camera::main(), cell->transform().position());
  const Color centre =
      renderer->PixelAt(static_cast<int>(p.x / 2), 960 - static_cast<int>(p.y / 2));
  const Color corner = renderer->PixelAt(4, 4);
  EXPECT_GT(
      std::abs(centre.r - corner.r) + std::abs(centre.g - corner.g) + std::abs(centre.b - corner.b),
      0.1f);
}

}  // namespace
}  // namespace qv::test
