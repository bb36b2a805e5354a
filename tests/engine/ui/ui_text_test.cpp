// The Text widget: best fit inside its rect, rich text on and off, truncation, preferred sizes,
// and what it hands the renderer (effects, mesh modifiers).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/font_cache.h"
#include "engine/render/ui_renderer.h"
#include "engine/ui/outline.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "ui_fixture.h"
#include "ui_recording_sink.h"

namespace qv {
namespace {

std::string Visible(const TextLayout& layout) {
  std::string out;
  for (const auto& g : layout.glyphs) {
    if (g.codepoint < 0x80) out += static_cast<char>(g.codepoint);
  }
  return out;
}

class TextTest : public test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    ASSERT_TRUE(FontCache::Default()) << "assets/Fonts/DejaVuSans.ttf is missing";
  }
  Text* MakeText(const std::string& s, Vector2 size) {
    SceneObject* o = MakeRect("text", canvas_object, {0, 0}, size);
    Text* t = o->AddComponent<Text>();
    t->SetText(s);
    return t;
  }
};

TEST_F(TextTest, BestFitNeverExceedsItsMaxAndFitsTheBox) {
  struct Case {
    const char* name;
    const char* text;
    Vector2 box;
    int min_size, max_size;
    HorizontalWrapMode wrap;
  };
  const Case cases[] = {
      {"short word, roomy box", "OK", {600, 300}, 10, 60, HorizontalWrapMode::kWrap},
      {"long line must shrink",
       "Collect every coin on the board today",
       {300, 60},
       10,
       80,
       HorizontalWrapMode::kWrap},
      {"wrapping paragraph",
       "The quick brown fox jumps over the lazy dog again and again",
       {400, 200},
       12,
       90,
       HorizontalWrapMode::kWrap},
      {"single line without wrap", "WONDERFUL", {250, 200}, 8, 120, HorizontalWrapMode::kOverflow},
      {"rich text sizes",
       "<size=90>BIG</size> small",
       {300, 80},
       10,
       60,
       HorizontalWrapMode::kWrap},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Text* t = MakeText(c.text, c.box);
    t->SetFontSize(c.max_size * 2);  // best fit ignores the set size
    t->SetResizeTextForBestFit(true);
    t->SetResizeTextMinSize(c.min_size);
    t->SetResizeTextMaxSize(c.max_size);
    t->SetHorizontalOverflow(c.wrap);
    const TextLayout& layout = t->layout();
    EXPECT_LE(t->fittedFontSize(), c.max_size);
    EXPECT_GE(t->fittedFontSize(), c.min_size);
    EXPECT_TRUE(layout.fits);
    EXPECT_LE(layout.preferredHeight, c.box.y + 0.5f);
    for (const TextLine& line : layout.lines) EXPECT_LE(line.width, c.box.x + 0.5f);
    EXPECT_EQ(Visible(layout).size() > 0, true);
    SceneObject::DestroyImmediate(t->gameObject());
  }
}

TEST_F(TextTest, BestFitFollowsTheRectAndTheText) {
  Text* t = MakeText("Level complete", {800, 200});
  t->SetResizeTextForBestFit(true);
  t->SetResizeTextMinSize(10);
  t->SetResizeTextMaxSize(100);
  int roomy = t->fittedFontSize();
  EXPECT_EQ(roomy, 100);
  t->rectTransform()->SetSizeDelta({200, 200});
  int narrow = t->fittedFontSize();
  EXPECT_LT(narrow, roomy);
  t->SetText("Level complete! Well done, you found every word");
  EXPECT_LT(t->fittedFontSize(), narrow);
  // Nothing fits: the min size is the floor.
  t->rectTransform()->SetSizeDelta({5, 5});
  EXPECT_EQ(t->fittedFontSize(), 10);
}

TEST_F(TextTest, RichTextTagsApplyOrShowLiterally) {
  Text* t = MakeText("<color=#FF0000>Red</color> <b>bold</b> <size=20>s</size>", {2000, 200});
  t->SetFontSize(40);
  const TextLayout& on = t->layout();
  EXPECT_EQ(Visible(on), "Red bold s");
  ASSERT_GE(on.glyphs.size(), 10u);
  EXPECT_TRUE(on.glyphs[0].hasColor);
  EXPECT_EQ(on.glyphs[0].color, Color(1, 0, 0, 1));
  EXPECT_FALSE(on.glyphs[4].hasColor);
  EXPECT_TRUE(on.glyphs[4].bold);
  EXPECT_EQ(on.glyphs.back().size, 20);

  t->SetSupportRichText(false);
  const TextLayout& off = t->layout();
  EXPECT_EQ(Visible(off), "<color=#FF0000>Red</color> <b>bold</b> <size=20>s</size>");
  for (const auto& g : off.glyphs) {
    EXPECT_FALSE(g.hasColor);
    EXPECT_FALSE(g.bold);
    EXPECT_EQ(g.size, 40);
  }
}

TEST_F(TextTest, VerticalTruncationHidesLinesThatDoNotFit) {
  Text* t = MakeText("one\ntwo\nthree\nfour", {400, 100});
  t->SetFontSize(40);
  t->SetAlignment(TextAnchor::kMiddleCenter);
  int shown = t->lineCount();
  EXPECT_GE(shown, 1);
  EXPECT_LT(shown, 4);
  const TextLayout& cut = t->layout();
  EXPECT_LE(cut.lines.back().top + cut.lines.back().height, 100.5f);
  EXPECT_GE(cut.lines.front().top, -0.5f);  // the kept lines are centred, not cut at the top
  t->SetVerticalOverflow(VerticalWrapMode::kOverflow);
  EXPECT_EQ(t->lineCount(), 4);
}

TEST_F(TextTest, PreferredSizesUseTheSetFontSize) {
  Text* t = MakeText("Hello world", {100, 50});
  t->SetFontSize(40);
  float wide = t->preferredWidth();
  EXPECT_GT(wide, 100);  // wider than the rect: the width is measured unwrapped
  t->SetText("Hello world, hello again");
  EXPECT_GT(t->preferredWidth(), wide);
  float tall = t->preferredHeight();  // wrapped at 100 units: several lines
  t->rectTransform()->SetSizeDelta({2000, 50});
  EXPECT_LT(t->preferredHeight(), tall);
  // Best fit shrinks what is drawn, not what layout asks for.
  t->SetResizeTextForBestFit(true);
  t->SetResizeTextMaxSize(20);
  EXPECT_GT(t->preferredWidth(), wide);
  EXPECT_EQ(t->minWidth(), 0);
}

TEST_F(TextTest, MissingFontDrawsAndMeasuresNothing) {
  Log::SetSink([](LogLevel, const std::string&) {});
  Text* t = MakeText("Hi", {100, 50});
  t->SetFontPath("Fonts/NoSuchFont");
  EXPECT_EQ(t->font(), nullptr);
  EXPECT_EQ(t->preferredWidth(), 0);
  EXPECT_EQ(t->lineCount(), 0);
  test::RecordingSink sink;
  UiRenderer::Draw(sink);
  EXPECT_TRUE(sink.entries.empty());
  Log::SetSink(nullptr);
}

class Recolour : public Component, public ITextMeshModifier {
 public:
  void ModifyTextMesh(TextMesh& mesh, const Text&) override {
    mesh.ApplyVerticalGradient(Color(1, 1, 0), Color(0, 0, 1));
    ++calls;
  }
  int calls = 0;
};

TEST_F(TextTest, EffectsAndMeshModifiersReachTheRenderer) {
  Text* t = MakeText("Star", {300, 100});
  t->SetFontSize(40);
  t->SetColor(Color(0, 1, 0, 0.5f));
  Outline* outline = t->gameObject()->AddComponent<Outline>();
  outline->SetEffectDistance({3, -3});
  outline->SetEffectColor(Color::black());
  Shadow* shadow = t->gameObject()->AddComponent<Shadow>();
  shadow->SetEffectDistance({4, -6});

  test::RecordingSink sink;
  UiRenderer::Draw(sink);
  auto texts = sink.Of(test::RecordingSink::Entry::Kind::kText);
  ASSERT_EQ(texts.size(), 1u);
  const TextDraw& cmd = texts[0]->text;
  EXPECT_EQ(cmd.color, Color(0, 1, 0, 0.5f));
  EXPECT_TRUE(cmd.outline);
  EXPECT_EQ(cmd.outlineDistance, Vector2(3, 3));
  EXPECT_TRUE(cmd.shadow);
  EXPECT_EQ(cmd.shadowOffset, Vector2(4, 6));  // down on screen
  // The box's top-left lands where the rect's top-left is on the device (centred 300x100).
  Vector2 origin = cmd.transform.Apply({0, 0});
  EXPECT_NEAR(origin.x, 540 - 150, 1e-3f);
  EXPECT_NEAR(origin.y, 960 - 50, 1e-3f);

  Recolour* modifier = t->gameObject()->AddComponent<Recolour>();
  test::RecordingSink sink2;
  UiRenderer::Draw(sink2);
  EXPECT_EQ(modifier->calls, 1);
  auto meshes = sink2.Of(test::RecordingSink::Entry::Kind::kTextMesh);
  ASSERT_EQ(meshes.size(), 1u);
  ASSERT_FALSE(meshes[0]->mesh.glyphs.empty());
  EXPECT_EQ(meshes[0]->mesh.glyphs.front().colors[0].b, 0);  // top of the gradient: yellow
  modifier->SetEnabled(false);
  test::RecordingSink sink3;
  UiRenderer::Draw(sink3);
  EXPECT_EQ(sink3.Of(test::RecordingSink::Entry::Kind::kText).size(), 1u);
}

}  // namespace
}  // namespace qv
