/*
 * Exercises the consumable units: where an amount is stored, what it starts at, when it is read,
 * written and saved, and who hears of a change. Most tests drive a unit object of their own. The
 * clamping test goes through UserItems instead, whose units are shared and cached, so they have to
 * be reloaded whenever the store is changed behind them. The store is process-wide, which is why
 * the fixture gives it a new temporary folder for each test.
 */
#include "core/player/consumable_unit.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "core/player/user_items.h"
#include "core/storage/prefs_store.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

using Change = std::pair<int, int>;

class ConsumableUnitTest : public ::testing::Test {
 protected:
  // The folder has to be set before Load, which reads the prefs from it. A new folder has no prefs
  // yet, so a test starts with no stored amounts.
  void SetUp() override {
    DataFolder::Set(tmp_.path());
    PlayerPrefs::Load();
  }
  void TearDown() override { DataFolder::Set(""); }
  test::TempFolder tmp_;
};

// A listener object, as a screen would hold one.
struct Recorder {
  std::vector<Change> seen;
  void OnChanged(int old_amount, int new_amount) { seen.emplace_back(old_amount, new_amount); }
};

TEST_F(ConsumableUnitTest, EveryUnitHasItsKeyAndOnlyCreditsStartAbove0) {
  struct Case {
    std::unique_ptr<ConsumableUnit> unit;
    const char* key;
    int fresh;
  };
  // Without a stored key, credits start at 60 and tickets at 5, the others at 0.
  Case cases[] = {
      {std::make_unique<CreditUnit>(), "usr_credit_amount", 60},
      {std::make_unique<StarUnit>(), "usr_star_amount", 0},
      {std::make_unique<WordUnit>(), "usr_word_amount", 0},
      {std::make_unique<ScoreUnit>(), "usr_score_amount", 0},
      {std::make_unique<Hint>(), "usr_hint_amount", 0},
      {std::make_unique<BombUnit>(), "usr_bomb_amount", 0},
      {std::make_unique<BigHint>(), "usr_big_hint_amount", 0},
      {std::make_unique<TicketUnit>(), "ticket_amount", 5},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(c.unit->PrefKey(), c.key);
    EXPECT_EQ(c.unit->Amount(), c.fresh);
    EXPECT_FALSE(PrefsStore::HasKey(c.key)) << "a read stores nothing";
  }
}

TEST_F(ConsumableUnitTest, ChangesStopAtZeroAndAnUnchangedAmountIsSilent) {
  struct Case {
    int start, delta, stored;
    bool written;
    std::vector<Change> told;
  };
  // With 4 stored, -10 ends at 0, so the listener hears (4, 0) and not (4, -6). With nothing
  // stored, -3 also ends at 0, which equals the old amount, so there is neither a write nor a
  // call.
  for (const Case& c : {Case{4, -10, 0, true, {{4, 0}}}, Case{0, -3, 0, false, {}}}) {
    SCOPED_TRACE(c.delta);
    PlayerPrefs::DeleteAll();
    if (c.start > 0) PrefsStore::SetInt("usr_bomb_amount", c.start);
    // The shared units keep the previous case's amount in their cache until they are told to read
    // again.
    UserItems::ReloadFromStore();
    Recorder r;
    UserItems::AddBombsListener({&r, &Recorder::OnChanged});
    UserItems::AddBombs(c.delta, true, false);
    // The shared unit outlives r, so the handler has to go before r does.
    UserItems::RemoveBombsListener({&r, &Recorder::OnChanged});
    EXPECT_EQ(UserItems::GetBombs(), c.stored);
    EXPECT_EQ(PrefsStore::HasKey("usr_bomb_amount"), c.written);
    EXPECT_EQ(r.seen, c.told);
  }
}

TEST_F(ConsumableUnitTest, AmountIsReadOnceThenCached) {
  PrefsStore::SetInt("usr_hint_amount", 7);
  Hint hint;
  EXPECT_EQ(hint.Amount(), 7);
  // A write past the unit is not seen until the unit is told to read again.
  PrefsStore::SetInt("usr_hint_amount", 9);
  EXPECT_EQ(hint.Amount(), 7);
  hint.Reload();
  EXPECT_EQ(hint.Amount(), 9);
}

TEST_F(ConsumableUnitTest, WriteStoresWithoutSavingAndSaveWritesTheFile) {
  CreditUnit credits;
  credits.SetAmount(125);
  EXPECT_EQ(credits.Amount(), 125);
  EXPECT_EQ(PrefsStore::GetInt("usr_credit_amount", 0), 125);
  // Load replaces the values in memory with those of the file, which drops the unsaved 125.
  PlayerPrefs::Load();  // what a new run would find
  EXPECT_FALSE(PrefsStore::HasKey("usr_credit_amount"));

  credits.SetAmount(130);
  credits.Save();
  PlayerPrefs::Load();
  EXPECT_EQ(PrefsStore::GetInt("usr_credit_amount", 0), 130);
}

TEST_F(ConsumableUnitTest, ListenersHearOldAndNewInOrderAndLeaveByIdentity) {
  StarUnit stars;
  Recorder a, b;
  std::vector<int> order;
  stars.OnValueChanged.Add(&a, &Recorder::OnChanged);
  // A lambda has no object and method to be matched by, so AddListener returns an id for its
  // removal.
  const auto id = stars.AddListener([&](int, int n) { order.push_back(n); });
  stars.OnValueChanged.Add(&b, &Recorder::OnChanged);

  // Fire passes on the two numbers it is given, whatever amount the unit holds.
  stars.Fire(3, 8);
  EXPECT_EQ(a.seen, (std::vector<Change>{{3, 8}}));
  EXPECT_EQ(b.seen, (std::vector<Change>{{3, 8}}));
  EXPECT_EQ(order, std::vector<int>{8});

  // A freshly made handler for the same object and operation removes the registration.
  stars.OnValueChanged.Remove({&a, &Recorder::OnChanged});
  EXPECT_TRUE(stars.RemoveListener(id));
  // The id is already gone, so a second removal reports false and changes nothing.
  EXPECT_FALSE(stars.RemoveListener(id));
  stars.Fire(8, 9);
  EXPECT_EQ(a.seen.size(), 1u);
  EXPECT_EQ(order.size(), 1u);
  EXPECT_EQ(b.seen.back(), Change(8, 9));
}

TEST_F(ConsumableUnitTest, ListenerMayRemoveItselfWhileBeingTold) {
  BombUnit bombs;
  int calls = 0;
  ConsumableUnit::HandlerId id = 0;
  // The lambda takes id by reference because id gets its value after the lambda is built. The
  // removal happens while Fire is still calling, so Fire has to cope with its listener list
  // changing under it.
  id = bombs.AddListener([&](int, int) {
    ++calls;
    bombs.RemoveListener(id);
  });
  bombs.Fire(0, 1);
  bombs.Fire(1, 2);
  EXPECT_EQ(calls, 1);
}

TEST_F(ConsumableUnitTest, FireWithoutListenersIsHarmless) {
  WordUnit words;
  words.Fire(1, 2);
  // The id 0 means that nothing was attached. Had the empty handler been kept, the next Fire would
  // try to call it.
  EXPECT_EQ(words.AddListener(nullptr), 0) << "an empty handler is not attached";
  words.Fire(2, 3);
}

}  // namespace
}  // namespace qv
