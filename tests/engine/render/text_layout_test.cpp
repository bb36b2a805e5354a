/*
 * Lays out short strings with the default font and checks line breaks, tags, best fit, anchors,
 * spacing, kerning and the mesh made from the result. Most tests take their settings from the
 * fixture, change a field or two, call TextLayout::Build and read the lines, glyphs and fits flag
 * it returns. Expected positions come from a second layout or from the font's own metrics, with a
 * small tolerance, so few pixel values are written down. The missing font test stands outside the
 * fixture and reads its log lines through a global list, because the log sink is a plain function.
 */
#include "engine/render/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/color_names.h"
#include "engine/render/font_cache.h"
#include "engine/util/log.h"

namespace qv {
namespace {

std::vector<std::string> g_log;
// Must be taken out of Log again by the test that installs it, or later tests would keep adding
// lines to g_log.
void Capture(LogLevel, const std::string& line) { g_log.push_back(line); }

// Joins the glyphs back into a string in layout order. Code points from 0x80 up are skipped
// because one char can't hold them, so compare the result with ASCII text.
std::string Visible(const TextLayout& layout) {
  std::string out;
  for (const auto& g : layout.glyphs) {
    if (g.codepoint < 0x80) out += static_cast<char>(g.codepoint);
  }
  return out;
}

class TextLayoutTest : public ::testing::Test {
 protected:
  // A failed ASSERT here makes gtest skip the test body, so the tests can use font_ without
  // checking it.
  void SetUp() override {
    font_ = FontCache::Default();
    ASSERT_TRUE(font_) << "assets/Fonts/DejaVuSans.ttf is missing";
  }
  // Leaves the other fields at their defaults. The wrapping and tag tests rely on that: they
  // expect wrapping and rich text without switching them on.
  TextSettings Settings(Vector2 box, int size = 40) const {
    TextSettings s;
    s.font = font_;
    s.fontSize = size;
    s.boxSize = box;
    return s;
  }
  std::shared_ptr<Font> font_;
};

struct BestFitCase {
  const char* name;
  const char* text;
  Vector2 box;
  // The minimum may be above the maximum; one case does this on purpose.
  int minSize, maxSize;
  bool wrap;
};

TEST_F(TextLayoutTest, BestFitStaysWithinMaxAndFitsWhenPossible) {
  const BestFitCase cases[] = {
      {"short word, roomy box", "Play", {600, 200}, 10, 60, true},
      {"sentence wraps",
       "Find every word hidden in the letters to finish the level",
       {420, 260},
       12,
       90,
       true},
      {"no wrap limited by width", "Collect the daily bonus now", {300, 400}, 10, 120, false},
      {"long word is shrunk, not cut", "Congratulations", {260, 300}, 8, 100, true},
      {"explicit lines", "Level 12\nComplete!\nStars: 3", {400, 240}, 10, 80, true},
      {"size tag scales", "<size=80>BIG</size> small", {300, 120}, 10, 60, true},
      {"impossible box", "Nothing fits in here", {12, 6}, 10, 40, true},
      {"min above max", "Swapped limits", {500, 100}, 70, 30, true},
      {"empty", "", {100, 50}, 10, 40, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TextSettings s = Settings(c.box);
    s.bestFit = true;
    s.minSize = c.minSize;
    s.maxSize = c.maxSize;
    s.wrap = c.wrap;
    TextLayout layout = TextLayout::Build(c.text, s);
    // The maximum wins when the limits are swapped. For 70 and 30, hi is 30 and lo is min(70, 30)
    // = 30, so the two checks below leave 30 as the one allowed size.
    int hi = std::max(1, c.maxSize);
    int lo = std::min(c.minSize, hi);
    EXPECT_LE(layout.fontSize, hi);
    EXPECT_GE(layout.fontSize, lo);

    // One-size best fit lays out at exactly that size, tag sizes scaled the same way.
    auto at = [&](int size) {
      TextSettings fixed = s;
      fixed.minSize = fixed.maxSize = size;
      return TextLayout::Build(c.text, fixed);
    };
    // The smallest size tells which outcome to expect. If even lo overflows, Build has to fall
    // back to lo and report it as the chosen size; otherwise the chosen size must fit.
    if (at(lo).fits) {
      EXPECT_TRUE(layout.fits) << "chose " << layout.fontSize;
      EXPECT_LE(layout.preferredHeight, c.box.y + 0.5f);
      for (const auto& line : layout.lines) EXPECT_LE(line.width, c.box.x + 0.5f);
      // Proves that the choice is the largest by trying one size more. At hi there is nothing
      // larger to try. Text that fits at every size, such as an empty string, must therefore come
      // out at hi.
      if (layout.fontSize < hi) {
        EXPECT_FALSE(at(layout.fontSize + 1).fits) << "a larger size fits too";
      }
    } else {
      EXPECT_EQ(layout.fontSize, lo);
    }
  }
}

struct TagCase {
  const char* name;
  const char* text;
  bool rich;
  // What a reader would see, which includes the markup itself when a tag is not accepted.
  const char* visible;
};

TEST_F(TextLayoutTest, TagsAreHiddenOnlyWhenRichTextIsOnAndWellFormed) {
  const TagCase cases[] = {
      {"bold", "<b>Hi</b>!", true, "Hi!"},
      {"colour hex", "<color=#FF0000>red</color>", true, "red"},
      {"colour hex alpha", "<color=#00FF0080>g</color>", true, "g"},
      {"colour name", "<color=orange>gold</color>", true, "gold"},
      {"quoted value", "<color=\"#112233\">q</color>", true, "q"},
      {"size", "<size=20>s</size>S", true, "sS"},
      {"nested", "<b><color=red>a<size=30>b</size></color></b>c", true, "abc"},
      {"rich off shows tags", "<b>Hi</b>", false, "<b>Hi</b>"},
      {"rich off colour", "<color=red>x</color>", false, "<color=red>x</color>"},
      {"unclosed open tag", "<b>Hi", true, "<b>Hi"},
      {"stray closing tag", "Hi</b>", true, "Hi</b>"},
      {"unknown tag", "<i>x</i>", true, "<i>x</i>"},
      {"bad colour", "<color=nope>x</color>", true, "<color=nope>x</color>"},
      {"bad size", "<size=-3>x</size>", true, "<size=-3>x</size>"},
      {"lone bracket", "a < b > c", true, "a < b > c"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The box is wide enough to keep each case on one line. A wrapped line would drop the space at
    // the break, and "a < b > c" would no longer compare equal.
    TextSettings s = Settings({2000, 400});
    s.richText = c.rich;
    // A rejected tag stays in the text together with its partner: with the unknown colour nope,
    // both <color=nope> and </color> are printed.
    EXPECT_EQ(Visible(TextLayout::Build(c.text, s)), c.visible);
  }
}

TEST_F(TextLayoutTest, TagsSetColourSizeAndBoldPerGlyph) {
  TextSettings s = Settings({2000, 400}, 40);
  const Color ink = Color::FromBytes(0x12, 0x34, 0x56);
  // The tag below spells the name Layout_Test_Ink, so this also checks that the lookup ignores
  // letter case.
  ColorNames::Register("layout_test_ink", ink);  // a name the game would register
  TextLayout layout = TextLayout::Build(
      "<color=#FF000080>a<size=64>b<b>c</b></size></color><color=Layout_Test_Ink>d</color>e", s);
  // Has to stop the test on failure, since the checks below index glyphs 0 to 4 as the letters a
  // to e.
  ASSERT_EQ(Visible(layout), "abcde");
  // Nested tags add up and each closing tag brings back what held before it: a has a colour, b
  // also has size 64, c is bold as well, and e is back to size 40 with no colour.
  const auto& g = layout.glyphs;
  EXPECT_TRUE(g[0].hasColor);
  EXPECT_EQ(g[0].color, Color::FromBytes(255, 0, 0, 128));
  EXPECT_EQ(g[0].size, 40);
  EXPECT_EQ(g[1].size, 64);
  EXPECT_FALSE(g[1].bold);
  EXPECT_TRUE(g[2].bold);
  EXPECT_EQ(g[2].size, 64);
  EXPECT_EQ(g[3].color, ink);
  EXPECT_FALSE(g[4].hasColor);
  EXPECT_FALSE(g[4].bold);
  EXPECT_EQ(g[4].size, 40);
  // A bigger glyph makes its line taller than a plain one.
  TextLayout plain = TextLayout::Build("abcde", s);
  EXPECT_GT(layout.lines[0].height, plain.lines[0].height);
  // Source offsets point at the characters, past the tags.
  EXPECT_EQ(std::string("<color=#FF000080>a").size() - 1, g[0].sourceIndex);
}

TEST_F(TextLayoutTest, WrapBreaksAtSpacesAndKeepsLinesInsideTheBox) {
  TextSettings s = Settings({330, 1000}, 40);
  const std::string text = "one two three four five six";
  TextLayout layout = TextLayout::Build(text, s);
  ASSERT_GT(layout.lineCount(), 1);
  for (const auto& line : layout.lines) {
    EXPECT_LE(line.width, 330.5f);
    // firstGlyph is used as an index next, which needs a line with at least one glyph.
    ASSERT_GT(line.glyphCount, 0);
    EXPECT_NE(layout.glyphs[line.firstGlyph].codepoint, U' ') << "line starts with a space";
  }
  // Each break swallows one space, so n lines lose n - 1 characters. The text has 27; broken into
  // 3 lines it would keep 25 glyphs, and 25 + 3 - 1 = 27.
  EXPECT_EQ(Visible(layout).size() + layout.lineCount() - 1, text.size())
      << "only the spaces where lines break disappear";
  EXPECT_GT(layout.preferredWidth, 330) << "preferred width is the unwrapped width";
  // The bottom of the last line equals the block height because the default alignment starts the
  // block at the top of the box.
  EXPECT_NEAR(layout.preferredHeight, layout.lines.back().top + layout.lines.back().height, 0.01);

  // Without wrapping the same text runs past the 330 wide box on one line, and the width of that
  // line is the preferred width reported above.
  s.wrap = false;
  TextLayout one = TextLayout::Build(text, s);
  EXPECT_EQ(one.lineCount(), 1);
  EXPECT_FALSE(one.fits);
  EXPECT_NEAR(one.lines[0].width, layout.preferredWidth, 0.01);
}

TEST_F(TextLayoutTest, WordWiderThanTheBoxIsCutWithoutBestFit) {
  TextSettings s = Settings({120, 1000}, 40);
  TextLayout layout = TextLayout::Build("Wonderful", s);
  EXPECT_GT(layout.lineCount(), 1);
  // The pieces lie inside the box, yet a word cut in two still counts as not fitting. Best fit
  // depends on this to shrink a long word instead of cutting it.
  EXPECT_FALSE(layout.fits);
  for (const auto& line : layout.lines) EXPECT_LE(line.width, 120.5f);
}

TEST_F(TextLayoutTest, NineAnchorsPlaceTheBlock) {
  const Vector2 box{500, 300};
  TextSettings s = Settings(box, 40);
  TextLayout ref = TextLayout::Build("Hi", s);
  const float w = ref.lines[0].width, h = ref.preferredHeight;
  struct Case {
    TextAnchor anchor;
    float x, top;
  } cases[] = {
      {TextAnchor::kUpperLeft, 0, 0},
      {TextAnchor::kUpperCenter, (box.x - w) / 2, 0},
      {TextAnchor::kUpperRight, box.x - w, 0},
      {TextAnchor::kMiddleLeft, 0, (box.y - h) / 2},
      {TextAnchor::kMiddleCenter, (box.x - w) / 2, (box.y - h) / 2},
      {TextAnchor::kMiddleRight, box.x - w, (box.y - h) / 2},
      {TextAnchor::kLowerLeft, 0, box.y - h},
      {TextAnchor::kLowerCenter, (box.x - w) / 2, box.y - h},
      {TextAnchor::kLowerRight, box.x - w, box.y - h},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.anchor));
    s.alignment = c.anchor;
    TextLayout layout = TextLayout::Build("Hi", s);
    ASSERT_EQ(layout.lineCount(), 1);
    EXPECT_NEAR(layout.lines[0].x, c.x, 0.01);
    EXPECT_NEAR(layout.lines[0].top, c.top, 0.01);
    // Pen positions are measured from the box, not from the line, so they must move with the
    // anchor too.
    EXPECT_NEAR(layout.glyphs[0].pen.x, c.x, 0.01);
  }
}

TEST_F(TextLayoutTest, LineSpacingScalesTheDistanceBetweenBaselines) {
  TextSettings s = Settings({1000, 1000}, 40);
  TextLayout single = TextLayout::Build("a\nb\n\nc", s);
  s.lineSpacing = 2;
  TextLayout twice = TextLayout::Build("a\nb\n\nc", s);
  ASSERT_EQ(single.lineCount(), 4);
  ASSERT_EQ(twice.lineCount(), 4);
  float step = single.lines[1].baseline - single.lines[0].baseline;
  EXPECT_GT(step, 40);
  EXPECT_NEAR(twice.lines[1].baseline - twice.lines[0].baseline, 2 * step, 0.01);
  // Four lines have three gaps, and doubling the spacing adds one step to each. The height of the
  // block grows by 3 steps, not 4.
  EXPECT_NEAR(twice.preferredHeight - single.preferredHeight, 3 * step, 0.01);
  EXPECT_EQ(single.lines[2].glyphCount, 0) << "an empty line still takes its height";
}

TEST_F(TextLayoutTest, EmptyTextHasNoLines) {
  TextLayout layout = TextLayout::Build("", Settings({100, 100}));
  EXPECT_EQ(layout.lineCount(), 0);
  EXPECT_EQ(layout.preferredWidth, 0);
  EXPECT_EQ(layout.preferredHeight, 0);
  // An empty layout counts as fitting, so check lineCount() before reading lines[0] even when fits
  // is true.
  EXPECT_TRUE(layout.fits);
}

TEST_F(TextLayoutTest, BadUtf8BecomesReplacementCharacters) {
  // A bad continuation byte and a sequence cut short by the end of the text.
  TextLayout layout = TextLayout::Build(std::string("a\xC3\x28z\xE2\x82"), Settings({800, 100}));
  // Six bytes give five glyphs. C3 expects a continuation byte, so it is replaced alone and 28 is
  // read afresh as '('. E2 82 is the start of a three-byte sequence and becomes one replacement,
  // not two.
  ASSERT_EQ(layout.glyphs.size(), 5u);
  EXPECT_EQ(layout.glyphs[0].codepoint, U'a');
  EXPECT_EQ(layout.glyphs[1].codepoint, 0xFFFDu);
  EXPECT_EQ(layout.glyphs[2].codepoint, U'(');
  EXPECT_EQ(layout.glyphs[3].codepoint, U'z');
  EXPECT_EQ(layout.glyphs[4].codepoint, 0xFFFDu);
}

TEST_F(TextLayoutTest, MeshGradientSpansTheWholeText) {
  TextLayout layout = TextLayout::Build("Top\nBottom", Settings({800, 400}, 40));
  TextMesh mesh = layout.BuildMesh({10, 20}, Color::white());
  ASSERT_FALSE(mesh.glyphs.empty());
  EXPECT_NEAR(mesh.glyphs[0].bounds.y, 20, 12) << "the mesh sits at the origin given";
  mesh.ApplyVerticalGradient(Color(1, 0, 0), Color(0, 0, 1));
  const auto& first = mesh.glyphs.front();  // 'T', on the top line
  const auto& last = mesh.glyphs.back();    // 'm', on the bottom line
  EXPECT_NEAR(first.colors[0].r, 1, 0.05);  // its top edge is the top of the text
  // A gradient applied to each glyph separately would leave no red here. Spread over both lines,
  // it is still part red at the foot of the T.
  EXPECT_GT(first.colors[3].r, 0.3);        // and its bottom edge is only part way down
  EXPECT_LT(first.colors[3].r, 0.9);
  EXPECT_GT(last.colors[2].b, last.colors[0].b);
}

TEST(TextLayoutFontTest, MissingFontLogsOnceAndLaysOutNothing) {
  g_log.clear();
  Log::SetSink(&Capture);
  EXPECT_EQ(FontCache::Get("Fonts/NoSuchFont"), nullptr);
  // The second lookup must fail quietly. A name asked for earlier in the process may have used up
  // its one message, so keep this name for this test.
  EXPECT_EQ(FontCache::Get("Fonts/NoSuchFont"), nullptr);
  // Comes before the ASSERT below, which would return early and leave Capture installed.
  Log::SetSink(nullptr);
  ASSERT_EQ(g_log.size(), 1u);
  EXPECT_NE(g_log[0].find("Fonts/NoSuchFont"), std::string::npos);

  // No font is set, and both Build and BuildMesh must cope with that by giving empty results.
  TextSettings s;
  s.boxSize = {100, 100};
  TextLayout layout = TextLayout::Build("hello", s);
  EXPECT_EQ(layout.lineCount(), 0);
  EXPECT_TRUE(layout.BuildMesh({}, Color::white()).glyphs.empty());
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// A kerned pair moves the second glyph of the pair, not the one after it.
TEST_F(TextLayoutTest, KerningPullsInTheSecondGlyphOfThePair) {
  TextSettings s = Settings({1000, 200}, 60);
  s.bold = true;
  TextLayout layout = TextLayout::Build("Tap", s);
  ASSERT_EQ(layout.glyphs.size(), 3u);
  // Asked with the same size and weight as the layout, since the figures compared below have to
  // come from the same version of the font.
  const int kern = font_->Kerning('T', 'a', 60, true);
  // With a kern of 0 the next checks would pass even if the layout ignored kerning.
  ASSERT_NE(kern, 0) << "the shipped font kerns T-a";
  float t_adv = static_cast<float>(font_->Glyph('T', 60, true).advance);
  float a_adv = static_cast<float>(font_->Glyph('a', 60, true).advance);
  // The distance between two pens is the first glyph's advance plus the pair's kern: an advance of
  // 40 and a kern of -5 would give 35. The step from a to p uses its own pair's kern, so the T-a
  // kern must not be counted again there.
  EXPECT_FLOAT_EQ(layout.glyphs[1].pen.x - layout.glyphs[0].pen.x, t_adv + kern);
  EXPECT_FLOAT_EQ(layout.glyphs[2].pen.x - layout.glyphs[1].pen.x,
                  a_adv + font_->Kerning('a', 'p', 60, true));
}

}  // namespace
}  // namespace qv
