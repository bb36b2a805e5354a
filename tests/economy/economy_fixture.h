/*
 * Each test starts on a clock frozen at kNow, with the economy's static state dropped and a new
 * StoreBridge installed as AppGlobals::PlatformAPI. Game code reads its answers from that bridge
 * and leaves its requests in it, so a test sets the bridge's fields first, acts, and then reads
 * the recorded lists. Time moves on the device clock when a test advances it, which makes exact
 * second counts possible.
 */
#pragma once
// Shared by the economy and scheduler tests: the scene fixture's fresh engine and data folder, a
// store-side bridge that records what the game asks of the platform, a fixed device clock (the
// server clock without a sync), and the economy's run state cleared.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/player/user_items.h"
#include "core/scene_fixture.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "economy/purchase_data.h"
#include "engine/scene/clock.h"
#include "guides/activity_scheduler.h"
#include "levels/level_controller.h"
#include "platform/platform_bridge.h"

namespace qv::test {

// Answers come from the public fields at the moment of the call, so a test may change a mode
// halfway through. Requests are only recorded: no purchase result ever comes back from here.
class StoreBridge : public PlatformBridge {
 public:
  bool hill = false;
  bool hasBang = false;
  std::string actConfig;
  std::vector<std::string> purchases;
  std::vector<std::string> subscriptions;
  std::vector<std::vector<std::string>> realTime;
  std::vector<std::string> firebase;  // event names

  void MakePurchase(std::string_view sku) override { purchases.emplace_back(sku); }
  void BuySubscription(std::string_view sku) override { subscriptions.emplace_back(sku); }
  bool IsHill() override { return hill; }
  bool HasBang() override { return hasBang; }
  std::string GetActConfig() override { return actConfig; }
  bool IsUserBehaviorLogEnable() override { return true; }
  void ReportEventByFireBase(std::string_view name, std::string_view) override {
    firebase.emplace_back(name);
  }
  void ReportRealTimeEvent(std::string_view c, std::string_view a, std::string_view l) override {
    realTime.push_back({std::string(c), std::string(a), std::string(l)});
  }
  // Compares the first of the three recorded strings; each match adds 1, since the comparison
  // yields a bool.
  int Count(const std::string& category) const {
    int n = 0;
    for (const auto& e : realTime) n += e[0] == category;
    return n;
  }
  int FirebaseCount(const std::string& name) const {
    int n = 0;
    for (const auto& e : firebase) n += e == name;
    return n;
  }
};

class EconomyFixture : public SceneFixture {
 protected:
  static constexpr int64_t kNow = 1'780'000'000;

  // kNow is in seconds while the clock takes milliseconds, hence the factor of 1000.
  void SetUp() override {
    SceneFixture::SetUp();
    DeviceClock::SetFixed(kNow * 1000);
    ResetState();
    bridge = std::make_shared<StoreBridge>();
    AppGlobals::PlatformAPI = bridge;
  }
  // The base is torn down while the bridge and the fixed clock are still in place. The state is
  // cleared after it, so nothing the teardown leaves in the caches reaches the next test.
  void TearDown() override {
    SceneFixture::TearDown();
    ResetState();
    DeviceClock::Set(nullptr);
  }
  static void ResetState() {
    PurchaseData::ResetCache();
    ActivityScheduler::ResetConfig();
    LevelController::ResetInstance();
    UserItems::ReloadFromStore();
  }
  // Takes fractions of an hour: 0.5 moves the clock by 1,800,000 ms.
  static void AdvanceHours(double hours) {
    DeviceClock::Advance(static_cast<int64_t>(hours * 3600 * 1000));
  }
  // An empty list still marks the player as a payer, just without any recorded purchase.
  static void MakePayer(std::initializer_list<std::pair<const char*, double>> purchases) {
    PurchaseData::SetPurchased();
    for (const auto& [sku, price] : purchases) PurchaseData::RecordPurchasedSKU(sku, price);
  }

  std::shared_ptr<StoreBridge> bridge;
};

}  // namespace qv::test
