#pragma once
// Shared by the offer tests: the economy fixture with the game's own offer wiring, a purchase
// controller that grants like the running game, a countdown centre, and an activity
// configuration whose three offer activities start at given levels and run for an hour.
#include <string>

#include "core/time/count_down_center.h"
#include "economy/economy_fixture.h"
#include "economy/iap_discount_manager.h"
#include "economy/payment_controller.h"
#include "engine/scene/scene_object.h"
#include "game/application_start.h"
#include "game/offers_entry.h"
#include "game/wiring/wiring.h"
#include "platform/platform_receivers.h"

namespace qv::test {

class OffersFixture : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    SceneObject* master = SceneObject::Create(std::string(platform_receivers::kMasterObject));
    payments = master->AddComponent<PaymentController>();
    ApplicationStart::Create(master);
    SceneObject::Create("CountDownCenter")->AddComponent<CountDownCenter>();
    OffersEntry::Install();
    InstallEconomyPorts();
    IapDiscountManager::status = DiscountStatus::Idle;
    IapDiscountManager::Init();
  }

  // Each offer activity starts at its level (0: never) and runs for an hour.
  void Activities(int guideLevel, int discountLevel, int homeGuideLevel = 0) {
    auto kind = [](const char* name, int level, int id) {
      if (level <= 0) return std::string();
      return std::string("\"") + name + "\":{\"trigger_levels\":[" + std::to_string(level) +
             "],\"activities\":[" + std::to_string(id) +
             "],\"during_time\":3600,\"popup\":1,\"entry_pos\":[1,2,3]},";
    };
    bridge->actConfig = "{\"control\":{" + kind("discount1", guideLevel, 11) +
                        kind("discount2", discountLevel, 12) +
                        kind("discount3", homeGuideLevel, 13) +
                        "\"rate\":{}},\"details\":[{\"id\":11,\"name\":\"iap sale\"},"
                        "{\"id\":12,\"name\":\"discount\"},{\"id\":13,\"name\":\"discount3\"}]}";
    ActivityScheduler::ResetConfig();
  }

  PaymentController* payments = nullptr;
};

}  // namespace qv::test
