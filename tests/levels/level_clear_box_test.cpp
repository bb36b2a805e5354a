// The level-clear chest on its registered template: which cards it deals and where they land,
// the chips a wallpaper gets (never more than it lacks), the wait before it opens, and coins that
// are paid even when the chest goes before they fly.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/user_items.h"
#include "economy/add_credits_action.h"
#include "economy/economy_fixture.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/resources.h"
#include "engine/tween/tween_frame_hook.h"
#include "engine/ui/text.h"
#include "engine/util/random.h"
#include "levels/level_clear_box.h"
#include "ui/kit/ui_kit.h"

namespace qv::test {
namespace {

class LevelClearBoxTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    InstallTweenHooks();
    Resources::SetAssetsRoot(QUORVEL_ASSETS_DIR);
    AddCreditsAction::RegisterTemplate();
    LevelClearBox::RegisterTemplate();
    LevelClearBox::links = {};
    collected_.clear();
    LevelClearBox::links.collectChip = [this](int id, int count) { collected_.push_back({id, count}); };
    root_ = UiKit::CanvasRoot("Dialog");
  }
  void TearDown() override {
    LevelClearBox::links = {};
    EconomyFixture::TearDown();
  }
  // Offers `paper` (none: no wallpaper can take chips).
  void Offer(std::optional<ChestWallpaper> paper) {
    LevelClearBox::links.getRewardWallPaper = [paper] { return paper; };
  }
  // Opens a fresh chest with `seed`; runs it to its end and reports whether the callback ran.
  LevelClearBox* Open(uint32_t seed, int coins, bool skipDelay = false) {
    Random::SetGlobalSeed(seed);
    LevelClearBox* box = LevelClearBox::Create(root_);
    EXPECT_NE(box, nullptr);
    if (!box) return nullptr;
    box->Init();
    done_ = 0;
    box->OpenBox(coins, skipDelay, [this] { ++done_; });
    return box;
  }
  static bool Shown(const Ref<SceneObject>& o) { return o && o->activeInHierarchy(); }
  static Vector3 At(const Ref<SceneObject>& o) { return o->transform().localPosition(); }

  SceneObject* root_ = nullptr;
  int done_ = 0;
  std::vector<std::pair<int, int>> collected_;
};

TEST_F(LevelClearBoxTest, WithoutAWallpaperOnlyTheCoinCardShowsAtTheCentreAndPays) {
  struct Case {
    const char* name;
    bool linked;
  };
  for (const Case& c : {Case{"no wallpaper lacks chips", true}, Case{"no wallpapers at all", false}}) {
    SCOPED_TRACE(c.name);
    if (c.linked) Offer(std::nullopt);
    else LevelClearBox::links.getRewardWallPaper = nullptr;
    for (uint32_t seed = 1; seed <= 4; ++seed) {
      const int before = UserItems::GetCredits();
      LevelClearBox* box = Open(seed, 100);
      ASSERT_NE(box, nullptr);
      Seconds(6);
      EXPECT_EQ(done_, 1);
      EXPECT_FALSE(Shown(box->wallPaperContainer));
      EXPECT_EQ(At(box->coinsContainer), box->cardCenterPosition);
      EXPECT_EQ(box->coinCountText->text(), "+ 100");
      EXPECT_EQ(UserItems::GetCredits() - before, 100);
      EXPECT_TRUE(collected_.empty());
      SceneObject::DestroyImmediate(box->gameObject());
    }
  }
}

TEST_F(LevelClearBoxTest, AWallpaperGetsTwoToFourChipsButNeverMoreThanItLacks) {
  struct Case {
    const char* name;
    int progress, max;
    int minChips, maxChips;
    bool complete;
  };
  const Case cases[] = {
      {"one chip short", 9, 10, 1, 1, true},
      {"far from complete", 0, 10, 2, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Offer(ChestWallpaper{7, c.progress, c.max, "https://example.invalid/thumb.png"});
    int dealt = 0;
    // About half of the openings deal chips; a handful of seeds covers both outcomes.
    for (uint32_t seed = 1; seed <= 12; ++seed) {
      collected_.clear();
      LevelClearBox* box = Open(seed, 100);
      ASSERT_NE(box, nullptr);
      if (box->chips() == 0) {
        SceneObject::DestroyImmediate(box->gameObject());
        continue;
      }
      ++dealt;
      EXPECT_GE(box->chips(), c.minChips);
      EXPECT_LE(box->chips(), c.maxChips);
      ASSERT_EQ(collected_.size(), 1u) << "the chips are credited at once";
      EXPECT_EQ(collected_[0], std::make_pair(7, box->chips()));
      EXPECT_EQ(box->progressText->text(), std::to_string(c.progress) + "/" + std::to_string(c.max));
      EXPECT_EQ(box->chipCountText->text(), "X " + std::to_string(box->chips()));
      Seconds(2.8f);
      EXPECT_FALSE(Shown(box->fullProImg)) << "not before the count";
      Seconds(3);
      EXPECT_EQ(done_, 1);
      EXPECT_EQ(At(box->coinsContainer), box->coinOrigin) << "two cards stand side by side";
      EXPECT_EQ(At(box->wallPaperContainer), box->wallPaper1Origin);
      EXPECT_EQ(box->progressText->text(),
                std::to_string(c.progress + box->chips()) + "/" + std::to_string(c.max));
      EXPECT_EQ(Shown(box->fullProImg), c.complete);
      SceneObject::DestroyImmediate(box->gameObject());
    }
    EXPECT_GT(dealt, 0);
    EXPECT_LT(dealt, 12);
  }
}

TEST_F(LevelClearBoxTest, TheBoxOpensAtOnceWithSkipDelayElseHalfASecondLater) {
  Offer(std::nullopt);
  for (bool skip : {true, false}) {
    SCOPED_TRACE(skip);
    LevelClearBox* box = Open(1, 100, skip);
    ASSERT_NE(box, nullptr);
    const float start = box->boxRectTransform->transform().localScale().x;
    Seconds(0.4f);
    EXPECT_EQ(box->boxRectTransform->transform().localScale().x > start, skip);
    Seconds(0.2f);
    EXPECT_GT(box->boxRectTransform->transform().localScale().x, start);
    SceneObject::DestroyImmediate(box->gameObject());
  }
}

TEST_F(LevelClearBoxTest, AChestClosedBeforeItsCoinsFlyStillPaysThemOnce) {
  Offer(std::nullopt);
  const int before = UserItems::GetCredits();
  LevelClearBox* box = Open(1, 100);
  ASSERT_NE(box, nullptr);
  Seconds(1);
  SceneObject::DestroyImmediate(box->gameObject());
  Seconds(6);
  EXPECT_EQ(UserItems::GetCredits() - before, 100);
  EXPECT_EQ(done_, 0);
}

}  // namespace
}  // namespace qv::test
