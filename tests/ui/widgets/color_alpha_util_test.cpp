/*
 * Exercises the helpers that change a graphic's colour or alpha and switch its object on or off.
 * Colour forms run as a table over an image and a text, each from the same starting colour, so
 * channels that must be kept show up as unchanged. The activation tests compare the object's own
 * flag with its state in the hierarchy and count the enable and disable calls that get through.
 */
#include "ui/widgets/color_alpha_util.h"

#include <gtest/gtest.h>

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace qv {
namespace {

// One step of an 8-bit channel is about 0.0039, so this tolerance still tells neighbouring values
// apart, yet accepts 0.502 for 128 / 255.
void ExpectColor(Color got, Color want) {
  EXPECT_NEAR(got.r, want.r, 1e-3f);
  EXPECT_NEAR(got.g, want.g, 1e-3f);
  EXPECT_NEAR(got.b, want.b, 1e-3f);
  EXPECT_NEAR(got.a, want.a, 1e-3f);
}

class ColorAlphaUtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    object = SceneObject::CreateWith<RectTransform>("Graphic");
    image = object->AddComponent<Image>();
  }
  void TearDown() override { Engine::Reset(); }

  SceneObject* object = nullptr;
  Image* image = nullptr;
};

TEST_F(ColorAlphaUtilTest, SetAlphaKeepsTheChannelsOnEveryGraphicKind) {
  Text* text = SceneObject::CreateWith<RectTransform>("Text")->AddComponent<Text>();
  RawImage* raw = SceneObject::CreateWith<RectTransform>("Raw")->AddComponent<RawImage>();
  // The casts give the list one element type, which a range of different derived pointers would
  // lack.
  for (Graphic* g :
       {static_cast<Graphic*>(image), static_cast<Graphic*>(text), static_cast<Graphic*>(raw)}) {
    g->SetColor({1, 0.5f, 0, 1});
    ColorAlphaUtil::SetAlpha(g, 0.3f);
    ExpectColor(g->color(), {1, 0.5f, 0, 0.3f});
  }
  ColorAlphaUtil::SetAlpha(nullptr, 0.3f);  // a missing graphic is ignored
}

// Packed colours are read as 0xRRGGBB: 0x00FF80 gives red 0, green 255, blue 128. A packed alpha
// counts by its low byte, so 0x180 becomes 0x80, or 128 / 255. Html text that does not parse
// leaves all four channels as they were, while six valid digits set alpha to 1.
TEST_F(ColorAlphaUtilTest, ColourFormsAsATable) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing; each one picks its
    // overload by the argument types it passes.
    void (*apply)(Graphic*);
    Color want;
  };
  // Every case starts from (0.1, 0.2, 0.3, 0.4).
  const Case cases[] = {
      {"floats keep alpha",
       [](Graphic* g) { ColorAlphaUtil::SetColor(g, 1.f, 0.f, 0.5f); },
       {1, 0, 0.5f, 0.4f}},
      {"floats with alpha",
       [](Graphic* g) { ColorAlphaUtil::SetColor(g, 1.f, 0.f, 0.5f, 0.9f); },
       {1, 0, 0.5f, 0.9f}},
      {"packed keeps alpha",
       [](Graphic* g) { ColorAlphaUtil::SetColor(g, 0x00FF80); },
       {0, 1, 128 / 255.f, 0.4f}},
      {"packed alpha 255",
       [](Graphic* g) { ColorAlphaUtil::SetColor(g, 0x00FF80, 255); },
       {0, 1, 0.502f, 1}},
      {"packed alpha uses its low byte",
       [](Graphic* g) { ColorAlphaUtil::SetColor(g, 0x00FF80, 0x180); },
       {0, 1, 0.502f, 128 / 255.f}},
      {"packed ignores bits above red",
       [](Graphic* g) { ColorAlphaUtil::SetColor(g, 0x7F0000FF); },
       {0, 0, 1, 0.4f}},
      {"html six digits is opaque",
       [](Graphic* g) { ColorAlphaUtil::SetColor(g, "#FF8000"); },
       {1, 128 / 255.f, 0, 1}},
      {"html eight digits carries alpha",
       [](Graphic* g) { ColorAlphaUtil::SetColor(g, "#ff800040"); },
       {1, 128 / 255.f, 0, 64 / 255.f}},
      {"html without #",
       [](Graphic* g) { ColorAlphaUtil::SetColor(g, "FF8000"); },
       {0.1f, 0.2f, 0.3f, 0.4f}},
      {"html bad digit",
       [](Graphic* g) { ColorAlphaUtil::SetColor(g, "#FF80G0"); },
       {0.1f, 0.2f, 0.3f, 0.4f}},
      {"html wrong length",
       [](Graphic* g) { ColorAlphaUtil::SetColor(g, "#FF80"); },
       {0.1f, 0.2f, 0.3f, 0.4f}},
      {"a colour name is no html colour",
       [](Graphic* g) { ColorAlphaUtil::SetColor(g, "red"); },
       {0.1f, 0.2f, 0.3f, 0.4f}},
      {"colour and alpha ignores the colour's alpha",
       [](Graphic* g) { ColorAlphaUtil::SetColor(g, Color(0.7f, 0.6f, 0.5f, 0.1f), 0.8f); },
       {0.7f, 0.6f, 0.5f, 0.8f}},
  };
  Text* text = SceneObject::CreateWith<RectTransform>("Text")->AddComponent<Text>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (Graphic* g : {static_cast<Graphic*>(image), static_cast<Graphic*>(text)}) {
      // The colour is reset before each form. Otherwise a rejected html string would be compared
      // with what the previous case left behind.
      g->SetColor({0.1f, 0.2f, 0.3f, 0.4f});
      c.apply(g);
      ExpectColor(g->color(), c.want);
    }
    c.apply(nullptr);  // missing graphics are ignored by every form
  }
}

// Integer division would turn 128 / 255 into 0, and dividing by 256 would give 0.5 instead of
// about 0.50196. The float comparison here is much tighter than ExpectColor, so it notices the
// second as well.
TEST_F(ColorAlphaUtilTest, PackedChannelOf128IsAFloatDivision) {
  image->SetColor({0, 0, 0, 0.4f});
  ColorAlphaUtil::SetColor(image, (0 << 16) | (255 << 8) | 128);
  EXPECT_FLOAT_EQ(image->color().b, 128.f / 255.f);
  EXPECT_FLOAT_EQ(image->color().a, 0.4f);
}

// This form takes and returns a colour value; no graphic is involved.
TEST_F(ColorAlphaUtilTest, AlphaReplacesOnlyTheAlpha) {
  ExpectColor(ColorAlphaUtil::Alpha({0.2f, 0.4f, 0.6f, 1}, 0.5f), {0.2f, 0.4f, 0.6f, 0.5f});
}

TEST_F(ColorAlphaUtilTest, SetActiveFollowsTheObjectsOwnFlag) {
  SceneObject* parent = SceneObject::Create("Parent");
  object->SetParent(parent);

  ColorAlphaUtil::SetActive(image, false);
  EXPECT_FALSE(object->activeSelf());
  ColorAlphaUtil::SetActive(image, true);
  EXPECT_TRUE(object->activeSelf());

  // Under an inactive parent the object's own flag is what is compared and set.
  parent->SetActive(false);
  // The object is already inactive in the hierarchy here. A helper that compared that state would
  // see nothing to do and leave the own flag true.
  ColorAlphaUtil::SetActive(image, false);
  EXPECT_FALSE(object->activeSelf());
  ColorAlphaUtil::SetActive(image, true);
  EXPECT_TRUE(object->activeSelf());
  // Setting the own flag cannot overrule the parent, so the object stays hidden until the parent
  // is active again.
  EXPECT_FALSE(object->activeInHierarchy());

  ColorAlphaUtil::SetActive(nullptr, true);  // a missing component does nothing
}

// Counts OnEnable/OnDisable: a redundant SetActive must not reach the engine's activation.
class ActivationCounter : public Component {
 public:
  int enables = 0, disables = 0;
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

TEST_F(ColorAlphaUtilTest, SetActiveToTheCurrentStateChangesNothing) {
  auto* counter = object->AddComponent<ActivationCounter>();
  // Adding the component to an active object enables it once. That is the baseline for the counts
  // below.
  ASSERT_EQ(counter->enables, 1);
  ColorAlphaUtil::SetActive(counter, true);
  EXPECT_EQ(counter->enables, 1);
  EXPECT_EQ(counter->disables, 0);
  // The first call really disables the object, the second finds it disabled already, so the count
  // must stop at 1.
  ColorAlphaUtil::SetActive(counter, false);
  ColorAlphaUtil::SetActive(counter, false);
  EXPECT_EQ(counter->disables, 1);
}

}  // namespace
}  // namespace qv
