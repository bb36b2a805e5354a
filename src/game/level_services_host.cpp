#include "game/level_services_host.h"

#include "core/player/user_behavior_stats.h"
#include "core/player/user_items.h"
#include "engine/scene/message_registry.h"
#include "game/game_master.h"
#include "game/user_records.h"
#include "levels/dictionary_manager.h"
#include "levels/level_controller.h"
#include "levels/level_manager_new.h"
#include "levels/main_board_services.h"
#include "services/account/user_session.h"

namespace qv {

void LevelServicesHost::RegisterMessages() {
  static const bool registered = [] {
    RegisterMessage("OnInit", &LevelServicesHost::OnInit);
    RegisterMessage("OnStart", &LevelServicesHost::OnStart);
    return true;
  }();
  (void)registered;
}

void LevelServicesHost::Awake() {
  RegisterMessages();
  MainBoardServices::Install();
  LevelController::Hooks& hooks = LevelController::Instance().hooks;
  if (!hooks.setNewUserRewardsClaimed) {
    hooks.setNewUserRewardsClaimed = [] { UserRecords::SetNewUserRewardsClaimed(true); };
  }
  if (!hooks.isFacebookLoggedIn) {
    hooks.isFacebookLoggedIn = [] { return UserSession::IsLoggedIn(LoginType::Facebook); };
  }
  if (!hooks.isUserLoggedIn) hooks.isUserLoggedIn = [] { return UserSession::IsLoggedIn(); };
  if (!hooks.setLoginAuthType) {
    hooks.setLoginAuthType = [](int type) {
      if (auto info = UserSession::GetLoginUserInfo()) {
        info->AuthType = static_cast<LoginType>(type);
        UserSession::SaveUserInfo(info);
      }
    };
  }
  if (!hooks.syncStarsWithTitles) {
    hooks.syncStarsWithTitles = [] { UserItems::AddStars(0, false, true); };
  }
  if (!hooks.initToleranceTracker) {
    hooks.initToleranceTracker = [] { LevelController::Instance().userTolerance.OnInit(); };
  }
}

void LevelServicesHost::OnInit() {
  // The level manager reads its index windows at the level the controller has just loaded.
  LevelController::Instance().OnInit();
  LevelManagerNew::Instance().OnInit();
}

void LevelServicesHost::OnStart() {
  LevelController::Instance().OnStart();
  // Definitions load in the background; until then no word has one.
  DictionaryManager::Instance().Start();
}

}  // namespace qv
