// The daily egg bonus on its real template: when the play button offers it, how often each egg
// reward comes up, what the other eggs show once one is smashed, and who pays the claim.
#include "economy/daily_bouns_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/events/event_names.h"
#include "core/player/user_items.h"
#include "core/util/app_globals.h"
#include "economy/add_credits_action.h"
#include "economy/add_landing_reward_action.h"
#include "economy/daily_bonus.h"
#include "economy/economy_fixture.h"
#include "economy/ports.h"
#include "economy/wallpaper_manager.h"
#include "engine/ui/button.h"
#include "engine/util/port.h"
#include "engine/util/random.h"
#include "services/ads/video_reward_policy.h"
#include "services/ports.h"
#include "ui/dialogs/dialog_manager.h"
#include "ui/dialogs/dialog_names.h"

namespace qv::test {
namespace {

using Key = std::tuple<int, int, int>;  // type, coins, hints

// Leaves out the chip count, which is random, so two chip rewards always compare equal. Tuples can
// also be sorted and used as map keys. Hints have type 0 and coins type 1 in the expected keys
// below.
Key KeyOf(const EggReward& r) { return {static_cast<int>(r.type), r.coin, r.hint}; }

// Drives the egg dialog from the offer on the play button to the payment. Each card draws its own
// reward; smashing one announces that reward and its card number, the dialog keeps them and deals
// the rest of the nine to the other eggs. The claim then pays at once or, for coins and hints won
// from the play button, leaves them for PayPendingBonus. Clock, run flags, stored time, balance
// and wallpaper ports are shared state, so the tests set them explicitly.
class DailyBounsDialogTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    AddCreditsAction::RegisterTemplate();
    AddLandingRewardAction::RegisterTemplate();
    DailyBounsDialog::RegisterTemplate();
    WallpaperManager::ResetInstance();
    // A bonus still waiting from an earlier test would otherwise be paid out in this one.
    AppGlobals::dailyEggBonusNum = 0;
  }
  void TearDown() override {
    // Dialogs go first, while the managers and the fixture they may rely on are still there.
    DialogManager::Clear();
    WallpaperManager::ResetInstance();
    EconomyFixture::TearDown();
  }

  // Adds the difference, which may be negative: going from 1000 to 100 adds -900.
  void SetCoins(int coins) { UserItems::AddCredits(coins - UserItems::GetCredits(), false, true); }
  void UnlockWallpapers(bool on) {
    // Emplace destroys the override already held before it makes the new one, so repeated calls
    // replace each other and do not nest.
    wallpapers_.emplace(services::ports().isWallpaperFunctionUnlocked, [on] { return on; });
  }

  DailyBounsDialog* Open(const std::string& from, std::function<void()> goOn = nullptr) {
    DialogManager::ShowDialog(DialogNames::DailyBouns,
                              std::make_shared<DailyBounsDialogContext>(from, std::move(goOn)),
                              DialogShowMode::kStack);
    Frames(2);
    // Null if the top dialog is of another type, so callers check the result first.
    return dynamic_cast<DailyBounsDialog*>(DialogManager::GetTopDialog());
  }
  // What a tapped card announces, for a reward the test chooses.
  static void Announce(const EggReward& reward, int shown, int card) {
    auto& events = AppGlobals::EventDispatcher();
    // The reward goes out before the card number, both in the same frame. Shown is the number
    // displayed on the egg and is passed separately from the reward.
    events.DispatchEventWith(EventNames::GET_DAILT_BONUS_REWARD, reward, shown);
    events.DispatchEventWith(EventNames::IS_DAILY_BONUS_CLICKED, card);
  }

  bool firstLaunch = false;
  std::optional<ScopedPort<bool()>> wallpapers_;
  // The port reads the flag on each call, so a test changes the answer by assigning firstLaunch.
  // The flag is declared first and so outlives the port.
  ScopedPort<bool()> firstLaunchPort_{economy::ports().isFirstLaunch,
                                      [this] { return firstLaunch; }};
};

TEST_F(DailyBounsDialogTest, ThePlayButtonOffersItAgainOnlyAfterSixWholeHours) {
  struct Case {
    const char* name;
    double hoursLater;
    bool firstLaunch;
    bool eggRewardOn;
    bool opens;
  };
  const Case cases[] = {
      {"09:00 -> 14:59", 5 + 59 / 60.0, false, true, false},
      {"09:00 -> 15:00", 6, false, true, true},
      {"09:00 -> next day", 30, false, true, true},
      {"first launch", 30, true, true, false},
      {"switch off (play pressed before)", 30, false, false, false},
  };
  for (const Case& c : cases) {
    DialogManager::Clear();
    Frames(1);
    AppGlobals::ResetRunFlags();
    DeviceClock::SetFixed(kNow * 1000);
    // Without a stored time the bonus counts as never shown, so the first try of every case opens
    // it and records 09:00 as the start of the wait.
    PrefsStore::DeleteKey(DailyBonus::kLandingShowKey);
    firstLaunch = false;
    ASSERT_TRUE(DailyBonus::TryOpenFromPlayButton(nullptr)) << c.name << ": never shown before";
    Frames(2);
    DialogManager::Clear();
    Frames(1);

    // A later run.
    AppGlobals::ResetRunFlags();
    // The run flags are reset just before, since an opening in the same run blocks the next one
    // however much time has passed.
    AdvanceHours(c.hoursLater);
    firstLaunch = c.firstLaunch;
    AppGlobals::ShouldShowEggReward = c.eggRewardOn;
    EXPECT_EQ(DailyBonus::TryOpenFromPlayButton(nullptr), c.opens) << c.name;
    Frames(2);
    // The return value and the dialog on screen must agree: a true result without a dialog would
    // leave the player with nothing to go on from.
    EXPECT_EQ(DialogManager::IsDialogShowing(DialogNames::DailyBouns), c.opens) << c.name;
  }
}

TEST_F(DailyBounsDialogTest, OnceOpenedInARunThePlayButtonGoesStraightToTheGame) {
  ASSERT_NE(Open(DailyBonus::kFromPlayButton), nullptr);
  DialogManager::Clear();
  Frames(1);
  // Seven hours are past the six-hour wait, so the refusal can only come from the opening earlier
  // in this run.
  AdvanceHours(7);
  EXPECT_FALSE(DailyBonus::TryOpenFromPlayButton(nullptr));
}

TEST_F(DailyBounsDialogTest, EachEggRewardComesUpAsOftenAsItShould) {
  struct Case {
    const char* name;
    int coins;
    bool unlocked;
    double chipShare;  // 0: no chip entry
  };
  const Case cases[] = {
      {"300 coins, unlocked", 300, true, 0},
      {"lots of coins, locked", 5000, false, 0},
      {"301 coins, unlocked", 301, true, 0.29},
  };
  // One dialog serves all cases, because DrawReward looks at the balance and the wallpaper port
  // each time it draws.
  DailyBounsDialog* d = Open("");
  ASSERT_NE(d, nullptr);
  DailyBounsCardAnim* card = d->cardAnims[0].get();
  ASSERT_NE(card, nullptr);
  constexpr int kDraws = 20000;
  for (const Case& c : cases) {
    SetCoins(c.coins);
    UnlockWallpapers(c.unlocked);
    // A fixed seed gives the same draws on every run, so the tolerance below cannot fail by chance
    // now and then.
    Random::SetGlobalSeed(7);
    std::map<Key, int> seen;
    int chips = 0;
    for (int i = 0; i < kDraws; ++i) {
      const EggReward r = card->DrawReward();
      const int shown = r.type == EggRewardType::Coin   ? r.coin
                        : r.type == EggRewardType::Hint ? r.hint
                                                        : r.chip;
      // The card's number has to match the field that belongs to the drawn kind, as this is what
      // the egg displays.
      ASSERT_EQ(card->rewardNum, shown) << c.name;
      if (r.type == EggRewardType::WallPaperChip) {
        ++chips;
        ASSERT_GE(r.chip, 2);
        ASSERT_LE(r.chip, 4);
      } else {
        ++seen[KeyOf(r)];
      }
    }
    // Every entry of the nine is one ninth, or shares the rest when chips take 29 in 100.
    const double each = c.chipShare > 0 ? (1 - c.chipShare) / 8 : 1.0 / 9;
    std::map<Key, double> expected;
    for (int coins : {15, 20, 25, 30, 35, 40}) expected[{1, coins, 0}] = each;
    // With chips in the list, each of the other eight entries gets 0.71 / 8 = 0.08875, so one hint
    // comes up at 0.1775. Without chips it is 2 / 9, about 0.222.
    expected[{0, 0, 1}] = 2 * each;  // two of the nine are one hint
    // The chip entry takes the place of the two-hint entry, so with chips that key must never be
    // drawn.
    if (c.chipShare == 0) expected[{0, 0, 2}] = each;
    // For a share of 0.29 over 20000 draws the standard deviation is about 0.0032, so 0.012 is
    // between three and four times that.
    EXPECT_NEAR(chips / double(kDraws), c.chipShare, 0.012) << c.name;
    // Has to come before the loop below, where seen[key] inserts a missing key and would change
    // the size.
    EXPECT_EQ(seen.size(), expected.size()) << c.name;
    for (const auto& [key, share] : expected) {
      EXPECT_NEAR(seen[key] / double(kDraws), share, 0.012)
          << c.name << " coins " << std::get<1>(key) << " hints " << std::get<2>(key);
    }
  }
}

TEST_F(DailyBounsDialogTest, TheOtherEggsShowTheRestOfTheNine) {
  struct Case {
    const char* name;
    int coins;
    EggReward won;
    std::vector<Key> others;  // sorted
  };
  const std::vector<Key> coins_only = {{1, 15, 0}, {1, 20, 0}, {1, 25, 0},
                                       {1, 30, 0}, {1, 35, 0}, {1, 40, 0}};
  // Builds the full list of six coin eggs plus the given ones, sorted so that it can be compared
  // with the sorted cards.
  auto with = [&](std::vector<Key> extra) {
    std::vector<Key> all = coins_only;
    all.insert(all.end(), extra.begin(), extra.end());
    std::sort(all.begin(), all.end());
    return all;
  };
  auto without = [](std::vector<Key> all, Key gone) {
    // Removes one match only, so a double entry keeps its twin. The key must be in the list, since
    // erasing the end iterator is undefined.
    all.erase(std::find(all.begin(), all.end(), gone));
    return all;
  };
  const Case cases[] = {
      // One of the two single hints goes; the other stays on its egg.
      {"one hint", 100, {1, 0, 0, EggRewardType::Hint}, with({{0, 0, 1}, {0, 0, 2}})},
      {"two hints", 100, {2, 0, 0, EggRewardType::Hint}, with({{0, 0, 1}, {0, 0, 1}})},
      {"25 coins",
       100,
       {0, 25, 0, EggRewardType::Coin},
       without(with({{0, 0, 1}, {0, 0, 1}, {0, 0, 2}}), {1, 25, 0})},
      // The chip count is drawn afresh for the list, so only the kind has to agree.
      {"chips", 1000, {0, 0, 3, EggRewardType::WallPaperChip}, with({{0, 0, 1}, {0, 0, 1}})},
  };
  for (const Case& c : cases) {
    // With 100 coins the nine hold no chips; with 1000 coins and wallpapers unlocked, chips
    // replace the two hints. That is why the last case expects two single hints and no double one.
    SetCoins(c.coins);
    UnlockWallpapers(true);
    DailyBounsDialog* d = Open("");
    ASSERT_NE(d, nullptr) << c.name;
    Seconds(3);
    Announce(c.won, 1, 4);
    // A second egg announced in the same moment changes nothing.
    Announce({0, 40, 0, EggRewardType::Coin}, 40, 0);
    Seconds(4);
    ASSERT_EQ(d->getRewardIndex, 4) << c.name;
    EXPECT_EQ(d->dailyEggRewardItem, c.won) << c.name;
    std::vector<Key> shown;
    for (int i = 0; i < 9; ++i) {
      // Card 4 is the smashed egg and is skipped, which leaves eight cards for the eight expected
      // keys.
      if (i != 4) shown.push_back(KeyOf(d->cardAnims[i]->eggRewardItem));
    }
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, c.others) << c.name;
    DialogManager::Clear();
    Frames(2);
  }
}

TEST_F(DailyBounsDialogTest, ATappedEggIsTheOneWonAndOnlyOneEggCanBeTapped) {
  DailyBounsDialog* d = Open("");
  ASSERT_NE(d, nullptr);
  Seconds(3);
  d->cardAnims[2]->myButton->onClick().Invoke();
  // Tapped with no frame in between, so the first tap must lock the other eggs at once and not
  // after an animation.
  d->cardAnims[6]->myButton->onClick().Invoke();
  Seconds(6);
  EXPECT_EQ(d->getRewardIndex, 2);
  EXPECT_EQ(d->dailyEggRewardItem, d->cardAnims[2]->dailyEggRewardItem);
  EXPECT_EQ(d->rewardNum, d->cardAnims[2]->rewardNum);
  std::vector<Key> all;
  for (int i = 0; i < 9; ++i) {
    // A smashed card holds its reward in dailyEggRewardItem, while the others show theirs in
    // eggRewardItem.
    all.push_back(
        KeyOf(i == 2 ? d->cardAnims[i]->dailyEggRewardItem : d->cardAnims[i]->eggRewardItem));
  }
  std::sort(all.begin(), all.end());
  std::vector<Key> nine;
  // The list is built anew here, so its chip count may differ from the one on the cards; KeyOf
  // drops that count.
  for (const EggReward& r : VideoRewardPolicy::GetEggRewardList()) nine.push_back(KeyOf(r));
  std::sort(nine.begin(), nine.end());
  EXPECT_EQ(all, nine);
}

// Won from the play button, 25 coins add 0 at the claim and 25 when the game page comes up. Won
// elsewhere, they add 25 at the claim and nothing more later. Hints follow the same rule.
TEST_F(DailyBounsDialogTest, ThePlayButtonsBonusIsPaidOnTheGamePageNotInTheDialog) {
  struct Case {
    const char* name;
    std::string from;
    EggReward won;
    int shown;
    int coinsAtClaim, hintsAtClaim;
  };
  const Case cases[] = {
      {"25 coins from play",
       DailyBonus::kFromPlayButton,
       {0, 25, 0, EggRewardType::Coin},
       25,
       0,
       0},
      {"2 hints from play", DailyBonus::kFromPlayButton, {2, 0, 0, EggRewardType::Hint}, 2, 0, 0},
      {"25 coins elsewhere", "notify", {0, 25, 0, EggRewardType::Coin}, 25, 25, 0},
      {"2 hints elsewhere", "notify", {2, 0, 0, EggRewardType::Hint}, 2, 0, 2},
  };
  for (const Case& c : cases) {
    // Read anew for each case, as the balance keeps what the earlier cases paid.
    const int coins = UserItems::GetCredits(), hints = UserItems::GetHints();
    int wentOn = 0;
    DailyBounsDialog* d = Open(c.from, [&wentOn] { ++wentOn; });
    ASSERT_NE(d, nullptr) << c.name;
    Seconds(3);
    d->claimButton->onClick().Invoke();  // nothing picked yet: nothing happens
    EXPECT_TRUE(DialogManager::IsDialogShowing(DialogNames::DailyBouns)) << c.name;
    Announce(c.won, c.shown, 0);
    Seconds(4.5);
    d->claimButton->onClick().Invoke();
    // A second tap in the same frame must neither pay again nor run the go-on callback twice.
    d->claimButton->onClick().Invoke();
    // Leaves time for a grant started by the claim to fly and land before the balances are read.
    Seconds(4);
    EXPECT_FALSE(DialogManager::IsDialogShowing(DialogNames::DailyBouns)) << c.name;
    EXPECT_EQ(UserItems::GetCredits() - coins, c.coinsAtClaim) << c.name;
    EXPECT_EQ(UserItems::GetHints() - hints, c.hintsAtClaim) << c.name;
    const bool fromPlay = c.from == DailyBonus::kFromPlayButton;
    // The callback leads on to the game, so it runs for the play button and stays unused for other
    // origins.
    EXPECT_EQ(wentOn, fromPlay ? 1 : 0) << c.name;

    // The game page comes up (twice, as a level may reload): paid once.
    DailyBonus::PayPendingBonus({}, std::nullopt);
    // The first call uses up what is waiting, so this one finds nothing. For a bonus won elsewhere
    // both calls find nothing.
    DailyBonus::PayPendingBonus({}, std::nullopt);
    Seconds(5);
    const bool coin = c.won.type == EggRewardType::Coin;
    EXPECT_EQ(UserItems::GetCredits() - coins, coin ? c.shown : 0) << c.name;
    EXPECT_EQ(UserItems::GetHints() - hints, coin ? 0 : c.shown) << c.name;
    EXPECT_EQ(AppGlobals::dailyEggBonusNum, 0) << c.name;
  }
}

TEST_F(DailyBounsDialogTest, ChipsGoToTheWallpaperShownOnTheWonEgg) {
  SetCoins(1000);
  UnlockWallpapers(true);
  // The one theme that can still take chips: 3 of 10 pieces.
  auto paper = std::make_shared<WallPaperInfo>();
  paper->id = 17;
  paper->maxProgress = 10;
  // Stored before the dialog opens, so the card and the manager both start from 3 pieces.
  PrefsStore::SetInt(WallPaperInfo::kProgressKeyPrefix + std::to_string(paper->id), 3);
  WallpaperManager::Instance().ThemeInfos.push_back(paper);
  DailyBounsDialog* d = Open(DailyBonus::kFromPlayButton);
  ASSERT_NE(d, nullptr);
  Seconds(3);
  // Draw on the card until it is a chip egg, then smash it.
  DailyBounsCardAnim* card = d->cardAnims[5].get();
  EggReward r;
  // With 1000 coins and wallpapers unlocked a chip comes up in 29 of 100 draws, so the loop needs
  // three or four draws on average.
  do {
    r = card->DrawReward();
  } while (r.type != EggRewardType::WallPaperChip);
  ASSERT_TRUE(card->paperInfo);
  EXPECT_EQ(card->paperInfo->id, 17);
  EXPECT_EQ(card->paperInfo->currentProgress, 3);
  // Announced for card 5, the one that was drawn on, because the chips go to the wallpaper that
  // card holds.
  Announce(r, card->rewardNum, 5);
  Seconds(4.5);
  EXPECT_EQ(WallpaperManager::GetProgress(17), 3) << "credited on the claim";
  d->claimButton->onClick().Invoke();
  Seconds(2);
  // A draw gives 2 to 4 chips, so the progress ends between 5 and 7 and stays below the maximum of
  // 10.
  EXPECT_EQ(WallpaperManager::GetProgress(17), 3 + r.chip);
  EXPECT_EQ(AppGlobals::dailyEggBonusNum, 0) << "chips wait for no game page";
}

TEST_F(DailyBounsDialogTest, OpeningRecordsTheTimeAndTurnsTheEggSwitchOff) {
  int switchedOff = 0;
  // Counts the calls to the port, which shows that opening the dialog turns the switch off exactly
  // once.
  ScopedPort off(economy::ports().recordEggRewardDisabled, [&switchedOff] { ++switchedOff; });
  EXPECT_FALSE(PrefsStore::HasKey(DailyBonus::kLandingShowKey));
  ASSERT_NE(Open(""), nullptr);
  EXPECT_TRUE(PrefsStore::HasKey(DailyBonus::kLandingShowKey));
  EXPECT_EQ(switchedOff, 1);
  EXPECT_TRUE(AppGlobals::isShowDailyBounsDialog);
  // The back key does not close it: only the claim does.
  EXPECT_TRUE(DialogManager::ProcessEscapeRequest());
  // Gives a closing dialog time to disappear, so that still being shown afterwards means
  // something.
  Seconds(1);
  EXPECT_TRUE(DialogManager::IsDialogShowing(DialogNames::DailyBouns));
}

}  // namespace
}  // namespace qv::test
