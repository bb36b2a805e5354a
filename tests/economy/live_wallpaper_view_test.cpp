// The page background of a theme: its picture, and the animation its live wallpaper names (rain and
// leaves fall from the top edge, stars twinkle over the sky, a still picture has none).
#include "economy/live_wallpaper_view.h"

#include <gtest/gtest.h>

#include "economy/economy_fixture.h"
#include "engine/fx/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "services/web_image.h"
#include "ui/kit/ui_kit.h"

namespace qv::test {
namespace {

class LiveWallpaperViewTest : public EconomyFixture {};

TEST_F(LiveWallpaperViewTest, EachLiveWallpaperGetsItsOwnAnimationOverThePicture) {
  struct Case {
    LiveWallpaper live;
    const char* particle;  // nullptr: no animation
    float emitterY;        // where the particles start, from the picture's centre
  };
  const Case cases[] = {
      {LiveWallpaper::Rain, "Sprites/wallpaper_drop", 480},
      {LiveWallpaper::Leaf, "Sprites/wallpaper_leaf", 480},
      {LiveWallpaper::Snow, "Sprites/circle", 480},
      {LiveWallpaper::Fish, "Sprites/circle", -480},
      {LiveWallpaper::Night2, "Sprites/star", 144},
      {LiveWallpaper::OtherStatic, nullptr, 0},
      {LiveWallpaper::Desert, nullptr, 0},
  };
  SceneObject* page = UiKit::CanvasRoot("Page");
  LiveWallpaperView* view = LiveWallpaperView::Build(page, {540, 960});
  Frames(2);
  for (const Case& c : cases) {
    view->Show({"Sprites/wallpaper_Night2", "", c.live});
    Frames(30);
    EXPECT_EQ(view->picture->sprite()->name, "Sprites/wallpaper_Night2");
    ParticleSystem* fx = view->effect.get();
    EXPECT_EQ(fx->isPlaying(), c.particle != nullptr) << static_cast<int>(c.live);
    if (!c.particle) {
      EXPECT_EQ(fx->particleCount(), 0) << static_cast<int>(c.live);
      continue;
    }
    EXPECT_EQ(fx->sprite()->name, c.particle);
    EXPECT_GT(fx->particleCount(), 0) << static_cast<int>(c.live);
    EXPECT_FLOAT_EQ(RectTransform::Of(*fx->gameObject())->anchoredPosition().y, c.emitterY);
  }
  // The same animation again keeps its particles rather than starting over.
  view->Show({"Sprites/wallpaper_Rain", "", LiveWallpaper::Rain});
  Frames(60);
  const int before = view->effect->particleCount();
  view->Show({"Sprites/wallpaper_Rain", "", LiveWallpaper::Rain});
  EXPECT_EQ(view->effect->particleCount(), before);
  EXPECT_EQ(view->shownKind(), LiveWallpaper::Rain);
  EXPECT_EQ(view->shownSprite(), "Sprites/wallpaper_Rain");
}

}  // namespace
}  // namespace qv::test
