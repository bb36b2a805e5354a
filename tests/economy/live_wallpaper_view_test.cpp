// The page background of a theme: its picture, and the animation its live wallpaper names (rain,
// leaves and snow fall, bubbles rise, stars twinkle, sand blows; a still picture has none), drawn
// between the picture and the rest of the page and kept within the view.
#include "economy/live_wallpaper_view.h"

#include <gtest/gtest.h>

#include <cmath>

#include "economy/economy_fixture.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "services/images/web_image.h"
#include "ui/kit/ui_kit.h"

namespace qv::test {
namespace {

class LiveWallpaperViewTest : public EconomyFixture {};

TEST_F(LiveWallpaperViewTest, EachLiveWallpaperGetsItsOwnAnimationOverThePicture) {
  struct Case {
    LiveWallpaper live;
    const char* effect;    // nullptr: no animation
    const char* particle;  // the shapes' sprite
  };
  const Case cases[] = {
      {LiveWallpaper::Rain, "RainEffect", "Sprites/wallpaper_drop"},
      {LiveWallpaper::Leaf, "LeafEffect", "Sprites/wallpaper_leaf"},
      {LiveWallpaper::Snow, "SnowEffect", "Sprites/circle"},
      {LiveWallpaper::Fish, "FishEffect", "Sprites/circle"},
      {LiveWallpaper::Night2, "NightEffect", "Sprites/star"},
      {LiveWallpaper::Desert, "DesertEffect", "Sprites/circle"},
      {LiveWallpaper::OtherStatic, nullptr, nullptr},
  };
  SceneObject* page = UiKit::CanvasRoot("Page");
  LiveWallpaperView* view = LiveWallpaperView::Build(page, {540, 960});
  SceneObject* above = UiKit::Node("Buttons", page);  // what the page draws after its background
  Frames(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.live));
    view->Show({"Scenes/Game/Night2", "", c.live});
    Frames(40);
    EXPECT_EQ(view->picture->sprite()->name, "Scenes/Game/Night2");
    SceneObject* fx = view->effect.get();
    if (!c.effect) {
      EXPECT_EQ(fx, nullptr);
      continue;
    }
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->name(), c.effect);
    BgParticles* shapes = fx->GetComponent<BgParticles>();
    ASSERT_NE(shapes, nullptr);
    ASSERT_GT(shapes->Spawned(), 0);
    // Drawn right after the picture, under the rest of the page, and within the view's rect.
    EXPECT_EQ(fx->parent(), view->gameObject());
    EXPECT_LT(view->transform().GetSiblingIndex(), above->transform().GetSiblingIndex());
    for (int i = 0; i < fx->transform().childCount(); ++i) {
      SceneObject* shape = fx->transform().GetChild(i)->gameObject();
      EXPECT_EQ(shape->GetComponent<Image>()->sprite()->name, c.particle);
      const Vector2 at = RectTransform::Of(*shape)->anchoredPosition();
      EXPECT_LE(std::abs(at.x), 270.f) << i;
      EXPECT_LE(std::abs(at.y), 480.f) << i;
    }
  }
  // The same animation again keeps its shapes rather than starting over.
  view->Show({"Scenes/Game/Rain", "", LiveWallpaper::Rain});
  Frames(2);
  SceneObject* first = view->effect.get();
  view->Show({"Scenes/Game/Rain", "", LiveWallpaper::Rain});
  Frames(2);
  EXPECT_EQ(view->effect.get(), first);
  EXPECT_EQ(view->shownKind(), LiveWallpaper::Rain);
  EXPECT_EQ(view->shownSprite(), "Scenes/Game/Rain");
}

}  // namespace
}  // namespace qv::test
