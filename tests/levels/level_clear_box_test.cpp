// The level-clear chest on its registered template, wired to the wallpaper themes as start-up
// does: which cards it deals and where they land, the chips a theme gets (never more than it
// lacks), the wait before it opens, and coins that are paid even when the chest goes before they
// fly.
#include "levels/level_clear_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/player/user_items.h"
#include "core/storage/prefs_store.h"
#include "economy/add_credits_action.h"
#include "economy/economy_fixture.h"
#include "economy/wallpaper_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/resources.h"
#include "engine/tween/tween_frame_hook.h"
#include "engine/ui/text.h"
#include "engine/util/random.h"
#include "game/game_wiring.h"
#include "ui/kit/ui_kit.h"

namespace qv::test {
namespace {

// Deals chests on a shared "Dialog" root and moves the clock by hand. Theme 7 is the only server
// theme used, and done_ counts the callbacks of the chest opened last.
class LevelClearBoxTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    InstallTweenHooks();
    Resources::SetAssetsRoot(QUORVEL_ASSETS_DIR);
    AddCreditsAction::RegisterTemplate();
    LevelClearBox::RegisterTemplate();
    InstallGameWiring();
    // The manager is renewed after the game wiring is installed, so its data is set up with the
    // wiring already in place.
    WallpaperManager::ResetInstance();
    WallpaperManager::Instance().InitData();
    root_ = UiKit::CanvasRoot("Dialog");
  }
  void TearDown() override {
    WallpaperManager::ResetInstance();
    EconomyFixture::TearDown();
  }
  // The server's theme list holds one theme of `max` pieces with `progress` collected (none:
  // only the packaged themes, which never take chips).
  void Offer(int progress, int max) {
    WallpaperManager& papers = WallpaperManager::Instance();
    papers.ParseJsonData(
        R"({"code":0,"data":{"lists":[{"id":7,"tatterCount":)" + std::to_string(max) +
        R"(,"thumbnailUrl":"https://example.invalid/t.png","imageUrl":"https://example.invalid/i.png"}]}})");
    // Starting progress is given as collected chips, after the list has made theme 7 known. A test
    // that repeats this for the same theme has to clear the stored progress first.
    papers.CollectChip(7, progress);
  }
  static int Progress() { return WallpaperManager::GetProgress(7); }
  // Opens a fresh chest with `seed`; runs it to its end and reports whether the callback ran.
  LevelClearBox* Open(uint32_t seed, int coins, bool skipDelay = false) {
    // Seeding comes before the chest is created, so a given seed always deals the same cards and
    // chips.
    Random::SetGlobalSeed(seed);
    LevelClearBox* box = LevelClearBox::Create(root_);
    EXPECT_NE(box, nullptr);
    // EXPECT_NE records a failure but does not stop the function, hence the explicit return;
    // callers assert on the result.
    if (!box) return nullptr;
    box->Init();
    done_ = 0;
    // Returns as soon as the opening has begun. The caller advances time with Seconds and then
    // reads done_, which was set to zero above because one test opens many chests.
    box->OpenBox(coins, skipDelay, [this] { ++done_; });
    return box;
  }
  // False for an unset reference and also when a parent is hidden, not only when the object itself
  // is switched off.
  static bool Shown(const Ref<SceneObject>& o) { return o && o->activeInHierarchy(); }
  // The reference must be set. The position is relative to the parent, like the chest's origin and
  // centre fields it is compared with.
  static Vector3 At(const Ref<SceneObject>& o) { return o->transform().localPosition(); }

  SceneObject* root_ = nullptr;
  int done_ = 0;
};

TEST_F(LevelClearBoxTest, WithoutAWallpaperOnlyTheCoinCardShowsAtTheCentreAndPays) {
  struct Case {
    const char* name;
    int progress, max;  // max 0: no server theme
  };
  for (const Case& c : {Case{"only packaged themes", 0, 0}, Case{"every theme complete", 10, 10}}) {
    SCOPED_TRACE(c.name);
    WallpaperManager::ResetInstance();
    WallpaperManager::Instance().InitData();
    if (c.max > 0) Offer(c.progress, c.max);
    // Several seeds, because with a theme still to complete the deal varies by seed; here the
    // result has to be the same for each.
    for (uint32_t seed = 1; seed <= 4; ++seed) {
      // Read anew for every chest, since the earlier ones have already paid their 100 coins.
      const int before = UserItems::GetCredits();
      LevelClearBox* box = Open(seed, 100);
      ASSERT_NE(box, nullptr);
      Seconds(6);
      EXPECT_EQ(done_, 1);
      EXPECT_FALSE(Shown(box->wallPaperContainer));
      EXPECT_EQ(At(box->coinsContainer), box->cardCenterPosition);
      EXPECT_EQ(box->coinCountText->text(), "+ 100");
      EXPECT_EQ(UserItems::GetCredits() - before, 100);
      // No chips may be dealt: a theme complete at 10 of 10 stays at 10, and without a server
      // theme the count stays at 0.
      EXPECT_EQ(Progress(), c.progress);
      SceneObject::DestroyImmediate(box->gameObject());
    }
  }
}

TEST_F(LevelClearBoxTest, AWallpaperGetsTwoToFourChipsButNeverMoreThanItLacks) {
  struct Case {
    const char* name;
    int progress, max;
    // The range after the cap is applied: at 9 of 10 only one chip is lacking, so the usual two to
    // four shrink to exactly one.
    int minChips, maxChips;
    bool complete;
  };
  const Case cases[] = {
      {"one chip short", 9, 10, 1, 1, true},
      {"far from complete", 0, 10, 2, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int dealt = 0;
    // About half of the openings deal chips; a handful of seeds covers both outcomes.
    for (uint32_t seed = 1; seed <= 12; ++seed) {
      WallpaperManager::ResetInstance();
      WallpaperManager::Instance().InitData();
      // The progress is kept in the prefs, which outlive the manager. Without this, chips dealt
      // under one seed would add to the start of the next.
      PrefsStore::DeleteKey("key_theme_progress_7");
      Offer(c.progress, c.max);
      LevelClearBox* box = Open(seed, 100);
      ASSERT_NE(box, nullptr);
      // This seed dealt the coin card alone; it has no chip counts to check but still matters for
      // the upper bound on dealt at the end.
      if (box->chips() == 0) {
        SceneObject::DestroyImmediate(box->gameObject());
        continue;
      }
      ++dealt;
      EXPECT_GE(box->chips(), c.minChips);
      EXPECT_LE(box->chips(), c.maxChips);
      // Checked before any time passes. With 3 chips from 0 the stored progress is already 3,
      // while the label below still reads "0/10" until the count has run.
      EXPECT_EQ(Progress(), c.progress + box->chips()) << "the chips are credited at once";
      EXPECT_EQ(box->progressText->text(),
                std::to_string(c.progress) + "/" + std::to_string(c.max));
      EXPECT_EQ(box->chipCountText->text(), "X " + std::to_string(box->chips()));
      Seconds(2.8f);
      EXPECT_FALSE(Shown(box->fullProImg)) << "not before the count";
      Seconds(3);
      EXPECT_EQ(done_, 1);
      EXPECT_EQ(At(box->coinsContainer), box->coinOrigin) << "two cards stand side by side";
      EXPECT_EQ(At(box->wallPaperContainer), box->wallPaper1Origin);
      // Now the label has caught up: one chip from 9 gives "10/10", the one case in which the full
      // mark must show.
      EXPECT_EQ(box->progressText->text(),
                std::to_string(c.progress + box->chips()) + "/" + std::to_string(c.max));
      EXPECT_EQ(Shown(box->fullProImg), c.complete);
      SceneObject::DestroyImmediate(box->gameObject());
    }
    // Guards the loop itself: if no seed dealt chips, every check above would have been skipped.
    // The upper bound requires at least one coin-only deal.
    EXPECT_GT(dealt, 0);
    EXPECT_LT(dealt, 12);
  }
}

TEST_F(LevelClearBoxTest, TheBoxOpensAtOnceWithSkipDelayElseHalfASecondLater) {
  for (bool skip : {true, false}) {
    SCOPED_TRACE(skip);
    LevelClearBox* box = Open(1, 100, skip);
    ASSERT_NE(box, nullptr);
    // Sampled before any frame has run, so it is the size of the closed chest in both passes.
    const float start = box->boxRectTransform->transform().localScale().x;
    Seconds(0.4f);
    // At 0.4 s only the chest without the delay may have grown; at 0.6 s, past the half-second
    // wait, both must have.
    EXPECT_EQ(box->boxRectTransform->transform().localScale().x > start, skip);
    Seconds(0.2f);
    EXPECT_GT(box->boxRectTransform->transform().localScale().x, start);
    SceneObject::DestroyImmediate(box->gameObject());
  }
}

TEST_F(LevelClearBoxTest, AChestClosedBeforeItsCoinsFlyStillPaysThemOnce) {
  const int before = UserItems::GetCredits();
  LevelClearBox* box = Open(1, 100);
  ASSERT_NE(box, nullptr);
  Seconds(1);
  // One second in, the box is already opening but its coins have not flown. Destroying it has to
  // settle the payment, yet must not run the callback.
  SceneObject::DestroyImmediate(box->gameObject());
  // Time goes on after the chest is gone, so that a second, late payment would show up as 200
  // instead of 100.
  Seconds(6);
  EXPECT_EQ(UserItems::GetCredits() - before, 100);
  EXPECT_EQ(done_, 0);
}

}  // namespace
}  // namespace qv::test
