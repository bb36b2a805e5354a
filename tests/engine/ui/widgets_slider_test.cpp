// Sliders: values picked by presses and drags in every direction, clamping and whole numbers,
// the handle's grip, and where fill and handle end up.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "widgets_fixture.h"

namespace qv {
namespace {

// The slider is square so that a fraction covers the same distance on both axes, and At() can
// serve horizontal and vertical directions alike.
constexpr float kSize = 400;

// Builds a slider whose fill and handle each sit in an area stretched over the whole slider, so
// the track is the full 400 units and the value maps straight to a fraction of it. Each
// notification lands in values, which SetUp does not empty; a test that counts notifications after
// changing the slider clears it first.
class SliderTest : public test::WidgetFixture {
 public:
  void SetUp() override {
    WidgetFixture::SetUp();
    slider_object = MakeImage("Slider", canvas_object, {0, 0}, {kSize, kSize});
    SceneObject* fill_area = MakeRect("Fill Area", slider_object, {}, {});
    RectTransform::Of(*fill_area)->StretchToParent();
    fill = MakeImage("Fill", fill_area, {}, {});
    SceneObject* handle_area = MakeRect("Handle Slide Area", slider_object, {}, {});
    RectTransform::Of(*handle_area)->StretchToParent();
    handle = MakeImage("Handle", handle_area, {}, {20, 20});
    slider = slider_object->AddComponent<Slider>();
    slider->SetFillRect(RectTransform::Of(*fill));
    slider->SetHandleRect(RectTransform::Of(*handle));
    slider->onValueChanged().AddListener([this](float v) { values.push_back(v); });
    Frame();
  }
  // Screen point at a fraction of the slider's width and height from its bottom-left.
  Vector2 At(float fx, float fy) const {
    // The offset passed on is measured from the middle: a fraction of 0.25 becomes (0.25 - 0.5) *
    // 400 = -100. Fractions outside 0 to 1 give points beyond the slider, which the drag test
    // relies on.
    return ScreenOf(slider_object, {(fx - 0.5f) * kSize, (fy - 0.5f) * kSize});
  }

  SceneObject* slider_object = nullptr;
  SceneObject* fill = nullptr;
  SceneObject* handle = nullptr;
  Slider* slider = nullptr;
  std::vector<float> values;
};

TEST_F(SliderTest, PressOnTheTrackPicksTheValueUnderThePointer) {
  struct Case {
    const char* name;
    SliderDirection direction;
    float min, max;
    bool whole;
    float fx, fy;  // where the press lands
    float value;
  };
  // The fraction on the axis the slider ignores is 0.7, which gives none of the expected values,
  // so reading the wrong axis would show. The reversed directions expect 1 - 0.25 = 0.75, the
  // offset range 5 + 0.5 * 10 = 10, and whole numbers turn 3.6 into 4 and 3.3 into 3.
  const std::vector<Case> cases = {
      {"left to right", SliderDirection::kLeftToRight, 0, 1, false, 0.25f, 0.7f, 0.25f},
      {"right to left", SliderDirection::kRightToLeft, 0, 1, false, 0.25f, 0.7f, 0.75f},
      {"bottom to top", SliderDirection::kBottomToTop, 0, 1, false, 0.7f, 0.25f, 0.25f},
      {"top to bottom", SliderDirection::kTopToBottom, 0, 1, false, 0.7f, 0.25f, 0.75f},
      {"offset range", SliderDirection::kLeftToRight, 5, 15, false, 0.5f, 0.7f, 10},
      {"whole numbers round", SliderDirection::kLeftToRight, 0, 10, true, 0.36f, 0.7f, 4},
      {"whole numbers round down", SliderDirection::kLeftToRight, 0, 10, true, 0.33f, 0.7f, 3},
      {"at the far edge", SliderDirection::kLeftToRight, 0, 1, false, 1, 0.7f, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Reset();
    SetUp();
    slider->SetDirection(c.direction);
    slider->SetMinValue(c.min);
    slider->SetMaxValue(c.max);
    slider->SetWholeNumbers(c.whole);
    // Starts at an end of the range that is not the expected value. Otherwise the press could
    // change nothing, and the single notification expected below would not come.
    slider->SetValueWithoutNotify(c.value == c.min ? c.max : c.min);
    Frame();
    values.clear();
    Press(At(c.fx, c.fy));
    EXPECT_NEAR(slider->value(), c.value, 1e-3f);
    Release(At(c.fx, c.fy));
    EXPECT_NEAR(slider->value(), c.value, 1e-3f);
    // The press notifies once; releasing at the same point must not repeat it.
    EXPECT_EQ(values.size(), 1u);
  }
}

TEST_F(SliderTest, DragFollowsThePointerAndClampsAtTheEnds) {
  slider->SetValue(0);
  values.clear();
  // The last argument keeps the pointer down, so the moves below still belong to this drag.
  Drag(At(0.2f, 0.7f), At(0.8f, 0.7f), 6, false);
  EXPECT_NEAR(slider->value(), 0.8f, 1e-3f);
  for (size_t i = 1; i < values.size(); ++i) EXPECT_GT(values[i], values[i - 1]);
  // This is 200 units past the right edge. The drag stays with the slider after the pointer has
  // left it, and the value stops at the end of the range.
  MoveTo(At(1.5f, 0.7f));
  EXPECT_FLOAT_EQ(slider->value(), 1);
  MoveTo(At(-0.5f, 0.7f));
  EXPECT_FLOAT_EQ(slider->value(), 0);
  Release(At(-0.5f, 0.7f));
  EXPECT_FLOAT_EQ(values.back(), 0);
}

TEST_F(SliderTest, GrabbingTheHandleDoesNotJump) {
  slider->SetValue(0.5f);
  Frame();
  // Six units off the centre is still on the handle, which reaches 10 to each side. Taken as a
  // press on the track, this point would give 0.5 + 6 / 400 = 0.515, so the slider has to remember
  // the grip offset for the whole drag.
  Vector2 grip = ScreenOf(handle, {6, 0});
  Press(grip);
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  MoveTo(grip + Vector2(40, 0));  // a tenth of the track
  EXPECT_NEAR(slider->value(), 0.6f, 1e-3f);
  Release(grip + Vector2(40, 0));
}

TEST_F(SliderTest, NotInteractableIgnoresInput) {
  slider->SetInteractable(false);
  Drag(At(0.2f, 0.7f), At(0.8f, 0.7f), 4);
  EXPECT_FLOAT_EQ(slider->value(), 0);
  EXPECT_TRUE(values.empty());
}

TEST_F(SliderTest, ValuesFromCodeAreClampedAndNotifiedOnChange) {
  slider->SetMaxValue(10);
  slider->SetValue(25);
  EXPECT_FLOAT_EQ(slider->value(), 10);
  slider->SetValue(10);    // no change, no notification
  slider->SetMaxValue(4);  // shrinking the range moves the value
  EXPECT_FLOAT_EQ(slider->value(), 4);
  slider->SetWholeNumbers(true);
  slider->SetValue(2.6f);
  EXPECT_FLOAT_EQ(slider->value(), 3);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.75f);
  slider->SetValueWithoutNotify(1);
  // 25 is clamped and reported as 10, the smaller maximum reports 4, and 2.6 rounds to 3.
  // Switching to whole numbers reports nothing because 4 is whole already.
  EXPECT_EQ(values, (std::vector<float>{10, 4, 3}));
  slider->SetMaxValue(0);  // empty range
  // With minimum and maximum equal, the plain formula would divide zero by zero; the result is
  // defined as 0.
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0);
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
  RectTransform* f = RectTransform::Of(*fill);
  RectTransform* h = RectTransform::Of(*handle);
  slider->SetValue(0.3f);
  EXPECT_EQ(f->anchorMin(), Vector2(0, 0));
  EXPECT_NEAR(f->anchorMax().x, 0.3f, 1e-5f);
  EXPECT_NEAR(h->anchorMin().x, 0.3f, 1e-5f);
  EXPECT_NEAR(h->anchorMax().x, 0.3f, 1e-5f);

  // Reversing mirrors the anchors at once, with no frame in between: the value is still 0.3, but
  // the fill now runs from 1 - 0.3 = 0.7 to the right edge.
  slider->SetDirection(SliderDirection::kRightToLeft);
  EXPECT_NEAR(f->anchorMin().x, 0.7f, 1e-5f);
  EXPECT_FLOAT_EQ(f->anchorMax().x, 1);
  EXPECT_NEAR(h->anchorMin().x, 0.7f, 1e-5f);

  slider->SetDirection(SliderDirection::kBottomToTop);
  EXPECT_NEAR(f->anchorMax().y, 0.3f, 1e-5f);
  EXPECT_FLOAT_EQ(f->anchorMax().x, 1);
  EXPECT_NEAR(h->anchorMin().y, 0.3f, 1e-5f);

  // A filled image shows the value as its fill amount and keeps covering the area.
  Image* image = fill->GetComponent<Image>();
  image->SetType(Image::Type::kFilled);
  slider->SetDirection(SliderDirection::kLeftToRight);
  slider->SetValue(0.6f);
  EXPECT_NEAR(image->fillAmount(), 0.6f, 1e-5f);
  // The anchors must span the whole area here; shrinking them as well would apply the value twice.
  EXPECT_EQ(f->anchorMax(), Vector2(1, 1));
}

}  // namespace
}  // namespace qv
