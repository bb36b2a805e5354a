// The dialog stack: show modes, closing and restoring, the back key, forced closes and clearing,
// sounds and events.
#include "ui/dialogs/dialog_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "ui/dialogs/dialog_base.h"
#include "ui/dialogs/dialog_contexts_common.h"
#include "ui/dialogs/dialog_fixture.h"
#include "ui/dialogs/dialog_names.h"

namespace qv::test {
namespace {

// Each name gets a probe template. ShopDialog and LevelClearDialog are registered beside the short
// names because the close sound is chosen by dialog name, so those tests need one name on the list
// and one off it.
class DialogManagerTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    for (const char* name : {"A", "B", "C", "ShopDialog", "LevelClearDialog"}) RegisterProbe(name);
  }
};

// A null dialog counts as not visible. The check reads the object's own active flag, so the
// pointer must still be live: after a close, call it only before the next frame frees the object.
bool Visible(const DialogBase* d) { return d && d->gameObject()->activeSelf(); }

TEST_F(DialogManagerTest, EmptyStackOpensInEveryMode) {
  for (DialogShowMode mode : {DialogShowMode::kStack, DialogShowMode::kReplaceCurrent,
                              DialogShowMode::kDontShowIfOthersShowing, DialogShowMode::kToast}) {
    SCOPED_TRACE(static_cast<int>(mode));
    // Drops the dialogOpened left by the previous mode's pass, which would otherwise make the
    // count below 2.
    events_.clear();
    DialogBase* a = Show("A", mode);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(DialogManager::GetTopDialog(), a);
    EXPECT_EQ(DialogManager::DialogCount(), 1);
    EXPECT_TRUE(Visible(a));
    EXPECT_EQ(Count("dialogOpened"), 1);
    DialogManager::Clear();
    // Clear takes the entries off at once but the objects are only freed with the next frame, so a
    // frame runs before the same name is opened again.
    Frames(1);
  }
}

// Hiding is not closing: the lower dialog keeps its entry and its object, and closing the upper
// one restores it within the same call, with no frame in between.
TEST_F(DialogManagerTest, StackHidesTheTopAndItComesBackWhenTheNewOneCloses) {
  DialogBase* a = Show("A");
  DialogBase* b = Show("B", DialogShowMode::kStack);
  EXPECT_FALSE(Visible(a));
  EXPECT_EQ(Noted("A:hide"), 1);
  b->Close();
  EXPECT_TRUE(Visible(a));
  EXPECT_EQ(Noted("A:restore"), 1);
  EXPECT_EQ(DialogManager::GetTopDialog(), a);
  EXPECT_EQ(DialogManager::DialogCount(), 1);
}

// A toast is an ordinary entry on the stack, so the count goes to 2, but the hide step for the
// dialog below is skipped.
TEST_F(DialogManagerTest, ToastLeavesTheOneBelowVisibleAndUntouched) {
  DialogBase* a = Show("A");
  DialogBase* b = Show("B", DialogShowMode::kToast);
  EXPECT_TRUE(Visible(a));
  EXPECT_TRUE(Visible(b));
  EXPECT_EQ(Noted("A:hide"), 0);
  EXPECT_EQ(DialogManager::DialogCount(), 2);
}

// The stack starts as B with LevelClearDialog over it. Replacing takes LevelClearDialog off, which
// restores B, and then puts C on top, so the count goes 2, 1, 2.
TEST_F(DialogManagerTest, ReplaceCurrentClosesTheTopSilentlyAndRestoresTheOneUnderIt) {
  DialogBase* b = Show("B");
  // A close-sound dialog, so a sound on the silent close would show.
  Ref<DialogBase> a(Show("LevelClearDialog", DialogShowMode::kStack));
  ASSERT_FALSE(Visible(b));
  events_.clear();
  audio_->ClearRecords();

  DialogBase* c = Show("C", DialogShowMode::kReplaceCurrent);
  // The same dialog plays Close once when closed with its sound on, so a zero here shows that the
  // replacement closes it with the sound off.
  EXPECT_EQ(Played("Close"), 0);
  EXPECT_EQ(Played("Open"), 1);
  // B is brought back by the removal and C does not hide it again, so both are visible afterwards,
  // unlike with kStack.
  EXPECT_TRUE(Visible(b));
  EXPECT_EQ(Noted("B:restore"), 1);
  EXPECT_EQ(DialogManager::DialogCount(), 2);
  EXPECT_EQ(DialogManager::GetTopDialog(), c);
  EXPECT_FALSE(DialogManager::IsDialogShowing("LevelClearDialog"));
  // The old dialog is reported closed before the new one is reported opened; a listener that
  // tracks the current dialog depends on this order.
  EXPECT_EQ(events_, (std::vector<std::string>{"dialogClosed", "dialogOpened"}));
  Frames(1);
  EXPECT_FALSE(a.alive());
}

// The refused dialog does get as far as the open sound and is then closed, so listeners receive a
// dialogClosed that had no dialogOpened before it. The caller gets null.
TEST_F(DialogManagerTest, DontShowIfOthersShowingStillPlaysOpenAndClosesTheNewOneAtOnce) {
  // Refusing a name that is already open must not take the open one's entry off the stack.
  for (std::string refused : {"B", "A"}) {
    SCOPED_TRACE(refused);
    DialogBase* a = Show("A");
    audio_->ClearRecords();
    events_.clear();
    EXPECT_EQ(Show(refused, DialogShowMode::kDontShowIfOthersShowing), nullptr);
    EXPECT_EQ(Played("Open"), 1);
    EXPECT_EQ(DialogManager::DialogCount(), 1);
    EXPECT_EQ(DialogManager::GetTopDialog(), a);
    EXPECT_TRUE(Visible(a));
    EXPECT_EQ(events_, std::vector<std::string>{"dialogClosed"});
    // The refused object is destroyed with this frame. The checks are repeated after it because
    // destroying a dialog also drops its stack entry, and for the refused "A" that must not remove
    // the open "A".
    Frames(1);
    EXPECT_EQ(DialogManager::DialogCount(), 1);
    EXPECT_EQ(DialogManager::GetTopDialog(), a);
    DialogManager::Clear();
    Frames(1);
  }
}

// Two dialogs may share a name, so an entry has to be found by the dialog object. A search by name
// could take out the wrong one of the two.
TEST_F(DialogManagerTest, SameNameDialogsEachTakeOnlyTheirOwnEntry) {
  DialogBase* lower = Show("A");
  DialogBase* upper = Show("A");
  upper->Close();
  EXPECT_EQ(DialogManager::DialogCount(), 1);
  EXPECT_EQ(DialogManager::GetTopDialog(), lower);
  EXPECT_TRUE(Visible(lower));

  // Closing the hidden lower one first leaves the upper one, restored.
  DialogBase* again = Show("A");
  // The lower dialog is closed while it is hidden. The top one keeps its place and stays visible,
  // since restoring goes to whatever is on top after the removal.
  lower->Close();
  EXPECT_EQ(DialogManager::DialogCount(), 1);
  EXPECT_EQ(DialogManager::GetTopDialog(), again);
  EXPECT_TRUE(Visible(again));
}

// The open sound is on by default: only a context that switches playOpenSound off silences it, and
// having no context at all counts as on.
TEST_F(DialogManagerTest, OpenSoundFollowsTheContext) {
  struct Case {
    const char* what;
    std::shared_ptr<DialogContextBase> context;
    int opens;
  };
  auto silent = std::make_shared<DialogContextBase>();
  silent->playOpenSound = false;
  const Case cases[] = {{"no context", nullptr, 1},
                        {"default context", std::make_shared<DialogContextBase>(), 1},
                        {"silent context", silent, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    audio_->ClearRecords();
    ASSERT_NE(DialogManager::ShowDialog("A", c.context), nullptr);
    EXPECT_EQ(Played("Open"), c.opens);
    DialogManager::Clear();
  }
}

// The close sound needs both a listed name and playSound. Skipping the animation does not silence
// it, as the last row shows: animated is false and the sound still plays once.
TEST_F(DialogManagerTest, OnlyTheListedDialogsPlayTheCloseSound) {
  struct Case {
    const char* name;
    bool animated, playSound;
    int closes;
  };
  const Case cases[] = {{"LevelClearDialog", true, true, 1},
                        {"ShopDialog", true, true, 0},
                        {"LevelClearDialog", true, false, 0},
                        {"LevelClearDialog", false, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.playSound ? " sound" : " silent"));
    DialogBase* d = Show(c.name);
    // Wipes the close sound of earlier rows; without this the first row's Close would be counted
    // again in the second row, which expects none.
    audio_->ClearRecords();
    d->Close(c.animated, c.playSound);
    EXPECT_EQ(Played("Close"), c.closes);
    Frames(1);
  }
  // The list is matched without regard to case, so an all-lower and an all-upper spelling both
  // count.
  for (const char* name : {"GuideTutorialDialog", "simpleguidedialog", "LEVELCLEARDIALOG"}) {
    EXPECT_TRUE(DialogBase::PlayCloseSound(name)) << name;
  }
  EXPECT_FALSE(DialogBase::PlayCloseSound("QuitDialog"));
}

// The return value tells whether the key was used up, not whether a dialog closed. With an open
// dialog that refuses to close, the key is still consumed, so it does not fall through to whatever
// lies behind the dialog.
TEST_F(DialogManagerTest, BackKeyIsConsumedWheneverADialogIsOpen) {
  EXPECT_FALSE(DialogManager::ProcessEscapeRequest());

  struct Case {
    const char* what;
    bool ignoreEscape, closable, closes;
  };
  // ignoreEscape wins over closable in the second row, and closable set to false is enough by
  // itself in the third.
  const Case cases[] = {{"plain", false, true, true},
                        {"ignores escape", true, true, false},
                        {"not closable", false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto context = std::make_shared<ProbeContext>();
    context->ignoreEscape = c.ignoreEscape;
    context->closable = c.closable;
    DialogBase* d = Show("A", DialogShowMode::kStack, context);
    EXPECT_TRUE(DialogManager::ProcessEscapeRequest());
    // A plain close takes the entry off during the key call, so no frame is needed before this
    // check. The object itself is still there until the next frame.
    EXPECT_EQ(DialogManager::Contains(d), !c.closes);
    // The two rows that refuse the key leave their dialog open, so it has to be cleared before the
    // next row.
    DialogManager::Clear();
    Frames(1);
  }
  EXPECT_FALSE(DialogManager::ProcessEscapeRequest());
}

// A forced close is found by name and may take a dialog from under the top. It disposes the dialog
// and destroys the object but skips the normal close path: no hide, no restore of the top, no
// sound and no events.
TEST_F(DialogManagerTest, ForceCloseDestroysWithoutEventsOrRestoring) {
  Ref<DialogBase> bottom(Show("A"));
  DialogBase* top = Show("B", DialogShowMode::kToast);
  events_.clear();
  audio_->ClearRecords();
  g_dialog_log.clear();

  EXPECT_TRUE(DialogManager::ForceClose("A"));
  // The entry is gone as soon as the first call returns, so the second finds nothing, although the
  // object lives until the next frame.
  EXPECT_FALSE(DialogManager::ForceClose("A"));
  EXPECT_FALSE(DialogManager::ForceClose("Unknown"));
  EXPECT_EQ(DialogManager::GetTopDialog(), top);
  EXPECT_TRUE(Visible(top));
  EXPECT_TRUE(events_.empty());
  EXPECT_TRUE(audio_->played().empty());
  // The whole log is compared, so a restore of B or a hide of A would fail here as well.
  EXPECT_EQ(g_dialog_log, std::vector<std::string>{"A:dispose"});
  Frames(1);
  EXPECT_FALSE(bottom.alive());
}

// No frame runs in this test, so the destroyed objects still exist and the raw pointers can be
// used. Close on them must do nothing: a second dispose or a dialogClosed for a dialog no longer
// on the stack would mislead listeners.
TEST_F(DialogManagerTest, AForceClosedOrClearedDialogIgnoresALateClose) {
  DialogBase* a = Show("A");
  DialogBase* b = Show("B", DialogShowMode::kToast);
  DialogManager::ForceClose("A");
  DialogManager::Clear();
  events_.clear();
  g_dialog_log.clear();
  a->Close();  // a timer or tap still under way this frame
  b->Close();
  EXPECT_TRUE(events_.empty());
  EXPECT_TRUE(g_dialog_log.empty());
  // A dialog taken off this way is switched off at once and does not stay on screen until its
  // object is freed.
  EXPECT_FALSE(a->gameObject()->activeSelf());
}

// Removal restores whatever is on top afterwards, even when the removed entry was lower down. B
// was never hidden, since it is a toast, and still gets the restore call, so restoring must be
// harmless on a visible dialog.
TEST_F(DialogManagerTest, RemovingADialogBelowTheTopStillRestoresTheTop) {
  Show("A");
  Show("B", DialogShowMode::kToast);
  EXPECT_TRUE(DialogManager::RemoveFromQueue("A"));
  EXPECT_EQ(Noted("B:restore"), 1);
  EXPECT_FALSE(DialogManager::RemoveFromQueue("A"));
}

// A and B are hidden beneath C when Clear runs, and they must be disposed and destroyed just as
// the visible one is.
TEST_F(DialogManagerTest, ClearDestroysEverythingWithoutEvents) {
  std::vector<Ref<DialogBase>> dialogs;
  for (const char* name : {"A", "B", "C"}) dialogs.emplace_back(Show(name));
  events_.clear();
  DialogManager::Clear();
  EXPECT_FALSE(DialogManager::IsHasDialogShowing());
  EXPECT_EQ(Noted("A:dispose") + Noted("B:dispose") + Noted("C:dispose"), 3);
  Frames(1);
  for (const auto& d : dialogs) EXPECT_FALSE(d.alive());
  EXPECT_TRUE(events_.empty());
}

// dialogsAllCleared comes once, after the dialogClosed that belongs to the last dialog. With a
// hide animation that dialogClosed is itself held back until the animation ends, so the order must
// be the same on both paths.
TEST_F(DialogManagerTest, AllClearedFollowsTheLastCloseAnimatedOrNot) {
  for (bool hideAnimation : {false, true}) {
    SCOPED_TRACE(hideAnimation ? "hide animation" : "immediate");
    auto context = std::make_shared<ProbeContext>();
    context->hideAnimation = hideAnimation;
    DialogBase* a = Show("A", DialogShowMode::kStack, context);
    DialogBase* b = Show("B", DialogShowMode::kToast, context);
    events_.clear();
    b->Close();
    // Long enough for the hide animation to finish, so a dialogsAllCleared sent wrongly for the
    // first close would have arrived by the check.
    Seconds(0.3f);
    EXPECT_EQ(Count("dialogsAllCleared"), 0);
    a->Close();
    Seconds(0.3f);
    EXPECT_EQ(events_,
              (std::vector<std::string>{"dialogClosed", "dialogClosed", "dialogsAllCleared"}));
  }
}

// The open sound goes out even though nothing opens. The failure is told by the null result alone,
// with neither an event nor a log line.
TEST_F(DialogManagerTest, UnknownNameOpensNothingAndReportsNothing) {
  audio_->ClearRecords();
  EXPECT_EQ(DialogManager::ShowDialog("NoSuchDialog"), nullptr);
  EXPECT_FALSE(DialogManager::IsHasDialogShowing());
  EXPECT_TRUE(events_.empty());
  EXPECT_TRUE(log_lines().empty());
  EXPECT_EQ(Played("Open"), 1);
}

TEST_F(DialogManagerTest, ATemplateWithoutADialogOpensNothingAndLeavesNothingBehind) {
  SceneManager::RegisterTemplate("Dialogs/NotADialog", [](SceneObject* parent) {
    return SceneObject::Create("NotADialog", parent);
  });
  EXPECT_EQ(DialogManager::ShowDialog("NotADialog"), nullptr);
  // Searched without running a frame, so the copy made from the template must no longer be found
  // once ShowDialog has returned.
  EXPECT_EQ(SceneObject::Find("NotADialog"), nullptr);
  EXPECT_FALSE(DialogManager::IsHasDialogShowing());
}

// Destroying the object directly bypasses Close. The stack has to let go of the entry by itself,
// or it would keep a pointer to a freed dialog and consume the back key for nothing.
TEST_F(DialogManagerTest, ADialogDestroyedWithItsSceneNoLongerHoldsTheBackKey) {
  DialogBase* a = Show("A");
  SceneObject::Destroy(a->gameObject());
  Frames(1);
  EXPECT_FALSE(DialogManager::IsHasDialogShowing());
  EXPECT_FALSE(DialogManager::ProcessEscapeRequest());
}

// selfContext is filled only when the context passed in is of the dialog's own type. Closing
// disposes the kept context exactly once.
TEST_F(DialogManagerTest, TypedDialogKeepsOnlyItsOwnContextTypeAndDisposesIt) {
  int disposed = 0;
  auto context = std::make_shared<ProbeContext>();
  context->disposed = &disposed;
  auto* d = static_cast<ProbeDialog*>(Show("A", DialogShowMode::kStack, context));
  EXPECT_EQ(d->selfContext, context);
  d->Close();
  EXPECT_EQ(disposed, 1);

  // The dialog opens all the same with a foreign context and simply has no selfContext, so code in
  // a typed dialog must be ready for null.
  auto* other = static_cast<ProbeDialog*>(
      Show("B", DialogShowMode::kStack, std::make_shared<TipsDialogContext>()));
  EXPECT_EQ(other->selfContext, nullptr);
}

// ---- The standard pop-in and the close sequence ----

class DialogAnimationTest : public DialogManagerTest {
 protected:
  // The pop-in scales the body and not the dialog's root object, so the tests watch the body.
  static Vector3 BodyScale(const DialogBase* d) { return d->Body().localScale(); }
};

// The time scale is 0 for the whole test, so a pop-in running on game time would stay at zero. It
// is still under way after 0.3 s and done by 0.6 s.
TEST_F(DialogAnimationTest, PopInRunsOnUnscaledTimeAndEndsWithOpenComplete) {
  Time::SetTimeScale(0);
  DialogBase* a = Show("A");
  // Only x and y start at zero; z stays at 1.
  EXPECT_EQ(BodyScale(a), Vector3(0, 0, 1));
  Seconds(0.3f);
  EXPECT_GT(BodyScale(a).x, 0.f);
  EXPECT_EQ(Noted("A:openComplete"), 0);
  Seconds(0.3f);
  EXPECT_EQ(BodyScale(a), a->OriginalScaleValue);
  EXPECT_EQ(Noted("A:openComplete"), 1);
}

// At 0.36 s the 0.4 s delay is still running. At 0.56 s the pop-in has had 0.16 s and the body has
// begun to grow.
TEST_F(DialogAnimationTest, ShowDelayHoldsTheBodyAtZero) {
  auto context = std::make_shared<ProbeContext>();
  context->showDelay = 0.4f;
  DialogBase* a = Show("A", DialogShowMode::kStack, context);
  Seconds(0.36f);
  EXPECT_EQ(BodyScale(a), Vector3(0, 0, 1));
  Seconds(0.2f);
  EXPECT_GT(BodyScale(a).x, 0.f);
}

// openComplete is raised by the end of the pop-in, so work that waits for it never runs in a
// dialog opened without the animation.
TEST_F(DialogAnimationTest, NoShowAnimationMeansNoOpenComplete) {
  auto context = std::make_shared<ProbeContext>();
  context->noShowAnimation = true;
  Show("A", DialogShowMode::kStack, context);
  Seconds(1);
  EXPECT_EQ(Noted("A:openComplete"), 0);
}

// A is hidden two frames into its pop-in, when its body is still small. The restore must leave it
// at its original scale at once, as no frame runs between the close and the check.
TEST_F(DialogAnimationTest, ADialogHiddenDuringItsPopInComesBackFullSize) {
  DialogBase* a = Show("A");
  Frames(2);
  DialogBase* b = Show("B");
  Seconds(1);
  b->Close();
  EXPECT_TRUE(Visible(a));
  EXPECT_EQ(BodyScale(a), a->OriginalScaleValue);
}

// With animated set to false, dialogClosed is raised inside Close and the object is gone a frame
// later, even though the context asks for a hide animation.
TEST_F(DialogAnimationTest, ImmediateCloseSkipsTheHideAnimation) {
  auto context = std::make_shared<ProbeContext>();
  context->hideAnimation = true;
  Ref<DialogBase> a(Show("A", DialogShowMode::kStack, context));
  events_.clear();
  a->Close(false, false);
  EXPECT_EQ(Count("dialogClosed"), 1);
  Frames(1);
  EXPECT_FALSE(a.alive());

  Ref<DialogBase> b(Show("B", DialogShowMode::kStack, context));
  events_.clear();
  b->Close(true, true);
  EXPECT_EQ(Count("dialogClosed"), 0);
  // With the animation the entry leaves the stack at once, while dialogClosed and the destruction
  // wait for the animation to end, within 0.2 s here.
  EXPECT_FALSE(DialogManager::Contains(b.get()));
  Seconds(0.2f);
  EXPECT_EQ(Count("dialogClosed"), 1);
  EXPECT_FALSE(b.alive());
}

}  // namespace
}  // namespace qv::test
