// The toasts (message, tip, network error), the floating tip line and the counted loading panel.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/events/event_names.h"
#include "core/scenes/scene_context.h"
#include "core/scenes/scenes_controller.h"
#include "core/time/frame_timer.h"
#include "core/util/app_globals.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/screen.h"
#include "engine/scene/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/dialogs/dialog_fixture.h"
#include "ui/dialogs/message_dialog.h"
#include "ui/dialogs/network_error_dialog.h"
#include "ui/dialogs/tip_controller.h"
#include "ui/dialogs/tips_dialog.h"
#include "ui/dialogs/ui_templates.h"
#include "ui/transitions/loading_panel.h"

namespace qv::test {
namespace {

class ToastTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    UiTemplates::RegisterAll();
    RegisterProbe("A");
  }
  // Gives null when the top dialog is of another type, so a test should assert the result before
  // using it.
  template <class T>
  static T* Top() {
    return dynamic_cast<T*>(DialogManager::GetTopDialog());
  }
  // Sends the event that an open message dialog listens to, the same way the application changes
  // its text.
  static void Update(const std::string& text) {
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::MESSAGE_UPDATE, text);
  }
};

TEST_F(ToastTest, MessageShowsOverADialogAndFollowsUpdates) {
  DialogBase* a = Show("A");
  MessageDialog::ShowDialog("Saving...");
  auto* message = Top<MessageDialog>();
  ASSERT_NE(message, nullptr);
  EXPECT_TRUE(a->gameObject()->activeSelf());
  EXPECT_EQ(message->messageTxt->text(), "Saving...");
  Update("Saved");
  EXPECT_EQ(message->messageTxt->text(), "Saved");
}

// Hiding ends the subscription and restoring does not renew it. The message is visible again when
// the update is sent, so the text stays because nobody listens and not because the dialog is
// hidden.
TEST_F(ToastTest, MessageStopsFollowingUpdatesOnceItWasHidden) {
  MessageDialog::ShowDialog("first");
  auto* message = Top<MessageDialog>();
  DialogBase* over = Show("A", DialogShowMode::kStack);
  over->Close();
  ASSERT_TRUE(message->gameObject()->activeSelf());
  Update("second");
  EXPECT_EQ(message->messageTxt->text(), "first");
}

TEST_F(ToastTest, MessageFitsItsCanvasToTabletScreens) {
  struct Case {
    int width, height;
    float match;  // 1 keeps the reference height (pads), 0 the width
  };
  const Case cases[] = {{1080, 1920, 0}, {1536, 2048, 1}, {1152, 1920, 0}};  // 0.5625, 0.75, 0.6
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    // The reset drops the previous case's dialog and the registered templates, so these are
    // registered again before the next show.
    Engine::Reset();
    UiTemplates::RegisterAll();
    Screen::SetSize(c.width, c.height);
    MessageDialog::ShowDialog("hello");
    auto* message = Top<MessageDialog>();
    ASSERT_NE(message, nullptr);
    EXPECT_FLOAT_EQ(message->GetComponent<CanvasScaler>()->matchWidthOrHeight(), c.match);
  }
}

// The tip is still on the stack at 1.9 s and off it at 2.1 s, which leaves a tenth of a second on
// either side for frame rounding.
TEST_F(ToastTest, TipClosesAfterTwoSecondsOfGameTime) {
  TipsDialog::ShowDialog("Find 3 more words");
  Ref<TipsDialog> tip(Top<TipsDialog>());
  ASSERT_TRUE(tip.alive());
  EXPECT_EQ(tip->tipsTxt->text(), "Find 3 more words");
  Seconds(1.9f);
  EXPECT_TRUE(DialogManager::Contains(tip.get()));
  Seconds(0.2f);
  EXPECT_FALSE(DialogManager::Contains(tip.get()));
  Frames(1);
  EXPECT_FALSE(tip.alive());
}

// The two seconds are counted on game time, so at time scale 0 the tip would stay for good.
// Tapping is the way out, and it takes effect at once even while paused.
TEST_F(ToastTest, TipStaysWhileTheGameIsPausedUntilTapped) {
  Time::SetTimeScale(0);
  TipsDialog::ShowDialog("Paused");
  Ref<TipsDialog> tip(Top<TipsDialog>());
  Seconds(5);
  ASSERT_TRUE(DialogManager::Contains(tip.get()));
  // The pop-in still runs while paused.
  EXPECT_EQ(tip->Body().localScale(), Vector3::one());
  // The button sits on the parent of the text object.
  tip->tipsTxt->gameObject()->parent()->GetComponent<Button>()->Press();
  EXPECT_FALSE(DialogManager::Contains(tip.get()));
}

// These toasts refuse the back key but still consume it, so the press does not reach a dialog
// beneath them.
TEST_F(ToastTest, BackKeyLeavesTipsAndNetworkErrorsOpen) {
  struct Case {
    const char* what;
    void (*show)();
  };
  const Case cases[] = {{"tip", [] { TipsDialog::ShowDialog("tip"); }},
                        {"network error", [] { NetworkErrorDialog::ShowDialog(false); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.show();
    DialogBase* toast = DialogManager::GetTopDialog();
    EXPECT_TRUE(DialogManager::ProcessEscapeRequest());
    EXPECT_TRUE(DialogManager::Contains(toast));
    DialogManager::Clear();
    Frames(1);
  }
}

// Showing the notice gives two open sounds; one is the manager's usual sound for any dialog. Its
// button sets the time scale back to 1, so a game paused before the error runs again.
TEST_F(ToastTest, NetworkErrorPlaysOpenTwiceAndCloseOnceAndResumesTime) {
  Time::SetTimeScale(0);
  NetworkErrorDialog::ShowDialog(false);
  auto* notice = Top<NetworkErrorDialog>();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(Played("Open"), 2);
  notice->okButton->Press();
  EXPECT_EQ(Played("Close"), 1);
  EXPECT_FALSE(DialogManager::IsHasDialogShowing());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

// With true, the button starts a change to the main scene and does not close the notice. The entry
// stays on the stack until the change clears it.
TEST_F(ToastTest, NetworkErrorBackHomeGoesHomeAndLeavesTheDialogToTheSceneChange) {
  SceneManager::RegisterScene(GameSceneContext::kMainScene, [] {});
  SceneObject* master = SceneObject::Create("Master");
  // The controller has to outlive the scene it is leaving, or the change would destroy the object
  // that is carrying it out.
  SceneManager::DontDestroyOnLoad(master);
  master->AddComponent<ScenesController>();
  NetworkErrorDialog::ShowDialog(true);
  auto* notice = Top<NetworkErrorDialog>();
  ASSERT_NE(notice, nullptr);
  notice->okButton->Press();
  EXPECT_EQ(Played("Close"), 1);
  EXPECT_TRUE(DialogManager::Contains(notice)) << "the scene change clears it, not the button";
  Frames(5);
  EXPECT_EQ(SceneManager::ActiveSceneName(), GameSceneContext::kMainScene);
}

// ---- The tip line ----

class TipLineTest : public ToastTest {
 protected:
  void SetUp() override {
    ToastTest::SetUp();
    tips_ = TipController::Create();
  }
  TipController* tips_ = nullptr;
};

// The first tip is switched off the moment the second is shown, and its completion is dropped for
// good. Callers must not rely on the callback to release something.
TEST_F(TipLineTest, ASecondTipReplacesTheFirstWithoutItsCompletion) {
  ASSERT_EQ(TipController::Instance(), tips_);
  int first_done = 0, second_done = 0;
  tips_->ShowTip("one", [&] { ++first_done; });
  Ref<SceneObject> first(tips_->currentTip());
  ASSERT_TRUE(first.alive());
  EXPECT_EQ(first->GetComponentInChildren<Text>()->text(), "one");
  Seconds(0.5f);

  tips_->ShowTip("two", [&] { ++second_done; });
  Ref<SceneObject> second(tips_->currentTip());
  EXPECT_FALSE(first->activeSelf());
  Seconds(1.6f);
  EXPECT_TRUE(second.alive());
  EXPECT_EQ(second_done, 0);
  Seconds(0.2f);
  // The first tip would be 0.5 + 1.6 + 0.2 = 2.3 s old by now, past the life of a tip, so a timer
  // of its own still running would have shown up here.
  EXPECT_EQ(first_done, 0);
  EXPECT_EQ(second_done, 1);
  EXPECT_FALSE(second.alive());
  EXPECT_EQ(tips_->currentTip(), nullptr);
}

// Alpha starts at 0, is full by 0.6 s, and at 0.6 + 0.9 = 1.5 s is partway down again. The tip
// goes less than 1.8 s after it was shown.
TEST_F(TipLineTest, TipFadesInStaysAndFadesOut) {
  tips_->ShowTip("fade");
  CanvasGroup* group = tips_->currentTip()->GetComponent<CanvasGroup>();
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(group->alpha(), 1);
  Seconds(0.9f);
  EXPECT_LT(group->alpha(), 1);
  EXPECT_GT(group->alpha(), 0);
}

// ---- The loading panel ----

class LoadingPanelTest : public ToastTest {
 protected:
  // Counts the letters that are switched on, whatever their order.
  static int ShownLetters(const LoadingPanel& panel) {
    int n = 0;
    for (const auto& letter : panel.letters) n += letter->gameObject()->activeSelf() ? 1 : 0;
    return n;
  }
  LoadingPanelCounter counter_;
};

// The first step shows no letters, each later one adds a letter, and the step after the full word
// starts again at none. With three letters the steps would show 0, 1, 2, 3, 0.
TEST_F(LoadingPanelTest, LettersCountUpAndStartAgain) {
  counter_.Show(false);
  auto* panel = dynamic_cast<LoadingPanel*>(counter_.panel());
  ASSERT_NE(panel, nullptr);
  const int letters = static_cast<int>(panel->letters.size());
  ASSERT_GT(letters, 0);
  EXPECT_EQ(ShownLetters(*panel), 0);
  for (int step = 0; step <= letters + 1; ++step) {
    panel->OnLetterStep(0);
    EXPECT_EQ(ShownLetters(*panel), step <= letters ? step : 0) << step;
  }
}

TEST_F(LoadingPanelTest, TheFrameTimerPacesTheLetters) {
  counter_.Show(false);
  auto* panel = dynamic_cast<LoadingPanel*>(counter_.panel());
  const float interval = panel->frameTimer->FrameTime();
  // Three and a half intervals give three steps; the extra half keeps rounding of the frame time
  // from losing or adding one.
  Seconds(interval * 3.5f);
  EXPECT_EQ(ShownLetters(*panel), 2);  // steps showed 0, 1, 2
}

TEST_F(LoadingPanelTest, CircleModeShowsTheIndicatorAndNoLetters) {
  counter_.Show(true);
  auto* panel = dynamic_cast<LoadingPanel*>(counter_.panel());
  EXPECT_TRUE(panel->loadingImg->gameObject()->activeSelf());
  // Outside circle mode three steps would leave two letters on, so zero shows that the steps are
  // ignored while the circle is up.
  for (int i = 0; i < 3; ++i) panel->OnLetterStep(0);
  EXPECT_EQ(ShownLetters(*panel), 0);
  panel->SetCircleLoadingMode(false);
  EXPECT_FALSE(panel->loadingImg->gameObject()->activeSelf());
}

// A sorting order above 0 puts the raised alpha on the background, and going back to 0 restores
// the panel's own alpha, which is kept in containerAlpha and must not be overwritten by the raised
// value.
TEST_F(LoadingPanelTest, RaisedPanelDimsItsBackgroundAndRestores) {
  counter_.Show(false);
  auto* panel = dynamic_cast<LoadingPanel*>(counter_.panel());
  const float own = panel->containerAlpha;
  counter_.SetOrder(2);
  EXPECT_EQ(panel->canvas->sortingOrder(), 2);
  EXPECT_FLOAT_EQ(panel->container->color().a, LoadingPanel::kRaisedAlpha);
  counter_.SetOrder(0);
  EXPECT_FLOAT_EQ(panel->container->color().a, own);
}

// Shows are counted, so the panel stays until the last caller hides it. The Hide before any Show
// must not upset the pairing: two Shows still need two Hides afterwards.
TEST_F(LoadingPanelTest, ShowsAndHidesArePaired) {
  counter_.Hide();  // nothing to hide yet
  EXPECT_FALSE(counter_.IsLoading());
  counter_.Show(false);
  auto* panel = dynamic_cast<LoadingPanel*>(counter_.panel());
  counter_.Show(false);
  counter_.Hide();
  EXPECT_TRUE(counter_.IsLoading());
  counter_.Hide();
  EXPECT_FALSE(counter_.IsLoading());
  counter_.Show(true);
  EXPECT_TRUE(counter_.IsLoading());
  EXPECT_EQ(counter_.panel(), panel);  // made once, then shown again
}

// The reset forgets the two open Shows, so the first late Hide already takes the panel down. It
// leaves the count at -1 and not at 0, and the next Show must still bring the panel up from there.
TEST_F(LoadingPanelTest, ASceneChangeResetsTheCountSoALateHideHidesAtOnce) {
  counter_.Show(false);
  counter_.Show(false);
  counter_.ResetCount();
  counter_.Hide();
  EXPECT_FALSE(counter_.IsLoading());
  EXPECT_EQ(counter_.count(), -1);
  counter_.Show(false);
  EXPECT_TRUE(counter_.IsLoading());
}

}  // namespace
}  // namespace qv::test
