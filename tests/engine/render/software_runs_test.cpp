// The software device's shortcuts (runs of one texel drawn as one colour, glyph rows cut to their
// ink, held rows written with the solid runs over them) against the same device
// drawing every texel: a dimmed screen with flat panels, a tinted disc, a stretched nine-slice and
// text over it, taken through changes of text, colour, place and alpha, must give the same bytes
// frame after frame, with each width of the row loops and on a tracking device that keeps its
// rects and draws them band by band on several threads.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/damage_tracker.h"
#include "engine/render/pixel_rows.h"
#include "engine/render/render_software.h"
#include "engine/render/row_pool.h"
#include "engine/render/sprite_rasterizer.h"
#include "engine/render/ui_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_fixture.h"

namespace qv {
namespace {

// Makes a sprite of one layer. The stroke colour is set even when stroke is 0, as the width alone
// decides whether a stroke shows. The name holds shape, width and shadow flag but not radius, fill
// or stroke, so the three cards carry one name; each call still rasterizes a sprite of its own.
std::shared_ptr<const Sprite> Styled(SpriteShape shape, Vector2 size, float radius, Color fill,
                                     bool shadow, float stroke = 0) {
  SpriteStyle style;
  style.name = "runs_test_" + std::to_string(static_cast<int>(shape)) + "_" +
               std::to_string(static_cast<int>(size.x)) + "_" + std::to_string(shadow);
  style.size = size;
  style.shadow = shadow;
  // Blur 8 moved down by 6 pads the texture by 8 at each side, 2 above and 14 below, so a 64 x 64
  // tile becomes an 80 x 80 texture with translucent rows around a solid middle.
  style.shadowStyle = {{0, 6}, 8, Color(0, 0, 0, 0.35f)};
  SpriteLayer layer;
  layer.shape = shape;
  layer.radius = radius;
  layer.fill = fill;
  layer.strokeWidth = stroke;
  layer.strokeColor = Color(1, 0.8f, 0.3f);
  style.layers.push_back(layer);
  return std::make_shared<Sprite>(SpriteRasterizer::Rasterize(style));
}

// Texels that differ from their neighbours, solid but for a clear frame (so they are blended).
std::shared_ptr<const Sprite> Photo(int w, int h) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  uint32_t seed = 5;
  // Runs over bytes, not texels: i / 4 is the texel. With w = 100, byte 403 is the alpha of texel
  // 100, at x = 0, y = 1, which is on the frame and so clear.
  for (size_t i = 0; i < px.size(); ++i) {
    // The fixed start value gives the same picture in each run. The top byte is taken below
    // because the low bits of such a generator repeat after a few steps.
    seed = seed * 1664525u + 1013904223u;
    const int x = static_cast<int>(i / 4 % w), y = static_cast<int>(i / 4 / w);
    const bool frame = x == 0 || y == 0 || x == w - 1 || y == h - 1;
    px[i] = i % 4 == 3 ? (frame ? 0 : 255) : static_cast<uint8_t>(seed >> 24);
  }
  return std::make_shared<Sprite>(Sprite::FromTexture(Texture::FromPixels(w, h, std::move(px))));
}

// One colour per row, changing slowly: a backdrop the device fills row by row.
std::shared_ptr<const Sprite> Gradient() {
  // Both texels of a row are equal, so a row stays one colour when stretched sideways. The last
  // row, y = 63, is (93, 51, 153), so no channel wraps.
  std::vector<uint8_t> px;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 2; ++x) {
      px.insert(px.end(), {static_cast<uint8_t>(30 + y), static_cast<uint8_t>(20 + y / 2),
                           static_cast<uint8_t>(90 + y), 255});
    }
  }
  return std::make_shared<Sprite>(Sprite::FromTexture(Texture::FromPixels(2, 64, std::move(px))));
}

// One step of the scene's story. Changes add up: a step is drawn on top of what the steps before
// it left behind, so their order is part of the test.
struct Change {
  const char* what;
  std::function<void()> change;
  bool damage_all = false;  // the tracking device redraws everything, over its kept underlay
};

// Builds a scene in which the pieces take different paths through the device, and keeps plain
// pointers to those the steps alter. Objects are drawn in the order they are made here, so moving
// a block changes what blends over what.
class SoftwareRunsTest : public test::UiFixture {
 protected:
  void SetUp() override {
    // Has to come first: the camera and canvas used below belong to the base fixture.
    UiFixture::SetUp();
    camera->SetBackgroundColor(Color(0.15f, 0.1f, 0.3f));
    MakeImage("Backdrop", canvas_object, {0, 0}, {1080, 1920})
        ->GetComponent<Image>()
        ->SetSprite(Gradient());
    // A picture that is the first thing drawn over the backdrop's rows.
    photo = MakeImage("Photo", canvas_object, {-300, -880}, {400, 120})->GetComponent<Image>();
    // 100 x 30 texels over 400 x 120 stretches each texel fourfold, so runs of equal pixels are
    // short here, unlike on the panels.
    photo->SetSprite(Photo(100, 30));
    // A screen under a dimmer, as under a dialog: the tracking device keeps it and puts it back.
    for (int i = 0; i < 8; ++i) {
      MakeImage("Tile" + std::to_string(i), canvas_object, {-420.f + 120 * i, 820}, {100, 100})
          ->GetComponent<Image>()
          ->SetSprite(Styled(SpriteShape::kRoundRect, {64, 64}, 16, Color(0.3f, 0.6f, 1), true));
    }
    // No sprite is set, so this is a flat tint over the whole canvas; at alpha 0.6 it leaves 40%
    // of what lies beneath.
    dimmer = MakeImage("Dimmer", canvas_object, {0, 0}, {1080, 1920})->GetComponent<Image>();
    dimmer->SetColor(Color(0.07f, 0.05f, 0.15f, 0.6f));
    panel = MakeImage("Panel", canvas_object, {0, 60}, {960, 1500})->GetComponent<Image>();
    panel->SetSprite(Styled(SpriteShape::kRoundRect, {120, 120}, 40, Color(1, 1, 1), true));
    // Slicing keeps the corners at their size and stretches the white middle, which yields long
    // runs of one texel.
    panel->SetType(Image::Type::kSliced);
    for (int i = 0; i < 3; ++i) {
      Image* card = MakeImage("Card" + std::to_string(i), panel->gameObject(), {0, 450.f - 380 * i},
                              {820, 300})
                        ->GetComponent<Image>();
      // Card 1 alone has a stroke, so its rows change colour near the ends before the flat middle
      // begins.
      card->SetSprite(Styled(SpriteShape::kRoundRect, {96, 96}, 30, Color(0.95f, 0.94f, 0.98f),
                             false, i == 1 ? 4.f : 0.f));
      card->SetType(Image::Type::kSliced);
      // The translucent tint makes card 2 blend even where its texels are opaque; the other two
      // start out untinted.
      if (i == 2) card->SetColor(Color(0.9f, 0.8f, 1, 0.8f));
      cards.push_back(card);
      SceneObject* label_object =
          MakeRect("Label" + std::to_string(i), card->gameObject(), {60, 40}, {600, 120});
      Text* label = label_object->AddComponent<Text>();
      // Sizes 70, 60 and 50 go with three kinds of text: plain, bold with an outline, and
      // translucent with a shadow.
      label->SetText(i == 0 ? "Big Sale 8000" : i == 1 ? "VIP Membership" : "Giant Bundle");
      label->SetFontSize(70 - 10 * i);
      label->SetFontStyle(i == 1 ? FontStyle::kBold : FontStyle::kNormal);
      label->SetColor(i == 2 ? Color(0.2f, 0.15f, 0.35f, 0.9f) : Color(0.8f, 0.2f, 0.3f));
      if (i == 1) label_object->AddComponent<Outline>();
      if (i == 2) label_object->AddComponent<Shadow>();
      labels.push_back(label);
    }
    disc = MakeImage("Disc", canvas_object, {0, -650}, {700, 700})->GetComponent<Image>();
    disc->SetSprite(Styled(SpriteShape::kCircle, {256, 256}, 0, Color(1, 1, 1), false));
    // White texels take the tint as it is, so the disc's inside is one translucent colour over
    // panel, cards and text.
    disc->SetColor(Color(0.17f, 0.14f, 0.32f, 0.44f));
    SceneObject* letter_object = MakeRect("Letter", disc->gameObject(), {0, 150}, {300, 260});
    letter = letter_object->AddComponent<Text>();
    letter->SetText("N");
    letter->SetFontSize(200);
    letter->SetFontStyle(FontStyle::kBold);
    letter->SetColor(Color(1, 1, 1));
    letter->SetAlignment(TextAnchor::kMiddleCenter);
    // Cards and labels hang below the panel's object; the disc and its letter do not.
    group = panel->gameObject()->AddComponent<CanvasGroup>();
  }

  static RectTransform* Rt(Component* c) { return RectTransform::Of(*c->gameObject()); }

  Image* photo = nullptr;
  Image* dimmer = nullptr;
  Image* panel = nullptr;
  std::vector<Image*> cards;
  std::vector<Text*> labels;
  Image* disc = nullptr;
  Text* letter = nullptr;
  CanvasGroup* group = nullptr;
};

// Three devices draw the same scene after each step and their bytes are compared: one with the
// shortcuts switched off as the reference, one with them and no deferral, and one deferred with
// damage tracking.
TEST_F(SoftwareRunsTest, ShortcutsGiveTheBytesOfDrawingEveryTexel) {
  const std::vector<Change> steps = {
      {"first frame", [] {}},
      {"nothing changed (kept stretches drawn)", [] {}},
      {"everything redrawn", [] {}, true},
      {"a label's text changes", [&] { labels[0]->SetText("Big Sale 9000!"); }},
      {"a label's colour changes", [&] { labels[1]->SetColor(Color(0.1f, 0.6f, 0.9f)); }},
      {"a label fades", [&] { labels[0]->SetColor(Color(0.8f, 0.2f, 0.3f, 0.5f)); }},
      {"the big letter changes", [&] { letter->SetText("W"); }},
      {"the big letter's colour goes translucent",
       [&] { letter->SetColor(Color(1, 0.9f, 0.2f, 0.7f)); }},
      {"a card moves between pixels",
       [&] {
         // The card stood at (0, 70); the fractions put its edges and its outlined label between
         // pixels, so edge pixels mix neighbouring texels.
         Rt(cards[1])->SetAnchoredPosition({20.4f, 71.7f});
       }},
      {"a card is resized",
       [&] {
         // Shrinks from 820 x 300, which changes the length of the stretched middle but not the
         // corners.
         Rt(cards[0])->SetSizeDelta({760, 280});
       }},
      {"a card's tint changes", [&] { cards[2]->SetColor(Color(0.6f, 1, 0.7f)); }},
      {"a card's tint goes translucent", [&] { cards[0]->SetColor(Color(1, 1, 1, 0.6f)); }},
      {"the disc's tint changes", [&] { disc->SetColor(Color(0.9f, 0.3f, 0.1f, 0.8f)); }},
      {"the disc goes opaque", [&] { disc->SetColor(Color(0.3f, 0.5f, 0.9f)); }},
      {"the picture on the backdrop moves",
       [&] {
         // Moves by 19.5 and 9.5, so the place it leaves has to show the backdrop's rows again.
         Rt(photo)->SetAnchoredPosition({-280.5f, -870.5f});
       }},
      {"the disc moves",
       [&] {
         // Both coordinates end in fractions, and the letter moves along as the disc's child.
         Rt(disc)->SetAnchoredPosition({-130.5f, -610.25f});
       }},
      {"the panel fades", [&] { group->SetAlpha(0.55f); }},
      {"the panel is whole again", [&] { group->SetAlpha(1); }},
      {"the dimmer darkens", [&] { dimmer->SetColor(Color(0.07f, 0.05f, 0.15f, 0.8f)); }},
      {"over the dimmer after it changed", [&] { labels[2]->SetText("Giant Bundle 2"); }},
      {"and again, over the kept underlay", [&] { labels[2]->SetText("Giant Bundle 3"); }},
      {"everything redrawn over the kept underlay", [] {}, true},
      {"the panel's centre is left out", [&] { panel->SetFillCenter(false); }},
  };
  // The pool is shared by the whole process; the count is put back at the end of the test.
  RowPool::Get().SetThreads(3);
  for (const bool wide : {true, false}) {
    // The call returns the setting now in force. Where wide vectors cannot be had it differs from
    // the request, and the pass is skipped instead of running the portable loops twice.
    if (pixel_rows::UseWideVectors(wide) != wide) continue;
    SCOPED_TRACE(wide ? "wide vectors" : "portable vectors");
    // New devices for each pass, so the first step meets no kept pixels from the other loops. The
    // scene itself carries over, which is fine for the comparison as all three devices draw the
    // same state.
    auto every_texel = SoftwareRenderer::Create(540, 960);
    auto shortcuts = SoftwareRenderer::Create(540, 960);
    auto tracked = SoftwareRenderer::Create(540, 960);
    ASSERT_TRUE(every_texel && shortcuts && tracked);
    // The reference must have each shortcut off by name: one left on could make the same mistake
    // on both sides and hide it.
    every_texel->SetUniformRuns(false);
    every_texel->SetGlyphInk(false);
    every_texel->SetLazyUnderlay(false);
    every_texel->SetDeferred(false);
    shortcuts->SetDeferred(false);
    shortcuts->SetLazyUnderlay(true);
    tracked->SetDeferred(true);  // band by band, on several threads
    // Comes before the steps, which ask this device for its damage tracker.
    tracked->SetDamageTracking(true);
    std::vector<uint8_t> want, got, got_tracked;
    int w = 0, h = 0;
    for (const Change& step : steps) {
      SCOPED_TRACE(step.what);
      step.change();
      // The scene advances once per step, not once per device; otherwise the three would draw
      // different moments.
      UiFixture::Step(1);
      if (step.damage_all) tracked->damageTracker()->DamageAll();
      for (SoftwareRenderer* device : {every_texel.get(), shortcuts.get(), tracked.get()}) {
        UiRenderer::RenderTo(*device);
      }
      // Pixels are read before EndFrame closes the frame. The sizes in w and h are overwritten by
      // each read, so the buffer lengths are compared instead.
      ASSERT_TRUE(every_texel->ReadPixels(want, w, h));
      ASSERT_TRUE(shortcuts->ReadPixels(got, w, h));
      ASSERT_TRUE(tracked->ReadPixels(got_tracked, w, h));
      for (SoftwareRenderer* device : {every_texel.get(), shortcuts.get(), tracked.get()}) {
        device->EndFrame();
      }
      ASSERT_EQ(want.size(), got.size());
      ASSERT_EQ(want.size(), got_tracked.size());
      // Differences are counted and reported once, since a frame has 518,400 pixels and an
      // expectation per byte would flood the output.
      size_t differ = 0, differ_tracked = 0;
      for (size_t i = 0; i < want.size(); ++i) {
        differ += want[i] != got[i];
        differ_tracked += want[i] != got_tracked[i];
      }
      EXPECT_EQ(differ, 0u) << "bytes that differ with the shortcuts";
      EXPECT_EQ(differ_tracked, 0u) << "bytes that differ on the tracking device";
      if (step.damage_all) {
        // Equal bytes alone would also come from drawing the whole screen afresh, so this asks
        // whether the kept underlay was really used.
        EXPECT_TRUE(tracked->damageTracker()->underlayUsed()) << "the kept underlay put back";
      }
    }
  }
  pixel_rows::UseWideVectors(true);
  RowPool::Get().SetThreads(RowPool::DefaultThreads());
}

// One row loop over texels that are all the same against the loop over the texels themselves,
// for every op, alpha class of the texel and tint, at lengths around the vector widths.
TEST(PixelRowsUniformTest, OneTexelRepeatedGivesTheBytesOfTheRow) {
  using pixel_rows::Op;
  const Op ops[] = {Op::kCopy, Op::kModulate, Op::kBlend, Op::kModulateBlend, Op::kCopyColour};
  // The top byte is alpha. Besides clear, half and opaque there are 0x01 and 0xFE, one step away
  // from the values where a loop may take a shorter way. 0x00FFFFFF is clear but has colour bits,
  // which a plain copy must keep.
  const uint32_t texels[] = {0x00000000u, 0x00FFFFFFu, 0xFF2B2452u, 0xFFFFFFFFu,
                             0x80F0506Eu, 0x01FF8000u, 0xFE102030u};
  const uint32_t tints[] = {0xFFFFFFFFu, 0x702B2452u, 0xFFF3F0FBu, 0x00FFFFFFu, 0xD9FFFFFFu};
  for (const bool wide : {true, false}) {
    if (pixel_rows::UseWideVectors(wide) != wide) continue;
    for (Op op : ops) {
      for (uint32_t texel : texels) {
        for (uint32_t tint : tints) {
          // Lengths on and beside multiples of 4, 8 and 16 reach both the vector part and the
          // leftover pixels: 67 is 64 and a tail of 3. With the other lists this makes 1,925 cases
          // per vector width.
          for (size_t n : {1u, 3u, 4u, 7u, 8u, 9u, 16u, 17u, 31u, 64u, 67u}) {
            SCOPED_TRACE(::testing::Message()
                         << "op " << static_cast<int>(op) << " texel " << std::hex << texel
                         << " tint " << tint << std::dec << " n " << n << (wide ? " wide" : ""));
            std::vector<uint32_t> under(n), want(n), got(n), row(n, texel);
            // Depends on length and texel only, so a failing case can be repeated alone with the
            // same pixels underneath.
            uint32_t seed = static_cast<uint32_t>(n) * 7919u + texel;
            for (uint32_t& p : under) {
              seed = seed * 1664525u + 1013904223u;
              // Mostly opaque pixels, some with the alpha blending leaves behind.
              p = seed >> 8 | (seed % 3 == 0 ? 0xFD000000u : 0xFF000000u);
            }
            // Both rows start from the same pixels because the blending ops read the pixels they
            // write over.
            want = under;
            got = under;
            pixel_rows::Apply(op, want.data(), row.data(), n, tint);
            pixel_rows::ApplyUniform(op, got.data(), n, texel, tint);
            EXPECT_EQ(got, want);
          }
        }
      }
    }
  }
  // Put back for the tests that follow, as the choice is global.
  pixel_rows::UseWideVectors(true);
}

}  // namespace
}  // namespace qv
