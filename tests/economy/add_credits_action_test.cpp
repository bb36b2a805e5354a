// The coin grant: how many coins fly, when the amount is added, a grant released before its
// coins land, the coin report by source, the counter's pulse and a huge grant.
#include "economy/add_credits_action.h"

#include <gtest/gtest.h>

#include <climits>

#include "economy/credit_canvas.h"
#include "economy/economy_fixture.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/ui/rect_transform.h"

namespace qv::test {
namespace {

// Starts coin grants through the static AddCredits, lets game time run with Seconds or Frames,
// then checks the balance in UserItems, the callback count and the calls recorded by the bridge. A
// grant lives on its own scene object, so destroying that object ends it early. The balance
// carries over from one grant to the next inside a test, so amounts are compared with a value read
// just before.
class AddCreditsActionTest : public EconomyFixture {
 protected:
  static int FlyingCoins(const AddCreditsAction& action) {
    const Transform* coins = action.defaultParent.get();
    int n = 0;
    if (!coins) return n;
    // Only the direct children that are switched on count: activeSelf adds 1 or 0, so a hidden
    // coin under the same parent is left out.
    for (int i = 0; i < coins->childCount(); ++i)
      n += coins->GetChild(i)->gameObject()->activeSelf();
    return n;
  }
};

TEST_F(AddCreditsActionTest, CoinsToFlyByAmount) {
  struct Case {
    int amount;
    // Half the amount, rounded down and held between 3 and 15: 7 gives 3, 8 gives 4, 29 gives 14,
    // and 5000 stays at 15.
    int coins;
  } cases[] = {{1, 3}, {5, 3}, {6, 3}, {7, 3}, {8, 4}, {29, 14}, {30, 15}, {5000, 15}};
  for (const Case& c : cases) {
    AddCreditsAction* action =
        AddCreditsAction::AddCredits(c.amount, false, nullptr, nullptr, false);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(FlyingCoins(*action), c.coins) << c.amount;
    SceneObject::DestroyImmediate(action->gameObject());
  }
}

TEST_F(AddCreditsActionTest, TheAmountIsAddedOnceWhenTheFirstCoinLands) {
  const int before = UserItems::GetCredits();
  int calls = 0;
  const double start = Time::time();
  // Below zero means no change heard yet, so the listener keeps the time of the first change only.
  double addedAt = -1;
  const UserItems::Callback listener(this, [&](int, int) {
    if (addedAt < 0) addedAt = Time::time() - start;
  });
  UserItems::AddCreditsListener(listener);
  AddCreditsAction::AddCredits(
      40, "shop_pay", nullptr, [&] { ++calls; }, false);
  Seconds(1.2);
  EXPECT_EQ(UserItems::GetCredits(), before) << "nothing before 1.25 s";
  Seconds(3);
  EXPECT_EQ(UserItems::GetCredits(), before + 40);
  // 1.25 s plus a flight of 0.6 to 0.9 s.
  EXPECT_GE(addedAt, 1.85 - 0.02);
  // The window is 1.25 + 0.6 = 1.85 s to 1.25 + 0.9 = 2.15 s, with 0.02 s of slack at both ends.
  EXPECT_LE(addedAt, 2.15 + 0.02);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(bridge->Count("coin_change"), 1);
  EXPECT_EQ(bridge->realTime.back(), (std::vector<std::string>{"coin_change", "shop_pay", "40"}));
  EXPECT_EQ(SceneObject::Find("AddCreditsAction"), nullptr) << "released at the end";
  // The listener holds references to locals of this test, so it has to go before they do.
  UserItems::RemoveCreditsListener(listener);
}

TEST_F(AddCreditsActionTest, AGrantReleasedBeforeLandingPaysAtOnceAndCallsBackOnlyWithForce) {
  for (bool force : {false, true}) {
    const int before = UserItems::GetCredits();
    int calls = 0;
    AddCreditsAction* action = AddCreditsAction::AddCredits(
        25, false, nullptr, [&] { ++calls; }, force);
    // Half a second is well short of the 1.85 s at which the earliest coin can land, so the
    // release itself must pay.
    Seconds(0.5);
    SceneObject::DestroyImmediate(action->gameObject());
    EXPECT_EQ(UserItems::GetCredits(), before + 25) << force;
    EXPECT_EQ(calls, force ? 1 : 0) << force;
    // Runs past the latest landing time, where a second payment or a late callback would show.
    Seconds(3);
    EXPECT_EQ(UserItems::GetCredits(), before + 25) << "paid once";
    EXPECT_EQ(calls, force ? 1 : 0);
  }
  EXPECT_EQ(bridge->Count("coin_change"), 0) << "no source, no report";
}

TEST_F(AddCreditsActionTest, CoinsLandOnTheCounterAndPulseIt) {
  SceneObject* page = SceneObject::CreateWith<RectTransform>("Page");
  SceneObject* first = SceneObject::CreateWith<RectTransform>("FirstCounter", page);
  SceneObject* second = SceneObject::CreateWith<RectTransform>("SecondCounter", page);
  first->AddComponent<CreditCanvas>();
  CreditCanvas* top = second->AddComponent<CreditCanvas>();
  EXPECT_EQ(CreditCanvas::GetTopCanvas(1), top);
  EXPECT_EQ(CreditCanvas::GetTopCanvas(2), first->GetComponent<CreditCanvas>());
  // Index 1 is the newest counter and higher indexes go back in order of registration; past the
  // oldest there is null.
  EXPECT_EQ(CreditCanvas::GetTopCanvas(3), nullptr);
  bridge->hasBang = true;
  EXPECT_EQ(CreditCanvas::GetTopCanvas(1), first->GetComponent<CreditCanvas>());
  bridge->hasBang = false;

  AddCreditsAction::AddCredits(10, true, nullptr, nullptr, false);
  bool pulsed = false;
  // The pulse is looked for after each frame, because the scale may be back to normal by the time
  // the flight is over. The limit of 300 frames ends the loop if no pulse comes.
  for (int i = 0; i < 300 && !pulsed; ++i) {
    Frames(1);
    pulsed = top->transform().localScale().x > 1.01f;
  }
  EXPECT_TRUE(pulsed) << "the last registered counter takes the coins with the bar shown";
  SceneObject::DestroyImmediate(second);
  EXPECT_EQ(CreditCanvas::GetTopCanvas(1), first->GetComponent<CreditCanvas>());
}

TEST_F(AddCreditsActionTest, FixedStreamAddsItsAmountOnceAndAHugeGrantSaturates) {
  // Leaves room for exactly 100 more coins, so the grant of 1000 would pass INT_MAX by 900.
  UserItems::AddCredits(INT_MAX - 100 - UserItems::GetCredits(), false, true);
  AddCreditsAction* action = AddCreditsAction::AddCredits(1000, Vector3(1, 1, 0), Vector3(0, 0, 0),
                                                          nullptr, nullptr, false);
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(FlyingCoins(*action), AddCreditsAction::kFixedCoins);
  Seconds(4);
  EXPECT_EQ(UserItems::GetCredits(), INT_MAX);
}

}  // namespace
}  // namespace qv::test
