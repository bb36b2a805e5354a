// The rating, store rating, prefer and feedback dialogs as start-up registers them, with a
// recording platform behind them.
#include "levels/opinion_dialogs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/events/event_names.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "engine/render/sprite_cache.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "levels/level_controller.h"
#include "platform/platform_bridge.h"
#include "ui/dialogs/dialog_fixture.h"
#include "ui/dialogs/dialog_names.h"

namespace qv::test {
namespace {

// Stands in for the platform and keeps what the dialogs send it. Parts are joined by slashes, so
// an event without a value ends in one, as in "rate_dialog/show/".
class OpinionBridge : public PlatformBridge {
 public:
  std::vector<std::string> events;    // page/action/value
  std::vector<std::string> realtime;  // name/a/b
  std::vector<int> faqs;
  int rateUs = 0;
  void ReportEvent(std::string_view page, std::string_view action,
                   std::string_view value) override {
    events.push_back(std::string(page) + "/" + std::string(action) + "/" + std::string(value));
  }
  void ReportRealTimeEvent(std::string_view name, std::string_view a, std::string_view b) override {
    realtime.push_back(std::string(name) + "/" + std::string(a) + "/" + std::string(b));
  }
  void ShowFaq(int page) override { faqs.push_back(page); }
  void RateUs() override { ++rateUs; }
  // Compares the whole string, so the value has to match as well.
  bool Has(const std::string& event) const {
    for (const auto& e : events) {
      if (e == event) return true;
    }
    return false;
  }
};

class OpinionDialogsTest : public DialogFixture {
 protected:
  // The bridge is in place before the dialogs are registered, and each test starts with a new
  // level controller.
  void SetUp() override {
    DialogFixture::SetUp();
    LevelController::ResetInstance();
    bridge_ = std::make_shared<OpinionBridge>();
    AppGlobals::PlatformAPI = bridge_;
    RegisterOpinionDialogs();
  }
  // Open dialogs are cleared first, while the bridge and the level controller still exist, and the
  // base fixture comes down last.
  void TearDown() override {
    DialogManager::Clear();
    AppGlobals::PlatformAPI.reset();
    LevelController::ResetInstance();
    DialogFixture::TearDown();
  }

  // Shows the dialog and lets 0.6 s pass before handing it out. The result is null if the shown
  // dialog is of another type.
  RateUsDialog* OpenRating(const std::string& key = "home") {
    auto* d = dynamic_cast<RateUsDialog*>(DialogManager::ShowDialog(
        DialogNames::RateUs, std::make_shared<RateUsDialogContext>(key), DialogShowMode::kStack));
    Seconds(0.6f);
    return d;
  }
  static float ViewHeight(const DialogBase& d) {
    return RectTransform::Of(*d.viewTransform)->sizeDelta().y;
  }
  // Dispatches the event the rating dialog answers as the player letting go of the stars. Choosing
  // stars alone does not open or expand anything in these tests.
  static void Release() {
    AppGlobals::EventDispatcher().DispatchEvent(EventNames::WHERE_OR_NOT_FIRST_CLICKED);
  }

  std::shared_ptr<OpinionBridge> bridge_;
};

TEST_F(OpinionDialogsTest, TheSliderChoosesTheNextWholeStar) {
  struct Case {
    float value;
    int stars;
  };
  // The value times five is rounded up: 0.21 gives 1.05 and so 2 stars, 0.61 gives 3.05 and so 4.
  // Exactly 0.2 stays at 1, and only 0 gives none.
  const Case cases[] = {{0.21f, 2}, {1.0f, 5}, {0.0f, 0}, {0.2f, 1}, {0.61f, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    RateUsDialog* d = OpenRating();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->starSlider);
    d->starSlider->SetValue(0.5f);  // a change away first, so every value below is a change
    d->starSlider->SetValue(c.value);
    EXPECT_EQ(d->index, c.stars);
    // Counts the star images that carry the lit sprite, so the picture is checked apart from the
    // index.
    int lit = 0;
    for (const auto& star : d->imageStar)
      lit += star->sprite() == SpriteCache::GetOrEmpty("Sprites/star");
    EXPECT_EQ(lit, c.stars);
    DialogManager::Clear();
    Frames(2);
  }
}

TEST_F(OpinionDialogsTest, OpeningStoresTheLevelAndReports) {
  // Set before opening, since the dialog stores the current level while it opens.
  LevelController::Instance().CurrentLevel = 17;
  OpenRating();
  // The default of -1 tells a key that was not stored from a stored level.
  EXPECT_EQ(PrefsStore::GetInt(RateUsDialog::kLastShowLevelKey, -1), 17);
  EXPECT_TRUE(bridge_->Has("rate_dialog/show/"));
}

TEST_F(OpinionDialogsTest, ReleasingTheStars) {
  struct Case {
    int stars;
    bool storeDialog;
    bool grows;
  };
  // Five stars swap the dialog for the store rating one. One or three stars keep it and make it
  // grow, with both buttons appearing. Letting go with no star changes nothing.
  const Case cases[] = {{5, true, false}, {3, false, true}, {1, false, true}, {0, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stars);
    bridge_->events.clear();
    RateUsDialog* d = OpenRating();
    Ref<RateUsDialog> ref(d);
    // Measured again for every case, before the release, as the height that zero stars must keep.
    const float collapsed = ViewHeight(*d);
    EXPECT_LT(collapsed, RateUsDialog::kExpandedHeight);
    EXPECT_FALSE(d->submitButton->gameObject()->activeSelf());
    // The star count arrives by event here, so this test does not depend on the slider's rounding.
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::UPDATE_RATE_STAR, c.stars);
    Release();
    EXPECT_EQ(DialogManager::IsDialogShowing(DialogNames::RateUsSubmit), c.storeDialog);
    // The two dialogs exclude each other: the rating dialog is gone exactly when the store dialog
    // is up.
    EXPECT_EQ(DialogManager::IsDialogShowing(DialogNames::RateUs), !c.storeDialog);
    EXPECT_EQ(bridge_->Has("rate_dialog/5/"), c.storeDialog);
    if (!c.storeDialog) {
      EXPECT_EQ(ViewHeight(*d), c.grows ? RateUsDialog::kExpandedHeight : collapsed);
      EXPECT_EQ(d->submitButton->gameObject()->activeSelf(), c.grows);
      EXPECT_EQ(d->noThanksButton->gameObject()->activeSelf(), c.grows);
    }
    DialogManager::Clear();
    Frames(2);
  }
}

TEST_F(OpinionDialogsTest, SubmittingOpensHelpPageTwoAndReportsTheStarsOnceGone) {
  RateUsDialog* d = OpenRating();
  Ref<RateUsDialog> ref(d);
  d->starSlider->SetValue(0.5f);  // 3 stars
  Release();
  // Letting go at three stars only expands the dialog; the help page waits for the submit button.
  EXPECT_TRUE(bridge_->faqs.empty());
  d->submitButton->Press();
  EXPECT_FALSE(DialogManager::IsDialogShowing(DialogNames::RateUs));
  EXPECT_EQ(bridge_->faqs, std::vector<int>{2});
  // The star count stands in the action's place and the value is empty, hence the closing slash.
  EXPECT_TRUE(bridge_->Has("rateus/3/"));

  // Closing or declining sends nobody to the help page.
  for (bool cross : {true, false}) {
    bridge_->faqs.clear();
    RateUsDialog* other = OpenRating();
    other->starSlider->SetValue(0.5f);
    Release();
    (cross ? other->closeButton : other->noThanksButton)->Press();
    Frames(2);
    EXPECT_FALSE(DialogManager::IsHasDialogShowing());
    EXPECT_TRUE(bridge_->faqs.empty());
  }
  // The events are not cleared between the rounds, so this holds if either of them reported the
  // closing.
  EXPECT_TRUE(bridge_->Has("rate_dialog/close/"));
}

TEST_F(OpinionDialogsTest, TheStoreRatingDialogAnswers) {
  struct Case {
    const char* button;
    int rateUs;
    const char* report;
  };
  // Submitting asks the platform to rate and reports 1; the cross reports 0 without asking. For
  // "no thanks" the null means that no report is checked, not that none is sent.
  const Case cases[] = {{"submit", 1, "rate_dialog/submit/1"},
                        {"close", 0, "rate_dialog/submit/0"},
                        {"no thanks", 0, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    bridge_->events.clear();
    bridge_->rateUs = 0;
    auto* d = dynamic_cast<RateUsSubmitDialog*>(DialogManager::ShowDialog(
        DialogNames::RateUsSubmit, std::make_shared<RateUsDialogContext>("game"),
        DialogShowMode::kStack));
    ASSERT_NE(d, nullptr);
    // The key given in the context has reached the dialog.
    EXPECT_EQ(d->key, "game");
    Seconds(0.6f);
    const std::string which = c.button;
    (which == "submit"  ? d->submitButton
     : which == "close" ? d->closeButton
                        : d->noThanksButton)
        ->Press();
    Seconds(0.3f);
    EXPECT_FALSE(DialogManager::IsHasDialogShowing());
    EXPECT_EQ(bridge_->rateUs, c.rateUs);
    if (c.report) {
      EXPECT_TRUE(bridge_->Has(c.report));
    }
  }
}

TEST_F(OpinionDialogsTest, ADislikeLeadsToTheFormWithTheLevelIds) {
  LevelController& levels = LevelController::Instance();
  levels.CurrentLevel = 7;
  levels.MaxPassedLevel = 11;
  struct Case {
    const char* levelId;
    const char* preferSends;
    const char* formSends;
  };
  // Without an id, the dislike is sent with the current level, 7, but the form with the highest
  // passed level plus one, 11 + 1 = 12. A given id is used by both. The form joins name and text
  // with two underscores and turns the line break into a space.
  const Case cases[] = {
      {"", "feedback/7/dislike", "edit/12/Ann__too hard"},
      {"challenge_3", "feedback/challenge_3/dislike", "edit/challenge_3/Ann__too hard"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.levelId);
    bridge_->realtime.clear();
    int closed = 0;
    auto* prefer =
        dynamic_cast<PreferDialog*>(PreferDialog::ShowDialog(c.levelId, [&] { ++closed; }));
    ASSERT_NE(prefer, nullptr);
    Seconds(0.6f);
    prefer->dislikeButton->Press();
    Seconds(0.6f);
    // The dislike closes the toast but hands its close action on to the form, so the caller is
    // told only when the whole exchange is over.
    EXPECT_EQ(closed, 0) << "the form runs the close action";
    auto* form = dynamic_cast<FeedbackDialog*>(DialogManager::GetTopDialog());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->DialogName(), DialogNames::FeedbackDialog);
    form->nameInputField->SetText("Ann");
    form->wordInputField->SetText("too\nhard");
    form->submitBtn->Press();
    Seconds(0.3f);
    // Compares the full list, so the order counts and a third message would fail it.
    EXPECT_EQ(bridge_->realtime, (std::vector<std::string>{c.preferSends, c.formSends}));
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(DialogManager::IsHasDialogShowing());
  }
}

TEST_F(OpinionDialogsTest, AnEmptyWordSendsNothingButKeepsTheName) {
  // Stored before the form opens, because the name field is filled on opening.
  PrefsStore::SetString(FeedbackDialog::kNameKey, "Bo");
  int closed = 0;
  auto context = std::make_shared<PreferDialogContext>();
  context->CloseAction = [&] { ++closed; };
  auto* form = dynamic_cast<FeedbackDialog*>(
      DialogManager::ShowDialog(DialogNames::FeedbackDialog, context, DialogShowMode::kStack));
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->nameInputField->text(), "Bo") << "filled from the last name typed";
  form->nameInputField->SetText("Cy");
  // The word field was left empty. Submitting still stores the changed name, closes the form and
  // runs the close action; only the message is left out.
  form->submitBtn->Press();
  Seconds(0.3f);
  EXPECT_TRUE(bridge_->realtime.empty());
  EXPECT_EQ(PrefsStore::GetString(FeedbackDialog::kNameKey, ""), "Cy");
  EXPECT_EQ(closed, 1);
}

TEST_F(OpinionDialogsTest, EveryWayOutOfThePreferToastRunsTheCloseActionOnce) {
  struct Case {
    const char* way;
    const char* sent;
  };
  // A null means that this way out sends no feedback message. All three must still close the toast
  // and run the action.
  const Case cases[] = {{"like", "feedback/5/like"}, {"cross", nullptr}, {"back key", nullptr}};
  LevelController::Instance().CurrentLevel = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    bridge_->realtime.clear();
    int closed = 0;
    auto* prefer = dynamic_cast<PreferDialog*>(PreferDialog::ShowDialog("", [&] { ++closed; }));
    ASSERT_NE(prefer, nullptr);
    Seconds(0.6f);
    const std::string way = c.way;
    if (way == "like") prefer->likeButton->Press();
    if (way == "cross") prefer->closeButton->Press();
    // Goes through the dialog manager instead of a button, so the close action cannot depend on a
    // press.
    if (way == "back key") DialogManager::ProcessEscapeRequest();
    Seconds(0.3f);
    EXPECT_FALSE(DialogManager::IsHasDialogShowing());
    // The exact count also catches an action that would run both on the press and on the closing.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(bridge_->realtime.size(), c.sent ? 1u : 0u);
    if (c.sent) {
      EXPECT_EQ(bridge_->realtime.front(), c.sent);
    }
  }
}

}  // namespace
}  // namespace qv::test
