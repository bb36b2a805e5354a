// The kept underlay: a screen under a dimmer with a dialog over it, drawn frame after frame on a
// device that redraws everything and on tracking devices with and without the kept underlay. After
// every step (changes over the dialog, under the dimmer, the dimmer itself, the dialog going and
// coming back, whole redraws) the pictures are the same byte for byte, and the kept underlay is
// used exactly where nothing under the dimmer changed.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/damage_tracker.h"
#include "engine/render/render_software.h"
#include "engine/render/sprite.h"
#include "engine/render/ui_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_fixture.h"

namespace qv {
namespace {

// Texels that differ (so filtering shows), soft round edges, nine-slice borders.
std::shared_ptr<const Sprite> Picture(int w, int h, int seed, float border = 0) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = static_cast<uint8_t>((x * 37 + seed * 50) & 255);
      p[1] = static_cast<uint8_t>((y * 23 + seed * 90) & 255);
      p[2] = static_cast<uint8_t>(((x ^ y) * 11 + seed) & 255);
      const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
      const float d = std::sqrt(dx * dx + dy * dy);
      p[3] = d > 0.5f ? 0 : d > 0.4f ? static_cast<uint8_t>((0.5f - d) * 2550) : 255;
    }
  }
  auto sprite = std::make_shared<Sprite>(Sprite::FromTexture(Texture::FromPixels(w, h, px)));
  sprite->border = {border, border, border, border};
  return sprite;
}

// What the tracking device with the kept underlay does on a step.
enum class Under { kUsed, kNotUsed, kAny };

struct Change {
  const char* what;
  std::function<void()> change;
  Under under;
  bool damage_all = false;  // the step redraws the whole output on the tracking devices
};

class UnderlayCacheTest : public test::UiFixture, public ::testing::WithParamInterface<Vector2> {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    camera->SetBackgroundColor(Color(0.2f, 0.3f, 0.4f));
    MakeImage("Backdrop", canvas_object, {0, 0}, {1080, 1920})
        ->GetComponent<Image>()
        ->SetSprite(Picture(32, 32, 1));
    // The screen under the dialog: enough draws to be worth keeping.
    for (int i = 0; i < 12; ++i) {
      SceneObject* tile = MakeImage("Tile" + std::to_string(i), canvas_object,
                                    {-400.f + 160 * (i % 6), -600.f + 300 * (i / 6)}, {140, 140});
      tile->GetComponent<Image>()->SetSprite(Picture(40, 40, 2 + i, 12));
      tile->GetComponent<Image>()->SetType(Image::Type::kSliced);
      tiles.push_back(tile);
    }
    SceneObject* heading_object = MakeRect("Heading", canvas_object, {0, 800}, {900, 160});
    heading = heading_object->AddComponent<Text>();
    heading->SetText("Home");
    heading->SetFontSize(90);
    heading->SetAlignment(TextAnchor::kMiddleCenter);

    dialog = MakeRect("Dialog", canvas_object, {0, 0}, {1080, 1920});
    dialog_group = dialog->AddComponent<CanvasGroup>();
    dimmer = MakeImage("Dimmer", dialog, {0, 0}, {1080, 1920});
    dimmer->GetComponent<Image>()->SetColor(Color(0, 0, 0, 0.6f));
    panel = MakeImage("Panel", dialog, {0, 100}, {860, 1100});
    panel->GetComponent<Image>()->SetSprite(Picture(48, 48, 20, 16));
    panel->GetComponent<Image>()->SetType(Image::Type::kSliced);
    SceneObject* label_object = MakeRect("Label", panel, {0, 300}, {700, 140});
    label = label_object->AddComponent<Text>();
    label->SetText("Shop");
    label->SetFontSize(80);
    label->SetAlignment(TextAnchor::kMiddleCenter);
    button = MakeImage("Button", panel, {0, -300}, {420, 140});
    button->GetComponent<Image>()->SetSprite(Picture(40, 40, 21, 12));
    button->GetComponent<Image>()->SetType(Image::Type::kSliced);
  }

  static RectTransform* Rt(SceneObject* o) { return RectTransform::Of(*o); }

  std::vector<SceneObject*> tiles;
  Text* heading = nullptr;
  SceneObject* dialog = nullptr;
  CanvasGroup* dialog_group = nullptr;
  SceneObject* dimmer = nullptr;
  SceneObject* panel = nullptr;
  SceneObject* button = nullptr;
  Text* label = nullptr;
};

TEST_P(UnderlayCacheTest, FramesWithTheKeptUnderlayMatchFramesDrawnWhole) {
  const Vector2 size = GetParam();
  const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  auto whole = SoftwareRenderer::Create(w, h);
  auto kept = SoftwareRenderer::Create(w, h);
  auto plain = SoftwareRenderer::Create(w, h);
  ASSERT_TRUE(whole && kept && plain);
  whole->SetDeferred(false);  // each rect drawn at once; the others keep them for their bands
  kept->SetDeferred(true);
  plain->SetDeferred(true);
  kept->SetDamageTracking(true);
  plain->SetDamageTracking(true);
  plain->damageTracker()->SetUnderlayCache(false);

  const std::vector<Change> steps = {
      {"first frame", [] {}, Under::kNotUsed},
      // New stretches are drawn again from their kept pictures; the underlay is kept from here.
      {"nothing changed", [] {}, Under::kAny},
      {"a label over the dialog changes", [&] { label->SetText("Store"); }, Under::kAny},
      {"the label again", [&] { label->SetText("Shop!"); }, Under::kUsed},
      {"everything redrawn", [] {}, Under::kUsed, true},
      {"a button over the dialog moves",
       [&] {
         Rt(button)->SetAnchoredPosition({40.5f, -280.25f});
       },
       Under::kUsed},
      {"a tile under the dimmer moves",
       [&] {
         Rt(tiles[3])->SetAnchoredPosition({70, -560});
       },
       Under::kNotUsed},
      {"the heading under the dimmer changes", [&] { heading->SetText("Home 2"); },
       Under::kNotUsed},
      {"a change over the dialog after one under it", [&] { label->SetText("Shop"); },
       Under::kUsed},
      {"everything redrawn again", [] {}, Under::kUsed, true},
      {"the dimmer darkens",
       [&] { dimmer->GetComponent<Image>()->SetColor(Color(0, 0, 0, 0.75f)); }, Under::kNotUsed},
      {"the dialog fades", [&] { dialog_group->SetAlpha(0.5f); }, Under::kNotUsed},
      {"the dialog is whole again", [&] { dialog_group->SetAlpha(1); }, Under::kNotUsed},
      {"a change under and over at once",
       [&] {
         Rt(tiles[0])->SetAnchoredPosition({-390, -590});
         label->SetText("Sale");
       },
       Under::kNotUsed},
      // Three changes in a row under it: drawn until it settles, then kept anew with one whole
      // frame.
      {"over only, once it settled", [&] { label->SetText("Sale!"); }, Under::kNotUsed},
      {"over only again", [&] { label->SetText("Sale"); }, Under::kUsed},
      {"the dialog goes", [&] { dialog->SetActive(false); }, Under::kNotUsed},
      {"a tile moves with no dialog",
       [&] {
         Rt(tiles[5])->SetAnchoredPosition({420, -610});
       },
       Under::kNotUsed},
      {"the dialog comes back", [&] { dialog->SetActive(true); }, Under::kNotUsed},
      {"still settling", [&] { label->SetText("Back"); }, Under::kAny},
      {"over it once it is kept", [&] { label->SetText("Back!"); }, Under::kUsed},
      {"the backdrop colour changes", [&] { camera->SetBackgroundColor(Color(0.1f, 0.1f, 0.1f)); },
       Under::kNotUsed},
      {"over it after the backdrop", [&] { label->SetText("Again"); }, Under::kAny},
      {"and again", [&] { label->SetText("Again!"); }, Under::kUsed},
  };

  std::vector<uint8_t> a, b, c;
  int aw = 0, ah = 0, bw = 0, bh = 0, cw = 0, ch = 0;
  for (const Change& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    UiFixture::Step(1);
    if (step.damage_all) {
      kept->damageTracker()->DamageAll();
      plain->damageTracker()->DamageAll();
    }
    UiRenderer::RenderTo(*whole);
    UiRenderer::RenderTo(*kept);
    UiRenderer::RenderTo(*plain);
    ASSERT_TRUE(whole->ReadPixels(a, aw, ah));
    ASSERT_TRUE(kept->ReadPixels(b, bw, bh));
    ASSERT_TRUE(plain->ReadPixels(c, cw, ch));
    whole->EndFrame();
    kept->EndFrame();
    plain->EndFrame();
    ASSERT_EQ(a.size(), b.size());
    ASSERT_EQ(a.size(), c.size());
    size_t differ_kept = 0, differ_plain = 0;
    for (size_t i = 0; i < a.size(); ++i) {
      differ_kept += a[i] != b[i];
      differ_plain += a[i] != c[i];
    }
    EXPECT_EQ(differ_kept, 0u) << "bytes that differ with the kept underlay";
    EXPECT_EQ(differ_plain, 0u) << "bytes that differ without it";
    EXPECT_FALSE(plain->damageTracker()->underlayUsed());
    if (step.damage_all) {
      const Rect all(0, 0, size.x, size.y);
      EXPECT_EQ(kept->damageTracker()->lastDamage(), all);
    }
    if (step.under == Under::kUsed) {
      EXPECT_TRUE(kept->damageTracker()->underlayUsed());
    } else if (step.under == Under::kNotUsed) {
      EXPECT_FALSE(kept->damageTracker()->underlayUsed());
    }
  }
}

// The reference size, half of it (pictures scaled down), and a letterboxed window.
INSTANTIATE_TEST_SUITE_P(Outputs, UnderlayCacheTest,
                         ::testing::Values(Vector2(1080, 1920), Vector2(540, 960),
                                           Vector2(700, 960)));

TEST_F(UnderlayCacheTest, AnIdleFrameOverAKeptUnderlayDrawsNothing) {
  auto device = SoftwareRenderer::Create(540, 960);
  device->SetDamageTracking(true);
  for (int i = 0; i < 3; ++i) {
    UiFixture::Step(1);
    UiRenderer::RenderTo(*device);
    device->EndFrame();
  }
  UiFixture::Step(1);
  UiRenderer::RenderTo(*device);
  EXPECT_FALSE(device->frameChanged());
  device->EndFrame();
}

}  // namespace
}  // namespace qv
