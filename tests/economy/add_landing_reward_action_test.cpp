// The item grant on its real template: where the item flies, the landing event before the stock
// changes, an empty grant, and a grant cut short by its release.
#include "economy/add_landing_reward_action.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/events/event_names.h"
#include "economy/economy_fixture.h"
#include "economy/ports.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace qv::test {
namespace {

// Grants items through the static AddItem and follows them until the stock in UserItems changes.
// The grant picks its target when it is created, flies there, announces the landing with
// ADD_PROP_ACTION, adds the items and later runs the callback. Releasing its object early skips
// the flight but still adds the items. The template has to be registered before the first AddItem,
// which SetUp takes care of.
class AddLandingRewardActionTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    AddLandingRewardAction::RegisterTemplate();
  }
};

TEST_F(AddLandingRewardActionTest, FliesToTheHomePlayButtonElseTheDefaultTargetElseWhereAsked) {
  SceneObject* play = SceneObject::Create("PlayButton");
  play->transform().SetPosition({1, -3, 0});
  struct Case {
    bool home;
    std::optional<Vector3> target;
    const char* expect;  // "home", "default", "explicit"
  };
  // A target passed by the caller beats the home play button, and that button beats the default
  // target. The last case has both a button and a target, and the target wins.
  for (const Case c :
       {Case{false, std::nullopt, "default"}, Case{true, std::nullopt, "home"},
        Case{false, Vector3{2, 2, 0}, "explicit"}, Case{true, Vector3{2, 2, 0}, "explicit"}}) {
    // The port stands in for this turn of the loop only, and its lambda refers to the loop's own
    // copy of the case, which lives just as long.
    ScopedPort home(economy::ports().homePlayButton,
                    [&c, play]() -> Transform* { return c.home ? &play->transform() : nullptr; });
    auto* grant = AddLandingRewardAction::AddItem(1, {}, RewardItemType::Hint, nullptr, nullptr,
                                                  false, c.target);
    ASSERT_NE(grant, nullptr);
    // The names are compared as std::string, since comparing two const char pointers would compare
    // addresses and not text.
    const Vector3 expected = std::string(c.expect) == "home"      ? play->transform().position()
                             : std::string(c.expect) == "default" ? grant->defaultTarget->position()
                                                                  : *c.target;
    EXPECT_EQ(grant->flightTarget(), expected) << c.expect;
    // The grant's playButton stands at the chosen target in every case, not just when the home
    // button is used.
    EXPECT_EQ(grant->playButton->position(), expected) << c.expect;
    Seconds(2.2);
  }
}

TEST_F(AddLandingRewardActionTest, LandingAnnouncesBeforeTheStockChangesInTheSameFrame) {
  const int before = UserItems::GetHints();
  int seenAtEvent = -1, eventFrame = -1, events = 0;
  AppGlobals::EventDispatcher().AddEventListener(
      EventNames::ADD_PROP_ACTION, MakeTokenHandler<AppEventBase>(this, [&](AppEventBase&) {
        ++events;
        // Read inside the handler, so it holds the stock at the moment of the event; the old value
        // here shows that the event comes first.
        seenAtEvent = UserItems::GetHints();
        eventFrame = Time::frameCount();
      }));
  int doneCalls = 0;
  AddLandingRewardAction::AddItem(
      3, {}, RewardItemType::Hint, nullptr, [&] { ++doneCalls; }, false);
  int changedFrame = -1;
  // Stops at the first frame in which the stock differs. If the grant never landed, the loop would
  // end after 300 frames and the event count below would fail.
  for (int i = 0; i < 300 && changedFrame < 0; ++i) {
    Frames(1);
    if (UserItems::GetHints() != before) changedFrame = Time::frameCount();
  }
  EXPECT_EQ(events, 1);
  EXPECT_EQ(seenAtEvent, before);
  EXPECT_EQ(changedFrame, eventFrame);
  EXPECT_EQ(UserItems::GetHints(), before + 3);
  // The callback is checked only after a further wait, since it need not come in the landing
  // frame.
  Seconds(1.5);
  EXPECT_EQ(doneCalls, 1);
  EXPECT_EQ(UserItems::GetHints(), before + 3);
}

TEST_F(AddLandingRewardActionTest, KindsAddToTheirOwnStockAndCountZeroAddsNothing) {
  const int hints = UserItems::GetHints();
  const int bombs = UserItems::GetBombs();
  const int bigHints = UserItems::GetBigHints();
  AddLandingRewardAction::AddItem(0, {}, RewardItemType::Hint, nullptr, nullptr, false);
  // Hammer adds to the bombs and Disco to the big hints, so the kind and the stock it feeds have
  // different names.
  AddLandingRewardAction::AddItem(2, {}, RewardItemType::Hammer, nullptr, nullptr, false);
  AddLandingRewardAction::AddItem(4, {}, RewardItemType::Disco, nullptr, nullptr, false);
  Seconds(2.5);
  EXPECT_EQ(UserItems::GetHints(), hints);
  EXPECT_EQ(UserItems::GetBombs(), bombs + 2);
  EXPECT_EQ(UserItems::GetBigHints(), bigHints + 4);
  // Covers all three grants, so the one with count zero must also finish and release its object.
  EXPECT_EQ(SceneObject::Find("AddLandingRewardAction"), nullptr);
}

TEST_F(AddLandingRewardActionTest, AReleaseBeforeLandingAddsAtOnceAndCallsBackOnlyWhenForced) {
  for (const bool force : {false, true}) {
    const int before = UserItems::GetHints();
    int calls = 0;
    auto* grant = AddLandingRewardAction::AddItem(
        2, {}, RewardItemType::Hint, nullptr, [&] { ++calls; }, force);
    ASSERT_NE(grant, nullptr);
    // The item is still in flight after 0.3 s, so the two hints found below come from the release.
    Seconds(0.3);
    SceneObject::DestroyImmediate(grant->gameObject());
    EXPECT_EQ(UserItems::GetHints(), before + 2) << force;
    EXPECT_EQ(calls, force ? 1 : 0);
    // Long enough for the whole flight, had it gone on; the stock must not rise a second time.
    Seconds(2.5);
    EXPECT_EQ(UserItems::GetHints(), before + 2) << force;
    EXPECT_EQ(calls, force ? 1 : 0);
  }
}

}  // namespace
}  // namespace qv::test
