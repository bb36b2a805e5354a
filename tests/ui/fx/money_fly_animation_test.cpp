// The coin and chip streams: arrival and completion times, one sound per stream, one curve per
// call, self-removal, and silence once the host is destroyed.
#include "ui/fx/money_fly_animation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/scene_manager.h"
#include "ui/fx/fly_fixture.h"

namespace qv {
namespace {

// Relies on the base fixture for 0.01 s frames, a fixed random seed, the host object and the
// record of played sounds.
class MoneyFlyAnimationTest : public test::FlyFixture {
 public:
  // Items still flying: the copies under the animation object (the template item excluded).
  static int Flying(const MoneyFlyAnimation* anim) {
    int n = 0;
    // The template item is a child as well but inactive, which is what keeps it out of the count.
    for (SceneObject* c : anim->gameObject()->Children()) n += c->activeSelf() ? 1 : 0;
    return n;
  }
};

TEST_F(MoneyFlyAnimationTest, TenCoinsOverFiveUnitsArriveInTurnThenComplete) {
  using Show = MoneyFlyAnimation* (*)(Transform*, int, Vector3, Vector3, MoneyFlyAnimation::Action,
                                      MoneyFlyAnimation::Action);
  // Coins and chips go through separate entry points with the same signature, so one table runs
  // the same checks on both.
  struct Case {
    const char* name;
    Show show;
    const char* object_name;
  };
  const Case cases[] = {{"coins", &MoneyFlyAnimation::Show, "MoneyFlyAnimation"},
                        {"chips", &MoneyFlyAnimation::ShowChip, "ChipFlyAnimation"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without clearing, the sound of the coin round would be counted in the chip round as well.
    backend_->ClearRecords();
    std::vector<double> arrivals;
    double completed = -1;
    const double t0 = Time::time();
    MoneyFlyAnimation* anim = c.show(
        &host->transform(), 10, {-1, -2, 0}, {2, 2, 0},  // 5 units apart
        [&] { arrivals.push_back(Time::time() - t0); }, [&] { completed = Time::time() - t0; });
    ASSERT_NE(anim, nullptr);
    // The animation destroys its own object at the end. The Ref can still be asked whether it is
    // alive, which the raw pointer cannot.
    Ref<SceneObject> object(anim->gameObject());
    EXPECT_EQ(object->name(), c.object_name);
    EXPECT_EQ(object->parent(), host);
    EXPECT_EQ(Flying(anim), 10);  // all items exist from the start, waiting on the first point

    RunUntil(t0, 2);
    ASSERT_EQ(arrivals.size(), 10u);
    // Items arrive 0.05 s apart, the first after a flight of 0.5 s and the tenth at 0.5 + 9 x 0.05
    // = 0.95 s. The tolerance is just over one 0.01 s frame.
    for (int k = 0; k < 10; ++k) EXPECT_NEAR(arrivals[k], 0.5 + 0.05 * k, 0.011) << k;
    // Completion follows the last arrival by 0.5 s: 0.95 + 0.5 = 1.45.
    EXPECT_NEAR(completed, 1.45, 0.011);
    EXPECT_FALSE(object.alive());
    EXPECT_EQ(PlayedCount("wheel_collect_star"), 1);
  }
}

TEST_F(MoneyFlyAnimationTest, ItemsOfOneCallShareACurveAndCallsDiffer) {
  const Vector3 from(-3, 0, 0), to(3, 0, 0);
  // Starts a stream of two, returns where the chosen item is `at` seconds into its own flight, and
  // removes the stream again.
  auto sample = [&](int item, double at) {
    MoneyFlyAnimation* anim = MoneyFlyAnimation::Show(&host->transform(), 2, from, to, {}, {});
    Ref<SceneObject> object(anim->gameObject());
    std::vector<SceneObject*> items;
    for (SceneObject* c : object->Children()) {
      if (c->activeSelf()) items.push_back(c);
    }
    const double t0 = Time::time();
    // Item 1 leaves 0.05 s after item 0, so it is sampled at 0.35 s to be as far along as item 0
    // at 0.3 s.
    RunUntil(t0, at + item * 0.05);
    Vector3 p = items[static_cast<size_t>(item)]->transform().position();
    SceneObject::DestroyImmediate(object.get());
    return p;
  };
  Random::SetGlobalSeed(21);
  Vector3 first = sample(0, 0.3);
  // The first call used up random draws, so the seed is set again to give this call the same
  // curve. If item 1 drew a curve of its own, the two points would differ.
  Random::SetGlobalSeed(21);
  Vector3 second = sample(1, 0.3);  // same curve, one item gap later
  EXPECT_NEAR(first.x, second.x, 0.02f);
  EXPECT_NEAR(first.y, second.y, 0.02f);
  Random::SetGlobalSeed(22);
  Vector3 other = sample(0, 0.3);
  EXPECT_GT(Vector3::Distance(first, other), 0.01f);
}

TEST_F(MoneyFlyAnimationTest, NothingToFlyStillCompletesAfterTheTail) {
  // A negative count behaves like zero: no items, and completion after the 0.5 s tail alone.
  for (int count : {0, -3}) {
    double completed = -1;
    const double t0 = Time::time();
    MoneyFlyAnimation* anim =
        MoneyFlyAnimation::Show(&host->transform(), count, {0, 0, 0}, {4, 0, 0}, nullptr,
                                [&] { completed = Time::time() - t0; });
    Ref<SceneObject> object(anim->gameObject());
    EXPECT_EQ(Flying(anim), 0);
    RunUntil(t0, 1);
    EXPECT_NEAR(completed, 0.5, 0.011) << count;
    EXPECT_FALSE(object.alive());
  }
}

TEST_F(MoneyFlyAnimationTest, AbsentCallbacksAreSkipped) {
  MoneyFlyAnimation* anim = MoneyFlyAnimation::Show(&host->transform(), 3, {}, {1, 1, 0}, {}, {});
  Ref<SceneObject> object(anim->gameObject());
  // Time::time() is read once, at the call, so this runs 2 s from now. The object being gone shows
  // that the stream got past both empty callbacks to its end.
  RunUntil(Time::time(), 2);
  EXPECT_FALSE(object.alive());
}

TEST_F(MoneyFlyAnimationTest, DestroyingTheHostSilencesTheStream) {
  int arrived = 0, completed = 0;
  MoneyFlyAnimation* anim = MoneyFlyAnimation::Show(
      &host->transform(), 10, {0, 0, 0}, {5, 0, 0}, [&] { ++arrived; }, [&] { ++completed; });
  Ref<SceneObject> object(anim->gameObject());
  const double t0 = Time::time();
  // Arrivals at 0.50, 0.55 and 0.60 s are in, and the next would come at 0.65 s.
  RunUntil(t0, 0.62);  // three items have arrived
  const int before = arrived;
  EXPECT_GE(before, 3);
  SceneObject::Destroy(host);
  // Undisturbed, the stream would deliver seven more items and complete at 1.45 s, so running to 3
  // s would reveal any late callback.
  RunUntil(t0, 3);
  EXPECT_EQ(arrived, before);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(object.alive());
}

TEST_F(MoneyFlyAnimationTest, TemplatesAreRegisteredByTheirResourcePaths) {
  // The templates have to be registered before they can be instantiated by path.
  MoneyFlyAnimation::RegisterTemplates();
  for (const char* path : {"Prefab/MoneyFlyAnimation", "Prefab/ChipFlyAnimation"}) {
    SceneObject* copy = SceneManager::InstantiateTemplate(path, host);
    ASSERT_NE(copy, nullptr) << path;
    auto* anim = copy->GetComponent<MoneyFlyAnimation>();
    ASSERT_NE(anim, nullptr);
    ASSERT_TRUE(anim->coinPrefab.alive());
    EXPECT_TRUE(anim->coinPrefab->IsChildOf(copy));  // the copy's own item, not the template's
  }
}

}  // namespace
}  // namespace qv
