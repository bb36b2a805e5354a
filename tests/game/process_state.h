#pragma once
// Tests that start the game several times in one process: what a new process would not have, the
// per-run caches and singletons that start-up fills from the stored preferences.
#include "core/player/user_items.h"
#include "economy/iap_discount_manager.h"
#include "economy/purchase_data.h"
#include "economy/wallpaper_manager.h"
#include "game/user_records.h"
#include "guides/activity_scheduler.h"
#include "guides/title_manager.h"
#include "levels/level_controller.h"
#include "levels/level_manager_new.h"
#include "services/account/user_session.h"
#include "services/ads/hint_ad_counter.h"

namespace qv::test {

inline void ResetProcessState() {
  UserRecords::ResetRunState();
  UserSession::ForgetCache();
  UserItems::ReloadFromStore();
  ActivityScheduler::ResetConfig();
  PurchaseData::ResetCache();
  LevelController::ResetInstance();
  LevelManagerNew::ResetInstance();
  HintAdCounter::ResetForTests();
  WallpaperManager::ResetInstance();
  TitleManager::Reset();
  IapDiscountManager::packs.clear();
  IapDiscountManager::type = DiscountType::None;
  IapDiscountManager::PayableUnit = nullptr;
}

}  // namespace qv::test
