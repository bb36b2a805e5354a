// What the game's start-up makes of the offers and the ticket refill: the discount pack chosen in
// an earlier run is back, the offers reach the activity scheduler, and the refill dialog opens
// by its name and sells its refill.
#include <memory>
#include <string>

#include "core/fake_platform_bridge.h"
#include "core/player/consumable_unit.h"
#include "core/player/user_items.h"
#include "core/scene_fixture.h"
#include "core/scenes/scenes_controller.h"
#include "core/storage/prefs_store.h"
#include "core/util/app_globals.h"
#include "economy/iap_discount_manager.h"
#include "economy/ports.h"
#include "economy/purchase_data.h"
#include "economy/small_economy_dialogs.h"
#include "engine/scene/clock.h"
#include "engine/ui/button.h"
#include "game/game_master.h"
#include "game/game_scenes.h"
#include "game/process_state.h"
#include "game/user_records.h"
#include "guides/activity_scheduler.h"
#include "levels/level_controller.h"
#include "levels/level_manager_new.h"
#include "minigames/club_records.h"
#include "services/account/user_session.h"
#include "services/ads/hint_ad_counter.h"
#include "ui/dialogs/dialog_manager.h"

namespace qv::test {
namespace {

// Runs the game's real start-up from a clean process state and checks what it made of the discount
// packs, the economy ports and the ticket refill. SetUp pins the clock, drops cached singletons
// and installs a fake platform; Launch then loads the first scene and waits for the home screen.
// Anything start-up should find in the preferences has to be written before Launch.
class OffersStartupTest : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    DeviceClock::SetFixed(1'780'000'000'000);
    Reset();
    AppGlobals::PlatformAPI = std::make_shared<FakePlatformBridge>();
  }
  void TearDown() override {
    SceneFixture::TearDown();
    DeviceClock::Set(nullptr);
    Reset();
  }
  // Called on both sides of a test, so state neither comes in from an earlier test nor leaks into
  // a later one.
  static void Reset() { test::ResetProcessState(); }
  void Launch() {
    SceneManager::LoadSceneAsync(RegisterGameScenes());
    Frames(2);
    ASSERT_NE(GameMaster::Instance(), nullptr);
    // The scene name alone is not enough: the controller must exist and have finished loading too.
    ASSERT_TRUE(RunUntil([] {
      auto* scenes = ScenesController::Instance();
      return SceneManager::ActiveSceneName() == "Main_New" && scenes && !scenes->IsSceneLoading();
    }));
  }
};

TEST_F(OffersStartupTest, TheStoredDiscountPackIsBackAndTheOffersReachTheScheduler) {
  // The enum is stored as its integer value, and before Launch, because start-up is what turns it
  // back into PayableUnit.
  PrefsStore::SetInt(IapDiscountManager::kTypeKey, static_cast<int>(DiscountType::Rainbows));
  Launch();
  // Reset emptied the list, so these three packs come from this launch.
  EXPECT_EQ(IapDiscountManager::packs.size(), 3u);
  ASSERT_NE(IapDiscountManager::PayableUnit, nullptr);
  EXPECT_EQ(IapDiscountManager::PayableUnit->Sku, "rainbows_pack");
  EXPECT_EQ(IapDiscountManager::status, DiscountStatus::Idle);
  const economy::Ports& ports = economy::ports();
  // Checked before guideDialogName is called below.
  EXPECT_TRUE(ports.offerActivity.installed() && ports.shouldPopupOffer.installed() &&
              ports.setOfferPopupDone.installed() && ports.startOfferActivity.installed() &&
              ports.endOfferActivities.installed() && ports.guideDialogName.installed() &&
              ports.currentLevel.installed() && ports.recordGuideShow.installed());
  EXPECT_EQ(ports.guideDialogName(), ActivityScheduler::GetIAPGuideDialogType());
}

TEST_F(OffersStartupTest, TheRefillDialogOpensByNameAndSellsAFullRefill) {
  Launch();
  // Exactly the price of the refill: 500 - 500 leaves the 0 credits checked at the end.
  UserItems::credit().SetAmount(500);
  // The club keeps the tickets; three spent leave two.
  TicketStore::ResetInstance();
  for (int i = 0; i < 3; ++i) TicketStore::Instance().ConsumeTicket();
  // 5 - 3 = 2, read through the port to show that it reaches the same store the loop drew from.
  ASSERT_EQ(economy::ports().tickets(), 2);
  auto* dialog = dynamic_cast<RefillTicketDialog*>(
      DialogManager::ShowDialog(RefillTicketDialog::kName, nullptr, DialogShowMode::kToast));
  ASSERT_NE(dialog, nullptr);
  Frames(2);
  dialog->refillButton->onClick().Invoke();
  // Gives the purchase and the closing of the dialog time to run before the results are read.
  Seconds(1);
  EXPECT_EQ(UserItems::GetCredits(), 0);
  EXPECT_EQ(economy::ports().tickets(), 5);
  EXPECT_FALSE(DialogManager::IsDialogShowing(RefillTicketDialog::kName));
}

}  // namespace
}  // namespace qv::test
