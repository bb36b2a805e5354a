// The box of wallpaper pieces: which wallpapers get how many pieces, and that a box is credited
// exactly once, on the tap after its opening or when its dialog goes away before that tap.
#include "economy/gift_box_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <vector>

#include "core/player/user_items.h"
#include "core/storage/prefs_store.h"
#include "economy/add_credits_action.h"
#include "economy/economy_fixture.h"
#include "economy/ports.h"
#include "economy/small_economy_dialogs.h"
#include "economy/wallpaper_manager.h"
#include "economy/wallpaper_shop_dialog.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/util/random.h"
#include "ui/dialogs/dialog_manager.h"

namespace qv::test {
namespace {

// The order is id, pieces owned, pieces needed: Paper(1, 9, 12) misses 3.
WallpaperProgress Paper(int id, int current, int max) { return {id, current, max, ""}; }

class GiftBoxTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    AddCreditsAction::RegisterTemplate();
    GiftBoxDialog::RegisterTemplate();
    WallpaperManager::ResetInstance();
  }
  // A box still open credits its pieces as it goes away, and that needs the wallpaper manager. The
  // dialogs are therefore cleared and given a frame before the manager is reset.
  void TearDown() override {
    DialogManager::Clear();
    Frames(1);
    WallpaperManager::ResetInstance();
    EconomyFixture::TearDown();
  }
  // The server's themes as the manager holds them, with their stored pieces; `after` keeps the
  // themes already there (the packaged ones).
  void SetThemes(const std::vector<WallpaperProgress>& themes, bool after = false) {
    // The pieces owned are kept in the store under the theme's id, not in the info object. Each
    // call overwrites them, so a loop can use the same ids again with new numbers.
    auto& infos = WallpaperManager::Instance().ThemeInfos;
    if (!after) infos.clear();
    // Cleared even when earlier themes are kept, so Credited compares just the themes given in the
    // latest call.
    before.clear();
    for (const WallpaperProgress& t : themes) {
      auto info = std::make_shared<WallPaperInfo>();
      info->id = t.id;
      info->maxProgress = t.maxProgress;
      infos.push_back(info);
      PrefsStore::SetInt(std::string(WallPaperInfo::kProgressKeyPrefix) + std::to_string(t.id),
                         t.currentProgress);
      before[t.id] = t.currentProgress;
    }
  }
  // Pieces credited since SetThemes, by theme.
  std::map<int, int> Credited() const {
    std::map<int, int> out;
    for (const auto& [id, was] : before) {
      // Themes without a change are left out, so an empty map means that nothing was credited.
      if (const int now = WallpaperManager::GetProgress(id); now != was) out[id] = now - was;
    }
    return out;
  }
  // Answers the draws in order; a draw outside its range fails the test.
  static WallPaperGiftBox::Draw Scripted(std::deque<int>& answers) {
    // The deque is held by reference: it must outlive the returned function, and the caller can
    // see afterwards which answers were not used.
    return [&answers](int lo, int hi) {
      EXPECT_FALSE(answers.empty()) << "an unexpected draw in [" << lo << ", " << hi << ")";
      // After the failure is noted, the lower bound is returned as a valid draw, so the choice can
      // still finish.
      if (answers.empty()) return lo;
      const int v = answers.front();
      answers.pop_front();
      // The upper bound is exclusive, as in the message's half-open range.
      EXPECT_TRUE(v >= lo && v < hi) << v << " outside [" << lo << ", " << hi << ")";
      return v;
    };
  }
  GiftBoxDialog* Open() {
    GiftBoxDialog::ShowDialog();
    Frames(2);
    return dynamic_cast<GiftBoxDialog*>(DialogManager::GetTopDialog());
  }

  std::map<int, int> before;
};

TEST_F(GiftBoxTest, ABoxSharesItsTwelvePiecesWithoutOverfillingAWallpaper) {
  struct Case {
    const char* name;
    bool fromPurchase;
    std::vector<WallpaperProgress> themes;
    std::deque<int> draws;
    int firstId, firstPieces, secondId, secondPieces;  // id 0: none
  };
  // In the first row wallpaper 1 misses 3, so the drawn 7 is cut to 3 and the other 9 go to
  // wallpaper 2. In the second row wallpaper 2 has room for just 5 of those 9, and the remaining 4
  // are lost. With one wallpaper left, the drawn 11 is cut to the 8 it misses. A free box gives
  // nothing on a first draw of 50 and pays from 51.
  const Case cases[] = {
      {"first misses 3, draw 7", true, {Paper(1, 9, 12), Paper(2, 0, 20)}, {10, 7, 1}, 1, 3, 2, 9},
      {"second misses fewer", true, {Paper(1, 9, 12), Paper(2, 15, 20)}, {10, 7, 1}, 1, 3, 2, 5},
      {"plain split",
       true,
       {Paper(1, 0, 30), Paper(2, 0, 30), Paper(3, 0, 30)},
       {50, 4, 2},
       1,
       4,
       3,
       8},
      {"a draw of 81 shuffles first",
       true,
       {Paper(1, 0, 30), Paper(2, 0, 30)},
       {81, 0, 5, 1},
       2,
       5,
       1,
       7},
      {"one wallpaper left", true, {Paper(4, 2, 10), Paper(6, 10, 10)}, {0, 11}, 4, 8, 0, 0},
      {"nothing incomplete", true, {Paper(6, 10, 10)}, {}, 0, 0, 0, 0},
      {"free box, draw 50: nothing", false, {Paper(5, 0, 10)}, {50}, 0, 0, 0, 0},
      {"free box, draw 51", false, {Paper(5, 0, 10)}, {51, 4}, 5, 4, 0, 0},
      {"free box, one piece missing", false, {Paper(5, 9, 10)}, {99, 3}, 5, 1, 0, 0},
      {"free box, all complete", false, {Paper(5, 10, 10)}, {99}, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SetThemes(c.themes);
    // The answers are used up as they are drawn, so the constant case is copied first.
    std::deque<int> draws = c.draws;
    const GiftBoxChoice got = WallPaperGiftBox::ChooseRewards(c.fromPurchase, 12, Scripted(draws));
    // Leftover answers mean that fewer draws were made than planned, so the number of draws is
    // checked as well as the result.
    EXPECT_TRUE(draws.empty()) << c.name << ": draws left over";
    EXPECT_EQ(got.first ? got.first->id : 0, c.firstId) << c.name;
    EXPECT_EQ(got.first ? got.firstPieces : 0, c.firstPieces) << c.name;
    EXPECT_EQ(got.second ? got.second->id : 0, c.secondId) << c.name;
    EXPECT_EQ(got.second ? got.secondPieces : 0, c.secondPieces) << c.name;
  }
}

TEST_F(GiftBoxTest, RandomBoxesNeverGiveMoreThanTwelveNorPushAWallpaperPastFull) {
  // The fixed seed gives the same 2000 boxes in each run, so a failure can be repeated.
  Random::SetGlobalSeed(11);
  // Equal bounds leave nothing to draw and return the lower one, which keeps an empty range away
  // from the generator.
  auto draw = [](int lo, int hi) { return hi > lo ? Random::Global().Range(lo, hi) : lo; };
  for (int run = 0; run < 2000; ++run) {
    std::vector<WallpaperProgress> themes;
    const int n = draw(1, 5);
    for (int i = 0; i < n; ++i) {
      const int max = draw(2, 25);
      // The pieces owned stay below the maximum, so each wallpaper misses at least one and a first
      // choice must exist.
      themes.push_back(Paper(i + 1, draw(0, max), max));
    }
    SetThemes(themes);
    const GiftBoxChoice got = WallPaperGiftBox::ChooseRewards(true, 12, draw);
    ASSERT_TRUE(got.first);
    int total = got.firstPieces;
    EXPECT_LE(got.first->currentProgress + got.firstPieces, got.first->maxProgress);
    EXPECT_GE(got.firstPieces, 1);
    if (got.second) {
      EXPECT_NE(got.second->id, got.first->id);
      EXPECT_LE(got.second->currentProgress + got.secondPieces, got.second->maxProgress);
      total += got.secondPieces;
    }
    // Less than 12 is allowed: when the chosen wallpapers miss fewer pieces, the rest is lost.
    EXPECT_LE(total, 12);
  }
}

TEST_F(GiftBoxTest, TheBoxIsCreditedExactlyOnceHoweverItsDialogGoes) {
  struct Case {
    const char* name;
    double openFor;  // seconds before the dialog is removed
    bool tapAtEnd;   // the tap after the opening (else removed another way)
  };
  const Case cases[] = {
      {"tap after the opening", 12, true},
      {"cleared before the tap", 12, false},
      {"cleared mid-opening", 1.5, false},
      {"cleared before it opens", 0.1, false},
  };
  for (const Case& c : cases) {
    // Both wallpapers miss 30, more than a whole box, so no split can lose pieces and the total
    // must be 12. Their stored pieces go back to 0 for each case.
    SetThemes({Paper(1, 0, 30), Paper(2, 0, 30)});
    GiftBoxDialog* d = Open();
    ASSERT_NE(d, nullptr) << c.name;
    if (c.openFor >= 1) {
      Seconds(1);
      d->fullButton->onClick().Invoke();  // while opening: only faster
      EXPECT_TRUE(DialogManager::IsDialogShowing("GiftBoxDialog")) << c.name;
      EXPECT_TRUE(Credited().empty()) << c.name;
    }
    // One second has already passed in the longer cases. For 0.1 the difference is negative and
    // becomes 0, so that dialog is removed right after the frames run by Open.
    Seconds(std::max(0.0, c.openFor - 1));
    if (c.tapAtEnd) {
      ASSERT_TRUE(d->isAnimCompleted) << c.name;
      EXPECT_TRUE(d->okButtonContent->gameObject()->activeSelf()) << c.name;
      // Two taps without a frame between them, on the OK button and on the full-screen one, must
      // count as one.
      d->okButtonContent->onClick().Invoke();
      d->fullButton->onClick().Invoke();
      Seconds(1);
    }
    // Also runs after the tap, when the dialog has already gone. A box credited on both paths
    // would show up as 24 pieces.
    DialogManager::Clear();
    Frames(2);
    int total = 0;
    for (const auto& [id, pieces] : Credited()) total += pieces;
    EXPECT_EQ(total, 12) << c.name;
    EXPECT_FALSE(DialogManager::IsDialogShowing("GiftBoxDialog")) << c.name;
  }
}

TEST_F(GiftBoxTest, WithNothingIncompleteTheOkShowsAtOnceAndNothingIsCredited) {
  SetThemes({Paper(1, 30, 30)});
  GiftBoxDialog* d = Open();
  ASSERT_NE(d, nullptr);
  // Half a second is far less than the opening takes, so a finished state here means that it was
  // skipped.
  Seconds(0.5);
  EXPECT_TRUE(d->isAnimCompleted);
  d->fullButton->onClick().Invoke();
  Seconds(1);
  EXPECT_FALSE(DialogManager::IsDialogShowing("GiftBoxDialog"));
  EXPECT_TRUE(Credited().empty());
}

TEST_F(GiftBoxTest, ABoxBoughtInTheWallpaperShopOpensHereAndIsCreditedOnTheTap) {
  // Level 57 is above the 12 from which the port below allows wallpapers, so the shop can open.
  ScopedPort maxLevel(economy::ports().maxAvailableLevel, [] { return 57; });
  ScopedPort unlocked(economy::ports().wallpaperEnabled, [](int level) { return level >= 12; });
  WallpaperShopDialog::RegisterTemplate();
  LackCoinsDialog::RegisterTemplate();
  // Loads the packaged themes first; the call below then adds its two after them instead of
  // replacing them.
  WallpaperManager::Instance().InitData();
  SetThemes({Paper(90, 0, 30), Paper(91, 25, 30)}, true);
  UserItems::AddCredits(500 - UserItems::GetCredits(), false, true);
  ASSERT_TRUE(WallpaperShopDialog::ShowDialog());
  Frames(3);
  auto* shop = dynamic_cast<WallpaperShopDialog*>(DialogManager::GetTopDialog());
  ASSERT_NE(shop, nullptr);
  shop->buyButton->onClick().Invoke();
  Frames(2);
  auto* box = dynamic_cast<GiftBoxDialog*>(DialogManager::GetTopDialog());
  ASSERT_NE(box, nullptr) << "the box opens over the shop";
  // The box costs 100 of the 500 coins, and they are taken at the purchase, before any piece is
  // credited.
  EXPECT_EQ(UserItems::GetCredits(), 400);
  EXPECT_TRUE(Credited().empty()) << "credited on the tap, not before";
  Seconds(12);
  ASSERT_TRUE(box->isAnimCompleted);
  box->okButtonContent->onClick().Invoke();
  Seconds(1);
  const std::map<int, int> got = Credited();
  int total = 0;
  for (const auto& [id, pieces] : got) total += pieces;
  // Wallpaper 91 misses only 5. If 90 is drawn first with a single piece, 91 takes 5 of the other
  // 11 and the rest is lost, which gives the lowest total of 6.
  EXPECT_GE(total, 6);
  EXPECT_LE(total, 12);
  EXPECT_LE(WallpaperManager::GetProgress(91), 30);
  EXPECT_FALSE(DialogManager::IsDialogShowing("GiftBoxDialog"));
}

}  // namespace
}  // namespace qv::test
