// The bubble dialog (direction, panel fitting, tap to dismiss) and the red dot badge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/dialogs/bubble_dialog.h"
#include "ui/dialogs/dialog_fixture.h"
#include "ui/dialogs/ui_templates.h"
#include "ui/kit/ui_kit.h"
#include "ui/widgets/red_dot.h"

namespace qv::test {
namespace {

// The screen centre, where the dialog's body is centred (world = screen pixels without a camera).
constexpr Vector3 kCentre{540, 960, 0};

// Opens bubbles at an offset from the screen centre and feeds raw taps. Templates are registered
// after the base set-up has reset the engine.
class BubbleDialogTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    UiTemplates::RegisterAll();
  }
  // Shows the bubble, then fetches it back from the manager. The cast yields null if the top
  // dialog is missing or of another type, so callers that use the result assert on it first.
  // Leaving out the adaptation lets the dialog choose one.
  BubbleDialog* Open(BubbleDirection dir, Vector3 offset,
                     std::optional<BubbleAdaptation> adaptation = std::nullopt) {
    BubbleDialog::ShowDialog(
        std::make_shared<BubbleDialogContext>(dir, kCentre + offset, "Tap to spin", adaptation));
    return dynamic_cast<BubbleDialog*>(DialogManager::GetTopDialog());
  }
  static Vector2 PanelAt(const BubbleDialog& d) {
    return RectTransform::Of(*d.panel)->anchoredPosition();
  }
  // Press and release are both fed before a single frame, so that frame sees a complete tap.
  void Tap(Vector2 at) {
    Input::FeedPointerDown(0, at);
    Input::FeedPointerUp(0, at);
    Frames(1);
  }
};

// Left stands for index 2 in all three lists, so bubbles, panels and texts must keep the same
// order.
TEST_F(BubbleDialogTest, TheDirectionPicksItsEntryOfEachList) {
  BubbleDialog* d = Open(BubbleDirection::Left, {0, 0, 0});
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->bubble, d->bubbles[2]);
  EXPECT_EQ(d->panel, d->panels[2]);
  EXPECT_EQ(d->text, d->texts[2]);
  EXPECT_EQ(d->text->text(), "Tap to spin");
  for (size_t i = 0; i < d->bubbles.size(); ++i) {
    EXPECT_EQ(d->bubbles[i]->activeSelf(), i == 2) << i;
  }
  // No adaptation was passed, so this is the one the dialog picks for Left.
  EXPECT_EQ(d->adaptation, BubbleAdaptation::Horizontal);
  Seconds(0.3f);
  EXPECT_EQ(d->bubble->transform().localScale(), Vector3::one());
}

// The limits are half the spare room: (1080 - 600) / 2 = 240 and (1920 - 200) / 2 = 860. An offset
// of 270 is 30 too far and moves the panel by -30, -900 gives 40 upwards, and -300 gives 60 to the
// right.
TEST_F(BubbleDialogTest, ThePanelIsPulledBackByAsMuchAsTheBubbleSticksOut) {
  // Panels are 600 x 200 inside a 1080 x 1920 body: x may go 240 either way, y 860.
  struct Case {
    const char* what;
    BubbleDirection dir;
    std::optional<BubbleAdaptation> adaptation;
    Vector3 offset;
    Vector2 shift;
  };
  const Case cases[] = {
      {"30 right of the range", BubbleDirection::Right, std::nullopt, {270, 0, 0}, {-30, 0}},
      {"inside the range", BubbleDirection::Right, std::nullopt, {100, 0, 0}, {0, 0}},
      {"40 below, vertical",
       BubbleDirection::Down,
       BubbleAdaptation::Vertical,
       {0, -900, 0},
       {0, 40}},
      {"far left, horizontal",
       BubbleDirection::Top,
       BubbleAdaptation::Horizontal,
       {-300, 0, 0},
       {60, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BubbleDialog* d = Open(c.dir, c.offset, c.adaptation);
    ASSERT_NE(d, nullptr);
    // Read before any frame has run, so it is the unfitted position. Comparing against it cancels
    // whatever starting place the direction gives the panel.
    const Vector2 before = PanelAt(*d);
    // Three frames pass without a shift; the five that follow bring the time to 0.16 s, by which
    // the fit must be done.
    Seconds(0.06f);
    EXPECT_EQ(PanelAt(*d), before);  // fitted only once the layout has settled
    Seconds(0.1f);
    const Vector2 moved = PanelAt(*d) - before;
    EXPECT_NEAR(moved.x, c.shift.x, 0.01f);
    EXPECT_NEAR(moved.y, c.shift.y, 0.01f);
    // Each case closes its bubble and steps a frame, so the next one starts without the previous
    // dialog on the stack.
    DialogManager::Clear();
    Frames(1);
  }
}

TEST_F(BubbleDialogTest, AnyTapAnywhereClosesIt) {
  Open(BubbleDirection::Top, {0, 0, 0});
  Frames(1);
  ASSERT_TRUE(DialogManager::IsDialogShowing("BubbleDialog"));
  // A point in the corner, far from the centred bubble, shows that the place does not matter. The
  // dialog also closes without playing the Close clip.
  Tap({10, 10});
  EXPECT_FALSE(DialogManager::IsDialogShowing("BubbleDialog"));
  EXPECT_EQ(Played("Close"), 0);
}

TEST_F(BubbleDialogTest, TheTapThatOpensTheBubbleDoesNotCloseIt) {
  SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
  SceneObject* canvas = UiKit::CanvasRoot("Screen", nullptr, 0);
  Button* button = UiKit::PrimaryButton(canvas, "Spin", "Spin");
  button->onClick().AddListener([this] { Open(BubbleDirection::Top, {0, 200, 0}); });
  Frames(1);
  // The button's listener opens the bubble while this same tap is being processed, so the new
  // dialog could mistake it for a dismissing one. Two extra frames below would catch a late
  // reaction.
  Tap({540, 960});
  ASSERT_TRUE(DialogManager::IsDialogShowing("BubbleDialog"));
  Frames(2);
  EXPECT_TRUE(DialogManager::IsDialogShowing("BubbleDialog"));
}

// ---- The red dot ----

class RedDotTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    badge_ = SceneObject::CreateWith<RectTransform>("Badge");
    dot_ = badge_->AddComponent<RedDot>();
  }
  float Scale() const { return badge_->transform().localScale().x; }
  // Euler angles can read 0 to 360, so a turn to the other side is folded back: 350 becomes -10,
  // which the lowest-angle check relies on.
  float Angle() const {
    float z = std::fmod(badge_->transform().eulerAngles().z, 360.f);
    return z > 180 ? z - 360 : z;
  }
  struct Wiggle {
    // Stays at -1 if the badge never turned during the watch.
    float firstMove = -1;  // when the badge first turned away from 0
    float highest = 0, lowest = 0, last = 0;
  };
  // Follows the badge's angle frame by frame for `seconds`, from time `start`.
  Wiggle Watch(float start, float seconds) {
    Wiggle w;
    for (float t = start; t < start + seconds; t += kDt) {
      Frames(1);
      const float a = Angle();
      // The time noted is the one before the step, so it can be a frame early; the tests allow
      // 0.06 s, or three frames. Turns below a thousandth of a degree count as rest.
      if (w.firstMove < 0 && std::abs(a) > 1e-3f) w.firstMove = t;
      w.highest = std::max(w.highest, a);
      w.lowest = std::min(w.lowest, a);
      w.last = a;
    }
    return w;
  }
  SceneObject* badge_ = nullptr;
  RedDot* dot_ = nullptr;
};

TEST_F(RedDotTest, PopsInAfterAPauseThenWaitsAndWiggles) {
  Seconds(0.76f);
  EXPECT_EQ(Scale(), 0.f);
  Seconds(0.44f);  // 1.2 s: growing
  EXPECT_GT(std::abs(Scale()), 0.f);
  Seconds(0.44f);  // 1.64 s: grown
  EXPECT_FLOAT_EQ(Scale(), 1.f);
  EXPECT_TRUE(dot_->wiggleBuilt());
  // Passing 1.64 as the start makes the reported times count from the beginning of the test, so
  // 2.1 is the end of the pop-in near 1.6 plus the 0.5 s wait.
  Wiggle w = Watch(1.64f, 1.2f);
  EXPECT_NEAR(w.firstMove, 2.1f, 0.06f);  // 0.5 s after the pop-in ended
  EXPECT_NEAR(w.highest, 15.f, 1.f);
  EXPECT_NEAR(w.lowest, -10.f, 1.f);
  EXPECT_NEAR(w.last, 0.f, 1e-3f);  // back at rest, waiting for the next cycle
}

TEST_F(RedDotTest, ShownAgainItStartsOverAtTheWait) {
  Seconds(2.4f);  // in the middle of a wiggle
  badge_->SetActive(false);
  // The angle is kept after hiding and compared a second later, showing that the wiggle stands
  // still while the badge is inactive.
  const float held = Angle();
  Seconds(1);
  EXPECT_FLOAT_EQ(Angle(), held);
  badge_->SetActive(true);
  // Times now count from showing it again. A first move at 0.5 means the wait was repeated but the
  // pop-in was not.
  Wiggle w = Watch(0, 1.2f);
  EXPECT_NEAR(w.firstMove, 0.5f, 0.06f);
  EXPECT_NEAR(w.highest, 15.f, 1.f);
}

TEST_F(RedDotTest, HiddenDuringThePopInItStillComesUp) {
  // At 0.4 s the badge is still in its opening pause, with scale 0. Shown again it must have full
  // scale at once, before any frame runs.
  Seconds(0.4f);
  badge_->SetActive(false);
  Seconds(2);
  badge_->SetActive(true);
  EXPECT_FLOAT_EQ(Scale(), 1.f);
  EXPECT_TRUE(dot_->wiggleBuilt());
}

}  // namespace
}  // namespace qv::test
