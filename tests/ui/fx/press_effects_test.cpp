// Buttons with click animations and the pointer-driven press effects, through real pointer input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects_fixture.h"
#include "engine/audio/audio_backend_null.h"
#include "engine/audio/audio_listener.h"
#include "engine/scene/build_scope.h"
#include "engine/scene/time.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/resources.h"
#include "engine/ui/button.h"
#include "support/temp_folder.h"
#include "ui/audio/audio_controller.h"
#include "ui/fx/button_down_effect.h"
#include "ui/fx/hover_scale.h"
#include "ui/fx/scale_on_pressed_effect.h"
#include "ui/widgets/adjust_button_content.h"
#include "ui/widgets/m_button.h"

namespace qv {
namespace {

// Points saved data at a temporary folder and sends sound to a null backend whose play records the
// tests count. Tests build a button with MakeButtonObject, drive it with Down, Move and Up, then
// let Frames or Seconds run the animations before checking the scale or position.
class PressEffectsTest : public test::EffectsFixture {
 protected:
  void SetUp() override {
    EffectsFixture::SetUp();
    // The temporary folder is set before the preferences are cleared, and TearDown clears them
    // before it resets the folder, so both clears run with the temporary folder in effect.
    DataFolder::Set(data_.path());
    PlayerPrefs::DeleteAll();
    Resources::SetAssetsRoot("");
    backend_ = &AudioListener::UseNullBackend();
    AudioController::Create();
  }
  void TearDown() override {
    EffectsFixture::TearDown();
    PlayerPrefs::DeleteAll();
    DataFolder::Set("");
  }

  // A 200x100 button at the canvas centre; `add` puts components on it before they wake.
  template <class F>
  SceneObject* MakeButtonObject(F add, const char* name = "Btn") {
    // The scope stays open until the function returns, so the fields and scales that `add` sets
    // are in place when the components wake. Setting them after this call would come too late for
    // a value read on waking.
    BuildScope scope;
    SceneObject* o = MakeImage(name, canvas_object, {0, 0}, {200, 100});
    add(o);
    return o;
  }
  int ButtonSounds() const {
    int n = 0;
    // The comparison yields 0 or 1, so this counts the records of that one clip since the last
    // ClearRecords and ignores other sounds.
    for (const auto& r : backend_->played()) n += r.clip == "Button";
    return n;
  }

  // The button reaches 100 units left and right of the centre and 50 up and down, so kOn is its
  // middle and kOff lies well outside it.
  static constexpr Vector2 kOn{0, 0};
  static constexpr Vector2 kOff{400, 400};

  test::TempFolder data_;
  NullAudioBackend* backend_ = nullptr;
};

// --- MButton ---

TEST_F(PressEffectsTest, ClickAnimationIgnoresASecondTapWhileRunning) {
  MButton* button = nullptr;
  MakeButtonObject([&](SceneObject* o) { button = o->AddComponent<MButton>(); });
  std::vector<std::string> done;
  button->PlayClickAnimation([&] { done.push_back("first"); });
  Frames(3);
  ASSERT_TRUE(button->tweener.IsPlaying());
  // This call lands while the first tween is still playing. Its callback is dropped rather than
  // queued, which is why `done` holds only "first" after the wait.
  button->PlayClickAnimation([&] { done.push_back("second"); });
  Seconds(0.4);
  EXPECT_EQ(done, std::vector<std::string>{"first"});
  EXPECT_EQ(button->transform().localScale(), Vector3::one());  // exactly 1
  EXPECT_TRUE(button->tweener.IsActive());                      // kept after its end
  EXPECT_FALSE(button->tweener.IsPlaying());

  // The finished tween is still active but no longer playing, so a new tap must be gated by
  // IsPlaying. A gate on IsActive would swallow this third call.
  button->PlayClickAnimation([&] { done.push_back("third"); });
  Seconds(0.4);
  EXPECT_EQ(done.back(), "third");
}

TEST_F(PressEffectsTest, ClickAnimationPunchesTheScale) {
  MButton* button = nullptr;
  MakeButtonObject([&](SceneObject* o) { button = o->AddComponent<MButton>(); });
  button->PlayClickAnimation();
  // Starting from 1 means a punch that only shrank the button would leave max_x at 1 and fail the
  // lower bound.
  float max_x = 1;
  for (int i = 0; i < 15; ++i) {
    Frames(1);
    // The peak falls somewhere inside the animation, so the scale is sampled after each frame
    // instead of once at the end.
    max_x = std::max(max_x, button->transform().localScale().x);
    EXPECT_FLOAT_EQ(button->transform().localScale().z, 1);  // the punch leaves z alone
  }
  EXPECT_GT(max_x, 1.03f);
  EXPECT_LT(max_x, 1.2f);
}

TEST_F(PressEffectsTest, DisableAnimationSetsTheButtonStateAfterTheCallback) {
  for (bool confirm : {true, false}) {
    SCOPED_TRACE(confirm);
    MButton* button = nullptr;
    MakeButtonObject([&](SceneObject* o) { button = o->AddComponent<MButton>(); });
    button->SetEnabled(!confirm);
    bool enabled_in_callback = button->enabled();
    bool called = false;
    button->PlayDisableAnimation(
        [&] {
          called = true;
          enabled_in_callback = button->enabled();
        },
        confirm);
    Seconds(0.4);
    EXPECT_TRUE(called);
    EXPECT_EQ(enabled_in_callback, !confirm);  // the state changes only after the callback
    EXPECT_EQ(button->enabled(), !confirm);
  }
}

TEST_F(PressEffectsTest, EnableAnimationShowsTheButtonFromNothing) {
  MButton* button = nullptr;
  SceneObject* o = MakeButtonObject([&](SceneObject* b) { button = b->AddComponent<MButton>(); });
  o->SetActive(false);
  bool done = false;
  button->PlayEnableAnimation([&] { done = true; });
  // No frame has run yet: the call itself switches the object on and puts its scale at zero, so
  // the button does not flash at full size before it grows.
  EXPECT_TRUE(o->activeSelf());
  ExpectScale(o->transform(), Vector3::zero());
  Seconds(0.16);
  EXPECT_TRUE(done);
  ExpectScale(o->transform(), Vector3::one());
}

TEST_F(PressEffectsTest, ATapOnANonInteractableButtonPlaysNoPunch) {
  MButton* button = nullptr;
  SceneObject* o = MakeButtonObject([&](SceneObject* b) { button = b->AddComponent<MButton>(); });
  // Wired the way the login buttons wire it: the tap plays the click animation.
  button->onClick().AddListener([&] { button->PlayClickAnimation(); });
  button->SetInteractable(false);
  Down(kOn);
  Up(kOn);
  // IsActive is checked rather than IsPlaying because the blocked tap must not have started a
  // tween at all; a finished one would still count as active.
  EXPECT_FALSE(button->tweener.IsActive());
  button->SetInteractable(true);
  Down(kOn);
  Up(kOn);
  EXPECT_TRUE(button->tweener.IsPlaying());
  // Unlike a punch that runs to its end, which leaves the tween active, switching off drops the
  // tween. The tolerance of 0 below asks for exactly 1, with no frame in between.
  o->SetActive(false);  // switched off mid-punch: back to scale 1 at once
  ExpectScale(o->transform(), Vector3::one(), 0);
  EXPECT_FALSE(button->tweener.IsActive());
}

// --- ButtonDownEffect ---

TEST_F(PressEffectsTest, ButtonDownEffectCases) {
  // `start` is the scale before the press and also the one expected after release, while `pressed`
  // is the scale held in between. The zoom-in row starts at 2 and goes to 3, so returning to a
  // fixed 1 would fail it.
  struct Case {
    const char* what;
    bool interactable, zoom_in, press_sound, play_sound;
    Vector3 start;
    Vector3 pressed;
    int sounds;
  };
  const Case cases[] = {
      {"shrinks by default", true, false, false, true, {1, 1, 1}, {0.9f, 0.9f, 0.9f}, 0},
      {"grows when zooming in", true, true, false, true, {2, 2, 2}, {3, 3, 3}, 0},
      {"sound when both flags are on", true, false, true, true, {1, 1, 1}, {0.9f, 0.9f, 0.9f}, 1},
      {"no sound when sound is off", true, false, true, false, {1, 1, 1}, {0.9f, 0.9f, 0.9f}, 0},
      {"nothing on a disabled button", false, false, true, true, {1, 1, 1}, {1, 1, 1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Records pile up across the loop, so without this a sound from one case would be counted in
    // the next.
    backend_->ClearRecords();
    // Gives the button something to be ordered against. The button is put at index 0 below, so it
    // can be the last child only if the press moved it there, which is expected just for zooming
    // in.
    SceneObject* sibling = MakeImage("Sibling", canvas_object, {500, 0}, {10, 10});
    Button* button = nullptr;
    ButtonDownEffect* effect = nullptr;
    int clicks = 0;
    SceneObject* o = MakeButtonObject([&](SceneObject* b) {
      // Set before the effect wakes, so that this scale, and not 1, is the normal one it returns
      // to.
      b->transform().SetLocalScale(c.start);
      button = b->AddComponent<Button>();
      effect = b->AddComponent<ButtonDownEffect>();
      effect->isZoomIn = c.zoom_in;
      effect->isPlayPressSound = c.press_sound;
      effect->isPlaySound = c.play_sound;
    });
    o->SetSiblingIndex(0);
    button->SetInteractable(c.interactable);
    button->onClick().AddListener([&] { ++clicks; });

    Down(kOn);
    Seconds(0.12);
    ExpectScale(o->transform(), c.pressed);
    EXPECT_EQ(o->GetSiblingIndex() == o->parent()->childCount() - 1, c.zoom_in);
    Up(kOn);
    Seconds(0.12);
    ExpectScale(o->transform(), c.start);
    EXPECT_EQ(ButtonSounds(), c.sounds);
    EXPECT_EQ(clicks, c.interactable ? 1 : 0);
    // Both objects go at once, so that the next case's button is the one under the pointer and the
    // sibling order starts afresh.
    SceneObject::DestroyImmediate(o);
    SceneObject::DestroyImmediate(sibling);
  }
}

TEST_F(PressEffectsTest, DraggingOutAndBackInFollowsThePress) {
  Button* button = nullptr;
  int clicks = 0;
  SceneObject* o = MakeButtonObject([&](SceneObject* b) {
    button = b->AddComponent<Button>();
    b->AddComponent<ButtonDownEffect>();
  });
  button->onClick().AddListener([&] { ++clicks; });
  auto* effect = o->GetComponent<ButtonDownEffect>();

  Down(kOn);
  Seconds(0.12);
  ExpectScale(o->transform(), {0.9f, 0.9f, 0.9f});
  // Leaving restores the scale but does not end the press. That is what lets the scale shrink
  // again when the pointer returns, without a new down.
  Move(kOff);
  Seconds(0.12);
  ExpectScale(o->transform(), Vector3::one());
  EXPECT_TRUE(effect->pressed());  // still pressed, only outside
  Move(kOn);
  Seconds(0.12);
  ExpectScale(o->transform(), {0.9f, 0.9f, 0.9f});
  Up(kOn);
  Seconds(0.12);
  ExpectScale(o->transform(), Vector3::one());
  EXPECT_FALSE(effect->pressed());
  // Press and release both land on the button, so the trip outside neither cancels the click nor
  // adds another.
  EXPECT_EQ(clicks, 1);
}

TEST_F(PressEffectsTest, ButtonDownEffectWithoutAButtonDoesNothing) {
  SceneObject* o = MakeButtonObject([](SceneObject* b) { b->AddComponent<ButtonDownEffect>(); });
  Down(kOn);
  Seconds(0.12);
  // With no Button on the object the effect leaves the scale alone, even though the component
  // itself is present and the pointer is over it.
  ExpectScale(o->transform(), Vector3::one());
  Up(kOn);
}

TEST_F(PressEffectsTest, SwitchedOffMidPressComesBackAtItsNormalScale) {
  SceneObject* o = MakeButtonObject([](SceneObject* b) {
    b->transform().SetLocalScale({2, 2, 2});
    b->AddComponent<Button>();
    b->AddComponent<ButtonDownEffect>();
  });
  auto* effect = o->GetComponent<ButtonDownEffect>();
  Down(kOn);
  // Two frames are too few for the scale to settle, so the object is switched off partway through
  // the shrink.
  Frames(2);
  o->SetActive(false);  // e.g. its dialog closed on the press
  // The release comes while the object is inactive and so cannot reach the effect. The pressed
  // state has to be cleared by the switch-off itself.
  Input::FeedPointerUp(0, ScreenAt(kOn));
  Frames(1);
  o->SetActive(true);
  Seconds(0.2);
  EXPECT_FALSE(effect->pressed());
  ExpectScale(o->transform(), {2, 2, 2});
  // A second press shows that the remembered normal scale is still 2, and was not replaced by the
  // half-shrunk scale at which the object was switched off.
  Down(kOn);
  Up(kOn);
  Seconds(0.2);
  ExpectScale(o->transform(), {2, 2, 2});
}

TEST_F(PressEffectsTest, CopiesOfAButtonTemplateKeepTheirEffects) {
  SceneObject* label = nullptr;
  SceneObject* templ = MakeButtonObject([&](SceneObject* b) {
    b->AddComponent<MButton>()->aniDuration = 0.5f;
    auto* press = b->AddComponent<ButtonDownEffect>();
    press->isZoomIn = true;
    press->zoomInScale = {1.2f, 1.2f, 1};
    label = MakeRect("Label", b, {0, 10}, {100, 40});
    auto* adjust = b->AddComponent<AdjustButtonContent>();
    adjust->content = label;
    adjust->contentMoveOffset = 8;
  });
  // The copy sits in the same place as the template, so the template is switched off to leave the
  // copy alone under the pointer.
  templ->SetActive(false);
  SceneObject* copy = SceneObject::Instantiate(*templ, canvas_object);
  copy->SetActive(true);
  EXPECT_FLOAT_EQ(copy->GetComponent<MButton>()->aniDuration, 0.5f);
  auto* press = copy->GetComponent<ButtonDownEffect>();
  EXPECT_TRUE(press->isZoomIn);
  EXPECT_EQ(press->zoomInScale, Vector3(1.2f, 1.2f, 1));
  auto* adjust = copy->GetComponent<AdjustButtonContent>();
  // A reference to an object inside the copied tree must be redirected to its counterpart in the
  // copy. Otherwise pressing the copy would move the template's label.
  EXPECT_EQ(adjust->content.get(), copy->FindChild("Label"));  // the copy's own label
  EXPECT_FLOAT_EQ(adjust->contentMoveOffset, 8);

  Down(kOn);
  Seconds(0.12);
  ExpectScale(copy->transform(), {1.2f, 1.2f, 1});
  // The label starts at 10 and moves down by the offset of 8, which gives 2. The template's label,
  // checked next, stays at 10.
  EXPECT_NEAR(copy->FindChild("Label")->transform().localPosition().y, 2, 1e-3f);
  EXPECT_FLOAT_EQ(label->transform().localPosition().y, 10);
  Up(kOn);
}

// --- ScaleOnPressedEffect and HoverScale ---

TEST_F(PressEffectsTest, ScaleOnPressedRunsOnRealTime) {
  SceneObject* o = MakeButtonObject([](SceneObject* b) {
    b->transform().SetLocalScale({2, 2, 1});
    b->AddComponent<ScaleOnPressedEffect>();
  });
  // With game time stopped, an effect driven by scaled time would stay at its start. Each axis
  // grows by a tenth of its own start: 2 becomes 2.2 and 1 becomes 1.1.
  Time::SetTimeScale(0);
  Down(kOn);
  Seconds(0.12);
  ExpectScale(o->transform(), {2.2f, 2.2f, 1.1f});
  Up(kOn);
  Seconds(0.12);
  ExpectScale(o->transform(), {2, 2, 1});
  // The time scale is a global setting, so it is put back for whatever runs next.
  Time::SetTimeScale(1);
}

TEST_F(PressEffectsTest, ScaleOnPressedReturnsOnExit) {
  SceneObject* o =
      MakeButtonObject([](SceneObject* b) { b->AddComponent<ScaleOnPressedEffect>(); });
  Down(kOn);
  Seconds(0.12);
  Move(kOff);
  Seconds(0.12);
  // The pointer is still held here, so it is the exit and not the release that brings the scale
  // back.
  ExpectScale(o->transform(), Vector3::one());
  Up(kOff);
}

TEST_F(PressEffectsTest, HoverScaleGrowsWhileThePointerIsOver) {
  SceneObject* o = MakeButtonObject([](SceneObject* b) { b->AddComponent<HoverScale>(); });
  Down(kOn);  // touch input hovers while held
  Seconds(0.12);
  ExpectScale(o->transform(), {1.1f, 1.1f, 1.1f});
  Move(kOff);
  Seconds(0.12);
  ExpectScale(o->transform(), Vector3::one());
  Up(kOff);

  Down(kOn);
  Seconds(0.12);
  o->SetActive(false);  // no exit comes for an object switched off: it rests at 1 all the same
  o->SetActive(true);
  // No frame runs between switching off and this check, so the scale must be reset directly rather
  // than animated back.
  ExpectScale(o->transform(), Vector3::one(), 0);
  Up(kOn);
}

// --- AdjustButtonContent ---

class AdjustButtonContentTest : public PressEffectsTest {
 protected:
  void SetUp() override {
    PressEffectsTest::SetUp();
    button_object = MakeButtonObject([&](SceneObject* b) {
      b->AddComponent<Button>();
      label = MakeRect("Label", b, {0, 10}, {200, 60});
      icon = MakeRect("Icon", b, {-60, 4}, {40, 40});
      adjust = b->AddComponent<AdjustButtonContent>();
      adjust->content = label;
      adjust->contents = {Ref<SceneObject>(icon), Ref<SceneObject>()};  // a missing entry too
    });
  }
  float LabelY() const { return label->transform().localPosition().y; }
  float IconY() const { return icon->transform().localPosition().y; }

  // Plain pointers into the scene, valid only while the button object exists. The tests switch
  // that object off but do not destroy it.
  SceneObject* button_object = nullptr;
  SceneObject* label = nullptr;
  SceneObject* icon = nullptr;
  AdjustButtonContent* adjust = nullptr;
};

TEST_F(AdjustButtonContentTest, UpWithoutDownMovesNothing) {
  // The handlers are called directly to get a release with no press before it. Without a check of
  // the pressed state the label would climb from 10 to 16.
  PointerEventData data;
  adjust->OnPointerUp(data);
  adjust->OnPointerExit(data);
  Seconds(0.2);
  EXPECT_FLOAT_EQ(LabelY(), 10);
  EXPECT_FLOAT_EQ(IconY(), 4);
}

TEST_F(AdjustButtonContentTest, PressMovesTheContentDownAndBack) {
  Down(kOn);
  Seconds(0.12);
  // The offset here is 6: the label goes from 10 to 4 and the icon from 4 to -2.
  EXPECT_NEAR(LabelY(), 4, 1e-3f);
  EXPECT_NEAR(IconY(), -2, 1e-3f);
  Down(kOn);  // a second down while pressed moves nothing more
  Seconds(0.12);
  // Had the second down been applied too, the label would now be at -2.
  EXPECT_NEAR(LabelY(), 4, 1e-3f);
  Up(kOn);
  Seconds(0.12);
  EXPECT_NEAR(LabelY(), 10, 1e-3f);
  EXPECT_NEAR(IconY(), 4, 1e-3f);
}

TEST_F(AdjustButtonContentTest, ReleaseDuringTheDownMoveEndsHigher) {
  Down(kOn);
  Frames(1);
  const float mid = LabelY();
  ASSERT_LT(mid, 10);
  ASSERT_GT(mid, 4);
  Up(kOn);  // the release target is taken from where the label is at the release
  Seconds(0.2);
  // If the label had got down to 9, for example, the release would send it to 15, above its
  // resting 10. The target is the current height plus the full offset, not the stored resting
  // height.
  EXPECT_NEAR(LabelY(), mid + 6, 1e-3f);
  EXPECT_GT(LabelY(), 10);
}

TEST_F(AdjustButtonContentTest, AClickThatClosesTheButtonLeavesTheContentAtRest) {
  Button* button = button_object->GetComponent<Button>();
  button->onClick().AddListener([&] { button_object->SetActive(false); });
  Down(kOn);
  Seconds(0.12);
  Up(kOn);  // the click switches the button off while its content moves back up
  button_object->SetActive(true);
  // The wait gives any leftover upward move time to show itself. Switching off must both stop it
  // and put the content at its resting height.
  Seconds(0.2);
  EXPECT_FLOAT_EQ(LabelY(), 10);
  EXPECT_FLOAT_EQ(IconY(), 4);
  EXPECT_FALSE(adjust->pressed());
}

TEST_F(AdjustButtonContentTest, SwitchedOffWhilePressedReleasesTheContent) {
  Down(kOn);
  Frames(2);  // still moving down
  button_object->SetActive(false);
  // Checked before another frame runs, so the content is put back during the switch-off itself.
  EXPECT_FLOAT_EQ(LabelY(), 10);
  EXPECT_FLOAT_EQ(IconY(), 4);
  EXPECT_FALSE(adjust->pressed());
  button_object->SetActive(true);
  // This late release finds the press already cleared. If it still counted, the label would end at
  // 16.
  Input::FeedPointerUp(0, ScreenAt(kOn));
  Seconds(0.2);
  EXPECT_FLOAT_EQ(LabelY(), 10);
}

}  // namespace
}  // namespace qv
