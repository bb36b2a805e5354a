/*
 * Drives the shared item amounts through the static functions of UserItems and follows a change to
 * the store, the listeners, the platform and the titles. A new amount is held at 0 or above; if it
 * equals the old one, nothing is written or told. Otherwise the store is written before listeners
 * are called, and separate flags decide on telling and saving. The units outlive a test, so the
 * fixture reloads them before the test body and clears their listeners after it.
 */
#include "core/player/user_items.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/ports.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "engine/util/port.h"
#include "game/game_wiring.h"
#include "levels/level_controller.h"
#include "platform/platform_bridge.h"
#include "services/analytics/conversion_event_trigger.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

using Change = std::pair<int, int>;

// Keeps what the game tells the platform, in order of arrival, so that tests can compare it.
class CoinBridge : public PlatformBridge {
 public:
  struct Report {
    std::string category, action, label;
    bool operator==(const Report&) const = default;
  };
  std::vector<Report> reports;
  std::vector<int> coinValues;
  void ReportRealTimeEvent(std::string_view category, std::string_view action,
                           std::string_view label) override {
    // The views may refer to text that ends with the call, so the strings are copied.
    reports.push_back({std::string(category), std::string(action), std::string(label)});
  }
  void UpdateCoinValue(int coins) override { coinValues.push_back(coins); }
};

// Has to stay alive and in place while registered, because its handler holds a pointer to it.
struct Recorder {
  std::vector<Change> seen;
  void OnChanged(int old_amount, int new_amount) { seen.emplace_back(old_amount, new_amount); }
};

// Returns pointers to the shared units and not copies, so clearing listeners through them acts on
// the lists UserItems uses.
std::vector<ConsumableUnit*> AllUnits() {
  return {&UserItems::credit(), &UserItems::star(), &UserItems::word(),   &UserItems::score(),
          &UserItems::hint(),   &UserItems::bomb(), &UserItems::bigHint()};
}

class UserItemsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataFolder::Set(tmp_.path());
    PlayerPrefs::Load();
    // Has to follow Load: the units still cache amounts from the previous test and take the new
    // store's values when told to read again.
    UserItems::ReloadFromStore();
    // The game's own links to the level controller.
    InstallGameWiring();
    LevelController::ResetInstance();
    bridge_ = std::make_shared<CoinBridge>();
    AppGlobals::PlatformAPI = bridge_;
  }
  void TearDown() override {
    // Handlers may point at recorders and locals that ended with the test body. Left on the shared
    // units, they would be called by a later test.
    for (ConsumableUnit* unit : AllUnits()) unit->OnValueChanged.Clear();
    AppGlobals::PlatformAPI.reset();
    LevelController::ResetInstance();
    DataFolder::Set("");
  }
  // What the next run would read.
  static int StoredAfterRestart(const char* key) {
    // Load drops unsaved values, so a key that did not reach the file gives -1. The units are not
    // reloaded here and go on with their cached amounts.
    PlayerPrefs::Load();
    return PrefsStore::GetInt(key, -1);
  }

  test::TempFolder tmp_;
  std::shared_ptr<CoinBridge> bridge_;
  // Spent hints reach the conversion log, as start-up wires them.
  ScopedPort<void()> hints_{core::ports().hintsSpent, [] { ConversionActionLog::LogHintCount(); }};
  ScopedPort<void()> big_hints_{core::ports().bigHintsSpent,
                                [] { ConversionActionLog::LogBigHintCount(); }};
};

TEST_F(UserItemsTest, FreshInstallHas60CreditsAndNothingElse) {
  EXPECT_EQ(UserItems::GetCredits(), 60);
  EXPECT_EQ(UserItems::GetStars(), 0);
  EXPECT_EQ(UserItems::GetWords(), 0);
  EXPECT_EQ(UserItems::GetScores(), 0);
  EXPECT_EQ(UserItems::GetHints(), 0);
  EXPECT_EQ(UserItems::GetBigHints(), 0);
  EXPECT_EQ(UserItems::GetBombs(), 0);
}

TEST_F(UserItemsTest, EachAdderMovesItsOwnUnitOnly) {
  struct Case {
    const char* what;
    // AddCredits also has a form that takes a reason; the type of this pointer picks the one
    // without it.
    void (*add)(int, bool, bool);
    int (*get)();
    const char* key;
  } cases[] = {
      {"credits", &UserItems::AddCredits, &UserItems::GetCredits, "usr_credit_amount"},
      {"words", &UserItems::AddWords, &UserItems::GetWords, "usr_word_amount"},
      {"scores", &UserItems::AddScores, &UserItems::GetScores, "usr_score_amount"},
      {"hints", &UserItems::AddHints, &UserItems::GetHints, "usr_hint_amount"},
      {"big hints", &UserItems::AddBigHints, &UserItems::GetBigHints, "usr_big_hint_amount"},
      {"bombs", &UserItems::AddBombs, &UserItems::GetBombs, "usr_bomb_amount"},
      {"stars", &UserItems::AddStars, &UserItems::GetStars, "usr_star_amount"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int before = c.get();
    // The sum includes the unit under test, so it has to grow by exactly 4. Any other result means
    // that a second unit moved too.
    int others = 0;
    for (const Case& o : cases) others += o.get();
    c.add(4, false, true);
    EXPECT_EQ(c.get(), before + 4);
    int othersAfter = 0;
    for (const Case& o : cases) othersAfter += o.get();
    EXPECT_EQ(othersAfter, others + 4);
    EXPECT_EQ(StoredAfterRestart(c.key), before + 4);
  }
}

TEST_F(UserItemsTest, SpendingBelowZeroStopsAtZeroAndFiresOnce) {
  Recorder r;
  UserItems::AddCreditsListener({&r, &Recorder::OnChanged});
  // 60 - 100 would be -40. The amount stops at 0, and the listener hears the change that took
  // place, (60, 0), in a single call.
  UserItems::AddCredits(-100, true, true);
  EXPECT_EQ(UserItems::GetCredits(), 0);
  EXPECT_EQ(r.seen, (std::vector<Change>{{60, 0}}));
  EXPECT_EQ(StoredAfterRestart("usr_credit_amount"), 0);
}

TEST_F(UserItemsTest, SpendingAHintWithNoneLeftChangesNothingButIsCounted) {
  // The conversion events keep their own hint counters.
  auto hintLogs = [] { return PrefsStore::GetInt("hit_cnt", 0); };
  auto bigHintLogs = [] { return PrefsStore::GetInt("super_hit_cnt", 0); };
  Recorder r;
  UserItems::AddHintsListener({&r, &Recorder::OnChanged});
  // Taking 1 from 0 ends at 0 again, so there is no write and no call to the listener. The
  // spending port depends on the sign of the delta and not on the result, so the conversion log
  // still counts 1.
  UserItems::AddHints(-1, true, true);
  EXPECT_EQ(UserItems::GetHints(), 0);
  EXPECT_TRUE(r.seen.empty());
  EXPECT_FALSE(PrefsStore::HasKey("usr_hint_amount")) << "nothing written";
  EXPECT_EQ(hintLogs(), 1);

  // Gains and zero deltas are not spending.
  UserItems::AddHints(2, true, true);
  UserItems::AddHints(0, true, true);
  UserItems::AddBigHints(3, true, true);
  EXPECT_EQ(hintLogs(), 1);
  EXPECT_EQ(bigHintLogs(), 0);
  // A spend that can be paid counts once too: 3 - 1 leaves 2 big hints and the log at 1.
  UserItems::AddBigHints(-1, true, true);
  EXPECT_EQ(bigHintLogs(), 1);
  EXPECT_EQ(UserItems::GetBigHints(), 2);
}

TEST_F(UserItemsTest, SaveAndNotifyFlagsAreIndependent) {
  struct Case {
    bool notify, save;
  } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "notify " << c.notify << " save " << c.save);
    PlayerPrefs::DeleteAll();
    // DeleteAll empties the values in memory. Saving empties the file as well, so the Load below
    // cannot bring back the 2 of an earlier case.
    PlayerPrefs::Save();
    UserItems::ReloadFromStore();
    Recorder r;
    UserItems::AddBombsListener({&r, &Recorder::OnChanged});
    UserItems::AddBombs(2, c.notify, c.save);
    EXPECT_EQ(r.seen.size(), c.notify ? 1u : 0u);
    PlayerPrefs::Load();
    // The default of 0 stands for a change that was not saved and so was lost in the Load.
    EXPECT_EQ(PrefsStore::GetInt("usr_bomb_amount", 0), c.save ? 2 : 0);
    UserItems::RemoveBombsListener({&r, &Recorder::OnChanged});
  }
}

TEST_F(UserItemsTest, AmountIsSavedBeforeListenersHearOfIt) {
  int storedWhenTold = -1;
  UserItems::star().AddListener([&](int, int) {
    // What the next save writes (the background writer's, at the frame's end, or a flush).
    storedWhenTold = PrefsStore::GetInt("usr_star_amount", -1);
  });
  UserItems::AddStars(3, true, true);
  EXPECT_EQ(storedWhenTold, 3);
  // The file itself is read next, so a write that is still pending has to be finished first.
  ASSERT_TRUE(PrefsStore::Flush());
  EXPECT_NE(tmp_.ReadFile("prefs.json").find("usr_star_amount"), std::string::npos);
}

TEST_F(UserItemsTest, SetAmountToTheSameValueDoesNothing) {
  Recorder r;
  UserItems::AddScoresListener({&r, &Recorder::OnChanged});
  UserItems::SetAmount(UserItems::score(), 0, true, true);
  UserItems::SetAmount(UserItems::score(), -5, true, true);  // clamps to the same 0
  EXPECT_TRUE(r.seen.empty());
  EXPECT_FALSE(PrefsStore::HasKey("usr_score_amount"));
  // A real change does arrive, which shows that the silence before was not due to a missing
  // listener.
  UserItems::SetAmount(UserItems::score(), 12, true, false);
  EXPECT_EQ(r.seen, (std::vector<Change>{{0, 12}}));
}

TEST_F(UserItemsTest, HugeGrantSaturatesInsteadOfWrapping) {
  UserItems::SetAmount(UserItems::word(), 2'000'000'000, false, false);
  // The sum of 4,000,000,000 does not fit in a 32-bit int, which ends at 2,147,483,647. Wrapped,
  // it would be negative and then be held at 0, which would cost the player everything.
  UserItems::AddWords(2'000'000'000, false, false);
  EXPECT_GT(UserItems::GetWords(), 2'000'000'000);
}

TEST_F(UserItemsTest, CreditsWithAReasonAreReportedEvenForZero) {
  // The reason becomes the action and the delta the label of the event. The coin value sent along
  // is the resulting amount, 60, and not the delta.
  UserItems::AddCredits(0, "level_clear", true, true);
  EXPECT_EQ(UserItems::GetCredits(), 60);
  EXPECT_EQ(bridge_->reports,
            (std::vector<CoinBridge::Report>{{"coin_change", "level_clear", "0"}}));
  EXPECT_EQ(bridge_->coinValues, std::vector<int>{60});

  // The event keeps the sign of the delta, and the coin value is 60 - 25 = 35.
  UserItems::AddCredits(-25, "hint", true, true);
  EXPECT_EQ(bridge_->reports.back(), (CoinBridge::Report{"coin_change", "hint", "-25"}));
  EXPECT_EQ(bridge_->coinValues.back(), 35);

  // No reason: only the platform's coin value; the three-argument form tells the platform nothing.
  UserItems::AddCredits(5, "", true, true);
  EXPECT_EQ(bridge_->reports.size(), 2u);
  EXPECT_EQ(bridge_->coinValues.back(), 40);
  UserItems::AddCredits(5, true, true);
  // The values sent are still 60, 35 and 40, although this last add brought the credits to 45.
  EXPECT_EQ(bridge_->coinValues.size(), 3u);
  EXPECT_EQ(UserItems::GetCredits(), 45);
}

TEST_F(UserItemsTest, CreditsWithoutPlatformStillChange) {
  // With no bridge set, the reports have to be skipped, not called through a null pointer, and the
  // change itself must still go through.
  AppGlobals::PlatformAPI.reset();
  UserItems::AddCredits(10, "gift", true, true);
  EXPECT_EQ(UserItems::GetCredits(), 70);
}

TEST_F(UserItemsTest, TitleTotalIsTheTruthForStars) {
  // Sets the start before the ports are replaced and the recorder is attached, so that the later
  // add is all they see.
  UserItems::SetAmount(UserItems::star(), 30, false, true);
  int titleUpdates = 0;
  ScopedPort total(core::ports().titleTotalStars, [] { return std::optional<int>(40); });
  ScopedPort update(core::ports().updateTitles, [&] { ++titleUpdates; });
  Recorder r;
  UserItems::AddStarsListener({&r, &Recorder::OnChanged});
  // The add takes 30 to 35 and tells the listener. The titles then give 40 as the total, which is
  // applied as a second change, so the listener also hears (35, 40). The titles are updated once
  // for the whole add.
  UserItems::AddStars(5, true, true);
  EXPECT_EQ(UserItems::GetStars(), 40);
  EXPECT_EQ(r.seen, (std::vector<Change>{{30, 35}, {35, 40}}));
  EXPECT_EQ(titleUpdates, 1);
  EXPECT_EQ(StoredAfterRestart("usr_star_amount"), 40);

  // The start-up's zero add only syncs with the titles.
  UserItems::AddStars(0, false, true);
  EXPECT_EQ(r.seen.size(), 2u);
  EXPECT_EQ(titleUpdates, 2);
}

TEST_F(UserItemsTest, RemovedListenerIsNoLongerCalled) {
  struct Case {
    const char* what;
    void (*add)(UserItems::Callback);
    void (*remove)(const UserItems::Callback&);
    void (*change)(int, bool, bool);
  } cases[] = {
      {"credits", &UserItems::AddCreditsListener, &UserItems::RemoveCreditsListener,
       &UserItems::AddCredits},
      {"stars", &UserItems::AddStarsListener, &UserItems::RemoveStarsListener,
       &UserItems::AddStars},
      {"words", &UserItems::AddWordsListener, &UserItems::RemoveWordsListener,
       &UserItems::AddWords},
      {"scores", &UserItems::AddScoresListener, &UserItems::RemoveScoresListener,
       &UserItems::AddScores},
      {"hints", &UserItems::AddHintsListener, &UserItems::RemoveHintsListener,
       &UserItems::AddHints},
      {"bombs", &UserItems::AddBombsListener, &UserItems::RemoveBombsListener,
       &UserItems::AddBombs},
      {"big hints", &UserItems::AddBigHintsListener, &UserItems::RemoveBigHintsListener,
       &UserItems::AddBigHints},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Recorder r;
    c.add({&r, &Recorder::OnChanged});
    c.change(1, true, false);
    // Without this first call, the check after the removal would prove nothing.
    ASSERT_EQ(r.seen.size(), 1u);
    // This callback is a new temporary. It matches the one that was added because both name the
    // same object and method.
    c.remove({&r, &Recorder::OnChanged});
    c.change(1, true, false);
    EXPECT_EQ(r.seen.size(), 1u);
  }
}

TEST_F(UserItemsTest, CoinIconsForAGain) {
  struct Case {
    int amount, icons;
  } cases[] = {{1, 3}, {5, 3}, {6, 3}, {7, 3}, {10, 5}, {29, 14}, {30, 15}, {1000, 15}};
  // The count is half the gain, rounded down and kept between 3 and 15: 7 gives 3, 10 gives 5 and
  // 29 gives 14. A gain of 1 would give 0 and is raised to 3; 1000 would give 500 and is cut to
  // 15.
  for (const Case& c : cases) {
    EXPECT_EQ(UserItems::GetAnimAcountByMoney(c.amount), c.icons) << c.amount;
  }
}

TEST_F(UserItemsTest, SnapshotsJoinSixNumbersWithAt) {
  // The amounts set here all differ, so two fields in the wrong order would show up in the text.
  LevelController::Instance().MaxPassedLevel = 17;
  UserItems::SetAmount(UserItems::star(), 42, false, false);
  UserItems::SetAmount(UserItems::hint(), 3, false, false);
  UserItems::SetAmount(UserItems::bigHint(), 2, false, false);
  UserItems::SetAmount(UserItems::bomb(), 1, false, false);
  // The order is highest passed level, stars, credits. The credits are not set above, so they show
  // the fresh 60. The longer form goes on with hints, big hints and bombs.
  EXPECT_EQ(UserItems::GetBasicInfo(), "17@42@60");
  EXPECT_EQ(UserItems::GetHomeClickInfo(), "17@42@60@3@2@1");
}

}  // namespace
}  // namespace qv
