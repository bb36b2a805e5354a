// The online reward on its real templates: accrual by play time and words, the cap, what a tap
// claims directly or offers in the dialog, and the claimed amount stored at once.
#include "economy/online_reward.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/events/event_names.h"
#include "core/storage/prefs_store.h"
#include "economy/add_credits_action.h"
#include "economy/economy_fixture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/kit/ui_kit.h"

namespace qv::test {
namespace {

constexpr const char* kKey = OnlineRewardEntry::ONLINE_REWARD_LAST_TIME_LEFT_COIN;

class OnlineRewardTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    RewardCoinsDialog::RegisterTemplate();
    AddCreditsAction::RegisterTemplate();
  }
  // The stored amount is written before Initialize, which loads it. Each call builds a canvas of
  // its own, so a test that loops has to destroy the entry's parent.
  OnlineRewardEntry* Entry(int stored = 0) {
    PrefsStore::SetInt(kKey, stored);
    OnlineRewardEntry* entry = OnlineRewardEntry::Build(UiKit::CanvasRoot("Hud"));
    entry->Initialize();
    return entry;
  }
  // The index list is the same three numbers for any word, so only the word's own length can
  // decide whether time is added.
  static void Word(const std::string& word) {
    AppGlobals::EventDispatcher().DispatchEventWith(EventNames::CHECK_ANSWER, word,
                                                    std::vector<int>{0, 1, 2});
  }
  static float Ring(OnlineRewardEntry* e) { return e->progressBar->fillAmount(); }
};

TEST_F(OnlineRewardTest, WholePeriodsOfPlayBecomeCoinsAndTheRingShowsTheRest) {
  OnlineRewardEntry* e = Entry();
  // A coin takes 30 seconds: 95 seconds make 3 coins and leave 5, and 5/30 fills a sixth of the
  // ring.
  Seconds(95);
  EXPECT_EQ(e->coinNum, 3);
  EXPECT_NEAR(Ring(e), 1.f / 6, 0.01f);
}

TEST_F(OnlineRewardTest, OnlyWordsOfThreeLettersOrMoreAddTime) {
  OnlineRewardEntry* e = Entry();
  Frames(1);
  // No frame passes between this reading and the checks, so any change in time comes from the
  // words alone. "abc" adds 3 seconds.
  const double before = e->time;
  Word("ab");
  EXPECT_DOUBLE_EQ(e->time, before);
  Word("abc");
  EXPECT_DOUBLE_EQ(e->time, before + 3);
}

TEST_F(OnlineRewardTest, TheCapHoldsAtTwoHundred) {
  // The first 31 seconds bring the 200th coin. The next 31 would bring another, but the amount
  // stays put.
  OnlineRewardEntry* e = Entry(199);
  Seconds(31);
  EXPECT_EQ(e->coinNum, 200);
  EXPECT_FLOAT_EQ(Ring(e), 1);
  EXPECT_TRUE(e->fullFlag->activeSelf());
  Seconds(31);
  EXPECT_EQ(e->coinNum, 200);

  // A stored amount above the cap is cut down on loading.
  OnlineRewardEntry* loaded = Entry(250);
  EXPECT_EQ(loaded->coinNum, 200);
}

TEST_F(OnlineRewardTest, SmallAmountsAreClaimedDirectlyLargerOnesOpenTheOffer) {
  struct Case {
    bool hill;
    int coins;
    bool dialog;
    bool pay;
    int offered;  // coins of the multiplied offer
  };
  // The cases sit on the edges. Without hill, 15 coins are claimed directly and 16 open the
  // dialog; with hill the edge lies between 99 and 100. The offer doubles 16 to 32 and multiplies
  // 100 by eight to 800, and at 100 the pay button replaces the video button.
  for (const Case c : {Case{false, 15, false, false, 0}, Case{false, 16, true, false, 32},
                       Case{false, 100, true, true, 800}, Case{true, 99, false, false, 0},
                       Case{true, 100, true, true, 800}}) {
    SCOPED_TRACE(testing::Message() << "hill " << c.hill << " coins " << c.coins);
    bridge->hill = c.hill;
    const int credits = UserItems::GetCredits();
    OnlineRewardEntry* e = Entry(c.coins);
    e->OnButtonClicked();
    Frames(2);
    auto* d = dynamic_cast<RewardCoinsDialog*>(DialogManager::GetTopDialog());
    ASSERT_EQ(d != nullptr, c.dialog);
    if (!c.dialog) {
      // The entry and the store are emptied at once, before the coins have landed in the credits.
      EXPECT_EQ(e->coinNum, 0);
      EXPECT_EQ(PrefsStore::GetInt(kKey, -1), 0);
      Seconds(3);
      EXPECT_EQ(UserItems::GetCredits(), credits + c.coins);
    } else {
      EXPECT_EQ(d->payBtn->gameObject()->activeSelf(), c.pay);
      EXPECT_EQ(d->watchButton->gameObject()->activeSelf(), !c.pay);
      EXPECT_EQ(d->payableUnit.Credits, c.offered);
      // Opening the dialog takes nothing yet. The plain claim then pays the collected coins, not
      // the multiplied offer.
      EXPECT_EQ(e->coinNum, c.coins);
      d->OnClaimClicked();
      EXPECT_EQ(e->coinNum, 0);
      EXPECT_EQ(PrefsStore::GetInt(kKey, -1), 0);
      Seconds(3);
      EXPECT_EQ(UserItems::GetCredits(), credits + c.coins);
    }
    SceneObject::Destroy(e->gameObject()->parent());
    Frames(2);
  }
}

TEST_F(OnlineRewardTest, ClaimingNothingDoesNothingAndClosingKeepsTheCoins) {
  OnlineRewardEntry* e = Entry(0);
  e->OnButtonClicked();
  Frames(2);
  EXPECT_FALSE(DialogManager::IsHasDialogShowing());
  EXPECT_EQ(e->coinNum, 0);

  OnlineRewardEntry* big = Entry(40);
  big->OnButtonClicked();
  Frames(2);
  auto* d = dynamic_cast<RewardCoinsDialog*>(DialogManager::GetTopDialog());
  ASSERT_NE(d, nullptr);
  d->OnCloseClicked();
  Frames(5);
  EXPECT_FALSE(DialogManager::IsHasDialogShowing());
  EXPECT_EQ(big->coinNum, 40);
}

}  // namespace
}  // namespace qv::test
