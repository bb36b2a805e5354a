// The level-up transition: how many stars burst and how far apart, what is credited, where it
// hands over (level-clear, or the new-title dialog first), and the tap that speeds it up.
#include "guides/upgrade_transition_dialog.h"

#include <memory>
#include <string>
#include <vector>

#include "core/player/user_items.h"
#include "core/scene_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "guides/ports.h"
#include "guides/title_manager.h"
#include "levels/level_controller.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"
#include "ui/kit/dialog_frame.h"

namespace qv::test {
namespace {

// Rows 1 and 2 share a name and row 3 has another, so passing 10 stars is a level-up alone, while
// passing 30 also brings a new title.
constexpr const char* kRows = R"({"data":[
  {"id":1,"name":"Clerk","level":1,"star":10,"picture":"1","levelCount":5},
  {"id":2,"name":"Clerk","level":2,"star":20,"picture":"1","levelCount":5},
  {"id":3,"name":"Manager","level":1,"star":30,"picture":"2","levelCount":5}]})";

// Stands in for the level-clear dialog, which the game page brings.
class ClearProbe : public DialogBaseT<LevelClearDialogContext> {
 public:
  std::unique_ptr<Component> Clone() const override { return CloneByCopy(*this); }
};

// Runs the transition with the two dialogs it can hand over to, so a test can follow it to its end
// without a game page.
class UpgradeTransitionTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    UpgradeTransitionDialog::RegisterTemplate();
    NewJobTitleDialog::RegisterTemplate();
    RegisterDialog<ClearProbe>(DialogNames::LevelClear, DialogOptions::Bare());
    UserItems::ReloadFromStore();
    LevelController::ResetInstance();
    TitleManager::LoadTablesFrom(kRows, "", "", "");
  }
  void TearDown() override {
    TitleManager::Reset();
    LevelController::ResetInstance();
    SceneFixture::TearDown();
  }
  UpgradeTransitionDialog* Open(int stars, int starCount) {
    UserItems::SetAmount(UserItems::star(), stars, false, false);
    // The titles must match the starting stars before the dialog opens, or the level-up would be
    // measured from the wrong row.
    TitleManager::Update();
    // The fixture keeps the context too, so IsLevelUp can still be read after the dialog is gone.
    context = std::make_shared<LevelClearDialogContext>(true, 3, nullptr, starCount, 0, false, 0);
    return dynamic_cast<UpgradeTransitionDialog*>(DialogManager::ShowDialog(
        DialogNames::UpgradeTransitionDialog, context, DialogShowMode::kReplaceCurrent));
  }
  // The player's records, as the game keeps them: the stars and so the titles.
  void Credit(int stars) {
    // Each call is logged, so a test can tell one credit of 25 from several smaller ones, and a
    // credit of 0 from none.
    credited.push_back(stars);
    UserItems::SetAmount(UserItems::star(), UserItems::GetStars() + stars, false, false);
    TitleManager::Update();
  }
  std::vector<int> credited;
  // Declared after the list it writes to, so the port is released before the list is destroyed.
  ScopedPort<void(int)> creditPort_{guides::ports().creditStars, [this](int s) { Credit(s); }};
  std::shared_ptr<LevelClearDialogContext> context;
};

// At most ten stars burst, however many are earned: 25 show as 10 set 0.05 s apart but are
// credited in one call as 25, while 3 show as 3 set 0.1 s apart. A level without stars still
// credits 0. On the last level nothing is credited.
TEST_F(UpgradeTransitionTest, StarsCreditAndHandOver) {
  struct Case {
    int stars;      // before
    int starCount;  // of the level
    bool lastLevel;
    size_t shown;
    float spacing;
    std::vector<int> credited;
    bool levelUp;
    const char* next;  // the dialog it hands over to first
  };
  // Levels follow from the totals 10, 30 and 60: 0 + 25 = 25 lies in row 2, a level-up under the
  // same name, and 12 + 20 = 32 lies in row 3, which has a new name.
  const Case cases[] = {
      {0, 25, false, 10, 0.05f, {25}, true, DialogNames::LevelClear},  // Clerk 1 -> Clerk 2
      {0, 3, false, 3, 0.1f, {3}, false, DialogNames::LevelClear},
      {0, 0, false, 0, 0, {0}, false, DialogNames::LevelClear},
      {12, 20, false, 10, 0.05f, {20}, true, DialogNames::NewJobTitleDialog},  // -> Manager
      {0, 3, true, 3, 0.1f, {}, false, DialogNames::LevelClear},
  };
  for (const Case& c : cases) {
    credited.clear();
    if (c.lastLevel) {
      LevelController::Instance().CurrentLevel = LevelController::Instance().GetTotalLevels();
    } else {
      LevelController::Instance().CurrentLevel = 3;
    }
    UpgradeTransitionDialog* dialog = Open(c.stars, c.starCount);
    ASSERT_NE(dialog, nullptr);
    // The dialog may be destroyed when it hands over, so the waits below look at it through a
    // reference that can be tested, not through the raw pointer.
    Ref<UpgradeTransitionDialog> alive(dialog);
    if (c.shown > 0) {
      ASSERT_TRUE(RunUntil([&] { return alive && !alive->starStartTimes.empty(); }, 300));
      ASSERT_EQ(alive->starStartTimes.size(), c.shown) << c.starCount;
      for (size_t k = 0; k < c.shown; ++k) {
        // The first star starts at 0 and star k at k times the spacing, so three stars start at 0,
        // 0.1 and 0.2 s.
        EXPECT_NEAR(alive->starStartTimes[k], k * c.spacing, 1e-4) << c.starCount;
      }
    }
    // The stars are credited as they start to fly.
    RunUntil([&] { return !alive || !credited.empty(); }, 600);
    EXPECT_EQ(credited, c.credited) << c.starCount;
    ASSERT_TRUE(RunUntil([&] { return DialogManager::IsDialogShowing(c.next); }, 2000))
        << c.starCount;
    EXPECT_EQ(context->IsLevelUp, c.levelUp) << c.starCount;
    // Compared as a string, since two char pointers would be compared by address.
    if (std::string(c.next) == DialogNames::NewJobTitleDialog) {
      SceneObject* ok = nullptr;
      for (Button* b : DialogManager::GetTopDialog()->object().GetComponentsInChildren<Button>()) {
        if (b->object().name() == "OK") ok = &b->object();
      }
      ASSERT_NE(ok, nullptr);
      ok->GetComponent<Button>()->Press();
      // No frames are run after the press: level-clear is showing as soon as the new-title dialog
      // is confirmed.
      EXPECT_TRUE(DialogManager::IsDialogShowing(DialogNames::LevelClear));
    }
    Frames(60);
    EXPECT_FALSE(DialogManager::IsDialogShowing(DialogNames::UpgradeTransitionDialog));
    // Closes what the case left open, so the next case does not find level-clear already showing.
    DialogManager::Clear();
    Frames(2);
  }
}

// The title's bar fills with its stars: the fill spans the share of the bar the stars earned.
TEST_F(UpgradeTransitionTest, TheBarFillsWithTheTitlesStars) {
  LevelController::Instance().CurrentLevel = 3;
  // Without new stars the bar keeps the value it opened with, 5 / 10, and the fill must be half as
  // wide as the bar.
  UpgradeTransitionDialog* dialog = Open(5, 0);  // Clerk 1: 5 of its 10 stars
  ASSERT_NE(dialog, nullptr);
  Frames(2);
  SceneObject* bar = dialog->starProgressSlider->gameObject();
  SceneObject* fill = bar->FindChild("Fill");
  ASSERT_NE(fill, nullptr);
  const Image* image = fill->GetComponent<Image>();
  ASSERT_TRUE(image && image->sprite() && image->sprite()->IsValid()) << "the fill has a picture";
  EXPECT_NEAR(RectTransform::Of(*fill)->size().x, RectTransform::Of(*bar)->size().x * 0.5f, 1);
  // The height is checked as well: the fill shrinks in width alone.
  EXPECT_NEAR(RectTransform::Of(*fill)->size().y, RectTransform::Of(*bar)->size().y, 1);
}

// The tap changes the speed of two sequences by different amounts: the burst that is already
// running goes to 5 times, and the closing sequence, which starts later, to 2 times.
TEST_F(UpgradeTransitionTest, ATapSpeedsUpWhatIsLeft) {
  LevelController::Instance().CurrentLevel = 3;
  UpgradeTransitionDialog* dialog = Open(0, 3);
  ASSERT_NE(dialog, nullptr);
  Frames(90);  // the bottom panel has arrived, the burst runs
  dialog->fullScreenBtn->Press();
  EXPECT_TRUE(dialog->isClickedSpeed);
  EXPECT_FLOAT_EQ(dialog->starAppearSequence.TimeScale(), 5);
  // The closing sequence has to be active before its speed is read, as it does not yet exist at
  // the moment of the tap.
  ASSERT_TRUE(RunUntil([&] { return dialog->quitSequence.IsActive(); }, 2000));
  EXPECT_FLOAT_EQ(dialog->quitSequence.TimeScale(), 2);
  EXPECT_TRUE(RunUntil([] { return DialogManager::IsDialogShowing(DialogNames::LevelClear); }));
}

}  // namespace
}  // namespace qv::test
