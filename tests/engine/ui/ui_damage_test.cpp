// Damage tracking: a sequence of frames drawn both ways, whole every frame on one device and only
// what changed on another, gives the same pixels byte for byte after every step; a step that
// changes nothing draws nothing, and a small change redraws a small part.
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
#include "engine/ui/rect_mask2d.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace qv {
namespace {

// Pictures with texels that differ (so filtering shows), soft edges, and nine-slice borders.
std::shared_ptr<const Sprite> Picture(int w, int h, int seed, float border = 0, bool round = true) {
  // Four bytes per texel, red, green, blue, alpha, in rows of w texels.
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
      // The factors make neighbouring texels differ strongly, and the mask wraps the sums into a
      // byte. The seed shifts the channels, so pictures made with different seeds can be told
      // apart in the output.
      p[0] = static_cast<uint8_t>((x * 37 + seed * 50) & 255);
      p[1] = static_cast<uint8_t>((y * 23 + seed * 90) & 255);
      p[2] = static_cast<uint8_t>(((x ^ y) * 11 + seed) & 255);
      // Measured from the texel's centre and scaled by the picture's size, so 0.5 is the edge of
      // the inscribed circle, or ellipse when w and h differ.
      const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
      const float d = std::sqrt(dx * dx + dy * dy);
      // Alpha is full up to 0.4 and falls linearly to zero at 0.5: the factor 2550 maps the 0.1
      // wide rim onto 0 to 255, so a distance of 0.45 gives about 127. The soft rim makes blending
      // count in the comparison, since a part drawn twice over old pixels would come out darker or
      // denser.
      p[3] = !round ? 255 : d > 0.5f ? 0 : d > 0.4f ? static_cast<uint8_t>((0.5f - d) * 2550) : 255;
    }
  }
  auto sprite = std::make_shared<Sprite>(Sprite::FromTexture(Texture::FromPixels(w, h, px)));
  sprite->border = {border, border, border, border};
  return sprite;
}

// A vertical gradient: one colour per row.
std::shared_ptr<const Sprite> Gradient() {
  std::vector<uint8_t> px(4 * 64 * 4);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 4; ++x) {
      uint8_t* p = &px[(static_cast<size_t>(y) * 4 + x) * 4];
      // Over 64 rows the channels stay within 20 to 83, 40 to 166 and 137 to 200, so nothing wraps
      // and each row has its own colour.
      p[0] = static_cast<uint8_t>(20 + y);
      p[1] = static_cast<uint8_t>(40 + 2 * y);
      p[2] = static_cast<uint8_t>(200 - y);
      p[3] = 255;
    }
  }
  return std::make_shared<Sprite>(Sprite::FromTexture(Texture::FromPixels(4, 64, px)));
}

// One step of the sequence: a change made to the live scene, and how much the tracked device may
// draw because of it. Changes add up, since nothing is put back between steps.
struct Frame {
  const char* what;
  std::function<void()> change;
  // What the tracked device must draw: nothing, a part of the output, all of it, anything, or
  // parts apart (less than the rect around them).
  enum Expect { kNothing, kPart, kWhole, kAny, kApart } expect;
};

// Builds one scene with the kinds of content whose redraw area is easy to get wrong: sliced
// images, text with a shadow, a group with its own alpha, and rows clipped by a mask. SetUp does
// not call GetParam, which is valid only inside TEST_P, so a plain TEST_F can use this fixture
// too.
class DamageTest : public test::UiFixture, public ::testing::WithParamInterface<Vector2> {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    camera->SetBackgroundColor(Color(0.2f, 0.3f, 0.4f));
    background = MakeImage("Background", canvas_object, {0, 0}, {1080, 1920});
    background->GetComponent<Image>()->SetSprite(Gradient());
    panel = MakeImage("Panel", canvas_object, {0, 200}, {800, 900});
    Image* p = panel->GetComponent<Image>();
    // A border of 16 on a 48 texel picture leaves a 16 texel middle to stretch. The picture has
    // square, opaque corners, unlike the round ones used elsewhere.
    p->SetSprite(Picture(48, 48, 1, 16, false));
    p->SetType(Image::Type::kSliced);
    button = MakeImage("Button", panel, {0, -300}, {420, 140});
    Image* b = button->GetComponent<Image>();
    b->SetSprite(Picture(40, 40, 2, 12));
    b->SetType(Image::Type::kSliced);
    SceneObject* label_object = MakeRect("Label", button, {0, 0}, {400, 120});
    label = label_object->AddComponent<Text>();
    label->SetText("Play");
    label->SetFontSize(60);
    label->SetAlignment(TextAnchor::kMiddleCenter);
    label_object->AddComponent<Shadow>();
    coin = MakeImage("Coin", canvas_object, {-300, -700}, {96, 96});
    coin->GetComponent<Image>()->SetSprite(Picture(64, 64, 3));
    SceneObject* title_object = MakeRect("Title", canvas_object, {0, 800}, {900, 160});
    title = title_object->AddComponent<Text>();
    title->SetText("Level <color=#FFD000>12</color>");
    title->SetFontSize(90);
    title->SetAlignment(TextAnchor::kMiddleCenter);
    group = panel->AddComponent<CanvasGroup>();
    // A masked list whose rows scroll under the mask.
    SceneObject* viewport = MakeRect("Viewport", canvas_object, {200, -500}, {500, 300});
    viewport->AddComponent<RectMask2D>();
    content = MakeRect("Content", viewport, {0, 0}, {500, 600});
    for (int i = 0; i < 4; ++i) {
      // The rows stand 150 apart, centred at 225, 75, -75 and -225. The mask shows -150 to 150, so
      // at first rows 1 and 2 are fully visible and rows 0 and 3 are hidden. Scrolled up by 37.5,
      // row 3 reaches up to -122.5 and shows a strip, while row 1 reaches 177.5 and is cut at the
      // top.
      SceneObject* row =
          MakeImage("Row" + std::to_string(i), content, {0, 225.f - 150 * i}, {480, 130});
      Image* img = row->GetComponent<Image>();
      img->SetSprite(Picture(40, 40, 4 + i, 12));
      img->SetType(Image::Type::kSliced);
      SceneObject* t = MakeRect("Text", row, {0, 0}, {460, 110});
      Text* text = t->AddComponent<Text>();
      text->SetText("Row " + std::to_string(i + 1));
      text->SetFontSize(48);
    }
    star = MakeImage("Star", canvas_object, {350, 0}, {120, 120});
    star->GetComponent<Image>()->SetSprite(Picture(50, 50, 8));
  }

  static RectTransform* Rt(SceneObject* o) { return RectTransform::Of(*o); }

  SceneObject* background = nullptr;
  SceneObject* panel = nullptr;
  SceneObject* button = nullptr;
  SceneObject* coin = nullptr;
  SceneObject* content = nullptr;
  SceneObject* star = nullptr;
  Text* label = nullptr;
  Text* title = nullptr;
  CanvasGroup* group = nullptr;
};

// Both devices draw the same scene after each change, so any pixel that differs comes from what
// the tracked device left undrawn or drew wrongly. The order of the steps matters, because a stale
// pixel may show up only some frames later, and the scene carries over from step to step.
TEST_P(DamageTest, FramesDrawnOnlyWhereTheyChangedMatchFramesDrawnWhole) {
  const Vector2 size = GetParam();
  const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  auto whole = SoftwareRenderer::Create(w, h);
  auto tracked = SoftwareRenderer::Create(w, h);
  ASSERT_TRUE(whole && tracked);
  tracked->SetDamageTracking(true);
  // Includes any letterbox bars. For a 700x960 output the picture is scaled by 0.5 to 540 pixels
  // wide, leaving 160 for bars, yet a whole redraw still has to report 700 * 960.
  const float area = size.x * size.y;

  const std::vector<Frame> steps = {
      {"first frame", [] {}, Frame::kWhole},
      // New stretches are drawn again from their kept pictures, as a whole frame would.
      {"nothing changed", [] {}, Frame::kAny},
      {"still nothing", [] {}, Frame::kNothing},
      {"a coin moves",
       [&] {
         // The coin is 96 wide and moves by 50, so its old and new places overlap; both have to be
         // redrawn, or a trace of the old one stays.
         Rt(coin)->SetAnchoredPosition({-250, -650});
       },
       Frame::kPart},
      {"a coin moves between pixels",
       [&] {
         // A fractional position makes the edges cover pixels partly, so the damage has to be
         // rounded outwards to whole pixels.
         Rt(coin)->SetAnchoredPosition({-243.37f, -640.6f});
       },
       Frame::kPart},
      {"a button is tinted", [&] { button->GetComponent<Image>()->SetColor(Color(1, .8f, .8f)); },
       Frame::kPart},
      {"a label changes", [&] { label->SetText("Next"); }, Frame::kPart},
      {"a title changes colour", [&] { title->SetColor(Color(1, 0, 0)); }, Frame::kPart},
      {"a title grows", [&] { title->SetFontSize(100); }, Frame::kPart},
      {"the panel fades", [&] { group->SetAlpha(0.5f); }, Frame::kAny},
      {"a sprite is swapped", [&] { coin->GetComponent<Image>()->SetSprite(Picture(20, 20, 9)); },
       Frame::kPart},
      {"a star turns",
       [&] {
         // Turned by 30 degrees, the square needs a larger upright box than before, about 1.37
         // times its side.
         star->transform().SetLocalEulerAngles({0, 0, 30});
       },
       Frame::kPart},
      {"a button swells",
       [&] {
         // The label and its shadow are under the button, so they grow with it.
         button->transform().SetLocalScale({1.1f, 1.1f, 1});
       },
       Frame::kAny},
      {"the list scrolls under its mask",
       [&] {
         // All rows move, but the change can show only inside the mask.
         Rt(content)->SetAnchoredPosition({0, 37.5f});
       },
       Frame::kPart},
      {"the list scrolls more",
       [&] {
         Rt(content)->SetAnchoredPosition({0, 91.25f});
       },
       Frame::kPart},
      {"the star goes", [&] { star->SetActive(false); }, Frame::kPart},
      {"the star comes back", [&] { star->SetActive(true); }, Frame::kPart},
      {"the coin goes under the panel", [&] { coin->transform().SetAsFirstSibling(); },
       Frame::kAny},
      {"a shadow is switched off",
       [&] { label->gameObject()->GetComponent<Shadow>()->SetEnabled(false); }, Frame::kPart},
      {"the panel goes", [&] { panel->SetActive(false); }, Frame::kAny},
      {"nothing again", [] {}, Frame::kNothing},
      {"the panel comes back", [&] { panel->SetActive(true); }, Frame::kAny},
      {"the backdrop colour changes", [&] { camera->SetBackgroundColor(Color(0.1f, 0.1f, 0.1f)); },
       Frame::kWhole},
      {"several things at once",
       [&] {
         Rt(coin)->SetAnchoredPosition({300, 600});
         label->SetText("Done");
         // The group has been at half alpha since the panel faded, so this changes the whole panel
         // along with the button's label.
         group->SetAlpha(1);
       },
       Frame::kAny},
      {"a coin and the title change far apart",
       [&] {
         // The coin leaves (300, 600) for the lower left while the title stays near the top, so
         // one rect around both changes would take in a large area where nothing changed.
         Rt(coin)->SetAnchoredPosition({-260, -660});
         title->SetColor(Color(0, 1, 0));
       },
       Frame::kApart},
      {"nothing at the end", [] {}, Frame::kNothing},
  };

  std::vector<uint8_t> a, b;
  int aw = 0, ah = 0, bw = 0, bh = 0;
  for (const Frame& step : steps) {
    SCOPED_TRACE(step.what);
    // The change comes first, then a frame to let the scene settle, and then both devices draw
    // that same state. Stepping between the two draws could give them different scenes.
    step.change();
    Step(1);
    UiRenderer::RenderTo(*whole);
    UiRenderer::RenderTo(*tracked);
    // The pixels are read after drawing and before EndFrame, on both devices alike.
    ASSERT_TRUE(whole->ReadPixels(a, aw, ah));
    ASSERT_TRUE(tracked->ReadPixels(b, bw, bh));
    whole->EndFrame();
    tracked->EndFrame();
    // The sizes have to agree before the loop below indexes both buffers with one counter.
    ASSERT_EQ(aw, bw);
    ASSERT_EQ(ah, bh);
    size_t differ = 0;
    for (size_t i = 0; i < a.size(); ++i) differ += a[i] != b[i];
    EXPECT_EQ(differ, 0u) << "bytes that differ";

    // This is the rect around all of the damage. It can be much larger than the area really drawn,
    // which is why the kApart case looks at the separate rects as well.
    const Rect damage = tracked->damageTracker()->lastDamage();
    const float drawn = damage.width * damage.height;
    switch (step.expect) {
      case Frame::kNothing:
        EXPECT_FALSE(tracked->frameChanged());
        EXPECT_EQ(drawn, 0);
        break;
      case Frame::kPart:
        EXPECT_TRUE(tracked->frameChanged());
        EXPECT_GT(drawn, 0);
        EXPECT_LT(drawn, area) << "a small change redraws a part";
        break;
      case Frame::kWhole:
        EXPECT_TRUE(tracked->frameChanged());
        // An exact comparison works here, since the areas are whole numbers small enough for a
        // float to hold, the largest being 2,073,600.
        EXPECT_EQ(drawn, area);
        break;
      case Frame::kAny:
        EXPECT_TRUE(tracked->frameChanged());
        break;
      case Frame::kApart: {
        EXPECT_TRUE(tracked->frameChanged());
        const std::vector<Rect>& rects = tracked->damageTracker()->lastDamageRects();
        EXPECT_GE(rects.size(), 2u);
        float sum = 0;
        // If the changes were merged into one rect, the sum would equal the rect around them, and
        // the check below would fail.
        for (const Rect& r : rects) sum += r.width * r.height;
        EXPECT_LT(sum, drawn) << "only the parts are drawn, not what lies between them";
        break;
      }
    }
  }
}

// The reference size, and a window half its size (pictures scaled down, letterbox bars).
INSTANTIATE_TEST_SUITE_P(Outputs, DamageTest,
                         ::testing::Values(Vector2(1080, 1920), Vector2(540, 960),
                                           Vector2(700, 960)));

// The scene does not change between the two RenderTo calls, so comparing scenes alone would find
// nothing to draw and leave the magenta on the device. A frame begun by hand therefore has to make
// the tracker drop what it believes is on the output.
TEST_F(DamageTest, AFrameDrawnWholeByHandIsFollowedByAWholeTrackedFrame) {
  auto device = SoftwareRenderer::Create(540, 960);
  device->SetDamageTracking(true);
  Step(1);
  UiRenderer::RenderTo(*device);
  device->EndFrame();
  device->BeginFrame(Color(1, 0, 1));  // drawn over by someone else
  device->EndFrame();
  UiRenderer::RenderTo(*device);
  EXPECT_TRUE(device->frameChanged());
  EXPECT_EQ(device->damageTracker()->lastDamage(), Rect(0, 0, 540, 960));
  device->EndFrame();
}

}  // namespace
}  // namespace qv
