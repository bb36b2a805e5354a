// Defaults and constructors of the dialog context records that openers rely on.
#include "ui/dialogs/dialog_contexts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace qv {
namespace {

// The other contexts are read through base pointers, as code that knows just the base type would
// see the flag.
TEST(DialogContextsTest, OnlyTheCheckLetterContextOpensSilently) {
  EXPECT_FALSE(CheckLetterDialogContext().playOpenSound);
  const std::vector<std::shared_ptr<DialogContextBase>> others = {
      std::make_shared<DialogContextBase>(),
      std::make_shared<TipsDialogContext>(),
      std::make_shared<ShopDialogContext>(ShopLinkType::BuyHint, nullptr),
      std::make_shared<ModePauseDialogContext>(PlayMode::Mole),
      std::make_shared<RankingUpDialogContext>("up"),
      std::make_shared<SimpleGuideDialogContext>("tip", nullptr),
  };
  for (const auto& c : others) EXPECT_TRUE(c->playOpenSound);
}

TEST(DialogContextsTest, ShopConstructorsKeepTheDefaultsTheyDoNotSet) {
  // The link constructor sets neither ids nor coins, so the values 1, 0 and 0 are the defaults.
  ShopDialogContext link(ShopLinkType::BuySkip, [] {});
  EXPECT_EQ(link.ActionId, 1);
  EXPECT_EQ(link.PageId, 0);
  EXPECT_EQ(link.NeedCoins, 0);
  EXPECT_TRUE(link.CloseAction);

  // The two constructors taking ids order them differently: with a coin count it is action then
  // page, without one page then action. Both are plain ints, so a swapped call would compile
  // without complaint.
  ShopDialogContext coins(3, 7, "level", 120);  // action id first
  EXPECT_EQ(coins.ActionId, 3);
  EXPECT_EQ(coins.PageId, 7);
  EXPECT_EQ(coins.NeedCoins, 120);
  EXPECT_EQ(coins.LinkShopType, ShopLinkType::BuyHammer);

  ShopDialogContext page(7, 3, "home");  // page id first
  EXPECT_EQ(page.PageId, 7);
  EXPECT_EQ(page.ActionId, 3);
  // No action was passed, and an empty std::function tests false.
  EXPECT_FALSE(page.CloseAction);
}

TEST(DialogContextsTest, DictionaryFromOneWordHoldsJustThatWord) {
  // The explicit std::string selects the one-word constructor, which wraps the word in a list of
  // one.
  EXPECT_EQ(DictionaryDialogContext(std::string("apple")).Letters,
            std::vector<std::string>{"apple"});
  std::vector<std::string> words{"a", "b"};
  EXPECT_EQ(DictionaryDialogContext(words).Letters, words);
}

TEST(DialogContextsTest, GuideTutorialTakesTheTargetsRectAndStartsWithMaskAndNoTriangle) {
  Engine::Reset();
  // A null target is allowed and leaves an area reference that is not alive, so users must check
  // it before use.
  GuideTutorialDialogContext none(nullptr, nullptr, "tip");
  EXPECT_FALSE(none.TargetObjectArea.alive());
  EXPECT_TRUE(none.IsDoMaskAnim);
  EXPECT_TRUE(none.IsHideTriangle);
  EXPECT_FALSE(none.Pos.has_value());

  SceneObject* target = SceneObject::CreateWith<RectTransform>("Target");
  GuideTutorialDialogContext with(nullptr, target, "tip", true, 1.5f);
  EXPECT_EQ(with.TargetObjectArea.get(), target);
  EXPECT_EQ(with.TargetObject.get(), target);
  EXPECT_TRUE(with.IsMustClick);
  EXPECT_FLOAT_EQ(with.WaitTime, 1.5f);
  // These tests have no fixture to tear down, so the target object is cleared here instead of
  // lingering in the engine for the next test.
  Engine::Reset();
}

TEST(DialogContextsTest, SimpleGuideStartsOnTheGuideLayer) {
  SimpleGuideDialogContext c("Tap here", nullptr);
  EXPECT_EQ(c.SortingLayer, "UIGuide");
  EXPECT_EQ(c.OrderInLayer, 0);
  EXPECT_EQ(c.Message, "Tap here");
}

TEST(DialogContextsTest, NewLeagueTakesTheMedalBeforeTheCoins) {
  // Medal and coins are both ints; distinct values make an exchange of the two show up.
  GetNewLeagueDialogContext c(nullptr, nullptr, 3, 50);
  EXPECT_EQ(c.LeagueRankMedal, 3);
  EXPECT_EQ(c.AddCoin, 50);
}

TEST(DialogContextsTest, GiftAndBankConstructorsPlaceTheirValues) {
  // The order is bombs, big hints, then hints, again told apart only by position.
  GiftPropDialogContext gift(1, 2, 3, nullptr);
  EXPECT_EQ(gift.Gift.AddBombCount, 1);
  EXPECT_EQ(gift.Gift.AddBigHintCount, 2);
  EXPECT_EQ(gift.Gift.AddHintCount, 3);
  PigBankDialogContext bank(4);
  EXPECT_EQ(bank.PageId, 4);
  EXPECT_FALSE(bank.AutoPopup);
  RankingUpDialogContext up("msg");
  EXPECT_EQ(up.AttachedData, nullptr);
}

}  // namespace
}  // namespace qv
