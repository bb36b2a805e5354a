// The UI renderer: draw order across canvases and siblings, skipped objects, canvas group alpha,
// mask clips, geometry on the device, effect copies, world renderers, and a real software frame.
#include "engine/render/ui_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/render_software.h"
#include "engine/render/sprite.h"
#include "engine/render/world_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/outline.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask2d.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"
#include "ui_recording_sink.h"

namespace qv {
namespace {

using Kind = test::RecordingSink::Entry::Kind;
// Builds UI trees, runs UiRenderer over them and inspects the result. Most tests draw into a
// RecordingSink and check the order, geometry and colours of the commands; the last two render
// through the software device and read pixels. Geometry is expected on a 1080x1920 device canvas
// with its origin at the top left and y downwards, while the UI places objects around the centre
// with y upwards. Drawing reads the scene as it stands, so a test can change a setting and draw
// again without stepping the engine.
constexpr float kEps = 1e-3f;

void ExpectRect(const Rect& a, const Rect& b) {
  EXPECT_NEAR(a.x, b.x, kEps);
  EXPECT_NEAR(a.y, b.y, kEps);
  EXPECT_NEAR(a.width, b.width, kEps);
  EXPECT_NEAR(a.height, b.height, kEps);
}

class RendererTest : public test::UiFixture {
 protected:
  // Images are told apart by their red channel.
  static Image* Tagged(SceneObject* o, int tag) {
    Image* img = o->GetComponent<Image>();
    // The tag travels as red in hundredths and ImageTags turns it back by rounding, so 7 becomes
    // 0.07 and then 7 again despite float error. Tags must differ within a test to be told apart.
    img->SetColor(Color(tag / 100.f, 1, 1, 1));
    return img;
  }
  static std::vector<int> ImageTags(const test::RecordingSink& sink) {
    std::vector<int> tags;
    for (const auto* e : sink.Of(Kind::kImage)) {
      tags.push_back(static_cast<int>(std::lround(e->image.color.r * 100)));
    }
    return tags;
  }
  // Returns the sink by value with its recorded commands. Keep it in a variable when using
  // pointers from Of beyond a single expression.
  static test::RecordingSink Draw() {
    test::RecordingSink sink;
    UiRenderer::Draw(sink);
    return sink;
  }
};

TEST_F(RendererTest, DrawsCanvasesInSortingOrderAndChildrenAfterParents) {
  SceneObject* a = MakeImage("a", canvas_object, {0, 0}, {100, 100});
  Tagged(a, 1);
  Tagged(MakeImage("a_child", a, {0, 0}, {10, 10}), 2);
  Tagged(MakeImage("b", canvas_object, {0, 0}, {100, 100}), 3);
  SceneObject* top = MakeCanvas("Top");
  top->GetComponent<Canvas>()->SetSortingOrder(2);
  Tagged(MakeImage("t", top, {0, 0}, {10, 10}), 4);
  SceneObject* low = MakeCanvas("Low");
  low->GetComponent<Canvas>()->SetSortingOrder(-2);
  Tagged(MakeImage("l", low, {0, 0}, {10, 10}), 5);
  SceneObject* pop = MakeCanvas("Pop", a);
  pop->GetComponent<Canvas>()->SetOverrideSorting(true);
  pop->GetComponent<Canvas>()->SetSortingOrder(1);
  Tagged(MakeImage("p", pop, {0, 0}, {10, 10}), 6);
  // The order runs -2, the main canvas, 1, 2. The popup is a child of "a", but its override moves
  // it out of that subtree, so 6 comes after 3 and not between 2 and 3.
  EXPECT_EQ(ImageTags(Draw()), (std::vector<int>{5, 1, 2, 3, 6, 4}));
}

TEST_F(RendererTest, SkipsInactiveObjectsDisabledGraphicsAndHiddenCanvases) {
  SceneObject* a = MakeImage("a", canvas_object, {0, 0}, {100, 100});
  Tagged(a, 1);
  Tagged(MakeImage("a_child", a, {0, 0}, {10, 10}), 2);
  SceneObject* b = MakeImage("b", canvas_object, {0, 0}, {100, 100});
  Tagged(b, 3);
  SceneObject* nested = MakeCanvas("Nested", canvas_object);
  Tagged(MakeImage("n", nested, {0, 0}, {10, 10}), 4);
  // Disabling a graphic hides just that graphic, whereas deactivating an object, as done to "b"
  // below, takes the object out as a whole.
  a->GetComponent<Image>()->SetEnabled(false);  // its child still draws
  b->SetActive(false);
  EXPECT_EQ(ImageTags(Draw()), (std::vector<int>{2, 4}));
  // Disabling a nested canvas hides its own content and leaves the rest of the parent canvas
  // drawing; disabling the root canvas below hides everything on it.
  nested->GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_EQ(ImageTags(Draw()), (std::vector<int>{2}));
  canvas->SetEnabled(false);
  EXPECT_TRUE(Draw().entries.empty());
}

TEST_F(RendererTest, CanvasGroupAlphaMultipliesDownTheTree) {
  SceneObject* panel = MakeImage("panel", canvas_object, {0, 0}, {100, 100});
  panel->GetComponent<Image>()->SetColor(Color(1, 1, 1, 0.8f));
  CanvasGroup* outer = panel->AddComponent<CanvasGroup>();
  outer->SetAlpha(0.5f);
  SceneObject* inner = MakeImage("inner", panel, {0, 0}, {10, 10});
  CanvasGroup* inner_group = inner->AddComponent<CanvasGroup>();
  inner_group->SetAlpha(0.5f);
  inner->GetComponent<Image>()->SetMaterialAlpha(0.5f);
  // Draws afresh on each call, so it reflects the settings changed since the last one.
  auto alphas = [&] {
    std::vector<float> out;
    test::RecordingSink sink = Draw();
    for (const auto* e : sink.Of(Kind::kImage)) out.push_back(e->image.color.a);
    return out;
  };
  std::vector<float> got = alphas();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_NEAR(got[0], 0.4f, kEps);    // 0.8 * 0.5
  EXPECT_NEAR(got[1], 0.125f, kEps);  // 0.5 * 0.5 * material 0.5
  inner_group->SetIgnoreParentGroups(true);
  got = alphas();
  // Without the outer group 0.5 * 0.5 = 0.25 is left: the inner group and the material. The
  // panel's own 0.8 colour alpha does not pass to children in either case.
  EXPECT_NEAR(got[1], 0.25f, kEps);
  outer->SetAlpha(0);  // the panel vanishes, the inner group ignores it
  got = alphas();
  // A command whose alpha comes to zero is left out altogether, so the inner image moves from
  // index 1 to index 0.
  ASSERT_EQ(got.size(), 1u);
  EXPECT_NEAR(got[0], 0.25f, kEps);
}

TEST_F(RendererTest, ImageGeometryOnTheDevice) {
  SceneObject* o = MakeImage("img", canvas_object, {100, 200}, {100, 50});
  // Copies the command out while the temporary sink still exists; a pointer or reference to it
  // would dangle after the return. With nothing drawn, at(0) throws instead of reading past the
  // end.
  auto first = [] { return Draw().Of(Kind::kImage).at(0)->image; };
  ImageDraw cmd = first();
  // Canvas (0, 0) is the screen centre; y flips to the device's downward axis.
  ExpectRect(cmd.rect, Rect(540 + 100 - 50, 960 - 200 - 25, 100, 50));
  EXPECT_TRUE(cmd.transform.IsIdentity());
  // A half-size screen still fills the same device canvas.
  Screen::SetSize(540, 960);
  // The same numbers as before, 540 + 100 - 50 = 590 and 960 - 200 - 25 = 735, because commands
  // use the device canvas and not screen pixels.
  ExpectRect(first().rect, Rect(590, 735, 100, 50));
  Screen::SetSize(1080, 1920);
  // Rotation goes into the transform; the rect's corners land where the world corners are.
  o->transform().SetLocalEulerAngles({0, 0, 90});
  cmd = first();
  EXPECT_FALSE(cmd.transform.IsIdentity());
  Vector2 tl = cmd.transform.Apply({cmd.rect.x, cmd.rect.y});  // local top-left (-50, 25)
  EXPECT_NEAR(tl.x, 540 + 100 - 25, kEps);                     // rotated to (-25, -50)
  EXPECT_NEAR(tl.y, 960 - 200 + 50, kEps);
  // Fill and slicing settings pass through.
  o->transform().SetLocalEulerAngles({0, 0, 0});
  Image* img = o->GetComponent<Image>();
  img->SetType(ImageType::kFilled);
  img->SetFillMethod(FillMethod::kHorizontal);
  img->SetFillOrigin(FillOrigin::kRight);
  img->SetFillAmount(0.25f);
  cmd = first();
  EXPECT_EQ(cmd.type, ImageType::kFilled);
  EXPECT_EQ(cmd.fillOrigin, FillOrigin::kRight);
  EXPECT_EQ(cmd.fillAmount, 0.25f);
  img->SetFillAmount(0);
  // With nothing filled, no command is sent at all, rather than one with an empty area.
  EXPECT_TRUE(Draw().Of(Kind::kImage).empty());
}

TEST_F(RendererTest, PreserveAspectAndNativeSize) {
  auto texture = Texture::Create(200, 100);
  auto sprite = std::make_shared<Sprite>(Sprite::FromTexture(texture));
  SceneObject* o = MakeImage("img", canvas_object, {0, 0}, {100, 100});
  Image* img = o->GetComponent<Image>();
  img->SetSprite(sprite);
  img->SetPreserveAspect(true);
  // The 200x100 sprite has a 2:1 shape, so inside 100x100 it takes the full width and half the
  // height, centred: y from -25 to 25.
  ExpectRect(img->DrawRect(), Rect(-50, -25, 100, 50));
  img->SetNativeSize();
  // Native size takes one unit per texture pixel here and overwrites the 100x100 set at creation.
  EXPECT_EQ(RectTransform::Of(*o)->rect().size(), Vector2(200, 100));
  EXPECT_EQ(img->preferredWidth(), 200);
  // A sprite whose picture is missing draws nothing rather than a white box.
  img->SetSprite(std::make_shared<Sprite>());
  EXPECT_TRUE(Draw().Of(Kind::kImage).empty());
}

TEST_F(RendererTest, MasksPushDeviceClipsAroundTheirChildren) {
  SceneObject* view = MakeImage("view", canvas_object, {0, 0}, {200, 100});
  Tagged(view, 1);
  Mask* mask = view->AddComponent<Mask>();
  Tagged(MakeImage("content", view, {0, 0}, {400, 400}), 2);
  SceneObject* popup = MakeCanvas("popup", view);
  popup->GetComponent<Canvas>()->SetOverrideSorting(true);
  Tagged(MakeImage("escaped", popup, {0, 0}, {10, 10}), 3);
  test::RecordingSink sink = Draw();
  std::vector<Kind> kinds;
  for (const auto& e : sink.entries) kinds.push_back(e.kind);
  // The mask's own image comes before the clip and its children inside it. The override popup is
  // drawn after the clip is popped, so it is not cut although it sits below the mask in the tree.
  EXPECT_EQ(kinds, (std::vector<Kind>{Kind::kImage, Kind::kPushClip, Kind::kImage, Kind::kPopClip,
                                      Kind::kImage}));
  // The 200x100 view is centred on the device point (540, 960), so its corner is at 540 - 100 =
  // 440 and 960 - 50 = 910.
  ExpectRect(sink.Of(Kind::kPushClip)[0]->clip, Rect(440, 910, 200, 100));
  mask->SetShowMaskGraphic(false);
  // Hiding the mask graphic removes tag 1 from the output, while the content below it still draws.
  EXPECT_EQ(ImageTags(Draw()), (std::vector<int>{2, 3}));
  // RectMask2D clips the same way; rotated masks clip to their bounding box.
  SceneObject::DestroyImmediate(mask);
  view->AddComponent<RectMask2D>();
  view->transform().SetLocalEulerAngles({0, 0, 90});
  // A quarter turn swaps the sides to 100x200, so the corner moves to 540 - 50 = 490 and 960 - 100
  // = 860.
  ExpectRect(Draw().Of(Kind::kPushClip)[0]->clip, Rect(490, 860, 100, 200));
}

TEST_F(RendererTest, ShadowAndOutlineDrawCopiesBehindImages) {
  SceneObject* o = MakeImage("img", canvas_object, {0, 0}, {100, 100});
  o->GetComponent<Image>()->SetColor(Color(1, 1, 1, 0.5f));
  Shadow* shadow = o->AddComponent<Shadow>();
  shadow->SetEffectDistance({5, -5});
  shadow->SetEffectColor(Color(0, 0, 0, 0.8f));
  test::RecordingSink sink = Draw();
  auto images = sink.Of(Kind::kImage);
  ASSERT_EQ(images.size(), 2u);
  // The copy is recorded first, which puts it behind the image. The distance (5, -5) points right
  // and down, so both device differences are +5 once y is flipped.
  EXPECT_NEAR(images[0]->image.rect.x - images[1]->image.rect.x, 5, kEps);
  EXPECT_NEAR(images[0]->image.rect.y - images[1]->image.rect.y, 5, kEps);  // lower on screen
  // 0.8 * 0.5 = 0.4. With the graphic's alpha switched off below, the effect keeps its own 0.8.
  EXPECT_NEAR(images[0]->image.color.a, 0.4f, kEps);  // effect alpha times the graphic's
  shadow->SetUseGraphicAlpha(false);
  EXPECT_NEAR(Draw().Of(Kind::kImage)[0]->image.color.a, 0.8f, kEps);
  SceneObject::DestroyImmediate(shadow);
  o->AddComponent<Outline>()->SetEffectDistance({2, 2});
  // An outline adds four copies to the image itself, which makes five commands.
  EXPECT_EQ(Draw().Of(Kind::kImage).size(), 5u);
}

TEST_F(RendererTest, RawImageUvFlipsToTheDeviceOrigin) {
  SceneObject* o = MakeRect("raw", canvas_object, {0, 0}, {100, 100});
  RawImage* raw = o->AddComponent<RawImage>();
  EXPECT_TRUE(Draw().entries.empty());  // no texture, nothing
  raw->SetTexture(Texture::Create(64, 32));
  raw->SetUvRect(Rect(0.25f, 0, 0.5f, 0.25f));  // bottom quarter
  test::RecordingSink sink = Draw();
  auto textures = sink.Of(Kind::kTexture);
  ASSERT_EQ(textures.size(), 1u);
  // The UV rect counts v from the bottom and the device from the top, so v becomes 1 - 0 - 0.25 =
  // 0.75; u and the size stay as they are.
  ExpectRect(textures[0]->texture.uvRect, Rect(0.25f, 0.75f, 0.5f, 0.25f));
  raw->SetNativeSize();
  // Native size follows the visible part of the texture: 64 * 0.5 = 32 by 32 * 0.25 = 8.
  EXPECT_EQ(RectTransform::Of(*o)->rect().size(), Vector2(32, 8));
}

// A minimal world renderer: a square one world unit wide around its object, with red 0.07 so that
// ImageTags reports it as 7. PlaceImage goes first because the command sent to the sink has to
// carry its device position already.
class Dot : public WorldRenderer {
 public:
  void DrawWorld(UiDrawContext& ctx) override {
    ImageDraw cmd;
    cmd.color = Color(0.07f, 1, 1, 1);
    ctx.PlaceImage(Rect(-0.5f, -0.5f, 1, 1), cmd);
    ctx.sink->DrawImage(cmd);
  }
};

TEST_F(RendererTest, WorldRenderersSortAmongCameraCanvasesBelowOverlays) {
  Canvas::SetSortingLayers({"Default", "Front"});
  Tagged(MakeImage("ui", canvas_object, {0, 0}, {10, 10}), 1);
  SceneObject* overlay = MakeCanvas("Overlay");
  // An overlay canvas draws after the camera canvases and world renderers, so tag 9 stays last
  // through each change of order and layer below.
  overlay->GetComponent<Canvas>()->SetRenderMode(RenderMode::kScreenSpaceOverlay);
  Tagged(MakeImage("o", overlay, {0, 0}, {10, 10}), 9);
  SceneObject* dot = SceneObject::Create("dot");
  dot->transform().SetPosition({1, 2, 0});
  Dot* renderer = dot->AddComponent<Dot>();
  EXPECT_EQ(ImageTags(Draw()), (std::vector<int>{1, 7, 9}));  // after "ui" in hierarchy order
  renderer->SetSortingOrder(-1);
  EXPECT_EQ(ImageTags(Draw()), (std::vector<int>{7, 1, 9}));
  // The layer is compared before the order within it: "Front" comes after "Default" in the list,
  // so the dot rises above tag 1 even though its order is still -1.
  renderer->SetSortingLayerName("Front");
  test::RecordingSink sink = Draw();
  EXPECT_EQ(ImageTags(sink), (std::vector<int>{1, 7, 9}));
  // One world unit is 100 device units on the reference screen.
  ExpectRect(sink.Of(Kind::kImage)[1]->image.rect, Rect(540 + 100 - 50, 960 - 200 - 50, 100, 100));
}

TEST_F(RendererTest, SoftwareFrameShowsTheImagesAndTheTarget) {
  // A tenth of the reference size, so ten canvas units make one pixel. Canvas x of -270 and 270
  // fall on pixels (540 - 270) / 10 = 27 and 81, the centres of the two images.
  auto device = SoftwareRenderer::Create(108, 192);
  ASSERT_TRUE(device);
  camera->SetBackgroundColor(Color::black());
  MakeImage("red", canvas_object, {-270, 0}, {400, 400})
      ->GetComponent<Image>()
      ->SetColor(Color(1, 0, 0, 1));
  SceneObject* green = MakeImage("green", canvas_object, {270, 0}, {400, 400});
  green->GetComponent<Image>()->SetColor(Color(0, 1, 0, 1));
  UiRenderer::RenderTo(*device);
  Color left = device->PixelAt(27, 96), right = device->PixelAt(81, 96),
        top = device->PixelAt(54, 5);
  device->EndFrame();
  EXPECT_GT(left.r, 0.9f);
  EXPECT_LT(left.g, 0.1f);
  EXPECT_GT(right.g, 0.9f);
  // The images reach 200 units above and below the centre, so a pixel near the top edge shows the
  // black camera background.
  EXPECT_LT(top.r + top.g + top.b, 0.1f);
  // With a target set, every frame's render phase draws; without one, none does.
  UiRenderer::SetTarget(device.get());
  // The last frame left this pixel green. Hiding the image makes it change only if Step really
  // draws a new frame.
  green->SetActive(false);
  Step();
  EXPECT_LT(device->PixelAt(81, 96).g, 0.1f);
  // From here the green image is active again, yet the pixel must stay as it was, because without
  // a target the step draws nothing. The renderer was handed a plain pointer to a device this test
  // owns, so clearing it also ends that use before the device is destroyed.
  UiRenderer::SetTarget(nullptr);
  green->SetActive(true);
  Step();
  EXPECT_LT(device->PixelAt(81, 96).g, 0.1f);
}

TEST_F(RendererTest, RichTextColourShowsInTheFrame) {
  auto device = SoftwareRenderer::Create(540, 960);
  ASSERT_TRUE(device);
  SceneObject* o = MakeRect("label", canvas_object, {0, 0}, {1000, 300});
  Text* t = o->AddComponent<Text>();
  t->SetFontSize(200);
  t->SetColor(Color::white());
  t->SetAlignment(TextAnchor::kMiddleCenter);
  t->SetText("<color=#FF0000>MM</color>");
  // Renders a frame and counts clearly red samples around the centre, where the label sits. Taking
  // every second pixel both ways gives 170 * 100 = 17000 samples, and the limits on green and blue
  // keep white text from counting.
  auto red_pixels = [&] {
    UiRenderer::RenderTo(*device);
    int n = 0;
    for (int y = 380; y < 580; y += 2) {
      for (int x = 100; x < 440; x += 2) {
        Color c = device->PixelAt(x, y);
        if (c.r > 0.7f && c.g < 0.3f && c.b < 0.3f) ++n;
      }
    }
    device->EndFrame();
    return n;
  };
  // A low bar on purpose: it shows that the colour reached the pixels without depending on exact
  // glyph shapes.
  EXPECT_GT(red_pixels(), 50);
  t->SetSupportRichText(false);  // the tags show as white text
  EXPECT_EQ(red_pixels(), 0);
}

}  // namespace
}  // namespace qv
